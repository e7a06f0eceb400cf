// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/BarcodeSymbology.h"

#include <QString>

#include <optional>

// Why a symbology refuses a datum.
enum class BarcodeDataProblem {
    Empty,
    InvalidCharacter,  // `character` at `position` is outside the character set
    ControlCharacter,  // a tab or line break at `position`
    WrongLength,       // the digit count is neither `shortLength` nor `fullLength`
    WrongUpceLength,   // UPC-E: the digit count is not 6, 7 or 8
    WrongNumberSystem, // UPC-E: the first of 7 or 8 digits, `given`, is not 0 or 1
    WrongCheckDigit,   // the last digit should be `expected`
    UnpairedStartStop, // Codabar: a start or stop character without its partner
    Refused,           // the encoder refused it (too long); `encoderMessage` says why
};

struct BarcodeDataError {
    BarcodeDataProblem problem = BarcodeDataProblem::Refused;
    BarcodeSymbology symbology = BarcodeSymbology::Code128;
    QString character;
    int position = 0; // 1-based, in characters
    int shortLength = 0;
    int fullLength = 0;
    int givenLength = 0;
    QChar given;
    QChar expected;
    QString encoderMessage;

    friend bool operator==(const BarcodeDataError &, const BarcodeDataError &) = default;
};

// A datum checked against its symbology's standard: either the input the
// encoder is given (with the check digit of EAN and UPC worked out, and
// Codabar's start and stop characters), or why the standard refuses it.
struct CheckedBarcodeData {
    QString encoderInput;
    std::optional<BarcodeDataError> error;
};

// Code 128: Latin-1 (ISO/IEC 8859-1). UPC-A: 11 or 12 digits, EAN-8: 7 or
// 8, EAN-13: 12 or 13, the last of the longer form being the check digit.
// ITF-14: 13 digits, or 14 whose last is the check digit. UPC-E: 6 digits
// (number system 0), 7 (the number system, 0 or 1, first) or 8 (and the check
// digit last; the encoder checks it). Code 93: ASCII (full ASCII through its
// shift characters). Code 39: digits,
// capital letters, space and - . $ / + %. Codabar: digits and - $ : / . +,
// between a start and a stop character (A, B, C or D) or without either
// (then A and B are added). Nothing is empty, and no symbology takes a tab or
// a line break (TAB, LF, VT, FF, CR): they come from typing or pasting into
// the data box, not from data meant for a symbol, although Code 128,
// Code 93 and the two-dimensional symbols could encode them. What the encoder
// checks itself is left to it: the capacity of every symbology, GS1 data
// (application identifiers in brackets, their lengths and check digits) and
// the text of DataMatrix, PDF417 and Aztec (any Unicode).
CheckedBarcodeData checkBarcodeData(BarcodeSymbology symbology, const QString &data);

// The check digit of EAN and UPC for the digits before it.
QChar eanCheckDigit(QStringView digits);
