// SPDX-License-Identifier: Apache-2.0
#include "templates/TemplateLog.h"

// Defines the logging category that the template code writes to.
Q_LOGGING_CATEGORY(lcTemplates, "ovrinta.templates")
