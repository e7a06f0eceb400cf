// SPDX-License-Identifier: Apache-2.0
#include "elements/barcode/BarcodeDataCheck.h"

#include <QStringView>

namespace {

// Decides whether a datum fits its symbology and turns accepted data into the text the encoder is
// given. checkBarcodeData refuses empty data and control characters first, then hands over to the
// rule of the symbology, so the helpers can rely on at least one character. Character sets are
// tested before lengths and check digits, because the later steps count and weigh digits. A
// refusal travels back as an error whose filled fields depend on its problem.
const QString kCode39Characters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
const QString kCodabarCharacters = QStringLiteral("0123456789-$:/.+");
const QString kCodabarStartStop = QStringLiteral("ABCD");

BarcodeDataError refusal(BarcodeSymbology symbology, BarcodeDataProblem problem)
{
    BarcodeDataError error;
    error.symbology = symbology;
    error.problem = problem;
    return error;
}

// The first character (counted by code point) that `allowed` refuses.
template <class Allowed>
std::optional<BarcodeDataError> firstInvalid(BarcodeSymbology symbology, const QString &data,
                                             Allowed allowed)
{
    int position = 0;
    // Walking code points rather than UTF-16 units makes a character outside the basic plane, such
    // as an emoji, count as one position.
    for (const char32_t codePoint : data.toUcs4()) {
        ++position;
        if (!allowed(codePoint)) {
            BarcodeDataError error = refusal(symbology, BarcodeDataProblem::InvalidCharacter);
            error.character = QString::fromUcs4(&codePoint, 1);
            error.position = position;
            return error;
        }
    }
    return std::nullopt;
}

bool isTabOrLineBreak(char32_t c)
{
    // Covers the contiguous range U+0009 to U+000D; other control characters pass here and are
    // left to the symbology's own set.
    return c >= U'\t' && c <= U'\r';
}

bool isDigit(char32_t c)
{
    // Only ASCII digits count: digits of other scripts are refused although Unicode gives them a
    // digit value.
    return c >= U'0' && c <= U'9';
}

CheckedBarcodeData checkEanUpc(BarcodeSymbology symbology, const QString &data, int shortLength)
{
    if (auto invalid = firstInvalid(symbology, data, isDigit))
        return {{}, invalid};
    const int fullLength = shortLength + 1;
    // With nothing but ASCII digits left, size() in UTF-16 units equals the number of digits.
    if (data.size() != shortLength && data.size() != fullLength) {
        BarcodeDataError error = refusal(symbology, BarcodeDataProblem::WrongLength);
        error.shortLength = shortLength;
        error.fullLength = fullLength;
        error.givenLength = int(data.size());
        return {{}, error};
    }
    // first() requires at least shortLength characters, which the length test has just ensured.
    const QChar expected = eanCheckDigit(QStringView(data).first(shortLength));
    if (data.size() == fullLength && data.back() != expected) {
        BarcodeDataError error = refusal(symbology, BarcodeDataProblem::WrongCheckDigit);
        error.given = data.back();
        error.expected = expected;
        return {{}, error};
    }
    // Both accepted lengths leave here as the full form: for EAN-8, "1234567" and "12345670" both
    // give "12345670".
    return {data.left(shortLength) + expected, std::nullopt};
}

// ITF-14 is encoded from its 13 digits; the encoder adds the check digit.
CheckedBarcodeData checkItf14(const QString &data)
{
    const BarcodeSymbology symbology = BarcodeSymbology::Itf14;
    CheckedBarcodeData checked = checkEanUpc(symbology, data, 13);
    if (!checked.error)
        checked.encoderInput.chop(1);
    return checked;
}

// UPC-E as the encoder takes it: 7 digits, or 8 with the check digit.
CheckedBarcodeData checkUpcE(const QString &data)
{
    const BarcodeSymbology symbology = BarcodeSymbology::UpcE;
    if (auto invalid = firstInvalid(symbology, data, isDigit))
        return {{}, invalid};
    if (data.size() < 6 || data.size() > 8) {
        BarcodeDataError error = refusal(symbology, BarcodeDataProblem::WrongUpceLength);
        error.givenLength = int(data.size());
        return {{}, error};
    }
    // Six digits get number system 0 in front: "123456" becomes "0123456".
    if (data.size() == 6)
        return {QLatin1Char('0') + data, std::nullopt};
    // The encoder would take any other number system for 0.
    if (data.front() != QLatin1Char('0') && data.front() != QLatin1Char('1')) {
        BarcodeDataError error = refusal(symbology, BarcodeDataProblem::WrongNumberSystem);
        error.given = data.front();
        return {{}, error};
    }
    return {data, std::nullopt};
}

CheckedBarcodeData checkCodabar(const QString &data)
{
    const BarcodeSymbology symbology = BarcodeSymbology::Codabar;
    // front() and back() need data that is not empty, which checkBarcodeData ensures before
    // calling.
    const bool starts = kCodabarStartStop.contains(data.front());
    // The size test keeps a single "A" from counting as its own stop character.
    const bool stops = data.size() > 1 && kCodabarStartStop.contains(data.back());
    if (starts != stops || (starts && data.size() < 2)) {
        // A lone start or stop character: as data it would be a bad
        // character, as a start it needs its stop.
        return {{}, refusal(symbology, BarcodeDataProblem::UnpairedStartStop)};
    }
    const QString inner = starts ? data.mid(1, data.size() - 2) : data;
    if (auto invalid = firstInvalid(symbology, inner, [](char32_t c) {
            // The range test must come before the cast, which keeps only 16 bits: U+10030 would
            // otherwise turn into "0" and pass.
            return c < 0x80 && kCodabarCharacters.contains(QChar(char16_t(c)));
        })) {
        // The position was counted without the start character, so it is moved back to the user's
        // text: in "A12x4B" the "x" is third inside and fourth overall.
        invalid->position += starts ? 1 : 0;
        return {{}, invalid};
    }
    return {starts ? data : QStringLiteral("A") + data + QStringLiteral("B"), std::nullopt};
}

} // namespace

