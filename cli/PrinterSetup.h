// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "PrintImageOptions.h"
#include "printer_bridge/SelectPrintModel.h"

#include <QString>

#include <optional>

class PrinterSdkProvider;

// The attached printer a print command uses.
struct AttachedPrinter {
    SelectPrintModel model;
    int position = -1; // in the library's device list
    int headWidthDots = 0;
};

// The model named `name` among the attached devices, by the rules of the
// new-label screen; `refreshCatalogue` fetches the catalogue even when a
// recent one is cached. Throws CliError when the catalogue lacks it or no
// attached device is one.
AttachedPrinter findAttachedPrinter(const QString &name, bool refreshCatalogue);

// Throws CliError (usage) when `value` of `option` exceeds the model's
// maximum.
void checkSize(const char *option, int value, const std::optional<int> &maximum,
               const QString &model);

// Opens the printer with its head width and puts the document print
// settings of `options` in force. Throws CliError.
void openPrinter(const AttachedPrinter &printer, const PrintImageOptions &options,
                 PrinterSdkProvider &printerSdk);
