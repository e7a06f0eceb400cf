// SPDX-License-Identifier: Apache-2.0
#include "label/screen/ClickableButtonContainer.h"

#include "label/ElementKindActions.h"
#include "shell/DTexts.h"
#include "shell/ScaledUnits.h"
#include "shell/Theme.h"

#include <QToolButton>
#include <QVBoxLayout>

// Builds a column of add buttons in the order of kCombinedOrder and files each under its kind's
// enum value. A press looks up the kind's add action and runs it on the given screen. The
// constructor ends by setting the width and the captions, which later follow the scale signal and
// calls to retranslate().
ClickableButtonContainer::ClickableButtonContainer(QWidget *screen, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "ClickableButtonContainer { background: white; }"
        "QToolButton { border: none; border-radius: 6px; padding: 8px 10px; text-align: left; }"
        "QToolButton:hover { background: #EEF3F6; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 16, 8, 16);
    column->setSpacing(10);
    for (ElementKind kind : kCombinedOrder) {
        auto *entry = new QToolButton(this);
        entry->setIcon(Theme::tintedIcon(QStringLiteral(":/assets/icons/material/%1.svg")
                                             .arg(QLatin1String(elementKindInfo(kind).icon)),
                                         Theme::brand));
        entry->setIconSize({24, 24});
        entry->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        entry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        entry->setCursor(Qt::PointingHandCursor);
        entry->setFont(Theme::font(14, QFont::Medium));
        // The action is looked up at the press, not when the button is built. A kind without one
        // does nothing.
        connect(entry, &QToolButton::clicked, this, [screen, kind] {
            if (const auto &add = elementKindActions(kind).add)
                add(screen);
        });
        // The index is the kind's value, not its place in the column, so entry() and retranslate()
        // find the button whatever the display order is.
        entries_[static_cast<std::size_t>(kind)] = entry;
        column->addWidget(entry);
    }
    column->addStretch(1);
    connect(&ScaledUnits::instance(), &ScaledUnits::scaleChanged, this,
            &ClickableButtonContainer::rescale);
    rescale();
    retranslate();
}

void ClickableButtonContainer::rescale()
{
    // The width never falls below 130: a scaled width of 120 gives 130, one of 180 stays 180.
    setFixedWidth(qMax(130, qRound(scaledWidth(150))));
}

void ClickableButtonContainer::retranslate()
{
    const DTexts texts;
    for (const ElementKindInfo &info : kElementKinds) {
        const QString key = QLatin1String(info.captionKey);
        // A caption with no translation shows its key, so the button is not left blank.
        const QString caption = texts.text(key).value_or(key);
        QToolButton *entry = entries_[static_cast<std::size_t>(info.kind)];
        entry->setText(caption);
        entry->setToolTip(caption);
    }
}
