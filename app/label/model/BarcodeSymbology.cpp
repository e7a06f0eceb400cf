// SPDX-License-Identifier: Apache-2.0
#include "label/model/BarcodeSymbology.h"

#include <array>

namespace {

// Entry i belongs to name i in barcodeTypeNames(), and both follow the enum's order. A new
// symbology must take the same position in all three, or names and symbologies drift apart.
constexpr std::array kSymbologies = {
    BarcodeSymbology::Code128, BarcodeSymbology::UpcA,       BarcodeSymbology::Ean8,
    BarcodeSymbology::Ean13,   BarcodeSymbology::Code93,     BarcodeSymbology::Code39,
    BarcodeSymbology::Codabar, BarcodeSymbology::DataMatrix, BarcodeSymbology::Gs1DataMatrix,
    BarcodeSymbology::Gs1_128, BarcodeSymbology::Pdf417,     BarcodeSymbology::Aztec,
    BarcodeSymbology::Itf14,   BarcodeSymbology::UpcE,
};

} // namespace

const QStringList &barcodeTypeNames()
{
    static const QStringList names = {
        QStringLiteral("Code128"), QStringLiteral("UPC-A"),      QStringLiteral("EAN-8"),
        QStringLiteral("EAN-13"),  QStringLiteral("Code93"),     QStringLiteral("Code39"),
        QStringLiteral("CodeBar"), QStringLiteral("DataMatrix"), QStringLiteral("GS1 DataMatrix"),
        QStringLiteral("GS1-128"), QStringLiteral("PDF417"),     QStringLiteral("Aztec"),
        QStringLiteral("ITF-14"),  QStringLiteral("UPC-E"),
    };
    return names;
}

QString barcodeTypeName(BarcodeSymbology symbology)
{
    // Uses the enumerator's number as the list position: Ean13 is 3, which gives "EAN-13".
    return barcodeTypeNames().at(static_cast<int>(symbology));
}

BarcodeSymbology symbologyForName(const QString &name)
{
    // The match is exact and case-sensitive: "CodeBar" is found at 6 and gives Codabar, while
    // "Codabar" is not found and falls back to Code128.
    const qsizetype position = barcodeTypeNames().indexOf(name);
    return position < 0 ? BarcodeSymbology::Code128 : kSymbologies[std::size_t(position)];
}

bool hasHumanReadableLine(BarcodeSymbology symbology)
{
    switch (symbology) {
    case BarcodeSymbology::DataMatrix:
    case BarcodeSymbology::Gs1DataMatrix:
    case BarcodeSymbology::Pdf417:
    case BarcodeSymbology::Aztec:
        return false;
    // A newly added symbology counts as linear until it is listed above.
    default:
        return true;
    }
}
