// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "elements/qrcode/QrSymbol.h"
#include "elements/symbols/ScanSize.h"
#include "label/ElementView.h"

#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class LabelModel;

// Draws one QR code element: the symbol in a square of the element's size
// with a 10-unit quiet zone inside it, and a 3-unit highlight border around
// the square. Data that no symbol holds leaves the square empty.
class QrcodeWidgetClass : public ElementView {
  public:
    static constexpr double kBorderWidth = 3.0;
    static constexpr double kQuietZone = 10.0;

    QrcodeWidgetClass(const QString &data, double size, QrErrorLevel level = QrErrorLevel::L);

    QSizeF boxSize() const override;
    double borderWidth() const override { return kBorderWidth; }
    void paint(QPainter &painter) const override;
    // On the canvas: the warning of a symbol too small to scan.
    void paintSelection(QPainter &painter) const override;

    // How the symbol's modules print at dotsPerUnit; nothing without a
    // label size (no dots per unit) and when the square stays empty.
    std::optional<ScanSize> scanSize(double dotsPerUnit) const;

    // Nothing when the square stays empty.
    const QrSymbol *symbol() const { return symbol_.get(); }

  private:
    double size_;
    std::shared_ptr<const QrSymbol> symbol_;
};

// The view of QR code element i of the label model.
std::unique_ptr<QrcodeWidgetClass> qrcodeView(const LabelModel &model, int i);
std::unique_ptr<ElementView> qrcodeWidgetDataModel(const LabelModel &model, int i);

// Lets the label drawing draw the QR code elements (see registerElementKinds).
void registerQrcodeElementView();
