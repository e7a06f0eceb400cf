// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/ModelSelector.h"

#include "printer_bridge/ModelSelectionToast.h"
#include "printer_bridge/SelectPrinterModelProvider.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"
#include "shell/Theme.h"

#include <QSignalBlocker>

// Mirrors the state of the models provider in a combo box. A pick goes to the provider, and each
// change the provider or the language reports rebuilds all entries through refresh, so the box
// keeps no choice of its own.
ModelSelector::ModelSelector(SelectPrinterModelProvider &models, QWidget *parent)
    : QComboBox(parent), models_(models)
{
    setMinimumWidth(180);
    Theme::styleDropDown(this);
    // activated fires for picks by the user, not for setCurrentIndex, so refresh cannot feed a
    // choice back.
    connect(this, &QComboBox::activated, this, [this](int index) {
        models_.handlePrinterDeviceSelection(itemData(index).toString());
    });
    connect(&models_, &ObservableState::changed, this, &ModelSelector::refresh);
    connect(&Providers::languageProvider(), &ObservableState::changed, this,
            &ModelSelector::refresh);
    refresh();
}

void ModelSelector::showPopup()
{
    // With this as context the continuation runs in the widget's thread and is dropped if the
    // widget is gone.
    if (count() == 0)
        models_.setPrinterModel().then(this, [this](const QList<ModelSelectionOutcome> &outcomes) {
            showModelSelectionToasts(this, outcomes);
        });
    else
        QComboBox::showPopup();
}

void ModelSelector::refresh()
{
    // Clearing and refilling would otherwise emit index changes for passing states.
    const QSignalBlocker quiet(this);
    clear();
    for (const DropdownMenuItem &item : models_.buildDropdownMenuItems(models_.printModelList()))
        addItem(item.text, item.value ? QVariant(*item.value) : QVariant());
    // findData gives -1 for a model not in the list, which shows the placeholder.
    const auto &chosen = models_.selectedModelNo();
    setCurrentIndex(chosen ? findData(*chosen) : -1);
    setPlaceholderText(DTexts().selectModel());
}
