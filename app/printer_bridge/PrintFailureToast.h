// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "printer_bridge/PrintStatus.h"

#include <QString>

#include <exception>

class DTexts;
class QWidget;

// The one mapping from a failed print to what the user reads, in the
// language of `texts`.
QString printFailureText(PrintFailure failure, const DTexts &texts);

// What the user reads for any error of the print road, in the language of
// `texts`: the failure's text for a status the printer library returned, the
// picture's problem for a picture that cannot be decoded, "the printer
// library cannot be loaded" for a missing library or export, otherwise
// "Printing failed".
QString printErrorText(const std::exception &error, const DTexts &texts);
// The same for an error held as an exception_ptr (of any type).
QString printErrorText(const std::exception_ptr &error, const DTexts &texts);
// True when printErrorText() says nothing more specific than "Printing
// failed" (the error's own words are then worth showing under it).
bool isUnmappedPrintError(const std::exception &error);

// The error toast of a failed print, over `context`, titled printErrorText();
// for an error it has no text for, the error's own words below it.
void showPrintFailureToast(QWidget *context, const std::exception &error);
void showPrintFailureToast(QWidget *context, const std::exception_ptr &error);
