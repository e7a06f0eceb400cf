// SPDX-License-Identifier: Apache-2.0
#include "label/ElementKindRegistrars.h"

#include <QList>

#include <utility>

namespace {

// Keeps one list of registration functions per part; adding appends to a list and running walks it
// in that order.
QList<void (*)()> &registrars(ElementKindPart part)
{
    // Filled by static initializers: made at the first use.
    static QList<void (*)()> core;
    static QList<void (*)()> interface;
    return part == ElementKindPart::Core ? core : interface;
}

} // namespace

bool addElementKindRegistrar(ElementKindPart part, void (*registrar)())
{
    registrars(part).append(registrar);
    registrar();
    return true;
}

void runElementKindRegistrars(ElementKindPart part)
{
    // The const view keeps the loop from detaching the shared list.
    for (void (*registrar)() : std::as_const(registrars(part)))
        registrar();
}
