// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "printer_bridge/SelectPrintModel.h"

#include <QString>

// The head width of a catalogue model in dots: its maxWidth in millimetres
// times 8 dots per millimetre, when the printer library takes it (1 to
// ZARVO_MAX_HEAD_WIDTH dots). The application and the command line select a
// model's printer with it and with nothing else.
struct ModelHeadWidth {
    int dots = 0;
    QString problem; // why there is none the library takes; empty when there is
};

ModelHeadWidth modelHeadWidth(const SelectPrintModel &model);
