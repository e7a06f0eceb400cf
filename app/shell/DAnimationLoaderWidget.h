// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/LottieAnimation.h"

#include <QTimer>
#include <QWidget>

class QLabel;

// A full-area wait view: a JSON vector animation playing in a loop
// (500 scaled width wide), a caption under it in the body text style, and
// 24-pixel gaps above and below the caption.
//
//   auto *converting = new DAnimationLoaderWidget(DTexts().convertingDocumentFile(),
//                                                 ":/assets/animations/converting_json.json");
//
// showAction is always false in this program: no action button is shown.
class DAnimationLoaderWidget : public QWidget {
    Q_OBJECT
  public:
    DAnimationLoaderWidget(const QString &text, const QString &animation, bool showAction = false,
                           QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    bool showAction() const { return showAction_; }

    bool isAnimationLoaded() const { return animation_.isValid(); }
    int currentFrame() const { return frame_; }
    QSize animationSize() const;
    // The frame now on screen.
    QImage currentImage() const { return image_; }

  protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

  private:
    void advance();
    void rescale();
    void renderFrame();

    LottieAnimation animation_;
    bool showAction_;
    int frame_ = 0;
    QImage image_;
    QTimer timer_;
    QLabel *picture_;
    QLabel *caption_;
};
