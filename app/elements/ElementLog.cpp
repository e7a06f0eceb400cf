// SPDX-License-Identifier: Apache-2.0
#include "elements/ElementLog.h"

// Defines the logging category that the header declares for element code.
Q_LOGGING_CATEGORY(lcElements, "ovrinta.elements")
