// SPDX-License-Identifier: Apache-2.0
#include "elements/text/LongWordBreaks.h"

#include <QTextBoundaryFinder>

// Walks the text from one possible line break to the next and puts zero-width spaces into the
// stretches that are too long. Lengths count UTF-16 units and include spaces at the end of a
// stretch.
QString withBreaksInLongWords(const QString &text)
{
    if (text.size() <= kLongWordLength)
        return text;
    constexpr QChar kZeroWidthSpace(0x200B);
    const QStringView all(text);
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    QString result;
    bool changed = false;
    qsizetype start = 0;
    for (qsizetype end = lines.toNextBoundary(); end > 0; end = lines.toNextBoundary()) {
        if (end - start > kLongWordLength) {
            if (!changed) {
                result.reserve(text.size() * 2);
                // The copy starts at the first long stretch, with all text before it.
                result += all.left(start);
                changed = true;
            }
            graphemes.setPosition(start);
            for (qsizetype from = start, next = graphemes.toNextBoundary(); from < end;
                 from = next, next = graphemes.toNextBoundary()) {
                // A grapheme boundary that is missing (-1) or past the stretch becomes its end, so
                // the inner loop finishes.
                if (next <= from || next > end)
                    next = end;
                result += all.mid(from, next - from);
                if (next < end && !all[next].isSpace())
                    result += kZeroWidthSpace;
            }
        } else if (changed) {
            result += all.mid(start, end - start);
        }
        start = end;
    }
    return changed ? result : text;
}
