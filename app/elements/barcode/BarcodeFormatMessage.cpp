// SPDX-License-Identifier: Apache-2.0
#include "elements/barcode/BarcodeFormatMessage.h"

#include "shell/DTexts.h"

QString barcodeFormatMessage(const BarcodeDataError &error, const DTexts &texts)
{
    const QString symbology = barcodeTypeName(error.symbology);
    switch (error.problem) {
    case BarcodeDataProblem::Empty:
        return texts.barcodeEmptyData();
    case BarcodeDataProblem::InvalidCharacter:
        return texts.barcodeInvalidCharacter().arg(symbology, error.character,
                                                   QString::number(error.position));
    case BarcodeDataProblem::WrongLength:
        return texts.barcodeLength().arg(symbology, QString::number(error.shortLength),
                                         QString::number(error.fullLength),
                                         QString::number(error.givenLength));
    case BarcodeDataProblem::WrongCheckDigit:
        return texts.barcodeCheckDigit().arg(symbology, QString(error.given),
                                             QString(error.expected));
    case BarcodeDataProblem::UnpairedStartStop:
        return texts.barcodeStartStop();
    case BarcodeDataProblem::Refused:
        break;
    }
    return error.encoderMessage;
}
