// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/LabelModel.h"

#include <type_traits>

// Appends one element of the kind the way the kinds' add operations do:
// one entry in every list of the group, at the kind's next position.
inline void appendElement(LabelModel &model, ElementKind kind)
{
    const QPointF offset = model.newElementOffset(kind);
    model.visitGroup(kind, [](auto &group) {
        group.append(typename std::remove_cvref_t<decltype(group)>::EntryType{});
    });
    model.offsets(kind)[model.count(kind) - 1] = offset;
}

// Appends elements kind by kind, in the combined order: counts[k] of kind k.
inline void appendElements(LabelModel &model, std::initializer_list<int> counts)
{
    auto kind = kCombinedOrder.begin();
    for (int count : counts) {
        for (int i = 0; i < count; ++i)
            appendElement(model, *kind);
        ++kind;
    }
}
