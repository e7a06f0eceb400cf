// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "printer_bridge/SelectPrintModel.h"

#include <QList>
#include <QStringList>

#include <functional>

// The printer library and the catalogue service as the command line uses
// them; failures become CliError.
namespace printer_access {

// Runs a call into the printer library with its log lines sent to standard
// error, so that standard output holds only the program's answer.
void callLibrary(const std::function<void()> &call);

// The attached devices' product ids, by device position ("" when none).
QStringList attachedDevices();

// Whether a catalogue answer holds what the command looks for.
using CatalogueCheck = std::function<bool(const QList<SelectPrintModel> &)>;

// The printer model catalogue. The answer fetched within the last day is
// reused from the cache unless `refresh` is set or `serves` refuses it;
// otherwise the catalogue is fetched (waiting for it) and the answer cached.
// When it cannot be fetched, the cached answer of any age is used and one
// line on standard error says how old it is.
QList<SelectPrintModel> catalogue(bool refresh, const CatalogueCheck &serves);

QString describe(const SelectPrintModel &model);

} // namespace printer_access
