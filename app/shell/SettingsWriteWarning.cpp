// SPDX-License-Identifier: Apache-2.0
#include "shell/SettingsWriteWarning.h"

#include "shell/DLoaders.h"
#include "shell/DTexts.h"
#include "shell/KeyValueStore.h"

#include <QWidget>

// Connects the store's failure signal to a toast. The window is the context object, so the
// connection ends with it.
void warnWhenSettingsCannotBeSaved(KeyValueStore &store, QWidget *window)
{
    QObject::connect(&store, &KeyValueStore::writeFailed, window,
                     [window] { DLoaders::showWarningToast(window, DTexts().settingsNotSaved()); });
}
