// SPDX-License-Identifier: Apache-2.0
#include "elements/text/TextWidgetClass.h"

#include "elements/text/LongWordBreaks.h"
#include "label/ElementFont.h"
#include "label/model/LabelModel.h"

#include <QCache>
#include <QFont>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>

namespace {

// Lays out and paints text elements. A TextLook is built from the model's columns, laidOut() finds
// its layout in a cache or has layOut() create it, and the view keeps a shared pointer to the
// result. boxSize() and paint() therefore read the same finished layout.
Qt::Alignment alignmentFlag(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Center:
        return Qt::AlignHCenter;
    case TextAlignment::Right:
        return Qt::AlignRight;
    case TextAlignment::Justify:
        return Qt::AlignJustify;
    case TextAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

QFont fontFor(const TextLook &look)
{
    return elementFont(look.fontSize, look.bold, look.italic, look.underline, look.strikeThrough);
}

std::shared_ptr<const TextWidgetClass::LaidOutText> layOut(const TextLook &look, const QFont &font)
{
    auto laidOut = std::make_shared<TextWidgetClass::LaidOutText>();
    QTextLayout &layout = laidOut->layout;
    QString text = look.text;
    // QTextLayout does not start a new line at a newline character; it needs the line separator.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(withBreaksInLongWords(text));
    layout.setFont(font);
    QTextOption option(alignmentFlag(look.alignment));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    const double border = TextWidgetClass::kBorderWidth;
    // The border is taken off both sides: a width of 200 leaves 196 for the text. The minimum of 1
    // keeps the line width positive for very narrow boxes.
    const double lineWidth = std::max(1.0, look.width - 2 * border);
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition({0, height});
        height += line.height();
    }
    layout.endLayout();
    laidOut->box = {look.width, std::max(TextWidgetClass::kMinimumHeight, height + 2 * border)};
    return laidOut;
}

// The canvas is repainted on every pan update, and most texts do not change
// between two paints: their layouts are kept for the next paint.
std::shared_ptr<const TextWidgetClass::LaidOutText> laidOut(const TextLook &look)
{
    using Cached = std::shared_ptr<const TextWidgetClass::LaidOutText>;
    // One cache per thread, so no locking is needed; each entry costs 1, which allows 2000
    // layouts.
    thread_local QCache<QString, Cached> cache(2000);

    const QFont font = fontFor(look);
    // Must contain all that affects the layout. 17 digits tell any two widths apart, and the text
    // comes last so that a '|' in it cannot shift the other parts.
    const QString key = font.key() + QLatin1Char('|') + QString::number(look.width, 'g', 17) +
                        QLatin1Char('|') + QString::number(static_cast<int>(look.alignment)) +
                        QLatin1Char('|') + look.text;
    if (const Cached *cached = cache.object(key))
        return *cached;
    Cached created = layOut(look, font);
    // The cache owns this pointer and deletes it on eviction; views keep the layout alive through
    // their own copies.
    cache.insert(key, new Cached(created));
    return created;
}

} // namespace

TextWidgetClass::TextWidgetClass(const TextLook &look) : text_(laidOut(look)) {}

void TextWidgetClass::paint(QPainter &painter) const
{
    painter.setPen(Qt::black);
    text_->layout.draw(&painter, {kBorderWidth, kBorderWidth});
}

std::unique_ptr<ElementView> textWidgetDataModel(const LabelModel &model, int i)
{
    const TextGroup &texts = model.text;
    // i must be valid, and the values must follow the field order of TextLook.
    return std::make_unique<TextWidgetClass>(TextLook{
        texts.textCodes[i],
        texts.updateTextBold[i],
        texts.updateTextItalic[i],
        texts.updateTextUnderline[i],
        texts.updateTextStrikeThrough[i],
        texts.updateTextAlignment[i],
        texts.updateTextFontSize[i],
        texts.updateTextWidthSize[i],
    });
}

void registerTextElementView()
{
    registerElementViewBuilder(ElementKind::Text, &textWidgetDataModel);
}
