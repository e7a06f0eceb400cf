// SPDX-License-Identifier: Apache-2.0
#include "shell/NavigationPane.h"

#include "shell/Theme.h"

#include <QEnterEvent>
#include <QFrame>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Draws a vertical list of checkable entries, with one group at the top and one at the bottom. The
// pane creates the items and numbers them across both groups, and a click on one is passed on as
// chosen() with that number. The items paint themselves from their checked and hovered state, and
// select() checks one from code.
constexpr int itemHeight = 40;
constexpr int paneIconSize = 20;
constexpr QColor paneBackground{0xF4, 0xF6, 0xF8};
constexpr QColor selectedBackground{0xE1, 0xEA, 0xF0};
constexpr QColor hoverBackground{0xEA, 0xEE, 0xF2};

QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #D9D9D9; margin: 0 12px;"));
    return line;
}

} // namespace

PaneItem::PaneItem(const QString &iconPath, QWidget *parent)
    : QAbstractButton(parent), iconPath_(iconPath)
{
    setCheckable(true);
    // Exclusive among buttons with the same parent. makeItem() gives all items the pane as parent,
    // so the top and footer items form one group with a single selection.
    setAutoExclusive(true);
    setCursor(Qt::PointingHandCursor);
    setFont(Theme::font(14));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize PaneItem::sizeHint() const
{
    QFont titleFont = font();
    titleFont.setWeight(QFont::DemiBold); // as wide as it gets when selected
    const int textWidth = QFontMetrics(titleFont).horizontalAdvance(text());
    // The fixed parts add up to 74, so a title 80 wide asks for 154. They follow the offsets in
    // paintEvent(), which then leaves 92 for that title; change both together.
    return {6 + 14 + paneIconSize + 12 + textWidth + 16 + 6, itemHeight};
}

void PaneItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(6, 2, -6, -2);
    if (isChecked() || hovered_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isChecked() ? selectedBackground : hoverBackground);
        painter.drawRoundedRect(box, 5, 5);
    }
    if (isChecked()) {
        painter.setBrush(Theme::brand);
        // The marker has no outline because a checked item has already passed the block above,
        // which turns the pen off.
        painter.drawRoundedRect(QRectF(box.left(), box.center().y() - 8, 3, 16), 1.5, 1.5);
    }
    const QColor ink = isChecked() ? Theme::brand : Theme::text;
    const QRectF iconBox(box.left() + 14, box.center().y() - paneIconSize / 2.0, paneIconSize,
                         paneIconSize);
    painter.drawPixmap(iconBox.topLeft(), icon(isChecked()));

    QFont titleFont = font();
    titleFont.setWeight(isChecked() ? QFont::DemiBold : QFont::Normal);
    painter.setFont(titleFont);
    painter.setPen(ink);
    // In an item 200 wide the box runs from 6 to 194 and the icon from 20 to 40; the title starts
    // at 52 and may be 138 wide, ending 4 before the box does.
    const QRectF textBox(iconBox.right() + 12, box.top(), box.right() - iconBox.right() - 16,
                         box.height());
    painter.drawText(
        textBox, Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetrics(titleFont).elidedText(text(), Qt::ElideRight, int(textBox.width())));
}

// Keeps one tinted picture per state and makes it again when the pixel ratio changes, as on a move
// to a screen with another scale.
const QPixmap &PaneItem::icon(bool selected)
{
    QPixmap &cached = icons_[selected ? 1 : 0];
    if (cached.isNull() || cached.devicePixelRatio() != devicePixelRatioF())
        cached = Theme::tintedPixmap(iconPath_, selected ? Theme::brand : Theme::text, paneIconSize,
                                     devicePixelRatioF());
    return cached;
}

void PaneItem::enterEvent(QEnterEvent *event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PaneItem::leaveEvent(QEvent *event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

NavigationPane::NavigationPane(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    top_ = new QVBoxLayout;
    top_->setSpacing(2);
    footer_ = new QVBoxLayout;
    footer_->setSpacing(2);
    column->addLayout(top_);
    // The stretch takes the spare height and so holds the footer at the bottom.
    column->addStretch();
    column->addLayout(footer_);
}

PaneItem *NavigationPane::makeItem(const QString &iconPath, QVBoxLayout *into)
{
    auto *item = new PaneItem(iconPath, this);
    // The number is the count of items before this one, whichever group it joins: two addItem()
    // calls and one addFooterItem() give 0, 1 and 2, and separators take none. The click handler
    // keeps the number, so items must not be removed or reordered.
    const int index = int(items_.size());
    items_.append(item);
    into->addWidget(item);
    // setChecked() does not emit clicked, so a select() from code changes the selection without
    // sending chosen().
    connect(item, &PaneItem::clicked, this, [this, index] { emit chosen(index); });
    return item;
}

PaneItem *NavigationPane::addItem(const QString &iconPath)
{
    return makeItem(iconPath, top_);
}

void NavigationPane::addSeparator()
{
    top_->addWidget(separator(this));
}

PaneItem *NavigationPane::addFooterItem(const QString &iconPath)
{
    return makeItem(iconPath, footer_);
}

void NavigationPane::addFooterSeparator()
{
    footer_->addWidget(separator(this));
}

// Item hints are measured in the selected weight, so the result does not change with the
// selection; a pane without items gives 0.
int NavigationPane::widestItem() const
{
    int widest = 0;
    for (const PaneItem *entry : items_)
        widest = qMax(widest, entry->sizeHint().width());
    return widest;
}

void NavigationPane::select(int index)
{
    // An index for which item() gives null leaves the selection as it was.
    if (PaneItem *chosenItem = item(index))
        chosenItem->setChecked(true);
}

void NavigationPane::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), paneBackground);
    // The dividing line takes the last pixel column, x = 199 in a pane 200 wide, and is drawn
    // after the background so that it stays visible.
    painter.fillRect(QRect(width() - 1, 0, 1, height()), QColor(0xE0, 0xE0, 0xE0));
}
