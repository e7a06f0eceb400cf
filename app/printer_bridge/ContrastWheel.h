// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QWidget>

#include <optional>

// A wheel of the numbers 1 to count, the chosen one in the middle. It turns
// with the mouse wheel, by dragging, by the arrow and page keys, and a click
// on a number brings it to the middle. valueChanged() is emitted every time
// another number comes to rest in the middle.
class ContrastWheel : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kRowHeight = 30;

    explicit ContrastWheel(int count, QWidget *parent = nullptr);

    int value() const { return value_; }
    void setValue(int value);

    QSize sizeHint() const override;

  signals:
    void valueChanged(int value);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    int valueAt(int y) const;

    int count_;
    int value_ = 1;
    // While dragging: where the press was, the value then, and how far the
    // numbers have moved (in pixels, positive when moving up).
    std::optional<int> pressY_;
    int pressValue_ = 1;
    int dragOffset_ = 0;
    bool dragged_ = false;
    int wheelRemainder_ = 0;
};
