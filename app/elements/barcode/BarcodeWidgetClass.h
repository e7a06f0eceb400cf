// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "elements/barcode/BarcodeRendering.h"
#include "elements/symbols/ScanSize.h"
#include "label/ElementView.h"

#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class LabelModel;

// What a barcode element looks like: its entries in the label model.
struct BarcodeLook {
    QString data;
    QString typeName;
    double width = 100.0;
    double height = 80.0;
    double fontSize = 25.0;
    bool bold = true;
    bool italic = false;
    bool underline = false;
    bool strikeThrough = false;
    bool showText = true;
    DataMatrixShape dataMatrixShape = DataMatrixShape::Square;
};

// Draws one barcode element: bars and the human-readable line filling its
// width × height box inside a 5-unit margin and a 5-unit padding, with a
// 3-unit highlight border around the box. The line never takes more than half
// the inside height: a font too large for it is made smaller; without the
// line the bars fill the inside height. Stacked and matrix symbols (PDF417,
// DataMatrix, Aztec) have no line: their square modules fill as much of the
// inside as they can, centred. Data the
// symbology refuses is drawn as the Code 128 symbol of the same data with the
// "Unsupported Barcode Type" caption over it; in a picture of the label (a
// print or a thumbnail) only the caption is drawn.
class BarcodeWidgetClass : public ElementView {
  public:
    static constexpr double kBorderWidth = 3.0;
    static constexpr double kMargin = 5.0;
    static constexpr double kPadding = 5.0;
    static constexpr double kTextGap = 5.0;
    static constexpr double kErrorCaptionSize = 25.0;
    static constexpr int kErrorTextSize = 14;

    explicit BarcodeWidgetClass(const BarcodeLook &look);

    QSizeF boxSize() const override;
    double borderWidth() const override { return kBorderWidth; }
    void paint(QPainter &painter) const override;
    // On the canvas: the warning of a symbol too small to scan.
    void paintSelection(QPainter &painter) const override;

    // How the symbol's modules print at dotsPerUnit; nothing without a
    // label size (no dots per unit) and for data the
    // symbology refuses.
    std::optional<ScanSize> scanSize(double dotsPerUnit) const;

    const BarcodeRendering &rendering() const { return *rendering_; }

    // The caption of the error presentation, in the interface language; the
    // barcode provider keeps it in step with the language.
    static void setUnsupportedCaption(const QString &caption);
    static QString unsupportedCaption();

  private:
    BarcodeLook look_;
    std::shared_ptr<const BarcodeRendering> rendering_;
};

// The view of barcode element i of the label model.
std::unique_ptr<BarcodeWidgetClass> barcodeView(const LabelModel &model, int i);
std::unique_ptr<ElementView> barcodeWidgetDataModel(const LabelModel &model, int i);

// Lets the label drawing draw the barcode elements (see registerElementKinds).
void registerBarcodeElementView();
