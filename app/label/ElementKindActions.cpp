// SPDX-License-Identifier: Apache-2.0
#include "label/ElementKindActions.h"

#include <array>

namespace {

// Keeps one slot of actions per element kind, indexed by the enum's value; registration overwrites
// a slot and lookup returns a reference into it.
std::array<ElementKindActions, kCombinedOrder.size()> &allActions()
{
    static std::array<ElementKindActions, kCombinedOrder.size()> table;
    return table;
}

} // namespace

bool registerElementKindActions(ElementKind kind, ElementKindActions actions)
{
    allActions()[static_cast<std::size_t>(kind)] = std::move(actions);
    return true;
}

const ElementKindActions &elementKindActions(ElementKind kind)
{
    return allActions()[static_cast<std::size_t>(kind)];
}
