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

#include <cmath>

namespace {

const QColor kWarningColour(0xD3, 0x2F, 0x2F);
constexpr double kWarningTextSize = 11.0;
constexpr double kWarningPadding = 3.0;

} // namespace

ScanSize scanSize(double modules, double symbolLength, double boxWidth, double dotsPerUnit)
{
    ScanSize size;
    if (modules <= 0 || dotsPerUnit <= 0)
        return size;
    size.dotsPerModule = wholePixelsPerModule(symbolLength, modules, dotsPerUnit);
    // One dot per module, and the box's room beside the symbol as it is.
    const double leastDots = modules + (boxWidth - symbolLength) * dotsPerUnit;
    const double dotsPerMm = double(print_geometry::kDotsPerMillimetre);
    size.leastWidthMm = std::ceil(leastDots / dotsPerMm * 10.0 - 1e-9) / 10.0;
    return size;
}

QString tooSmallToScanText(const ScanSize &size, const DTexts &texts)
{
    return texts.tooSmallToScan().arg(QLocale::c().toString(size.leastWidthMm, 'f', 1));
}

void paintTooSmallWarning(QPainter &painter, const QRectF &box, const QString &warning)
{
    painter.save();
    QPen frame(kWarningColour, 2.0, Qt::DashLine);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(1, 1, -1, -1));

    QFont font;
    font.setPixelSize(int(kWarningTextSize));
    font.setBold(true);
    painter.setFont(font);
    const QRectF room = box.adjusted(kWarningPadding * 2, kWarningPadding * 2, -kWarningPadding * 2,
                                     -kWarningPadding * 2);
    const int flags = int(Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
    QRectF text = painter.boundingRect(room, flags, warning);
    text.setHeight(std::min(text.height(), room.height()));
    const QRectF plate =
        text.adjusted(-kWarningPadding, -kWarningPadding, kWarningPadding, kWarningPadding);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(plate);
    painter.setPen(kWarningColour);
    painter.drawText(text, flags, warning);
    painter.restore();
}
