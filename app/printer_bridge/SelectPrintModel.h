// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <stdexcept>

// Raised when a catalogue record holds a value of the wrong JSON type.
class CatalogueFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One printer model of the catalogue. Every field may be missing.
struct SelectPrintModel {
    std::optional<int> id;
    std::optional<QString> modelNo;  // shown to the user; the selector's value
    std::optional<int> defaultHight; // label height in mm
    std::optional<int> defaultWidth; // label width in mm
    std::optional<int> maxHight;     // largest label height in mm
    std::optional<int> maxWidth;     // largest label width in mm; × 8 = head width in dots
    std::optional<QString> pidNo;    // USB product id as the device list writes it
    std::optional<QString> command;  // carried, not used

    // Null and missing keys give an empty field; a value of another type
    // (text for a number, a fraction, ...) throws CatalogueFormatError.
    static SelectPrintModel fromJson(const QJsonObject &json);
    // Compact JSON text with every key, in the catalogue's order; missing
    // fields are written as null.
    QByteArray toJson() const;

    bool operator==(const SelectPrintModel &) const = default;
};
