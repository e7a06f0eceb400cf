#pragma once

#include "shell/ObservableState.h"

class FilePickerProvider : public ObservableState {
    Q_OBJECT
public:
    using ObservableState::ObservableState;
};
