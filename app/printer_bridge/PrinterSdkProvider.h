#pragma once

#include "shell/ObservableState.h"

class PrinterSdkProvider : public ObservableState {
    Q_OBJECT
public:
    using ObservableState::ObservableState;
};
