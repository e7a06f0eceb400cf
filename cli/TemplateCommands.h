// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QStringList>

// The commands on saved templates and label files: templates,
// render-template, print-template, export-template, import-template,
// render-label, print-label. Each prints its answer on standard output and
// returns the exit code; failures throw CliError.
using TemplateCommand = int (*)(const QStringList &arguments);

// The command of that name; nullptr when it is not one of these.
TemplateCommand templateCommand(const QString &name);

// Whether the command draws labels, which needs a GUI application (on the
// offscreen platform) with the program's fonts.
bool drawsLabels(const char *command);
