// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLoggingCategory>

// The service access's log: service addresses and certificates. Failures are
// warnings.
Q_DECLARE_LOGGING_CATEGORY(lcServer)
