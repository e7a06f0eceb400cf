// SPDX-License-Identifier: Apache-2.0
#include "elements/barcode/BarcodeFormatMessage.h"

#include "shell/DTexts.h"

// Turns the error of a data check into the sentence shown to the user. The kind of problem picks a
// translated template, and the error's other fields fill its placeholders; a refusal by the
// encoder itself carries its own text instead. The message for a label that does not print wraps
// this same sentence with the element's number, data and symbology.
QString barcodeFormatMessage(const BarcodeDataError &error, const DTexts &texts)
{
    const QString symbology = barcodeTypeName(error.symbology);
    switch (error.problem) {
    case BarcodeDataProblem::Empty:
        return texts.barcodeEmptyData();
    case BarcodeDataProblem::InvalidCharacter:
        // One arg() call with several values replaces the placeholders in a single pass, so a
        // percent sign in the offending character is not taken for a placeholder.
        return texts.barcodeInvalidCharacter().arg(symbology, error.character,
                                                   QString::number(error.position));
    case BarcodeDataProblem::ControlCharacter:
        return texts.barcodeControlCharacter().arg(symbology, QString::number(error.position));
    case BarcodeDataProblem::WrongLength:
        return texts.barcodeLength().arg(symbology, QString::number(error.shortLength),
                                         QString::number(error.fullLength),
                                         QString::number(error.givenLength));
    case BarcodeDataProblem::WrongUpceLength:
        return texts.barcodeUpceLength().arg(symbology, QString::number(error.givenLength));
    case BarcodeDataProblem::WrongNumberSystem:
        return texts.barcodeNumberSystem().arg(symbology, QString(error.given));
    case BarcodeDataProblem::WrongCheckDigit:
        return texts.barcodeCheckDigit().arg(symbology, QString(error.given),
                                             QString(error.expected));
    case BarcodeDataProblem::UnpairedStartStop:
        return texts.barcodeStartStop();
    // No template exists for this case: it leaves the switch and returns the encoder's message
    // untranslated.
    case BarcodeDataProblem::Refused:
        break;
    }
    return error.encoderMessage;
}

QString unprintableBarcodeMessage(const UnprintableBarcode &barcode, const DTexts &texts)
{
    // Indexes start at 0 and the user counts from 1, so index 0 is reported as barcode 1.
    return texts.barcodeNotPrinted().arg(QString::number(barcode.index + 1), barcode.data,
                                         barcodeTypeName(barcode.error.symbology),
                                         barcodeFormatMessage(barcode.error, texts));
}
