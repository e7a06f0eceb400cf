// SPDX-License-Identifier: Apache-2.0
#include "elements/shape/ShapeFigures.h"

// Keeps the figure names in two parallel lists and converts between names, keys and figures by
// position. The keys, the Chinese names and kShapeFigures must keep the same order and length, or
// a name would select another figure.
const QStringList &shapeFigureKeys()
{
    static const QStringList keys = {QStringLiteral("Square"), QStringLiteral("Round Shape"),
                                     QStringLiteral("Circular"), QStringLiteral("Oval Circular")};
    return keys;
}

const QStringList &shapeFigureChineseNames()
{
    static const QStringList names = {QStringLiteral("正方形"), QStringLiteral("圆角"),
                                      QStringLiteral("圆"), QStringLiteral("椭圆")};
    return names;
}

std::optional<ShapeFigure> shapeFigureForKey(const QString &key)
{
    const qsizetype position = shapeFigureKeys().indexOf(key);
    if (position < 0)
        return std::nullopt;
    // "Circular" is at position 2 and so gives kShapeFigures[2], the circle.
    return kShapeFigures[std::size_t(position)];
}

QString shapeKeyForDisplayName(const QString &name)
{
    for (qsizetype i = 0; i < shapeFigureKeys().size(); ++i) {
        // Whole names are compared, so "圆角" matches at position 1 and gives "Round Shape", while
        // "圆" passes it by and gives "Circular".
        if (shapeFigureChineseNames()[i] == name || shapeFigureKeys()[i] == name)
            return shapeFigureKeys()[i];
    }
    return name;
}
