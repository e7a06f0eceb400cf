// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "shell/ObservableState.h"

class EmojiProvider : public ObservableState {
    Q_OBJECT
  public:
    using ObservableState::ObservableState;
};
