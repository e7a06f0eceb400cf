// SPDX-License-Identifier: Apache-2.0
#include "label/panels/DataInputContainer.h"

#include "label/ElementKindActions.h"
#include "label/model/LabelModel.h"
#include "label/panels/PanelContentField.h"

#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Shows the editing panel of the first kind in kCombinedOrder whose panel flag is set. rebuild()
// compares that kind with the one it last showed and returns when they are equal, so a repeated
// call keeps the panel and its state; otherwise it retires the old panel before creating the next.
// typingTarget() relies on the kind and panel that the last rebuild() left behind.
std::optional<ElementKind> kindWithOpenPanel(const LabelModel &model)
{
    for (ElementKind kind : kCombinedOrder) {
        if (const bool *panel = model.panelFlag(kind); panel && *panel)
            return kind;
    }
    return std::nullopt;
}

} // namespace

DataInputContainer::DataInputContainer(QWidget *parent)
    : QWidget(parent), layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(20, 20, 20, 20);
    rebuild();
}

void DataInputContainer::rebuild()
{
    const std::optional<ElementKind> kind = kindWithOpenPanel(labelModel());
    if (kind == shownKind_)
        return;
    if (panel_) {
        // The notice may come from inside the old panel (a paste into its text
        // box): take it out now and delete it once its handlers have returned.
        layout_->removeWidget(panel_);
        panel_->hide();
        panel_->deleteLater();
        panel_ = nullptr;
    }
    shownKind_ = kind;
    if (!kind)
        return;
    // A kind without a panel function leaves panel_ null although shownKind_ is set, which is why
    // typingTarget() tests both.
    if (const auto &createPanel = elementKindActions(*kind).createPanel) {
        panel_ = createPanel(this);
        layout_->addWidget(panel_);
    }
}

QTextEdit *DataInputContainer::typingTarget() const
{
    const LabelModel &model = labelModel();
    if (!panel_ || !shownKind_ || model.lockWidgetFlag ||
        !elementKindInfo(*shownKind_).focusOnSelect || !model.selectedFlag(*shownKind_))
        return nullptr;
    const auto *field = panel_->findChild<PanelContentField *>();
    // isVisible() is also false while a parent is hidden.
    return field && field->textBox()->isVisible() ? field->textBox() : nullptr;
}
