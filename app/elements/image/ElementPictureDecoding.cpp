// SPDX-License-Identifier: Apache-2.0
#include "elements/image/ElementPictureDecoding.h"

#include "elements/ElementLog.h"
#include "printer_bridge/PictureFile.h"
#include "printer_bridge/PrintRaster.h"

#include <QDebug>

#include <algorithm>

// Decodes picture bytes into an upright, size-limited element picture, and reads a file's bytes
// first when given a path. The two functions are handed to the picture store as its loaders, so a
// failure is logged here and passed on as a null picture.
ElementPicture decodeElementPicture(const QByteArray &bytes)
{
    try {
        const StoredPicture stored = print_raster::decode(bytes);
        // The flag is part of every orientation that includes a quarter turn, 270 degrees and the
        // mirrored ones too. For those, width and height swap: 400 by 300 stored is 300 by 400
        // upright.
        const bool turned = stored.orientation.testFlag(QImageIOHandler::TransformationRotate90);
        const QSize upright = turned ? stored.image.size().transposed() : stored.image.size();
        QImage image = stored.orientation == QImageIOHandler::TransformationNone
                           ? stored.image
                           : print_raster::resizeUpright(stored, upright.width(), upright.height());
        // Only the pixels shrink: 4000 by 3000 becomes 2048 by 1536, while the returned natural
        // size stays 4000 by 3000 for the layout.
        if (std::max(upright.width(), upright.height()) > ElementPicture::kMaxEdge)
            image = image.scaled(ElementPicture::kMaxEdge, ElementPicture::kMaxEdge,
                                 Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return {std::move(image), upright};
    } catch (const ImageDecodeError &error) {
        qCWarning(lcElements).noquote()
            << QStringLiteral("Element picture not drawn: ") + QString::fromUtf8(error.what());
        return {};
    }
}

ElementPicture readElementPictureFile(const QString &path)
{
    const PictureFile file = readPictureFile(path);
    if (!file.ok()) {
        qCWarning(lcElements).noquote()
            << QStringLiteral("Element picture not drawn: ") + pictureFileErrorMessage(path, file);
        return {};
    }
    return decodeElementPicture(file.content.bytes);
}

void registerElementPictureDecoding()
{
    setElementPictureLoaders({&decodeElementPicture, &readElementPictureFile});
}
