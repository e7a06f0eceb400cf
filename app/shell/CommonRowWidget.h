// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

#include <functional>

class QLabel;

// A full-width row: a caption (16) on the left and, on the right, an image
// button (25 scaled width × 25 scaled height) that runs onTap and emits
// tapped(); 42 pixels of space on the left, 20 on the right.
//
//   new CommonRowWidget(texts.addRow(), ":/assets/icons/label_section/table/insert_row.png",
//                       [this] { addRow(); }, panel);
class CommonRowWidget : public QWidget {
    Q_OBJECT
  public:
    CommonRowWidget(const QString &label, const QString &imagePath,
                    std::function<void()> onTap = {}, QWidget *parent = nullptr);

    QString label() const;
    void setLabel(const QString &label);
    QLabel *imageButton() const { return image_; }

  signals:
    void tapped();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void rescale();

    QString imagePath_;
    std::function<void()> onTap_;
    QLabel *caption_;
    QLabel *image_;
};
