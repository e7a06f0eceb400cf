// SPDX-License-Identifier: Apache-2.0
#pragma once

class KeyValueStore;
class QWidget;

// Tells the user once, with a warning toast over `window`, when the settings
// cannot be saved (the store's first failed write); the choices made still
// hold for the run.
void warnWhenSettingsCannotBeSaved(KeyValueStore &store, QWidget *window);
