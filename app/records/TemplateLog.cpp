// SPDX-License-Identifier: Apache-2.0
#include "records/TemplateLog.h"

// Defines the category that the header declares, under its filter name.
Q_LOGGING_CATEGORY(lcTemplates, "ovrinta.templates")
