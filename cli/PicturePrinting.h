// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Prints a drawn label at its size in millimetres as print-image prints a
// picture: `options` are print-image's options after the file (the model,
// copies, speed, density, contrast); `name` names the label's temporary
// picture file and `shownAs` the label in messages ("template \"Shop\"").
// Returns the exit code; failures throw CliError.
int printLabelPicture(const QImage &picture, const QString &name, const QString &shownAs,
                      int widthMm, int heightMm, const QStringList &options);
