// SPDX-License-Identifier: Apache-2.0
#include "elements/symbols/ScanSize.h"

#include "elements/symbols/ModulePlacement.h"
#include "printer_bridge/PrintGeometry.h"
#include "shell/DTexts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Works out whether each module of a symbol gets at least one printer dot, and paints a red
// warning when it does not. scanSize gives the dots and the least box width; paintScanWarning
// paints nothing without a size or for a scannable one, and otherwise hands the sentence to
// paintTooSmallWarning.
const QColor kWarningColour(0xD3, 0x2F, 0x2F);
constexpr double kWarningTextSize = 11.0;
constexpr double kWarningPadding = 3.0;
// The width of the warning under a box too narrow to hold it.
constexpr double kWarningWidthUnder = 170.0;

} // namespace

ScanSize scanSize(double modules, double symbolLength, double boxWidth, double dotsPerUnit)
{
    ScanSize size;
    // Both numbers stay 0, which isScannable reports as not scannable.
    if (modules <= 0 || dotsPerUnit <= 0)
        return size;
    size.dotsPerModule = wholePixelsPerModule(symbolLength, modules, dotsPerUnit);
    // One dot per module, and the box's room beside the symbol as it is.
    const double leastDots = modules + (boxWidth - symbolLength) * dotsPerUnit;
    const double dotsPerMm = double(print_geometry::kDotsPerMillimetre);
    // Rounds up to a tenth, so 12.31 becomes 12.4. The small subtraction keeps a 12.3 with
    // floating-point noise from becoming 12.4.
    size.leastWidthMm = std::ceil(leastDots / dotsPerMm * 10.0 - 1e-9) / 10.0;
    return size;
}

QString tooSmallToScanText(const ScanSize &size, const DTexts &texts)
{
    // The C locale writes a decimal point whatever the language of the sentence.
    return texts.tooSmallToScan().arg(QLocale::c().toString(size.leastWidthMm, 'f', 1));
}

void paintScanWarning(QPainter &painter, const QRectF &box, const std::optional<ScanSize> &size)
{
    if (size && !size->isScannable())
        paintTooSmallWarning(painter, box, tooSmallToScanText(*size, DTexts()));
}

void paintTooSmallWarning(QPainter &painter, const QRectF &box, const QString &warning)
{
    painter.save();
    QPen frame(kWarningColour, 2.0, Qt::DashLine);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    // The path lies 1 unit in, half the pen's width, so the frame stays within the box.
    painter.drawRect(box.adjusted(1, 1, -1, -1));

    QFont font;
    font.setPixelSize(int(kWarningTextSize));
    font.setBold(true);
    painter.setFont(font);
    const int flags = int(Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
    // Inside the box when it has room, else under it, so that the sentence
    // is read whole.
    const double inset = kWarningPadding * 2;
    const QRectF inside = box.adjusted(inset, inset, -inset, -inset);
    // This only measures. The result may be larger than the rectangle passed in, which is how
    // missing room shows; the 0.5 allows for rounding in the measured width.
    QRectF text = painter.boundingRect(inside, flags, warning);
    if (text.height() > inside.height() || text.width() > inside.width() + 0.5) {
        // A box 40 wide gets a text area 170 wide, centred on it, before the insets. The generous
        // height is only room to measure in.
        const double width = std::max(box.width(), kWarningWidthUnder);
        const QRectF under(box.center().x() - width / 2 + inset, box.bottom() + inset,
                           width - 2 * inset, kWarningTextSize * 20);
        text = painter.boundingRect(under, flags, warning);
    }
    painter.setPen(Qt::NoPen);
    // A nearly opaque white ground keeps the text readable over what lies beneath, so it has to be
    // painted before the text.
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(
        text.adjusted(-kWarningPadding, -kWarningPadding, kWarningPadding, kWarningPadding));
    painter.setPen(kWarningColour);
    painter.drawText(text, flags, warning);
    painter.restore();
}
