#pragma once

#include "shell/ObservableState.h"

class ShapeProvider : public ObservableState {
    Q_OBJECT
public:
    using ObservableState::ObservableState;
};
