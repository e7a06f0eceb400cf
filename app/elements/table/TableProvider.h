// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/ObservableState.h"

class TableProvider : public ObservableState {
    Q_OBJECT
  public:
    using ObservableState::ObservableState;
};
