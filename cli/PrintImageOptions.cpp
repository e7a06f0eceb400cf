// SPDX-License-Identifier: Apache-2.0
#include "PrintImageOptions.h"

#include "CliError.h"
#include "printer_bridge/DecimalText.h"

#include <QMap>

#include <optional>

namespace {

// Turns the arguments of a print command into a PrintImageOptions, or throws a usage error at the
// first problem. A table maps each numeric option to a Range, which holds the allowed limits and a
// pointer to the field to fill. One pass over the arguments stores flags, values and the file;
// checks for missing parts follow, because options may come in any order.
struct Range {
    int *target;
    int minimum;
    int maximum;
};

std::string text(const QString &value)
{
    return value.toStdString();
}

// Text that is no number and a number out of range give the same message: --speed 7 fails with
// "must be a whole number from 1 to 6". The limits are ints, so the final cast loses nothing.
int wholeNumber(const QString &option, const QString &value, int minimum, int maximum)
{
    const auto number = parseDecimal(value);
    if (!number || *number < minimum || *number > maximum)
        throw CliError(CliError::Usage,
                       text(option) + " must be a whole number from " + std::to_string(minimum) +
                           " to " + std::to_string(maximum) + ", not \"" + text(value) + "\"");
    return int(*number);
}

} // namespace

PrintImageOptions PrintImageOptions::parse(const QStringList &arguments, bool sizesNeeded,
                                           const char *fileKind)
{
    PrintImageOptions options;
    // Sizes are checked against the model's maxima once it is known.
    constexpr int kLargestSizeMm = 100000;
    // The targets point into the local `options`, so the table must not outlive it. An option that
    // is not given keeps its default, and one given twice keeps the last value.
    const QMap<QString, Range> numbers = {
        {QStringLiteral("--width"), {&options.widthMm, 1, kLargestSizeMm}},
        {QStringLiteral("--height"), {&options.heightMm, 1, kLargestSizeMm}},
        {QStringLiteral("--copies"), {&options.copies, 1, 999}},
        {QStringLiteral("--speed"), {&options.speed, 1, 6}},
        {QStringLiteral("--density"), {&options.density, 1, 20}},
        {QStringLiteral("--contrast"), {&options.contrast, 1, 250}},
    };
    std::optional<QString> model;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool isOption = argument.startsWith(QLatin1String("--"));
        if (!isOption) {
            if (!options.file.isEmpty())
                throw CliError(CliError::Usage, std::string("one ") + fileKind + " at a time: \"" +
                                                    text(argument) + "\" follows \"" +
                                                    text(options.file) + "\"");
            options.file = argument;
            continue;
        }
        if (argument == QLatin1String("--dither")) {
            options.dither = true;
            continue;
        }
        if (argument == QLatin1String("--refresh")) {
            options.refreshCatalogue = true;
            continue;
        }
        // Unknown names are refused before a value is looked for, so a misspelt last option is
        // reported as unknown and not as lacking a value.
        if (argument != QLatin1String("--model") && !numbers.contains(argument))
            throw CliError(CliError::Usage, "unknown option " + text(argument));
        if (i + 1 >= arguments.size())
            throw CliError(CliError::Usage, text(argument) + " needs a value");
        // Advancing `i` here consumes the value, so the loop does not take it for the file.
        const QString &value = arguments[++i];
        if (argument == QLatin1String("--model")) {
            model = value;
        } else {
            // This copies the Range, but its pointer still leads to the field in `options`.
            const Range range = numbers.value(argument);
            *range.target = wholeNumber(argument, value, range.minimum, range.maximum);
        }
    }
    if (options.file.isEmpty())
        throw CliError(CliError::Usage, std::string("which ") + fileKind + "? FILE is missing");
    if (!model || model->isEmpty())
        throw CliError(CliError::Usage, "--model NAME is missing");
    // Zero can only mean "not given", since the table accepts sizes from 1.
    if (sizesNeeded && (options.widthMm == 0 || options.heightMm == 0))
        throw CliError(CliError::Usage, "--width and --height are needed");
    options.model = *model;
    return options;
}
