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

// The printer model catalogue; waits for the answer.
QList<SelectPrintModel> fetchCatalogue();

QString describe(const SelectPrintModel &model);

} // namespace printer_access
