#pragma once

#include "shell/ObservableState.h"

class LanguageProvider : public ObservableState {
    Q_OBJECT
public:
    using ObservableState::ObservableState;
};
