// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The label screen's information and zoom bar: the label's name and size,
// the multi-selection lock, and the zoom steps.
class SecondColumOption : public QWidget {
    Q_OBJECT
  public:
    explicit SecondColumOption(QWidget *parent = nullptr);

    // Re-reads the label size, the lock and the zoom.
    void refresh();
    void retranslate();

    QLabel *caption() const { return caption_; }
    QToolButton *lockToggle() const { return lock_; }
    QToolButton *zoomOut() const { return minus_; }
    QToolButton *zoomIn() const { return plus_; }
    QLabel *zoomValue() const { return zoomValue_; }

  private:
    void rescale();

    QLabel *caption_;
    QToolButton *lock_;
    QLabel *zoomCaption_;
    QToolButton *minus_;
    QLabel *zoomValue_;
    QToolButton *plus_;
};
