#pragma once

#include "shell/ObservableState.h"

class LabelPrinterProvider : public ObservableState {
    Q_OBJECT
public:
    using ObservableState::ObservableState;
};
