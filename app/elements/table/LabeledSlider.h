// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QSlider;

// One row of the table panel: a label 130 wide (one line, cut with an
// ellipsis), a continuous slider filling the middle, and a 35 × 25 box
// showing the value rounded to a whole number. Every movement of the slider
// calls the change action with the new value. A value outside the range
// puts the slider at its end and shows the value itself in the box.
class LabeledSlider : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kLabelWidth = 130;

    LabeledSlider(double minimum, double maximum, std::function<void(double)> changed,
                  QWidget *parent = nullptr);

    void setLabel(const QString &label);
    // Shows a value without calling the change action.
    void setValue(double value);

    QSlider *slider() const { return slider_; }
    // The text of the value box.
    QString shownValue() const;
    QString label() const { return label_; }
    // Moves the slider as a user would, calling the change action.
    void moveTo(double value);

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    void showLabel();
    void showValue(double value);

    double minimum_;
    double maximum_;
    std::function<void(double)> changed_;
    QString label_;
    QLabel *labelBox_;
    QSlider *slider_;
    QLabel *valueBox_;
};
