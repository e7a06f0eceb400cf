// SPDX-License-Identifier: Apache-2.0
#include "elements/qrcode/QrcodeWidgetClass.h"

#include "elements/symbols/ModulePlacement.h"
#include "label/LabelPaintTarget.h"
#include "label/model/LabelModel.h"

#include <QPainter>

// Draws a QR code element and measures how its modules would print. The symbol is fetched once, at
// construction, and is null when the data cannot be encoded; paint and scanSize both test for
// that. qrcodeView makes the view from the model, for the label drawing as well as for the panel
// and the print check.
QrcodeWidgetClass::QrcodeWidgetClass(const QString &data, double size, QrErrorLevel level)
    : size_(size), symbol_(qrSymbolFor(data, level))
{
}

QSizeF QrcodeWidgetClass::boxSize() const
{
    return {size_ + 2 * kBorderWidth, size_ + 2 * kBorderWidth};
}

void QrcodeWidgetClass::paint(QPainter &painter) const
{
    if (!symbol_)
        return;
    // The quiet zone lies inside the element's size and the border outside it: size 100 gives a
    // box of 106, an inset of 13 and a side of 80 for the modules.
    const double inset = kBorderWidth + kQuietZone;
    const double side = size_ - 2 * kQuietZone;
    const std::optional<DeviceAxes> axes = printAxes(painter.transform());
    // Columns and rows are placed separately because each has its own device axis when printAxes
    // returns axes.
    const ModuleRun columns =
        placeModules(inset, side, symbol_->width, axes ? std::optional(axes->x) : std::nullopt);
    const ModuleRun rows =
        placeModules(inset, side, symbol_->width, axes ? std::optional(axes->y) : std::nullopt);
    // Modules edge to edge: one rectangle per run of dark modules in a row.
    const int width = symbol_->width;
    for (int row = 0; row < width; ++row) {
        // The column advances inside the body. If columns 0 to 6 are dark, one rectangle seven
        // modules wide is filled and the scan goes on at 7. Light modules are not painted, so the
        // background shows through.
        for (int column = 0; column < width;) {
            if (!symbol_->isDark(row, column)) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < width && symbol_->isDark(row, column))
                ++column;
            painter.fillRect(QRectF(columns.start + first * columns.module,
                                    rows.start + row * rows.module,
                                    (column - first) * columns.module, rows.module),
                             Qt::black);
        }
    }
}

void QrcodeWidgetClass::paintSelection(QPainter &painter) const
{
    if (const std::optional<double> dotsPerUnit = labelPaintTarget().printDotsPerUnit)
        paintScanWarning(painter, QRectF(QPointF(), boxSize()), scanSize(*dotsPerUnit));
}

std::optional<ScanSize> QrcodeWidgetClass::scanSize(double dotsPerUnit) const
{
    if (!symbol_ || dotsPerUnit <= 0)
        return std::nullopt;
    // The leading :: is needed, because the plain name would find this method instead of the free
    // function.
    return ::scanSize(symbol_->width, size_ - 2 * kQuietZone, size_, dotsPerUnit);
}

std::unique_ptr<QrcodeWidgetClass> qrcodeView(const LabelModel &model, int i)
{
    // The index is not checked here, so the caller must pass a valid one.
    const QrcodeGroup &codes = model.qrcode;
    return std::make_unique<QrcodeWidgetClass>(codes.qrCodes[i], codes.updateQrcodeSize[i],
                                               codes.qrErrorLevel[i]);
}

std::unique_ptr<ElementView> qrcodeWidgetDataModel(const LabelModel &model, int i)
{
    return qrcodeView(model, i);
}

void registerQrcodeElementView()
{
    registerElementViewBuilder(ElementKind::Qrcode, &qrcodeWidgetDataModel);
}
