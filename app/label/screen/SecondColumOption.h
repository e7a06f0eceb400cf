// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/ElidedLabel.h"

#include <QWidget>

class QLabel;
class QToolButton;

// The label screen's information and zoom bar: the label's name and size
// (a long name shortened at a word, whole in the tooltip), the
// multi-selection lock, and the zoom steps with the zoom in percent.
class SecondColumOption : public QWidget {
    Q_OBJECT
  public:
    explicit SecondColumOption(QWidget *parent = nullptr);

    // Re-reads the label size, the lock and the zoom.
    void refresh();
    // The saved label's name; empty for a label not saved yet.
    void setLabelName(const QString &name);
    void retranslate();

    ElidedLabel *caption() const { return caption_; }
    QToolButton *lockToggle() const { return lock_; }
    QToolButton *zoomOut() const { return minus_; }
    QToolButton *zoomIn() const { return plus_; }
    QLabel *zoomValue() const { return zoomValue_; }

  private:
    void rescale();

    ElidedLabel *caption_;
    QString labelName_;
    QToolButton *lock_;
    QLabel *zoomCaption_;
    QToolButton *minus_;
    QLabel *zoomValue_;
    QToolButton *plus_;
};
