#pragma once

#include "shell/ObservableState.h"

class QrCodeProvider : public ObservableState {
    Q_OBJECT
public:
    using ObservableState::ObservableState;
};
