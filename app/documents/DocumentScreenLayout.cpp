// SPDX-License-Identifier: Apache-2.0
#include "documents/DocumentScreenLayout.h"

#include "shell/NavigationStack.h"
#include "shell/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Builds the frame of a document print screen around widgets the caller supplies: the title goes
// into a fixed-height bar, the settings and the preview into a scrolling card. The layouts and the
// scroll area take these parts over, so the screen ends up owning them all. It is meant to run
// once per screen, since it installs the screen's layout.
constexpr int kTopBarHeight = 50;
} // namespace

void layOutDocumentScreen(QWidget *screen, QLabel *title, QWidget *settings, QLayout *preview)
{
    auto *back = new QToolButton(screen);
    back->setObjectName(QStringLiteral("backButton"));
    back->setIcon(Theme::tintedIcon(QStringLiteral(":/assets/icons/material/arrow_back.svg"),
                                    Theme::fieldText));
    back->setIconSize({Theme::topBarIconSize, Theme::topBarIconSize});
    back->setAutoRaise(true);
    // The stack is looked up at each click, so the screen can be laid out before it is pushed.
    QObject::connect(back, &QToolButton::clicked, screen, [screen] {
        if (NavigationStack *stack = NavigationStack::of(screen))
            stack->pop();
    });
    Theme::applyTextStyle(title, Theme::TextStyle::LargeHeading, Theme::brand);
    auto *topBar = new QHBoxLayout;
    topBar->setContentsMargins(16, 0, 16, 0);
    topBar->addWidget(back);
    topBar->addSpacing(8);
    topBar->addWidget(title);
    topBar->addStretch();
    auto *topBarWidget = new QWidget(screen);
    topBarWidget->setFixedHeight(kTopBarHeight);
    topBarWidget->setLayout(topBar);

    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("imageCard"));
    // A plain QWidget needs this to paint the background and border of its style sheet.
    card->setAttribute(Qt::WA_StyledBackground);
    // The #imageCard selector keeps the border and rounding off the widgets inside the card.
    card->setStyleSheet(QStringLiteral("#imageCard { background: white; border: 1px solid %1; "
                                       "border-radius: 16px; }")
                            .arg(Theme::outlineBorder.name()));
    settings->setMinimumWidth(340);
    auto *cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(28, 28, 28, 28);
    cardRow->setSpacing(32);
    // Stretch 1 against 2: with 1080 pixels to share, the settings get 360 and the preview 720, as
    // far as minimum sizes allow.
    cardRow->addWidget(settings, 1);
    cardRow->addLayout(preview, 2);

    auto *scroll = new QScrollArea(screen);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the card, which was made without a parent.
    scroll->setWidget(card);

    auto *column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBarWidget);
    auto *cardMargin = new QVBoxLayout;
    cardMargin->setContentsMargins(20, 8, 20, 20);
    cardMargin->addWidget(scroll);
    column->addLayout(cardMargin);
}
