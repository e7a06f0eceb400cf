// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLoggingCategory>

// The template storage's log: failures as warnings, the rest as debug lines
// (QT_LOGGING_RULES="ovrinta.templates.debug=true" shows them).
Q_DECLARE_LOGGING_CATEGORY(lcTemplates)
