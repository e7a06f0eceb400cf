// SPDX-License-Identifier: Apache-2.0
#include "label/DataInputContainer.h"

#include "label/ElementKindActions.h"
#include "label/model/LabelModel.h"

#include <QVBoxLayout>

namespace {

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
    if (const auto &createPanel = elementKindActions(*kind).createPanel) {
        panel_ = createPanel(this);
        layout_->addWidget(panel_);
    }
}
