// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/CommonFunctionProvider.h"
#include "label/model/TextAlignment.h"
#include "shell/ObservableState.h"

#include <QPointF>
#include <QString>

class LabelModel;

// The operations on the text elements of the label: add, delete, edit the
// content and alignment of the selected text, and resize by the handle. The
// elements themselves live in the label model's text group.
class TextEditingProvider : public ObservableState {
    Q_OBJECT
  public:
    static constexpr double kMinimumWidth = 20.0;

    explicit TextEditingProvider(QObject *parent = nullptr);
    explicit TextEditingProvider(LabelModel &model, QObject *parent = nullptr);

    // The text a new element starts with, in the interface language.
    static QString defaultText(const QString &languageCode);

    // Text elements are drawn and saved from now on.
    void setShowTextEditingWidget();
    // Adds a text element below the others and selects it, with the focus
    // in the panel's text box.
    void generateTextCode(const QString &languageCode);
    // Removes text element i; an index outside the list removes nothing.
    void deleteTextCode(int i);
    // The content of the selected text element.
    void updateTextInputData(const QString &text);
    // The alignment of the selected text element; exactly the matching one
    // of the four align toggles is on afterwards.
    void changeAlignment(TextAlignment alignment);
    // Widens or narrows text element i (only the selected one) by the drag's
    // horizontal delta, to no less than 20 units.
    void handleResizeGesture(QPointF delta, int i);

  private:
    LabelModel &model_;
    // Used for generateBorderOff only.
    CommonFunctionProvider selection_;
};
