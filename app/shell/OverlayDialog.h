// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

// A dialog drawn inside the window: a dimmed barrier over the whole window
// with a white card in its middle. A tap on the barrier (when allowed) and
// the Escape key close it, as does close(); it deletes itself once closed.
// Enter presses the button that has the keyboard focus, else the default
// button. Dialogs opened from it stack above it.
class OverlayDialog : public QWidget {
    Q_OBJECT
  public:
    explicit OverlayDialog(QWidget *context, bool closesOnBarrierTap = true);

    // The card's column, for the dialog's content.
    QVBoxLayout *content() const { return content_; }
    QWidget *card() const { return card_; }

    void open();

    // The button Enter presses when no button of the dialog has the focus.
    void setDefaultButton(QPushButton *button);
    QPushButton *defaultButton() const;

  signals:
    void closed();

  protected:
    // Where the card goes in the dialog; the middle unless a dialog says
    // otherwise.
    virtual QPoint cardPosition(QSize cardSize) const;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    void placeCard();

    bool closesOnBarrierTap_;
    QPointer<QPushButton> defaultButton_;
    QWidget *card_;
    QVBoxLayout *content_;
};
