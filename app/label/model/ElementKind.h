#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The seven kinds of label elements, in the combined order of the label
// (texts first, tables last). The order is also the order of the combined
// element numbering used by multi-selection.
enum class ElementKind { Text, Barcode, Qrcode, Image, Shape, Emoji, Table };

inline constexpr std::array<ElementKind, 7> kCombinedOrder = {
    ElementKind::Text,  ElementKind::Barcode, ElementKind::Qrcode, ElementKind::Image,
    ElementKind::Shape, ElementKind::Emoji,   ElementKind::Table,
};

// "text", "barcode", "qrcode", "image", "shape", "emoji", "table"
QString kindKey(ElementKind kind);
// "Text", "Barcode", "Qrcode", "Image", "Shape", "Emoji", "Table"
QString databaseType(ElementKind kind);

std::optional<ElementKind> kindFromKey(QStringView key);
std::optional<ElementKind> kindFromDatabaseType(QStringView type);

// One element of the label: its kind and its position among the elements
// of that kind.
struct ElementRef {
    ElementKind kind = ElementKind::Text;
    int index = 0;

    friend bool operator==(const ElementRef &, const ElementRef &) = default;
};
