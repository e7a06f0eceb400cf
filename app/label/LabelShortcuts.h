// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

// The keys of the label screen, in one place for the shortcuts and the
// tooltips that show them.
namespace label_keys {

inline QList<QKeySequence> undo()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
}
inline QList<QKeySequence> redo()
{
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}
inline QList<QKeySequence> save()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_S)};
}
inline QList<QKeySequence> print()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_P)};
}
inline QList<QKeySequence> deleteElement()
{
    return {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)};
}
// Ctrl+= as well, for keyboards where + needs Shift.
inline QList<QKeySequence> zoomIn()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)};
}
inline QList<QKeySequence> zoomOut()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_Minus)};
}
inline QList<QKeySequence> zoomReset()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_0)};
}
inline QList<QKeySequence> copy()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_C)};
}
inline QList<QKeySequence> cut()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_X)};
}
inline QList<QKeySequence> paste()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_V)};
}
inline QList<QKeySequence> duplicate()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_D)};
}

// "Print (Ctrl+P)": a caption with the first key of its action.
inline QString withKey(const QString &caption, const QList<QKeySequence> &keys)
{
    if (keys.isEmpty())
        return caption;
    return QStringLiteral("%1 (%2)").arg(caption, keys.first().toString(QKeySequence::NativeText));
}

} // namespace label_keys
