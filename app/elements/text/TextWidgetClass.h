// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/ElementView.h"
#include "label/model/TextAlignment.h"

#include <QSizeF>
#include <QString>
#include <QTextLayout>

#include <memory>

class LabelModel;

// What a text element looks like: its entries in the label model.
struct TextLook {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeThrough = false;
    TextAlignment alignment = TextAlignment::Left;
    double fontSize = 25.0;
    double width = 200.0;
};

// Draws one text element: the text wrapped to the width of its box, which
// is at least 30 units high and grows downwards with the text.
class TextWidgetClass : public ElementView {
  public:
    static constexpr double kBorderWidth = 2.0;
    static constexpr double kMinimumHeight = 30.0;

    explicit TextWidgetClass(const TextLook &look);

    QSizeF boxSize() const override { return text_->box; }
    double borderWidth() const override { return kBorderWidth; }
    void paint(QPainter &painter) const override;

    // The laid-out text and its box; shared by every view of the same look.
    struct LaidOutText {
        QTextLayout layout;
        QSizeF box;
    };

  private:
    std::shared_ptr<const LaidOutText> text_;
};

// The view of text element i of the label model.
std::unique_ptr<ElementView> textWidgetDataModel(const LabelModel &model, int i);

// Registers the text view with the label drawing (see registerElementKinds).
void registerTextElementView();
