// SPDX-License-Identifier: Apache-2.0
#include "elements/barcode/BarcodeWidgetClass.h"

#include "elements/symbols/ModulePlacement.h"
#include "label/ElementFont.h"
#include "label/LabelPaintTarget.h"
#include "label/model/LabelModel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Draws one barcode element and measures whether its print can be scanned. A view takes its look
// from the model's lists at one index and gets the encoded symbol, or the refusal with a fallback,
// from barcodeRendering(). paint() then sends a grid symbol to paintGrid() and a bar symbol to
// paintSymbol(), which fits the text line before it shares out the height. Where the painter
// prints to dots, edges are placed on whole dots. The error caption is one static text shared by
// all views.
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

// Text parts can be smaller than the line: at 20 pixels a relative size of 0.5 gives 10. The
// result is at least 1, as a pixel size must be positive, and the main font must be sized in
// pixels for the product to mean anything.
QFont partFont(const SymbolText &part, const QFont &mainFont)
{
    QFont font = mainFont;
    if (part.relativeSize != 1.0)
        font.setPixelSize(std::max(1, qRound(mainFont.pixelSize() * part.relativeSize)));
    return font;
}

// Where a piece of the human-readable line lies along the line: its left edge
// and its width.
std::pair<double, double> partSpan(const SymbolText &part, const QFont &font, double x)
{
    // With a width of 20 and x at 50, a part anchored at its start begins at 50, one anchored at
    // its end at 30, and a centred one at 40.
    const double width = QFontMetricsF(font).horizontalAdvance(part.text);
    if (part.anchor == SymbolText::Anchor::Start)
        return {x, width};
    if (part.anchor == SymbolText::Anchor::End)
        return {x - width, width};
    return {x - width / 2, width};
}

void paintText(QPainter &painter, const SymbolText &part, const QFont &mainFont, double x,
               double baseline)
{
    const QFont font = partFont(part, mainFont);
    painter.setFont(font);
    painter.drawText(QPointF(partSpan(part, font, x).first, baseline), part.text);
}

