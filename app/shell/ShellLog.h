// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLoggingCategory>

// The shell's log: settings file, theme, translations, animations, toasts and
// navigation. Failures are warnings.
Q_DECLARE_LOGGING_CATEGORY(lcShell)
