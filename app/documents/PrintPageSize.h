// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QHash>
#include <QString>

#include <optional>

// A page's print size in millimetres, and the rules of the size fields of
// image and PDF print: their caps, for a page as it is and for a page turned
// a quarter, the first size of a picture or document, and the size a turned
// page takes from a typed width or height. Sizes keep their fractions; a
// print cuts them to whole millimetres.
struct PrintPageSize {
    double width = 0;
    double height = 0;

    // The size fields' caps.
    static constexpr double kMaxWidth = 104;
    static constexpr double kMaxHeight = 150;
    static constexpr double kMaxRotatedWidth = 100;
    static constexpr double kMaxRotatedHeight = 135;

    // What a size field shows when a number above its cap is typed.
    static QString maxWidthText();
    static QString maxHeightText();

    // The caps of a first size: the fields' caps, narrowed to the largest
    // label of the chosen printer model (no model: the fields' caps alone).
    static PrintPageSize modelCaps(std::optional<int> maxWidth, std::optional<int> maxHeight);
    // A first size of the given shape (ratio = height ÷ width): `width` wide
    // at most, then narrowed until both sides are within `caps`.
    static PrintPageSize start(double width, double ratio, PrintPageSize caps);

    // A turned page: the size of the given shape (ratio = height ÷ width)
    // from a typed height or width, both sides brought within the turned
    // caps.
    static PrintPageSize turnedFromHeight(double height, double ratio);
    static PrintPageSize turnedFromWidth(double width, double ratio);

    // The same page turned a quarter.
    PrintPageSize transposed() const { return {height, width}; }
    // Whether the size, in whole millimetres as printed, is larger than the
    // model takes; a model without limits takes anything.
    bool exceedsModel(std::optional<int> maxWidth, std::optional<int> maxHeight) const;
};

// A size per page, by page index from 0.
using PageSizeRecord = QHash<int, PrintPageSize>;