// The human-readable line's font: the element's, made smaller where the line
// would take more than half the inside height (with its gap above), reach
// out of the inside, or cover the guard bars that reach down beside it.
QFont fittedFont(QFont font, const EncodedBarcode &symbol, const QRectF &area, const ModuleRun &run)
{
    // The line may use half the inside height less the gap, which leaves the bars at least the
    // other half whenever the font fits.
    const double room = area.height() / 2 - BarcodeWidgetClass::kTextGap;
    const auto fits = [&](const QFont &candidate) {
        if (QFontMetricsF(candidate).height() > room)
            return false;
        // Each part is measured in its own font and place, since one part that sticks out is
        // enough to make the whole line smaller.
        return std::all_of(symbol.text.begin(), symbol.text.end(), [&](const SymbolText &part) {
            const auto [left, width] =
                partSpan(part, partFont(part, candidate), run.start + part.x * run.module);
            if (left < area.left() || left + width > area.right())
                return false;
            return std::none_of(symbol.bars.begin(), symbol.bars.end(), [&](const SymbolBar &bar) {
                const double barLeft = run.start + bar.start * run.module;
                // Only bars that reach down beside the text can collide with it. The comparisons
                // are strict, so text that just touches a bar still fits.
                return bar.descent > 0 && barLeft < left + width &&
                       barLeft + bar.width * run.module > left;
            });
        });
    };
    // The font shrinks one pixel at a time and stops at 1 even if the line still does not fit,
    // which bounds the loop. A symbol without text keeps its font.
    while (!symbol.text.isEmpty() && font.pixelSize() > 1 && !fits(font))
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

// Where a logical y lands on the edge of a dot, when the print gives dots.
double onDotEdge(double y, const std::optional<DeviceAxes> &axes)
{
    // Without dots there is nothing to round to, and a scale of 0 would divide by zero below.
    if (!axes || axes->y.scale == 0)
        return y;
    // The value is rounded in dots and turned back: with scale 2 and offset 0.5, y = 10.2 lies at
    // 20.9, rounds to 21 and comes back as 10.25.
    return (std::round(axes->y.scale * y + axes->y.offset) - axes->y.offset) / axes->y.scale;
}

void paintSymbol(QPainter &painter, const EncodedBarcode &symbol, const QRectF &area,
                 const QFont &elementFont, bool showText = true)
{
    const std::optional<DeviceAxes> axes = printAxes(painter.transform());
    // The run gives the start and module width that the bars, the frame and the text all use, so
    // they stay aligned with each other.
    const ModuleRun run = placeModules(area.left(), area.width(), symbol.widthModules,
                                       axes ? std::optional<DeviceAxis>(axes->x) : std::nullopt);
    // Without the line the bars fill the inside height.
    const QFont font = showText ? fittedFont(elementFont, symbol, area, run) : elementFont;
    const QFontMetricsF metrics(font);
    const double textHeight = !showText || symbol.text.isEmpty() ? 0.0 : metrics.height();
    // Text and gap are taken from the height only when a line is drawn; the floor of 1 keeps the
    // bars' height positive in a very low box.
    const double barsHeight = std::max(
        1.0, area.height() - (textHeight > 0 ? textHeight + BarcodeWidgetClass::kTextGap : 0.0));
    // ITF-14's bearer box frames the bars, a quarter of their height at most,
    // its edges on whole dots where the print gives dots.
    double barsTop = area.top();
    double barsBottom = area.top() + barsHeight;
    if (symbol.bearerModules > 0) {
        const double top = onDotEdge(area.top(), axes);
        const double bottom = onDotEdge(area.top() + barsHeight, axes);
        // The thickness is the smaller of the two limits: a bearer of 8 units around bars 20 high
        // is cut to 5. The inner edge is then moved to a dot and measured from the top again.
        const double bearer =
            onDotEdge(top + std::min(symbol.bearerModules * run.module, barsHeight / 4), axes) -
            top;
        const QRectF box(run.start, top, symbol.widthModules * run.module, bottom - top);
        QPainterPath frame;
        // The inner rectangle lies inside the outer one, so odd-even filling leaves it empty and
        // paints only the frame.
        frame.setFillRule(Qt::OddEvenFill);
        frame.addRect(box);
        frame.addRect(box.adjusted(bearer, bearer, -bearer, -bearer));
        painter.fillPath(frame, Qt::black);
        barsTop = top + bearer;
        barsBottom = bottom - bearer;
    }
    for (const SymbolBar &bar : symbol.bars) {
        // Guard bars reach down no further than the text line; with no line the limit is 0 and
        // they end level with the other bars.
        const double descent = std::min(bar.descent * run.module, textHeight);
        painter.fillRect(QRectF(run.start + bar.start * run.module, barsTop, bar.width * run.module,
                                barsBottom - barsTop + descent),
                         Qt::black);
    }
    if (textHeight == 0)
        return;
    painter.setPen(Qt::black);
    // All parts share this baseline, taken from the main font, so smaller digits stand on the same
    // line as the large ones.
    const double baseline =
        area.top() + barsHeight + BarcodeWidgetClass::kTextGap + metrics.ascent();
    for (const SymbolText &part : symbol.text)
        paintText(painter, part, font, run.start + part.x * run.module, baseline);
}

// A stacked or matrix symbol: square modules as large as the area allows,
// whole dots each where the print gives them two or more, centred.
void paintGrid(QPainter &painter, const EncodedBarcode &symbol, const QRectF &area)
{
    // The tighter direction sets the module: 20 by 20 modules in an area of 100 by 50 get 2.5
    // each, so the symbol is 50 wide with 25 free on either side.
    const double module =
        std::min(area.width() / symbol.widthModules, area.height() / symbol.heightModules);
    const double width = module * symbol.widthModules;
    const double height = module * symbol.heightModules;
    const std::optional<DeviceAxes> axes = printAxes(painter.transform());
    // Columns and rows are placed separately because the print's scale and offset belong to one
    // axis each.
    const ModuleRun columns =
        placeModules(area.left() + (area.width() - width) / 2, width, symbol.widthModules,
                     axes ? std::optional<DeviceAxis>(axes->x) : std::nullopt);
    const ModuleRun rows =
        placeModules(area.top() + (area.height() - height) / 2, height, symbol.heightModules,
                     axes ? std::optional<DeviceAxis>(axes->y) : std::nullopt);
    for (const SymbolCell &cell : symbol.cells) {
        painter.fillRect(QRectF(columns.start + cell.x * columns.module,
                                rows.start + cell.y * rows.module, cell.width * columns.module,
                                cell.height * rows.module),
                         Qt::black);
    }
}

void paintEncoded(QPainter &painter, const EncodedBarcode &symbol, const QRectF &area,
                  const QFont &elementFont, bool showText)
{
    if (symbol.isGrid())
        paintGrid(painter, symbol, area);
    else
        paintSymbol(painter, symbol, area, elementFont, showText);
}

} // namespace

