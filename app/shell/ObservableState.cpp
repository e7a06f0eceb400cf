// SPDX-License-Identifier: Apache-2.0
#include "shell/ObservableState.h"

// Gives state objects one change signal; directly connected slots run before notifyListeners()
// returns.
ObservableState::ObservableState(QObject *parent) : QObject(parent) {}

ObservableState::~ObservableState() = default;

void ObservableState::notifyListeners()
{
    emit changed();
}
