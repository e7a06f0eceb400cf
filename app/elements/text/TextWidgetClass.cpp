#include "elements/text/TextWidgetClass.h"

#include "label/model/LabelModel.h"

#include <QFont>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>

namespace {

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
    // No family: the program's font applies.
    QFont font;
    font.setPixelSize(std::max(1, qRound(look.fontSize)));
    font.setWeight(look.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(look.italic);
    font.setUnderline(look.underline);
    font.setStrikeOut(!look.underline && look.strikeThrough);
    return font;
}

[[maybe_unused]] const bool registered =
    registerElementViewBuilder(ElementKind::Text, &textWidgetDataModel);

} // namespace

TextWidgetClass::TextWidgetClass(const TextLook &look)
{
    QString text = look.text;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout_.setText(text);
    layout_.setFont(fontFor(look));
    QTextOption option(alignmentFlag(look.alignment));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setTextOption(option);

    const double lineWidth = std::max(1.0, look.width - 2 * kBorderWidth);
    double height = 0;
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(lineWidth);
        line.setPosition({0, height});
        height += line.height();
    }
    layout_.endLayout();
    box_ = {look.width, std::max(kMinimumHeight, height + 2 * kBorderWidth)};
}

void TextWidgetClass::paint(QPainter &painter) const
{
    painter.setPen(Qt::black);
    layout_.draw(&painter, {kBorderWidth, kBorderWidth});
}

std::unique_ptr<ElementView> textWidgetDataModel(const LabelModel &model, int i)
{
    const TextGroup &texts = model.text;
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
