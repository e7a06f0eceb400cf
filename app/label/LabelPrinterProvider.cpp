// SPDX-License-Identifier: Apache-2.0
#include "label/LabelPrinterProvider.h"

#include "label/CanvasGeometry.h"
#include "label/LabelDrawing.h"
#include "label/LabelLog.h"
#include "label/LabelSizeRules.h"
#include "label/model/LabelModel.h"
#include "printer_bridge/ChosenPrinterModel.h"
#include "printer_bridge/PrintGeometry.h"

#include <QBuffer>
#include <QDebug>

#include <algorithm>
#include <cmath>

// Holds the label's size and zoom, derives the on-screen canvas size from them and captures the
// label as a PNG. Zoom and size changes update the fields first and notify last, so listeners see
// matching values. Captures go from the model through the label drawing in zoom-free canvas units,
// then through the PNG encoder, with the loading flag raised around both steps.
LabelPrinterProvider::LabelPrinterProvider(QObject *parent)
    : LabelPrinterProvider(labelModel(), parent)
{
}

LabelPrinterProvider::LabelPrinterProvider(LabelModel &model, QObject *parent)
    : ObservableState(parent), model_(model)
{
}

void LabelPrinterProvider::calculateLabelDimensions(int widthMm, int heightMm)
{
    // Works from the size passed in and leaves labelWidth and labelHeight alone, so callers must
    // pass the label's own size to keep the two in step.
    const QSizeF size = canvasSizeFor(widthMm, heightMm, zoomLevel);
    canvasWidth = size.width();
    canvasHeight = size.height();
}

QSizeF LabelPrinterProvider::canvasUnitSize() const
{
    return canvasSizeFor(labelWidth, labelHeight, 1.0);
}

double LabelPrinterProvider::canvasScale() const
{
    return zoomLevel;
}

double LabelPrinterProvider::printDotsPerUnit() const
{
    // Divides the label's width in dots by its width in units: 400 dots over 200 units give 2. The
    // zero guard avoids dividing by zero before a size is set.
    const double units = canvasUnitSize().width();
    return units > 0 ? static_cast<double>(
                           print_geometry::toDots(print_geometry::Millimetres{labelWidth}).value) /
                           units
                     : 0.0;
}

void LabelPrinterProvider::setCanvasArea(QSizeF area)
{
    // Neither changes the zoom nor notifies; the new area counts when minimumZoom is next asked.
    canvasArea_ = area;
}

double LabelPrinterProvider::minimumZoom(int widthMm, int heightMm) const
{
    const QSizeF label = canvasSizeFor(widthMm, heightMm, 1.0);
    if (canvasArea_.isEmpty() || label.isEmpty())
        return kMinZoom;
    // The tighter direction decides. A fit of 0.758 becomes 0.75 and a fit of 1.4 is held at 1.0;
    // a fit under 0.1 is raised to 0.1, where the label no longer fits whole.
    const double fit =
        std::min(canvasArea_.width() / label.width(), canvasArea_.height() / label.height());
    // Whole percents, rounded down so that the label fits.
    return std::clamp(std::floor(fit * 100.0) / 100.0, kLeastZoom, kMinZoom);
}

namespace {

// Steps land on the tenths, so that adding and taking steps gives the same
// zooms (1.1 and not 1.0999…), also from a zoom between two tenths.
constexpr double kTenths = 1.0 / LabelPrinterProvider::kZoomStep;
// Absorbs floating-point error: a product of 10.9999999 must count as 11, or the step up would
// land on 1.1 again.
constexpr double kSlack = 1e-6;

} // namespace

void LabelPrinterProvider::increment(int widthMm, int heightMm)
{
    // From 1.05 the product 10.5 floors to 10 and the step goes to 1.1; from 1.1 it goes to 1.2.
    // The outer maximum below keeps a step up from ever lowering the zoom.
    const double next = (std::floor(zoomLevel * kTenths + kSlack) + 1.0) / kTenths;
    zoomLevel = std::max(zoomLevel, std::min(next, kMaxZoom));
    calculateLabelDimensions(widthMm, heightMm);
    notifyListeners();
}

