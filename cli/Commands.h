// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStringList>

// The commands of ovrinta-cli. Each prints its answer on standard output and
// returns the exit code; failures throw CliError.
int printersCommand(const QStringList &arguments);
int printImageCommand(const QStringList &arguments);
// print-image for a picture that messages call `shownAs` instead of by its
// file (a drawn label printed from a temporary file).
int printImageCommand(const QStringList &arguments, const QString &shownAs);
int printPdfCommand(const QStringList &arguments);
