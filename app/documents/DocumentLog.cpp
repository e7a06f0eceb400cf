// SPDX-License-Identifier: Apache-2.0
#include "documents/DocumentLog.h"

// Defines the one logging category shared by the document sources.
Q_LOGGING_CATEGORY(lcDocuments, "ovrinta.documents")
