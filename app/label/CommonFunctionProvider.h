#pragma once

#include "shell/ObservableState.h"

class CommonFunctionProvider : public ObservableState {
    Q_OBJECT
public:
    using ObservableState::ObservableState;
};
