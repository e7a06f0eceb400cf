// SPDX-License-Identifier: Apache-2.0
#include "elements/table/LabeledSlider.h"

#include "shell/Theme.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The slider moves in hundredths, which is continuous for these ranges.
constexpr double kSteps = 100.0;

} // namespace

// Widget parents own the three children. An empty change action is allowed, because the slider
// handler tests it before calling.
LabeledSlider::LabeledSlider(double minimum, double maximum, std::function<void(double)> changed,
                             QWidget *parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), changed_(std::move(changed)),
      labelBox_(new QLabel(this)), slider_(new QSlider(Qt::Horizontal, this)),
      valueBox_(new QLabel(this))
{
    labelBox_->setFont(Theme::font(16, QFont::Normal));
    labelBox_->setFixedWidth(kLabelWidth);
    // The slider counts in whole hundredths, so a limit of 0.29 becomes position 29; truncating
    // instead of rounding would give 28, since 0.29 * 100 falls just below 29.
    slider_->setRange(int(std::lround(minimum * kSteps)), int(std::lround(maximum * kSteps)));
    slider_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    valueBox_->setFixedSize(35, 25);
    valueBox_->setAlignment(Qt::AlignCenter);
    valueBox_->setStyleSheet(
        QStringLiteral("QLabel { border: 1px solid black; border-radius: 2px; }"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(labelBox_);
    layout->addWidget(slider_, 1);
    layout->addWidget(valueBox_);
    // Runs for user movement and for moveTo(), but not for setValue(), which blocks the signal.
    // Position 250 hands 2.5 to the action while the box shows 3.
    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        const double value = position / kSteps;
        showValue(value);
        if (changed_)
            changed_(value);
    });
    setValue(minimum);
}

void LabeledSlider::setLabel(const QString &label)
{
    label_ = label;
    labelBox_->setToolTip(label);
    showLabel();
}

void LabeledSlider::setValue(double value)
{
    // Without the blocker, showing a value from the model would call the change action and write
    // the clamped, rounded slider value back.
    const QSignalBlocker blocker(slider_);
    slider_->setValue(int(std::lround(std::clamp(value, minimum_, maximum_) * kSteps)));
    showValue(value);
}

// The slider signals only a changed position, so moving to the position it already holds calls no
// action.
void LabeledSlider::moveTo(double value)
{
    slider_->setValue(int(std::lround(std::clamp(value, minimum_, maximum_) * kSteps)));
}

QString LabeledSlider::shownValue() const
{
    return valueBox_->text();
}

void LabeledSlider::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showLabel();
}

void LabeledSlider::showLabel()
{
    const QFontMetrics metrics(labelBox_->font());
    // Cuts from the stored full label, because the box's own text may already be shortened.
    labelBox_->setText(metrics.elidedText(label_, Qt::ElideRight, kLabelWidth));
}

void LabeledSlider::showValue(double value)
{
    valueBox_->setText(std::isfinite(value) ? QString::number(std::llround(value)) : QString());
}
