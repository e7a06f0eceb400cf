// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/LabelSizeRules.h"
#include "shell/ObservableState.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

#include <optional>

class LabelModel;

// The label's size in millimetres, the canvas zoom and the canvas size
// derived from them; the zoom steps, the capture of the label at the
// printer's resolution, and the reset of the label when its screen is left.
// It opens no dialogs: the label screen opens the label setup and print
// dialogs with what this object returns.
class LabelPrinterProvider : public ObservableState {
    Q_OBJECT
  public:
    static constexpr double kMinZoom = 1.0;
    static constexpr double kMaxZoom = 2.0;
    static constexpr double kZoomStep = 0.1;
    static constexpr double kLeastZoom = 0.1;

    explicit LabelPrinterProvider(QObject *parent = nullptr);
    // For tests and tools that work on a label model of their own.
    explicit LabelPrinterProvider(LabelModel &model, QObject *parent = nullptr);

    // While set, the canvas shows a progress indicator in place of the label.
    bool isLoading = false;
    int labelWidth = 0;
    int labelHeight = 0;
    // The canvas on screen, in logical pixels: the canvas in canvas units
    // scaled by the zoom.
    double canvasWidth = 0.0;
    double canvasHeight = 0.0;
    double zoomLevel = 1.0;

    // Sets the canvas size on screen for a label of the given size at the
    // current zoom; no notification.
    void calculateLabelDimensions(int widthMm, int heightMm);
    // The canvas of the current label in canvas units, the units of element
    // positions and sizes: the canvas at zoom 1.0. The zoom only scales what
    // the screen shows; captures and prints do not depend on it.
    QSizeF canvasUnitSize() const;
    // Logical pixels on screen per canvas unit: the zoom.
    double canvasScale() const;
    // Printer dots per canvas unit: the capture is the label's width × 8 dots
    // wide. Zero without a label size.
    double printDotsPerUnit() const;
    // The room the canvas has on screen, in logical pixels (the label screen
    // tells it as it is laid out); empty while unknown.
    void setCanvasArea(QSizeF area);
    // The smallest zoom: 1.0, or below it the zoom at which a label of the
    // given size fits the canvas area whole (down to kLeastZoom).
    double minimumZoom(int widthMm, int heightMm) const;
    // One zoom step up or down on the tenths (1.0, 1.1, ...), between
    // minimumZoom and 2.0.
    void increment(int widthMm, int heightMm);
    void decrement(int widthMm, int heightMm);
    // Back to zoom 1.0.
    void resetZoom(int widthMm, int heightMm);

    // The label as a picture exactly widthMm × 8 pixels wide, without
    // highlights; nothing on failure (logged).
    std::optional<QImage> convertWidgetToImage(int widthMm);
    // The picture as PNG bytes; nothing on failure (logged).
    std::optional<QByteArray> convertImageToData(const QImage &picture) const;

    void isLoadingFlg(bool flag);
    // The label as PNG bytes for the print dialog, captured while the canvas
    // shows its loading state; nothing when the capture or the encoding
    // failed (logged).
    std::optional<QByteArray> capturePrintPicture(int widthMm);
    // Takes entries of the label setup dialog as the new label size when
    // they are whole numbers above 0 within the limits; false (nothing
    // changed) otherwise.
    bool applyLabelSize(const QString &widthText, const QString &heightText,
                        LabelSizeLimits limits);
    // The limits of the chosen printer model; what the print road prints
    // where no model is chosen or the model gives no maximum.
    static LabelSizeLimits chosenModelLimits();
    // Empties the label: every element list and the open editing panel.
    void cleanLabelList();

  private:
    LabelModel &model_;
    QSizeF canvasArea_;
};
