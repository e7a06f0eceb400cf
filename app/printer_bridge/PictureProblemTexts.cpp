// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/PictureProblemTexts.h"

#include "shell/UserFileTexts.h"

// Picks the translated sentence for a refused picture, with the damaged text also covering a value
// outside the listed cases.
QString pictureProblemText(PictureProblem problem, const DTexts &texts)
{
    switch (problem) {
    case PictureProblem::NotAPicture:
        return texts.pictureNotSupported();
    case PictureProblem::CutOff:
        return texts.pictureCutOff();
    case PictureProblem::TooLarge:
        return texts.pictureTooLarge();
    case PictureProblem::Damaged:
        break;
    }
    return texts.pictureDamaged();
}

QString pictureFileErrorText(const PictureFile &picture)
{
    // An unread file is reported first, since its bytes were not checked for a problem.
    if (!picture.content.ok())
        return userFileErrorText(picture.content);
    return picture.problem ? pictureProblemText(*picture.problem) : QString();
}
