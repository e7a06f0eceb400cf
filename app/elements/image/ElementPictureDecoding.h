// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "elements/image/ElementPictures.h"

// Picture bytes and files become element pictures through the print road's
// decoder: a file is read as a user file (regular files only, size cap), the
// decoder's allocation limit refuses bombs, and the orientation tag is applied
// once. Anything unreadable gives a null picture, which leaves the element's
// box empty.
ElementPicture decodeElementPicture(const QByteArray &bytes);
ElementPicture readElementPictureFile(const QString &path);

// Hands the two to the label drawing (setElementPictureLoaders); part of
// registerElementKinds.
void registerElementPictureDecoding();
