// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QImage>
#include <QString>

#include <functional>

class QWidget;

// What the label screen asks of template storage, which registers it: open
// the save dialog for a captured label (the screen, the picture, the label
// size in millimetres, the template's id or 0, its source "Local" or
// empty), and load a saved template's elements into the label. Without
// them, Save captures the label and goes no further and a template opens
// empty.
struct LabelTemplateHooks {
    std::function<void(QWidget *screen, const QImage &picture, int widthMm, int heightMm,
                       int templateId, const QString &templateSource)>
        openSaveDialog;
    std::function<void(int templateId)> loadTemplate;
};

// Returns true so that it can initialise a static flag.
bool registerLabelTemplateHooks(LabelTemplateHooks hooks);
const LabelTemplateHooks &labelTemplateHooks();
