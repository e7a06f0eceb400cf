// SPDX-License-Identifier: Apache-2.0
#include "label/ElementView.h"

#include <array>

namespace {

// Keeps one view builder per element kind, indexed by the enum's value.
std::array<ElementViewBuilder, kCombinedOrder.size()> &builders()
{
    // Value-initialized, so a kind that has not registered yields a null builder, which callers
    // must test for.
    static std::array<ElementViewBuilder, kCombinedOrder.size()> table{};
    return table;
}

} // namespace

bool registerElementViewBuilder(ElementKind kind, ElementViewBuilder builder)
{
    builders()[static_cast<std::size_t>(kind)] = builder;
    return true;
}

ElementViewBuilder elementViewBuilder(ElementKind kind)
{
    return builders()[static_cast<std::size_t>(kind)];
}
