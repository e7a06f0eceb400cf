// SPDX-License-Identifier: Apache-2.0
#pragma once

// The per-kind selection state of the label model, as member pointers into
// a group: the selected flag, the present flag, the panel flag (absent for
// kinds without an editing panel) and the selected index.
template <class Group> struct KindStateMembers {
    bool Group::*selectedFlag;
    bool Group::*presentFlag;
    bool Group::*panelFlag; // nullptr when the kind has no panel
    int Group::*selectedIndex;
};
