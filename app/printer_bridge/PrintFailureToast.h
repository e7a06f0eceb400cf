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

// The error toast of a failed print, over `context`: the failure's text for
// a status the printer library returned; for any other error (a picture that
// cannot be decoded, a missing printer library) "Printing failed" with the
// error's own words below it.
void showPrintFailureToast(QWidget *context, const std::exception &error);
