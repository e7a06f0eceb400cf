#pragma once

#include "shell/ObservableState.h"

class TextEditingProvider : public ObservableState {
    Q_OBJECT
public:
    using ObservableState::ObservableState;
};
