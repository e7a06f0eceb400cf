// SPDX-License-Identifier: Apache-2.0
#include "shell/WindowFrame.h"

#include "shell/KeyValueStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace WindowFrame {

// Turns a window's place and size into a short text and back, and puts a window where such a text
// says. remember() writes the text under storeKey; restore() reads it from there, parses it with
// fromText(), picks a screen and limits the rectangle with fitted(). The window is resized and
// moved only after every check has passed.
QString toText(const QRect &frame)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

std::optional<QRect> fromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (numbers[2] <= 0 || numbers[3] <= 0)
        return std::nullopt;
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

QRect fitted(const QRect &saved, const QRect &available, const QSize &minimum)
{
    // The minimum is applied last and so wins over the screen: a saved width of 1200 on an area
    // 1000 wide gives 1000, but 1100 when that is the minimum.
    const int width = std::max(std::min(saved.width(), available.width()), minimum.width());
    const int height = std::max(std::min(saved.height(), available.height()), minimum.height());
    // When the window is larger than the area, its top left corner stays visible.
    const int x =
        std::max(std::min(saved.x(), available.x() + available.width() - width), available.x());
    // For an area starting at 40 and 1000 high, a frame 600 high saved at y 700 moves up to 440. A
    // frame 1200 high would get -160, which the outer max brings back to 40.
    const int y =
        std::max(std::min(saved.y(), available.y() + available.height() - height), available.y());
    return QRect(x, y, width, height);
}

bool restore(QWidget &window, const KeyValueStore &store)
{
    const std::optional<QString> text = store.string(QLatin1String(storeKey));
    const std::optional<QRect> saved = text ? fromText(*text) : std::nullopt;
    if (!saved)
        return false;
    const QScreen *screen = QGuiApplication::screenAt(saved->center());
    if (!screen)
        screen = window.screen();
    if (!screen)
        return false;
    const QRect frame = fitted(*saved, screen->availableGeometry(), window.minimumSize());
    window.resize(frame.size());
    window.move(frame.topLeft());
    return true;
}

void remember(const QWidget &window, KeyValueStore &store)
{
    // A maximized or full-screen window is stored with the geometry it returns to, not with the
    // size of the screen.
    const QRect frame = window.isMaximized() || window.isFullScreen()
                            ? window.normalGeometry()
                            : QRect(window.pos(), window.size());
    if (frame.isValid())
        store.setString(QLatin1String(storeKey), toText(frame));
}

} // namespace WindowFrame
