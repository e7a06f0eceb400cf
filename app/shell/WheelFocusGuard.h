// SPDX-License-Identifier: Apache-2.0
#pragma once

class QApplication;

// Sliders, combo boxes and spin boxes take the mouse wheel only while they
// have the keyboard focus the user gave them (a click, Tab, a shortcut);
// otherwise the wheel scrolls the area around them, so scrolling a column of
// settings never changes one by passing over it, nor the field a window
// focused by itself when it opened. The wheel gives them no focus either.
// Installed once by the application entry, before any screen is made; it
// covers every widget of the program.
void installWheelFocusGuard(QApplication &application);
