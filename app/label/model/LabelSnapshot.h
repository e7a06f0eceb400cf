// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/model/LabelModel.h"

#include <QSize>

#include <tuple>

// The stored state of a label at one moment: every Stored list of every
// element group (visitFields) and the label size in millimetres. The lists
// are shared with the model until one side changes them, so a snapshot costs
// little and picture bytes are never copied. Interface state (focus handles,
// text-box contents, toggle states, cell selections) is not part of it.
class LabelSnapshot {
  public:
    static LabelSnapshot capture(const LabelModel &model, QSize labelSizeMm = {});

    QSize labelSize() const { return labelSize_; }

    // Puts the stored lists back into the model. Interface state is not
    // taken from the snapshot: where a kind keeps its number of elements
    // they keep theirs, otherwise every element of the kind gets the state
    // of a new element; a text box shows the content it was given back, and
    // a selection that names an element no longer there is dropped. The
    // label size is the caller's to apply.
    void restoreInto(LabelModel &model) const;

    // Equal stored lists and label size (table cell tap marks aside).
    friend bool operator==(const LabelSnapshot &a, const LabelSnapshot &b);

  private:
    // One group per element kind; a kind the model gains needs its group here.
    using Groups = std::tuple<TextGroup, BarcodeGroup, QrcodeGroup, ImageGroup, ShapeGroup,
                              EmojiGroup, TableGroup>;
    static_assert(std::tuple_size_v<Groups> == kElementKindCount);

    Groups groups_;
    QSize labelSize_;
};
