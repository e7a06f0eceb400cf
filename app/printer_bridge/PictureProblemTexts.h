// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "printer_bridge/PictureFile.h"
#include "printer_bridge/PrintRaster.h"
#include "shell/DTexts.h"

#include <QString>

// What the interface says when a picture cannot be printed, in the language
// of `texts` (the command line says pictureProblemMessage's English words).
QString pictureProblemText(PictureProblem problem, const DTexts &texts = DTexts());

// Why a chosen picture file cannot be printed (the file or its picture), in
// the current language; empty when it can.
QString pictureFileErrorText(const PictureFile &picture);
