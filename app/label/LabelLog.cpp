// SPDX-License-Identifier: Apache-2.0
#include "label/LabelLog.h"

Q_LOGGING_CATEGORY(lcLabel, "ovrinta.label")
