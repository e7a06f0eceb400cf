// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <functional>

// One entry of an element panel's drop-down: its caption and what choosing
// it does.
struct ElementMenuItem {
    QString caption;
    std::function<void()> choose;
};
