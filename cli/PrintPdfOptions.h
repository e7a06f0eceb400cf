// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "PrintImageOptions.h"

// What `ovrinta-cli print-pdf` was asked to do.
struct PrintPdfOptions {
    PrintImageOptions print; // file, model, sizes (0: the page's default), settings
    int firstPage = 0;
    int lastPage = 0;
    int rotation = 0;

    // Reads the arguments after "print-pdf". Throws CliError (usage).
    static PrintPdfOptions parse(const QStringList &arguments);
};

inline constexpr char kPrintPdfUsage[] =
    "ovrinta-cli print-pdf FILE --model NAME --pages A-B [--width MM] [--height MM]\n"
    "            [--rotate 0|90|180|270] [--copies N] [--speed 1-6] [--density 1-20]\n"
    "            [--contrast 1-250] [--refresh]\n"
    "  Prints pages A to B of a PDF (of its first 100 pages) on the attached\n"
    "  printer of model NAME, as the PDF print screen does: each page at its\n"
    "  default size unless --width and/or --height are given (one of them keeps\n"
    "  the page's shape), turned clockwise by --rotate.\n";