void LabelPrinterProvider::decrement(int widthMm, int heightMm)
{
    // Mirrors the step up: from 1.05 the product rounds up to 11 and the step goes to 1.0. The
    // outer minimum keeps a step down from raising a zoom that is already under the limit.
    const double next = (std::ceil(zoomLevel * kTenths - kSlack) - 1.0) / kTenths;
    zoomLevel = std::min(zoomLevel, std::max(next, minimumZoom(widthMm, heightMm)));
    calculateLabelDimensions(widthMm, heightMm);
    notifyListeners();
}

void LabelPrinterProvider::resetZoom(int widthMm, int heightMm)
{
    // This is the upper bound of minimumZoom, so a large label may not fit the canvas area whole
    // after a reset.
    zoomLevel = kMinZoom;
    calculateLabelDimensions(widthMm, heightMm);
    notifyListeners();
}

std::optional<QImage> LabelPrinterProvider::convertWidgetToImage(int widthMm)
{
    // In canvas units, which do not depend on the zoom: the same label gives
    // the same picture at every zoom.
    const QImage picture = renderLabel(
        model_, canvasUnitSize(),
        static_cast<int>(print_geometry::toDots(print_geometry::Millimetres{widthMm}).value));
    // Null when the label has no size, the width is not positive or the image cannot be allocated.
    if (picture.isNull()) {
        qCWarning(lcLabel).noquote()
            << QStringLiteral("Error capturing container convert to bitmap: ") +
                   QStringLiteral("no picture for a label of %1 × %2 mm")
                       .arg(labelWidth)
                       .arg(labelHeight);
        return std::nullopt;
    }
    return picture;
}

std::optional<QByteArray> LabelPrinterProvider::convertImageToData(const QImage &picture) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The null test comes first, so an empty picture never reaches the encoder.
    if (picture.isNull() || !picture.save(&buffer, "PNG")) {
        qCWarning(lcLabel).noquote() << QStringLiteral("Error converting image to data: ") +
                                            QStringLiteral("the picture cannot be encoded as PNG");
        return std::nullopt;
    }
    return bytes;
}

void LabelPrinterProvider::isLoadingFlg(bool flag)
{
    isLoading = flag;
    notifyListeners();
}

std::optional<QByteArray> LabelPrinterProvider::capturePrintPicture(int widthMm)
{
    // Notifies listeners before the capture starts; the picture is drawn from the model, so the
    // progress indicator cannot get into it.
    isLoadingFlg(true);
    std::optional<QByteArray> bytes;
    if (const std::optional<QImage> picture = convertWidgetToImage(widthMm))
        bytes = convertImageToData(*picture);
    // The canvas leaves its loading state also when the capture failed.
    isLoadingFlg(false);
    return bytes;
}

LabelSizeLimits LabelPrinterProvider::chosenModelLimits()
{
    // Width and height fall back separately, so a model that gives just one maximum keeps it.
    const SelectPrintModel model = chosen_printer_model::current();
    return {model.maxWidth.value_or(kPrintableLimits.maxWidthMm),
            model.maxHight.value_or(kPrintableLimits.maxHeightMm)};
}

bool LabelPrinterProvider::applyLabelSize(const QString &widthText, const QString &heightText,
                                          LabelSizeLimits limits)
{
    // Both texts are parsed before any field is set, so a refused entry leaves the old size whole.
    // The zoom is kept.
    const std::optional<QSize> size = parseLabelSize(widthText, heightText, limits);
    if (!size)
        return false;
    labelWidth = size->width();
    labelHeight = size->height();
    calculateLabelDimensions(labelWidth, labelHeight);
    notifyListeners();
    return true;
}

void LabelPrinterProvider::cleanLabelList()
{
    // Clears the model alone; the label's size and zoom stay as they are.
    model_.clearElements();
    notifyListeners();
}
