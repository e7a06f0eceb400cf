// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

// Where document and image printing keep their files: the per-user
// application data directory (~/.local/share/Ovrinta/), created on demand.
namespace document_files {

QString directory();
// The last converted document, replaced by each conversion.
QString convertedDocumentPath();
// A new crop file, "cropped_image_<milliseconds since 1970>.png".
QString newCropPath();

// Caps on what a user's file may weigh before it is read.
inline constexpr qint64 kMaxPictureBytes = 64LL * 1024 * 1024;
inline constexpr qint64 kMaxDocumentBytes = 64LL * 1024 * 1024;

} // namespace document_files
