// SPDX-License-Identifier: Apache-2.0
#include "shell/ElidedLabel.h"

#include <QEvent>
#include <QFontMetrics>

namespace {

// Fits a text of three parts on one line by shortening only the middle one. New parts, a resize
// and a font change lead to elide(), which takes the width of the outer parts off the room and
// lets elideAtWord() cut the rest. The size hints measure the stored parts, not the shown text, so
// a shortened label still asks for its full width.
const QString ellipsis = QStringLiteral("…");

} // namespace

QString elideAtWord(const QString &text, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // The longest run of whole words that fits with the ellipsis.
    for (qsizetype blank = text.lastIndexOf(QLatin1Char(' ')); blank > 0;
         blank = text.lastIndexOf(QLatin1Char(' '), blank - 1)) {
        QString words = text.left(blank);
        // Several blanks in a row leave some at the end: "ab  cd" is first cut at index 3 to "ab
        // ", then trimmed to "ab".
        while (words.endsWith(QLatin1Char(' ')))
            words.chop(1);
        if (!words.isEmpty() && metrics.horizontalAdvance(words + ellipsis) <= width)
            return words + ellipsis;
    }
    return metrics.elidedText(text, Qt::ElideRight, width);
}

ElidedLabel::ElidedLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void ElidedLabel::setParts(const QString &before, const QString &elidable, const QString &after)
{
    before_ = before;
    elidable_ = elidable;
    after_ = after;
    updateGeometry();
    elide();
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    return {metrics.horizontalAdvance(fullText()) + margins.left() + margins.right() + 2 * margin(),
            QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    const QMargins margins = contentsMargins();
    // An empty middle part needs no room for the ellipsis: "A: " alone is then the minimum, not
    // "A: …".
    const QString shortest = before_ + (elidable_.isEmpty() ? QString() : ellipsis) + after_;
    return {metrics.horizontalAdvance(shortest) + margins.left() + margins.right() + 2 * margin(),
            QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        elide();
}

void ElidedLabel::elide()
{
    // Whole until a layout (or anyone) has given the label its width.
    if (!testAttribute(Qt::WA_Resized)) {
        elided_ = false;
        setText(fullText());
        setToolTip(QString());
        return;
    }
    const QFontMetrics metrics(font());
    // A content width of 200 with no margin and outer parts of 80 leaves 120 for the middle. The
    // result is negative when the outer parts alone are too wide.
    const int room =
        contentsRect().width() - 2 * margin() - metrics.horizontalAdvance(before_ + after_);
    const QString shown = elideAtWord(elidable_, metrics, room);
    elided_ = shown != elidable_;
    setText(before_ + shown + after_);
    setToolTip(elided_ ? fullText() : QString());
}
