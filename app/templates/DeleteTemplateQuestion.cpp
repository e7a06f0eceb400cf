// SPDX-License-Identifier: Apache-2.0
#include "templates/DeleteTemplateQuestion.h"

#include "shell/DTexts.h"

namespace {

// Puts the template's name into the delete question and hands the finished texts to
// ConfirmQuestion, whose constructor takes them; DeleteTemplateQuestion itself adds no further
// state.
ConfirmQuestion::Texts questionTexts(const QString &templateName)
{
    const DTexts texts;
    return {QStringLiteral("deleteTemplate"), texts.deleteTemplate(),
            texts.deleteTemplateQuestion().arg(templateName), texts.delete_()};
}

} // namespace

DeleteTemplateQuestion::DeleteTemplateQuestion(QWidget *context, const QString &templateName)
    : ConfirmQuestion(context, questionTexts(templateName))
{
}
