#pragma once

#include "shell/ObservableState.h"

class SelectPrinterModelProvider : public ObservableState {
    Q_OBJECT
  public:
    using ObservableState::ObservableState;
};
