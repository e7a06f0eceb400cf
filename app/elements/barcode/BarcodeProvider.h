#pragma once

#include "shell/ObservableState.h"

class BarcodeProvider : public ObservableState {
    Q_OBJECT
public:
    using ObservableState::ObservableState;
};
