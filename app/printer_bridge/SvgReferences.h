// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>

#include <optional>

// SVG pictures come from users and from the icon catalogue. Qt's SVG renderer
// reads any file an <image> names from the disk (a FIFO named there blocks
// the decoding thread for good), so before an SVG is drawn every reference
// that leaves the document is dropped: only "#id" references and data:
// addresses stay. A gzip-compressed SVG is inflated first (at most
// kMaxInflatedSvgBytes). Nothing when the bytes are not a readable SVG.
inline constexpr qsizetype kMaxInflatedSvgBytes = 32 << 20;
std::optional<QByteArray> svgWithoutExternalReferences(const QByteArray &svg);

// True for the formats the SVG reader takes ("svg", "svgz").
bool isSvgFormat(const QByteArray &format);