BarcodeWidgetClass::BarcodeWidgetClass(const BarcodeLook &look)
    : look_(look), rendering_(barcodeRendering(look.typeName, look.data, look.dataMatrixShape))
{
}

// The look's width and height leave out the border, which is added here on both sides.
QSizeF BarcodeWidgetClass::boxSize() const
{
    return {look_.width + 2 * kBorderWidth, look_.height + 2 * kBorderWidth};
}

namespace {

// Taking this inset from boxSize() removes the border again, so the drawing area is the look's
// width less margin and padding, the same width scanSize() works with.
constexpr double kInset =
    BarcodeWidgetClass::kBorderWidth + BarcodeWidgetClass::kMargin + BarcodeWidgetClass::kPadding;

} // namespace

void BarcodeWidgetClass::paint(QPainter &painter) const
{
    const QRectF area = QRectF(QPointF(), boxSize()).adjusted(kInset, kInset, -kInset, -kInset);
    // The pen and font set below must not leak into what is painted next, so the painter's state
    // is saved and restored.
    painter.save();
    if (rendering_->symbol) {
        paintEncoded(painter, *rendering_->symbol, area, lineFont(look_), look_.showText);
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

void BarcodeWidgetClass::paintSelection(QPainter &painter) const
{
    // The warning needs the printer's dots; where the paint target does not give them, nothing is
    // drawn.
    if (const std::optional<double> dotsPerUnit = labelPaintTarget().printDotsPerUnit)
        paintScanWarning(painter, QRectF(QPointF(), boxSize()), scanSize(*dotsPerUnit));
}

std::optional<ScanSize> BarcodeWidgetClass::scanSize(double dotsPerUnit) const
{
    // Refused data has no symbol to measure, and a resolution of zero or less allows no
    // measurement.
    if (!rendering_->symbol || dotsPerUnit <= 0)
        return std::nullopt;
    const EncodedBarcode &symbol = *rendering_->symbol;
    const double symbolWidth = look_.width - 2 * (kMargin + kPadding);
    // The leading colons reach the free function, which this member of the same name would
    // otherwise hide.
    if (!symbol.isGrid())
        return ::scanSize(symbol.widthModules, symbolWidth, look_.width, dotsPerUnit);
    // Square modules: the box's narrower room sets the module both ways, and
    // the box needs one dot per module across and down.
    const double symbolHeight = look_.height - 2 * (kMargin + kPadding);
    const ScanSize across = ::scanSize(symbol.widthModules, symbolWidth, look_.width, dotsPerUnit);
    const ScanSize down = ::scanSize(symbol.heightModules, symbolHeight, look_.height, dotsPerUnit);
    ScanSize size;
    // The worse direction decides: 3 dots across and 2 down count as 2, and the larger of the two
    // least widths is the one that satisfies both.
    size.dotsPerModule = std::min(across.dotsPerModule, down.dotsPerModule);
    size.leastWidthMm = std::max(across.leastWidthMm, down.leastWidthMm);
    return size;
}

void BarcodeWidgetClass::setUnsupportedCaption(const QString &caption)
{
    unsupportedCaptionText() = caption;
}

QString BarcodeWidgetClass::unsupportedCaption()
{
    return unsupportedCaptionText();
}

// Returns the view as its base type, the form the registration below takes.
std::unique_ptr<ElementView> barcodeWidgetDataModel(const LabelModel &model, int i)
{
    return barcodeView(model, i);
}

std::unique_ptr<BarcodeWidgetClass> barcodeView(const LabelModel &model, int i)
{
    const BarcodeGroup &barcodes = model.barcode;
    // The values are matched to BarcodeLook by position, so their order must follow its fields.
    // The lists are read without a check, and i must be a valid index.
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
        barcodes.barShowText[i],
        barcodes.barDataMatrixShape[i],
    });
}

void registerBarcodeElementView()
{
    // This ties the barcode kind to its builder, so code that knows only the element kind can have
    // the view made.
    registerElementViewBuilder(ElementKind::Barcode, &barcodeWidgetDataModel);
}
