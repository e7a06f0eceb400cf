#pragma once

#include "label/LabelSizeRules.h"
#include "shell/ObservableState.h"

#include <QByteArray>
#include <QImage>

#include <optional>

class LabelModel;
class QWidget;

// The label's size in millimetres, the canvas zoom and the canvas size
// derived from them; the zoom steps, the capture of the label at the
// printer's resolution, and the reset of the label when its screen is left.
class LabelPrinterProvider : public ObservableState {
    Q_OBJECT
  public:
    static constexpr double kMinZoom = 1.0;
    static constexpr double kMaxZoom = 2.0;
    static constexpr double kZoomStep = 0.1;

    explicit LabelPrinterProvider(QObject *parent = nullptr);
    // For tests and tools that work on a label model of their own.
    explicit LabelPrinterProvider(LabelModel &model, QObject *parent = nullptr);

    // While set, the canvas shows a progress indicator in place of the label.
    bool isLoading = false;
    int labelWidth = 0;
    int labelHeight = 0;
    double canvasWidth = 0.0;
    double canvasHeight = 0.0;
    double zoomLevel = 1.0;

    // Sets the canvas size for a label of the given size at the current zoom;
    // no notification.
    void calculateLabelDimensions(int widthMm, int heightMm);
    // One zoom step up or down, between 1.0 and 2.0.
    void increment(int widthMm, int heightMm);
    void decrement(int widthMm, int heightMm);

    // The label as a picture exactly widthMm × 8 pixels wide, without
    // highlights; nothing on failure (logged).
    std::optional<QImage> convertWidgetToImage(int widthMm);
    // The picture as PNG bytes; nothing on failure (logged).
    std::optional<QByteArray> convertImageToData(const QImage &picture) const;

    void isLoadingFlg(bool flag);
    // Opens the label setup dialog over the screen.
    void labelSetup(QWidget *context);
    // Captures the label and opens the print dialog with it over the screen.
    void printSettingDialog(QWidget *context, int widthMm, int heightMm);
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
};
