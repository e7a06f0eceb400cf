// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QStringList>

// What `ovrinta-cli print-image` was asked to do.
struct PrintImageOptions {
    QString file;
    QString model;
    int widthMm = 0;
    int heightMm = 0;
    int copies = 1;
    int speed = 1;
    int density = 2;
    int contrast = 128;
    bool dither = false;           // error diffusion before the library's threshold
    bool refreshCatalogue = false; // fetch the model catalogue, not the cached one

    // Reads the arguments after "print-image". Throws CliError (usage) for a
    // missing or unknown option and for a value that is not a whole number
    // in its range. print-pdf reads its own options first and hands the
    // rest here, with the sizes optional.
    static PrintImageOptions parse(const QStringList &arguments, bool sizesNeeded = true,
                                   const char *fileKind = "picture");
};

inline constexpr char kPrintImageUsage[] =
    "ovrinta-cli print-image FILE --model NAME --width MM --height MM [--copies N]\n"
    "            [--speed 1-6] [--density 1-20] [--contrast 1-250] [--dither] [--refresh]\n"
    "  Prints a PNG or JPEG picture scaled to WIDTH x HEIGHT millimetres on the\n"
    "  attached printer of model NAME, with the document print settings.\n"
    "  --copies 1-999 (1), --speed 1-6 (1), --density 1-20 (2), --contrast 1-250 (128):\n"
    "  a pixel darker than the contrast prints black.\n"
    "  --dither: photographs; greys become a pattern of dots (error diffusion).\n"
    "  --refresh: fetch the printer model catalogue anew; without it the list\n"
    "  fetched within the last day is used (kept in ~/.cache/Ovrinta/), and also\n"
    "  an older one when the catalogue cannot be reached. A model missing from\n"
    "  the kept list is looked up in the catalogue.\n";
