// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLoggingCategory>

// The print road's log: printer choice, printing and the printer library's
// own lines. Failures are warnings.
Q_DECLARE_LOGGING_CATEGORY(lcPrint)
