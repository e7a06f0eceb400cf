// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>

class QWidget;

// Lengths of the 1440 × 900 design, scaled to the main window: a "scaled
// width" is multiplied by window width ÷ 1440, a "scaled height" by window
// height ÷ 900; scaled font sizes follow the width factor.
//
//   logo->setFixedWidth(qRound(scaledWidth(130)));
//   connect(&ScaledUnits::instance(), &ScaledUnits::scaleChanged, this, &MyScreen::relayout);
//
// Until the application entry tracks the main window (and in unit tests),
// the factors are 1.
class ScaledUnits : public QObject {
    Q_OBJECT
  public:
    static constexpr QSize designSize{1440, 900};

    static ScaledUnits &instance();

    void track(QWidget *window);
    QSize windowSize() const;
    double widthFactor() const;
    double heightFactor() const;

  signals:
    // The window was resized: scaled lengths have new values.
    void scaleChanged();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    using QObject::QObject;
    QPointer<QWidget> window_;
};

inline double scaledWidth(double designLength)
{
    return designLength * ScaledUnits::instance().widthFactor();
}
inline double scaledHeight(double designLength)
{
    return designLength * ScaledUnits::instance().heightFactor();
}
inline double scaledFontSize(double designSize)
{
    return designSize * ScaledUnits::instance().widthFactor();
}
