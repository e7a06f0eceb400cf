// SPDX-License-Identifier: Apache-2.0
#include "elements/barcode/BarcodeWidgetClass.h"

#include "elements/symbols/ModulePlacement.h"
#include "label/ElementFont.h"
#include "label/LabelPaintTarget.h"
#include "label/model/LabelModel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

QString &unsupportedCaptionText()
{
    static QString caption = QStringLiteral("Unsupported Barcode Type");
    return caption;
}

QFont lineFont(const BarcodeLook &look)
{
    return elementFont(look.fontSize, look.bold, look.italic, look.underline, look.strikeThrough);
}

QFont defaultLineFont()
{
    QFont font;
    font.setPixelSize(BarcodeWidgetClass::kErrorTextSize);
    return font;
}

void paintText(QPainter &painter, const SymbolText &part, const QFont &mainFont, double x,
               double baseline)
{
    QFont font = mainFont;
    if (part.relativeSize != 1.0)
        font.setPixelSize(std::max(1, qRound(mainFont.pixelSize() * part.relativeSize)));
    const double width = QFontMetricsF(font).horizontalAdvance(part.text);
    double left = x - width / 2;
    if (part.anchor == SymbolText::Anchor::Start)
        left = x;
    else if (part.anchor == SymbolText::Anchor::End)
        left = x - width;
    painter.setFont(font);
    painter.drawText(QPointF(left, baseline), part.text);
}

// The human-readable line's font: the element's, made smaller where the line
// would take more than half the inside height (with its gap above) or more
// than the inside width, so the bars always keep at least half the height.
QFont fittedFont(QFont font, const EncodedBarcode &symbol, const QRectF &area)
{
    const double room = area.height() / 2 - BarcodeWidgetClass::kTextGap;
    const auto fits = [&](const QFont &candidate) {
        const QFontMetricsF metrics(candidate);
        if (metrics.height() > room)
            return false;
        return std::all_of(symbol.text.begin(), symbol.text.end(), [&](const SymbolText &part) {
            return metrics.horizontalAdvance(part.text) * part.relativeSize <= area.width();
        });
    };
    while (!symbol.text.isEmpty() && font.pixelSize() > 1 && !fits(font))
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void paintSymbol(QPainter &painter, const EncodedBarcode &symbol, const QRectF &area,
                 const QFont &elementFont)
{
    const std::optional<DeviceAxes> axes = printAxes(painter.transform());
    const ModuleRun run = placeModules(area.left(), area.width(), symbol.widthModules,
                                       axes ? std::optional<DeviceAxis>(axes->x) : std::nullopt);
    const QFont font = fittedFont(elementFont, symbol, area);
    const QFontMetricsF metrics(font);
    const double textHeight = symbol.text.isEmpty() ? 0.0 : metrics.height();
    const double barsHeight = std::max(
        1.0, area.height() - (textHeight > 0 ? textHeight + BarcodeWidgetClass::kTextGap : 0.0));
    for (const SymbolBar &bar : symbol.bars) {
        const double descent = std::min(bar.descent * run.module, textHeight);
        painter.fillRect(QRectF(run.start + bar.start * run.module, area.top(),
                                bar.width * run.module, barsHeight + descent),
                         Qt::black);
    }
    painter.setPen(Qt::black);
    const double baseline =
        area.top() + barsHeight + BarcodeWidgetClass::kTextGap + metrics.ascent();
    for (const SymbolText &part : symbol.text)
        paintText(painter, part, font, run.start + part.x * run.module, baseline);
}

} // namespace

BarcodeWidgetClass::BarcodeWidgetClass(const BarcodeLook &look)
    : look_(look), rendering_(barcodeRendering(look.typeName, look.data))
{
}

QSizeF BarcodeWidgetClass::boxSize() const
{
    return {look_.width + 2 * kBorderWidth, look_.height + 2 * kBorderWidth};
}

void BarcodeWidgetClass::paint(QPainter &painter) const
{
    const double inset = kBorderWidth + kMargin + kPadding;
    const QRectF area = QRectF(QPointF(), boxSize()).adjusted(inset, inset, -inset, -inset);
    painter.save();
    if (rendering_->symbol) {
        paintSymbol(painter, *rendering_->symbol, area, lineFont(look_));
    } else {
        // A picture is printed or kept as a thumbnail: a scannable Code 128
        // there would pass for the symbol that was asked for.
        if (rendering_->fallback && !labelPaintTarget().picture)
            paintSymbol(painter, *rendering_->fallback, area, defaultLineFont());
        QFont captionFont;
        captionFont.setPixelSize(qRound(kErrorCaptionSize));
        captionFont.setWeight(QFont::Bold);
        painter.setFont(captionFont);
        painter.setPen(Qt::red);
        painter.drawText(QRectF(QPointF(), boxSize()), int(Qt::AlignCenter) | int(Qt::TextWordWrap),
                         unsupportedCaption());
    }
    painter.restore();
}

void BarcodeWidgetClass::setUnsupportedCaption(const QString &caption)
{
    unsupportedCaptionText() = caption;
}

QString BarcodeWidgetClass::unsupportedCaption()
{
    return unsupportedCaptionText();
}

std::unique_ptr<ElementView> barcodeWidgetDataModel(const LabelModel &model, int i)
{
    const BarcodeGroup &barcodes = model.barcode;
    return std::make_unique<BarcodeWidgetClass>(BarcodeLook{
        barcodes.barCodes[i],
        barcodes.barEncodingType[i],
        barcodes.updateBarcodeWidth[i],
        barcodes.updateBarcodeHeight[i],
        barcodes.barTextFontSize[i],
        barcodes.barTextBold[i],
        barcodes.barTextItalic[i],
        barcodes.barTextUnderline[i],
        barcodes.barTextStrikeThrough[i],
    });
}

void registerBarcodeElementView()
{
    registerElementViewBuilder(ElementKind::Barcode, &barcodeWidgetDataModel);
}
