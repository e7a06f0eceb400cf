#pragma once

#include "shell/ObservableState.h"

class DImageProvider : public ObservableState {
    Q_OBJECT
public:
    using ObservableState::ObservableState;
};
