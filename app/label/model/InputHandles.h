// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <memory>
#include <utility>

// The input-focus handle of an element's text box in the editing panel. A
// request is remembered until the panel's text box takes it, so a request
// made before the panel exists (as when an element is added) is not lost.
class FocusHandle {
  public:
    void requestFocus() { pending_ = true; }
    bool hasFocusRequest() const { return pending_; }
    bool takeFocusRequest() { return std::exchange(pending_, false); }

  private:
    bool pending_ = false;
};

// The content of an element's text box in the editing panel: the element's
// content as the box shows it, filled when the panel binds the element.
struct ContentHolder {
    QString text;
};

using FocusHandleRef = std::shared_ptr<FocusHandle>;
using ContentHolderRef = std::shared_ptr<ContentHolder>;

inline FocusHandleRef newFocusHandle()
{
    return std::make_shared<FocusHandle>();
}
inline ContentHolderRef newContentHolder()
{
    return std::make_shared<ContentHolder>();
}
