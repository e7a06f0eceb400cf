// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/ChosenPrinterModel.h"

namespace chosen_printer_model {
namespace {

// Holds the one source function for the whole process, empty until setSource() replaces it;
// current() calls it afresh every time.
Source &installed()
{
    static Source source;
    return source;
}

} // namespace

void setSource(Source source)
{
    installed() = std::move(source);
}

SelectPrintModel current()
{
    const Source &source = installed();
    return source ? source() : SelectPrintModel();
}

} // namespace chosen_printer_model
