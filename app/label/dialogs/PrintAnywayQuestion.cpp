// SPDX-License-Identifier: Apache-2.0
#include "label/dialogs/PrintAnywayQuestion.h"

#include "shell/DTexts.h"

namespace {

// Joins the warnings, one per line, into the detail text of a confirm question; the constructor
// only hands these texts to the base class.
ConfirmQuestion::Texts questionTexts(const QStringList &warnings)
{
    const DTexts texts;
    return {QStringLiteral("printAnyway"), texts.printAnywayQuestion(),
            warnings.join(QLatin1Char('\n')), texts.printAnyway(), 420};
}

} // namespace

PrintAnywayQuestion::PrintAnywayQuestion(QWidget *context, const QStringList &warnings)
    : ConfirmQuestion(context, questionTexts(warnings))
{
}
