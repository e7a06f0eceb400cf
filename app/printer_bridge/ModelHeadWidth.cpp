// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/ModelHeadWidth.h"

#include "printer_bridge/PrintGeometry.h"

#include "zarvo_mac.h"

// Turns a model's maxWidth into a head width in dots, or into 0 dots and a problem text when the
// width is missing or out of range.
ModelHeadWidth modelHeadWidth(const SelectPrintModel &model)
{
    const QString name = model.modelNo.value_or(QString());
    if (!model.maxWidth)
        return {0, QStringLiteral("the catalogue gives no maxWidth for %1").arg(name)};
    // Checked as a 64-bit number before the narrowing to int, so a huge width is refused instead
    // of wrapping. 48 mm give 384 dots.
    const qint64 dots = print_geometry::headWidth({*model.maxWidth}).value;
    if (dots < 1 || dots > ZARVO_MAX_HEAD_WIDTH)
        return {0, QStringLiteral("the catalogue gives %1 a maxWidth of %2 mm, a head of %3 dots; "
                                  "the printer library takes 1 to %4 dots")
                       .arg(name)
                       .arg(*model.maxWidth)
                       .arg(dots)
                       .arg(ZARVO_MAX_HEAD_WIDTH)};
    return {int(dots), QString()};
}
