// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "PrintImageOptions.h"

#include <QByteArray>
#include <QString>

// Prints a PNG or JPEG picture at the options' size on the attached printer
// of the options' model, with the document or the label set of print
// settings; `what` names the picture in messages. Returns the exit code;
// failures throw CliError.
int printPicture(const QByteArray &picture, const QString &what, const PrintImageOptions &options,
                 bool documentPrint);
