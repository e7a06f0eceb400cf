// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QStringList>

// The commands of ovrinta-cli. Each prints its answer on standard output and
// returns the exit code; failures throw CliError.
int printersCommand(const QStringList &arguments);
int printImageCommand(const QStringList &arguments);
// Saved templates and label files (TemplateCommands.cpp).
int templatesCommand(const QStringList &arguments);
int printTemplateCommand(const QStringList &arguments);
int renderTemplateCommand(const QStringList &arguments);
int exportTemplateCommand(const QStringList &arguments);
int importTemplateCommand(const QStringList &arguments);
int renderLabelCommand(const QStringList &arguments);
int printLabelCommand(const QStringList &arguments);
