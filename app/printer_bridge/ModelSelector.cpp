#include "printer_bridge/ModelSelector.h"

#include "printer_bridge/SelectPrinterModelProvider.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"
#include "shell/Theme.h"

#include <QSignalBlocker>
#include <QStyledItemDelegate>

ModelSelector::ModelSelector(SelectPrinterModelProvider &models, QWidget *parent)
    : QComboBox(parent), models_(models)
{
    setMinimumWidth(180);
    // Light highlight with dark text: the brand colour behind dark text
    // would leave the highlighted model unreadable. The style sheet reaches
    // the entries only through a styled delegate.
    setItemDelegate(new QStyledItemDelegate(this));
    setStyleSheet(
        QStringLiteral("QComboBox QAbstractItemView { selection-background-color: #E3ECF1;"
                       " selection-color: %1; color: %1; background: white;"
                       " outline: none; padding: 4px; }"
                       "QComboBox QAbstractItemView::item { min-height: 28px; }")
            .arg(Theme::fieldText.name()));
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
    if (count() == 0)
        models_.setPrinterModel(this);
    else
        QComboBox::showPopup();
}

void ModelSelector::refresh()
{
    const QSignalBlocker quiet(this);
    clear();
    for (const DropdownMenuItem &item : models_.buildDropdownMenuItems(models_.printModelList()))
        addItem(item.text, item.value ? QVariant(*item.value) : QVariant());
    const auto &chosen = models_.selectedModelNo();
    setCurrentIndex(chosen ? findData(*chosen) : -1);
    setPlaceholderText(DTexts().selectModel());
}
