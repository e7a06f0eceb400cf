// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "printer_bridge/SelectPrintModel.h"

#include <functional>

// The printer model chosen in the interface, for the state objects that
// check sizes against it. The interface's state registry tells where the
// choice is kept while it lives; without it (the command line, a test of its
// own) no model is chosen.
namespace chosen_printer_model {

using Source = std::function<SelectPrintModel()>;

// An empty source: no model is chosen from now on.
void setSource(Source source);
// The chosen model; an empty one without a source.
SelectPrintModel current();

} // namespace chosen_printer_model
