// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QLoggingCategory>

// The document and image printing's log: file picking, conversion, PDF
// rendering and printing. Failures are warnings, the steps of a print debug
// lines.
Q_DECLARE_LOGGING_CATEGORY(lcDocuments)
