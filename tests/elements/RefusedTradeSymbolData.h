// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "elements/barcode/BarcodeDataCheck.h"

#include <QList>
#include <QString>

// Data that the symbologies of trade and logistics refuse, with why: a
// piece of the English message of the "Format Exception" toast.
struct RefusedSymbolDatum {
    // Symbology name spelt as in the barcode type menu, which is also the text stored as an
    // element's encoding type.
    const char *type;
    // Data as it would be entered, with GS1 application identifiers in square brackets; one row
    // uses round brackets and is refused for it.
    QString data;
    // The kind of refusal expected. The same mistake can differ by symbology: a wrong ITF-14 check
    // digit is WrongCheckDigit, a wrong UPC-E one is Refused.
    BarcodeDataProblem problem;
    // Only a fragment, so compare it by containment. Character positions count from 1 and include
    // brackets: the tab in "[10]AB\tC" is character 7. AI positions count within that field's
    // data, so the month 13 in "[17]991332" is at position 3.
    const char *reason;
};

// Builds a new list on each call, so callers share no state and may keep or change their copy.
inline QList<RefusedSymbolDatum> refusedTradeSymbolData()
{
    using P = BarcodeDataProblem;
    // Repeats a UTF-8 piece to make data too large for a symbol. The count is in pieces, not
    // bytes: 800 times "标" is 800 characters but 2400 bytes in UTF-8.
    const auto many = [](const char *piece, int times) {
        return QString::fromUtf8(piece).repeated(times);
    };
    // Some rows break two rules and so fix which one is reported. "123456+12" has nine characters,
    // yet the "+" is named rather than the length; "22345670" also has a wrong check digit, yet
    // the number system is named. In the long GS1-128 row each field has 20 characters, which its
    // identifier allows, so only the total is too long. For "12345671" the UPC-A number is
    // 12345600007, whose weighted sum 3 × 16 + 12 = 60 gives check digit 0, not 1.
    return {
        {"DataMatrix", QString(), P::Empty, "no data"},
        {"DataMatrix", QStringLiteral("two\nlines"), P::ControlCharacter,
         "DataMatrix data cannot hold a tab or a line break (character 4)"},
        {"DataMatrix", many("A", 3200), P::Refused, "too long"},
        {"DataMatrix", many("标", 800), P::Refused, "too long"},
        {"GS1 DataMatrix", QStringLiteral("[01]09506000134353"), P::Refused,
         "AI (01) position 14: Bad checksum '3', expected '2'"},
        {"GS1 DataMatrix", QStringLiteral("[23]123"), P::Refused, "Invalid AI (23)"},
        {"GS1 DataMatrix", QStringLiteral("[01]0950600013435"), P::Refused,
         "Invalid data length for AI (01)"},
        {"GS1 DataMatrix", QStringLiteral("01095060001343"), P::Refused,
         "Data does not start with an AI"},
        {"GS1 DataMatrix", QStringLiteral("[10]Größe"), P::Refused, "not supported by GS1"},
        {"GS1 DataMatrix", QStringLiteral("[17]991332"), P::Refused, "AI (17) position 3"},
        {"GS1-128", QStringLiteral("[01]09506000134352[10]ABC123[01]0950600013435"), P::Refused,
         "Invalid data length for AI (01)"},
        {"GS1-128", QStringLiteral("[01]40063813339310"), P::Refused,
         "AI (01) position 14: Bad checksum '0', expected '4'"},
        {"GS1-128", QStringLiteral("[99]"), P::Refused, "Empty data field"},
        {"GS1-128", QStringLiteral("[2]12"), P::Refused, "AI too short"},
        {"GS1-128", QStringLiteral("(01)09506000134352"), P::Refused,
         "Data does not start with an AI"},
        {"GS1-128",
         QStringLiteral("[10]") + many("A", 20) + QStringLiteral("[21]") + many("B", 20) +
             QStringLiteral("[22]") + many("C", 20),
         P::Refused, "too long"},
        {"GS1-128", QStringLiteral("[10]AB\tC"), P::ControlCharacter, "(character 7)"},
        {"PDF417", QString(), P::Empty, "no data"},
        {"PDF417", many("x", 2000), P::Refused, "too long"},
        {"PDF417", QStringLiteral("x\ry"), P::ControlCharacter, "(character 2)"},
        {"Aztec", QString(), P::Empty, "no data"},
        {"Aztec", many("x", 3500), P::Refused, "too long"},
        {"Aztec", many("标", 1300), P::Refused, "too long"},
        {"ITF-14", QStringLiteral("123456789012"), P::WrongLength,
         "ITF-14 needs 13 digits, or 14 with the check digit, not 12"},
        {"ITF-14", QStringLiteral("123456789012345"), P::WrongLength, "not 15"},
        {"ITF-14", QStringLiteral("12345678901234"), P::WrongCheckDigit,
         "ITF-14: the check digit is 4 but should be 1"},
        {"ITF-14", QStringLiteral("1234567890l23"), P::InvalidCharacter,
         "ITF-14 cannot encode “l” (character 11)"},
        {"ITF-14", QString(), P::Empty, "no data"},
        {"UPC-E", QStringLiteral("12345"), P::WrongUpceLength,
         "UPC-E needs 6 digits, 7 with the number system or 8 with the check digit, not 5"},
        {"UPC-E", QStringLiteral("123456789"), P::WrongUpceLength, "not 9"},
        {"UPC-E", QStringLiteral("22345670"), P::WrongNumberSystem,
         "UPC-E: the number system is 2 but should be 0 or 1"},
        {"UPC-E", QStringLiteral("2234567"), P::WrongNumberSystem, "is 2"},
        {"UPC-E", QStringLiteral("12345671"), P::Refused, "check digit '1', expecting '0'"},
        // Numbers that UPC-A writes out in full: a manufacturer ending in 0
        // with an item 5 to 9, and one ending in 000 with the item after three.
        {"UPC-E", QStringLiteral("003206"), P::Refused, "Invalid UPC-E data"},
        {"UPC-E", QStringLiteral("1000003"), P::Refused, "Invalid UPC-E data"},
        {"UPC-E", QStringLiteral("123456+12"), P::InvalidCharacter, "“+” (character 7)"},
        {"UPC-E", QString(), P::Empty, "no data"},
    };
}
