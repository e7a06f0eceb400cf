// SPDX-License-Identifier: Apache-2.0
#include "records/ElementRecordRules.h"

#include <array>

namespace {

std::array<std::optional<ElementRecordRules>, kElementKindCount> &allRules()
{
    // Made at first use, so a registration that runs during static initialisation already finds
    // the table.
    static std::array<std::optional<ElementRecordRules>, kElementKindCount> table;
    return table;
}

} // namespace

bool registerElementRecordRules(ElementKind kind, ElementRecordRules rules)
{
    allRules()[static_cast<std::size_t>(kind)] = std::move(rules);
    return true;
}

const ElementRecordRules *elementRecordRules(ElementKind kind)
{
    // The kind is used as an index without a check, so its value must lie below kElementKindCount.
    const std::optional<ElementRecordRules> &rules = allRules()[static_cast<std::size_t>(kind)];
    return rules ? &*rules : nullptr;
}
