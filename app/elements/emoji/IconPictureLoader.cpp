// SPDX-License-Identifier: Apache-2.0
#include "elements/emoji/IconPictureLoader.h"

#include "elements/ElementLog.h"
#include "elements/image/ElementPictureDecoding.h"

#include <QDebug>
#include <QImage>

#include <algorithm>
#include <exception>

namespace {

// Decoded at full size only for a moment, on a worker; kept at most at the
// shown size, never enlarged.
QImage shownPicture(const QByteArray &bytes)
{
    const QImage image = decodeElementPicture(bytes).image;
    const int edge = IconPictureLoader::kPictureEdge;
    // A null image from a failed decode has width and height 0, so it also returns here and ends
    // up kept as an empty picture.
    if (image.width() <= edge && image.height() <= edge)
        return image;
    // The longer side becomes 90 and the proportions stay: 180 by 90 turns into 90 by 45.
    return image.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

IconPictureLoader::IconPictureLoader(QObject *parent) : QObject(parent) {}

IconPictureLoader::~IconPictureLoader()
{
    // Set before the members are destroyed, so that fetches failing during the teardown neither
    // touch the lists nor emit a signal.
    closing_ = true;
}

void IconPictureLoader::want(const QStringList &urls)
{
    waiting_.clear();
    // Skips pictures already kept (the empty ones of failed fetches too), those under way and
    // repeats within the wish.
    for (const QString &url : urls)
        if (!pictures_.contains(url) && !running_.contains(url) && !waiting_.contains(url))
            waiting_.append(url);
    startWaiting();
}

QPixmap IconPictureLoader::picture(const QString &url) const
{
    // The lookup also marks the picture as recently used, which keeps pictures being drawn from
    // being dropped first.
    const QPixmap *kept = pictures_.object(url);
    return kept ? *kept : QPixmap();
}

void IconPictureLoader::startWaiting()
{
    // Fills the free slots from the front of the queue: with 2 fetches running and 5 waiting, 2
    // more start and 3 stay waiting.
    while (running_.size() < kMaxInFlight && !waiting_.isEmpty())
        start(waiting_.takeFirst());
}

void IconPictureLoader::start(const QString &url)
{
    // Entered before the request is made, so the limit and the check for repeats in want() count
    // it from the start.
    running_.insert(url);
    ++started_;
    peakInFlight_ = std::max(peakInFlight_, inFlight());
    // The download is decoded and scaled on a worker thread; the result then returns to the
    // loader's own thread, where the pixmap is made and the lists are changed without a lock.
    repository_.downloadImage(url, &network_)
        .then(QtFuture::Launch::Async, &shownPicture)
        .then(this, [this, url](const QImage &image) { finish(url, QPixmap::fromImage(image)); })
        .onFailed(this, [this, url](const std::exception &failure) {
            if (closing_)
                return;
            qCWarning(lcElements).noquote() << QStringLiteral("Error loading icon picture ") + url +
                                                   QStringLiteral(": ") +
                                                   QString::fromUtf8(failure.what());
            finish(url, QPixmap());
        });
}

void IconPictureLoader::finish(const QString &url, const QPixmap &picture)
{
    if (closing_)
        return;
    running_.remove(url);
    // The cache owns the new pixmap. Each one has the default cost of 1, so the cache's limit is a
    // number of pictures.
    pictures_.insert(url, new QPixmap(picture));
    // The slot was freed above, so the next fetch can start; the picture is already in the cache
    // when the signal makes listeners ask for it.
    startWaiting();
    emit pictureReady(url);
}
