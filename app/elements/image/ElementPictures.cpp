// SPDX-License-Identifier: Apache-2.0
#include "elements/image/ElementPictures.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRectF>

#include <optional>

namespace {

// Enough for every picture of a label; beyond it the oldest decodes are
// dropped all at once (they are decoded again when drawn).
constexpr qsizetype kMaxKeptPictures = 64;

// Tells whether a file is still the one that was decoded: a difference in size or modification
// time counts as a change.
struct FileStamp {
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const FileStamp &) const = default;
};

struct KeptFilePicture {
    FileStamp stamp;
    ElementPicture picture;
};

// The one mutex guards the loaders and both maps. Pictures from bytes are keyed by the bytes
// themselves, pictures from files by path.
struct PictureStore {
    QMutex mutex;
    ElementPictureLoaders loaders;
    QHash<QByteArray, ElementPicture> byBytes;
    QHash<QString, KeptFilePicture> byPath;
};

PictureStore &store()
{
    // Made on first use; C++ guarantees that this happens once even when several threads arrive
    // together.
    static PictureStore pictures;
    return pictures;
}

// Call with the store's mutex held, just before an insert, so a map does not grow beyond the
// limit.
template <class Map> void makeRoom(Map &map)
{
    if (map.size() >= kMaxKeptPictures)
        map.clear();
}

// Nothing is returned for a missing path or a directory.
std::optional<FileStamp> stampOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    return FileStamp{info.size(), info.lastModified()};
}

} // namespace

void setElementPictureLoaders(ElementPictureLoaders loaders)
{
    PictureStore &pictures = store();
    const QMutexLocker lock(&pictures.mutex);
    // The same loaders again (a second set-up) keep what they decoded.
    if (pictures.loaders.decodeBytes == loaders.decodeBytes &&
        pictures.loaders.readFile == loaders.readFile)
        return;
    pictures.loaders = loaders;
    // Pictures made by the previous loaders, null ones included, must not outlive them.
    pictures.byBytes.clear();
    pictures.byPath.clear();
}

ElementPicture elementPictureFromBytes(const QByteArray &bytes)
{
    PictureStore &pictures = store();
    QMutexLocker lock(&pictures.mutex);
    const auto kept = pictures.byBytes.constFind(bytes);
    // The copy is made while the lock is held, as another thread could clear the map afterwards. A
    // kept null picture counts too, so undecodable bytes are not decoded again at each paint.
    if (kept != pictures.byBytes.cend())
        return *kept;
    const ElementPictureLoaders loaders = pictures.loaders;
    // Nothing is stored in this case, so the same bytes are decoded normally once loaders are set.
    if (!loaders.decodeBytes)
        return {};
    // Decoding runs unlocked so that other threads can use the store meanwhile. Two threads may
    // then decode the same bytes; the later insert simply replaces the earlier one.
    lock.unlock();
    ElementPicture picture = loaders.decodeBytes(bytes);
    lock.relock();
    makeRoom(pictures.byBytes);
    pictures.byBytes.insert(bytes, picture);
    return picture;
}

ElementPicture elementPictureFromFile(const QString &path)
{
    PictureStore &pictures = store();
    // The stamp is taken before the file is read. If the file changes in between, the picture is
    // kept under the old stamp, and the next call sees the difference and reads again.
    const std::optional<FileStamp> stamp = stampOf(path);
    QMutexLocker lock(&pictures.mutex);
    if (!stamp) {
        pictures.byPath.remove(path);
        return {};
    }
    const auto kept = pictures.byPath.constFind(path);
    if (kept != pictures.byPath.cend() && kept->stamp == *stamp)
        return kept->picture;
    const ElementPictureLoaders loaders = pictures.loaders;
    if (!loaders.readFile)
        return {};
    lock.unlock();
    ElementPicture picture = loaders.readFile(path);
    lock.relock();
    makeRoom(pictures.byPath);
    pictures.byPath.insert(path, {*stamp, picture});
    return picture;
}

QRectF fittedPictureRect(QSizeF natural, const QRectF &area)
{
    if (natural.isEmpty() || area.isEmpty())
        return {};
    // A picture that fits keeps its size. Otherwise it shrinks to the area: 200 by 100 in a 100 by
    // 100 area becomes 100 by 50.
    const QSizeF size = natural.width() <= area.width() && natural.height() <= area.height()
                            ? natural
                            : natural.scaled(area.size(), Qt::KeepAspectRatio);
    // Half the size is taken off the centre to find the top left corner: 100 by 50 in an area from
    // (0, 0) to (100, 100) starts at (0, 25).
    return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}
