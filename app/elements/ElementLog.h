// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLoggingCategory>

// The element kinds' log: pictures and icons of elements. Failures are
// warnings.
Q_DECLARE_LOGGING_CATEGORY(lcElements)