QChar eanCheckDigit(QStringView digits)
{
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += weight * it->digitValue();
        // Weights alternate 3, 1, 3 from the rightmost digit, so one routine serves every length.
        weight = 4 - weight;
    }
    // The outer remainder handles a sum that is a multiple of ten: "1234567" sums to 60, and 10 -
    // 0 must become 0, not 10.
    return QChar(u'0' + (10 - sum % 10) % 10);
}

CheckedBarcodeData checkBarcodeData(BarcodeSymbology symbology, const QString &data)
{
    if (data.isEmpty())
        return {{}, refusal(symbology, BarcodeDataProblem::Empty)};
    // This runs before the symbology's own rule, so a pasted line break is reported as a control
    // character even where only digits are allowed.
    if (auto control =
            firstInvalid(symbology, data, [](char32_t c) { return !isTabOrLineBreak(c); })) {
        control->problem = BarcodeDataProblem::ControlCharacter;
        return {{}, control};
    }
    switch (symbology) {
    case BarcodeSymbology::UpcA:
        return checkEanUpc(symbology, data, 11);
    case BarcodeSymbology::Ean8:
        return checkEanUpc(symbology, data, 7);
    case BarcodeSymbology::Ean13:
        return checkEanUpc(symbology, data, 12);
    case BarcodeSymbology::Code93:
        // Here encoderInput holds the data even when it is refused, so a caller must test the
        // error and not whether the input is empty.
        return {data, firstInvalid(symbology, data, [](char32_t c) { return c < 0x80; })};
    case BarcodeSymbology::Code39:
        return {data, firstInvalid(symbology, data, [](char32_t c) {
                    return c < 0x80 && kCode39Characters.contains(QChar(char16_t(c)));
                })};
    case BarcodeSymbology::Codabar:
        return checkCodabar(data);
    case BarcodeSymbology::Itf14:
        return checkItf14(data);
    case BarcodeSymbology::UpcE:
        return checkUpcE(data);
    case BarcodeSymbology::DataMatrix:
    case BarcodeSymbology::Gs1DataMatrix:
    case BarcodeSymbology::Gs1_128:
    case BarcodeSymbology::Pdf417:
    case BarcodeSymbology::Aztec:
        return {data, std::nullopt};
    case BarcodeSymbology::Code128:
        break;
    }
    // Code 128 takes code points up to U+00FF: "é" passes, while "€" (U+20AC) is refused.
    return {data, firstInvalid(symbology, data, [](char32_t c) { return c <= 0xFF; })};
}
