// SPDX-License-Identifier: Apache-2.0
#include "label/screen/SecondColumOption.h"

#include "label/CommonFunctionProvider.h"
#include "label/LabelPrinterProvider.h"
#include "label/LabelShortcuts.h"
#include "label/model/LabelModel.h"
#include "shell/DTexts.h"
#include "shell/ElidedLabel.h"
#include "shell/Providers.h"
#include "shell/ScaledUnits.h"
#include "shell/Theme.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// Builds the information and zoom bar and shows the current label size, lock state and zoom in it.
// Clicks only send a request to the shared providers; the widgets change when refresh() reads the
// printer provider and the label model again, so it has to run after those change. retranslate()
// ends in refresh() because the caption mixes translated words with that state, while
// setLabelName() keeps the one value the bar stores itself.
constexpr int kZoomBoxWidth = 100;

QToolButton *zoomStepButton(const char *icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(Theme::tintedIcon(
        QStringLiteral(":/assets/icons/material/%1.svg").arg(QLatin1String(icon)), Theme::brand));
    button->setIconSize({18, 18});
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

SecondColumOption::SecondColumOption(QWidget *parent)
    : QWidget(parent), caption_(new ElidedLabel(this)), lock_(new QToolButton(this)),
      zoomCaption_(new QLabel(this)), minus_(zoomStepButton("remove", this)),
      zoomValue_(new QLabel(this)), plus_(zoomStepButton("add", this))
{
    Theme::applyTextStyle(caption_, Theme::TextStyle::LargeBody);
    Theme::applyTextStyle(zoomCaption_, Theme::TextStyle::LargeBody);
    Theme::applyTextStyle(zoomValue_, Theme::TextStyle::MediumBody);

    QIcon lockIcon;
    const QString icons = QStringLiteral(":/assets/icons/label_section/material/");
    lockIcon.addPixmap(Theme::tintedPixmap(icons + QStringLiteral("lock_open.svg"),
                                           Theme::fieldText, 22, devicePixelRatioF()),
                       QIcon::Normal, QIcon::Off);
    // The On pixmap shows while the button is checked, the Off one otherwise. Both are rendered
    // once, at the pixel ratio the bar has during construction.
    lockIcon.addPixmap(
        Theme::tintedPixmap(icons + QStringLiteral("lock.svg"), Qt::white, 22, devicePixelRatioF()),
        QIcon::Normal, QIcon::On);
    lock_->setIcon(lockIcon);
    lock_->setIconSize({22, 22});
    lock_->setCheckable(true);
    lock_->setCursor(Qt::PointingHandCursor);
    // The request is worked out from the model's flag, not from the button, which has already
    // flipped its own check mark by the time clicked arrives.
    connect(lock_, &QToolButton::clicked, this,
            [] { Providers::commonProvider().lockWidget(!labelModel().lockWidgetFlag); });

    // The zoom box: the value between a minus at its left edge and a plus at
    // its right edge.
    auto *zoomBox = new QWidget(this);
    zoomBox->setObjectName(QStringLiteral("zoomBox"));
    zoomBox->setAttribute(Qt::WA_StyledBackground);
    // Selecting by object name keeps the border and background off the label and buttons inside
    // the box.
    zoomBox->setStyleSheet(QStringLiteral(
        "#zoomBox { background: white; border: 1px solid #D9D9D9; border-radius: 5px; }"));
    zoomBox->setFixedWidth(kZoomBoxWidth);
    auto *zoomRow = new QHBoxLayout(zoomBox);
    zoomRow->setContentsMargins(0, 0, 0, 0);
    zoomRow->setSpacing(0);
    // The three widgets were created as children of the bar, since the box does not exist yet in
    // the initialiser list.
    minus_->setParent(zoomBox);
    plus_->setParent(zoomBox);
    zoomValue_->setParent(zoomBox);
    zoomValue_->setAlignment(Qt::AlignCenter);
    zoomRow->addWidget(minus_);
    // The stretch gives the value all the width the two buttons leave, which holds them at the
    // edges.
    zoomRow->addWidget(zoomValue_, 1);
    zoomRow->addWidget(plus_);
    // Provider and label size are read at each click, so a step uses the size of that moment.
    const auto step = [](bool up) {
        LabelPrinterProvider &printer = Providers::labelPrinterProvider();
        if (up)
            printer.increment(printer.labelWidth, printer.labelHeight);
        else
            printer.decrement(printer.labelWidth, printer.labelHeight);
    };
    connect(minus_, &QToolButton::clicked, this, [step] { step(false); });
    connect(plus_, &QToolButton::clicked, this, [step] { step(true); });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 24, 0);
    row->setSpacing(10);
    row->addWidget(caption_);
    // Equal stretches on both sides put the lock midway in the spare width, not at the centre of
    // the bar.
    row->addStretch(1);
    row->addWidget(lock_);
    row->addStretch(1);
    row->addWidget(zoomCaption_);
    row->addWidget(zoomBox);

    connect(&ScaledUnits::instance(), &ScaledUnits::scaleChanged, this,
            &SecondColumOption::rescale);
    rescale();
    retranslate();
}

void SecondColumOption::rescale()
{
    // Follows the scale but stops at 36 pixels: a scaled height of 30.4 gives 36, one of 41.6
    // gives 42.
    setFixedHeight(qMax(36, qRound(scaledHeight(50))));
}

void SecondColumOption::retranslate()
{
    const DTexts texts;
    zoomCaption_->setText(texts.zoom());
    lock_->setToolTip(texts.multiSelect());
    minus_->setToolTip(label_keys::withKey(texts.zoomOut(), label_keys::zoomOut()));
    plus_->setToolTip(label_keys::withKey(texts.zoomIn(), label_keys::zoomIn()));
    refresh();
}

void SecondColumOption::refresh()
{
    const LabelPrinterProvider &printer = Providers::labelPrinterProvider();
    const DTexts texts;
    const QString size =
        QStringLiteral("%1mm*%2mm").arg(printer.labelWidth).arg(printer.labelHeight);
    // A 50 by 30 label named Shelf reads "Shelf · 50mm*30mm" after the prefix; without a name the
    // size follows the prefix directly, with no dot.
    const QString before = QStringLiteral(" %1 : ").arg(texts.labelName());
    if (labelName_.isEmpty())
        caption_->setParts(before, {}, size);
    else
        caption_->setParts(before, labelName_, QStringLiteral(" · ") + size);
    // Blocks the toggled signal that setChecked() would emit, so copying the model's state is not
    // taken for a user's action.
    const QSignalBlocker blocker(lock_);
    lock_->setChecked(labelModel().lockWidgetFlag);
    // In percent, the same in both languages.
    zoomValue_->setText(QStringLiteral("%1 %").arg(qRound(printer.zoomLevel * 100)));
}

void SecondColumOption::setLabelName(const QString &name)
{
    if (name == labelName_)
        return;
    labelName_ = name;
    refresh();
}
