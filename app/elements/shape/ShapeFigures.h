// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The four figures of a shape element, in the order of their keys.
enum class ShapeFigure { Square, RoundSquare, Circle, Oval };

inline constexpr std::array<ShapeFigure, 4> kShapeFigures = {
    ShapeFigure::Square, ShapeFigure::RoundSquare, ShapeFigure::Circle, ShapeFigure::Oval};

// The stored keys: "Square", "Round Shape", "Circular", "Oval Circular".
const QStringList &shapeFigureKeys();
// Their Chinese display names: "正方形", "圆角", "圆", "椭圆".
const QStringList &shapeFigureChineseNames();
std::optional<ShapeFigure> shapeFigureForKey(const QString &key);
// The key a display name of either language stands for: the first key whose
// Chinese name is the name or which is the name itself; the name when none is.
QString shapeKeyForDisplayName(const QString &name);
