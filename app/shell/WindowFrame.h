// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QRect>
#include <QString>

#include <optional>

class KeyValueStore;
class QWidget;

// The main window's place and size between runs, kept in the settings file
// under "windowFrame" as "x,y,width,height" (the position of the frame, the
// size of the content).
namespace WindowFrame {

inline constexpr char storeKey[] = "windowFrame";

QString toText(const QRect &frame);
// Empty for anything but four integers with a positive width and height.
std::optional<QRect> fromText(const QString &text);

// The saved frame moved, and shrunk where needed, so that it lies within the
// available area of the screen, but never smaller than minimum (then it
// starts at the area's top left corner).
QRect fitted(const QRect &saved, const QRect &available, const QSize &minimum);

// Places the window where it was at the end of the last run, on the screen
// that holds the saved frame's centre (else the window's own screen). False
// when nothing usable is saved; the window is then left as it is.
bool restore(QWidget &window, const KeyValueStore &store);
void remember(const QWidget &window, KeyValueStore &store);

} // namespace WindowFrame
