// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLoggingCategory>

// The label screen's log: capture of the label for printing. Failures are
// warnings.
Q_DECLARE_LOGGING_CATEGORY(lcLabel)
