// SPDX-License-Identifier: Apache-2.0
#include "label/LabelPaintTarget.h"

namespace {

// Holds each thread's current paint target; a scope object saves the old one and restores it when
// destroyed, so nested scopes must end in reverse order.
LabelPaintTarget &currentTarget()
{
    thread_local LabelPaintTarget target;
    return target;
}

} // namespace

const LabelPaintTarget &labelPaintTarget()
{
    return currentTarget();
}

ScopedLabelPaintTarget::ScopedLabelPaintTarget(const LabelPaintTarget &target)
    : previous_(currentTarget())
{
    currentTarget() = target;
}

ScopedLabelPaintTarget::~ScopedLabelPaintTarget()
{
    currentTarget() = previous_;
}
