// SPDX-License-Identifier: Apache-2.0
#include "PrintPdfOptions.h"

#include "CliError.h"
#include "printer_bridge/DecimalText.h"

#include <QRegularExpression>

// Reads the print-pdf arguments in two passes. The loop takes --pages and --rotate with their
// values and collects everything else, in order, for PrintImageOptions::parse, which handles the
// file, the model and the shared settings. What that parser allows but a PDF print does not, and a
// missing page range, are checked last.
PrintPdfOptions PrintPdfOptions::parse(const QStringList &arguments)
{
    PrintPdfOptions options;
    QStringList rest;
    bool pagesGiven = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument != QLatin1String("--pages") && argument != QLatin1String("--rotate")) {
            rest.append(argument);
            continue;
        }
        if (i + 1 >= arguments.size())
            throw CliError(CliError::Usage, argument.toStdString() + " needs a value");
        const QString value = arguments[++i];
        if (argument == QLatin1String("--pages")) {
            // At most four digits per number keep toInt from overflowing. The second group is
            // optional: "7" leaves it empty and becomes the range 7-7, while "3-5" fills both.
            const auto match =
                QRegularExpression(QStringLiteral("^(\\d{1,4})(?:-(\\d{1,4}))?$")).match(value);
            if (!match.hasMatch())
                throw CliError(CliError::Usage, "--pages must be a page A or a range A-B, not \"" +
                                                    value.toStdString() + "\"");
            options.firstPage = match.captured(1).toInt();
            options.lastPage =
                match.captured(2).isEmpty() ? options.firstPage : match.captured(2).toInt();
            // The pattern still lets through "0-3" and "5-3"; both are refused here.
            if (options.firstPage < 1 || options.lastPage < options.firstPage)
                throw CliError(CliError::Usage,
                               "--pages must go from a page of at least 1 to one not before it, "
                               "not \"" +
                                   value.toStdString() + "\"");
            pagesGiven = true;
        } else {
            const auto angle = parseDecimal(value);
            if (!angle || (*angle != 0 && *angle != 90 && *angle != 180 && *angle != 270))
                throw CliError(CliError::Usage, "--rotate must be 0, 90, 180 or 270, not \"" +
                                                    value.toStdString() + "\"");
            options.rotation = int(*angle);
        }
    }
    // Sizes are optional here, and "document" replaces "picture" in the messages about the file.
    options.print = PrintImageOptions::parse(rest, false, "document");
    // The shared parser accepts --dither for both commands, so it has to be refused after parsing.
    if (options.print.dither)
        throw CliError(CliError::Usage, "--dither is for print-image only");
    if (!pagesGiven)
        throw CliError(CliError::Usage, "--pages A-B is missing");
    return options;
}
