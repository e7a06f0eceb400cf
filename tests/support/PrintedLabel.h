// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QImage>
#include <QString>

class LabelModel;

// Prints the label the way the label screen does (capture at the label's
// width, the picture's bytes to the print settings in force) to the virtual
// printer writing into jobFolder, and returns the dots zarvo-decode reads out
// of the one job: black where a dot prints. A null image when any step fails
// or no job appears within 30 s. The printer must be chosen already.
QImage printedDots(LabelModel &model, int widthMm, int heightMm, const QString &jobFolder);
