// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "elements/emoji/EmojiModelClass.h"
#include "server/NetworkApiService.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>

#include <chrono>

class QNetworkAccessManager;

// The icon catalogue's requests. The two lists go through the catalogue
// client (ten-second deadline, JSON, its failure kinds) and fail with
// UnreadableCatalogueException for a reply that is not a list of entries.
// Pictures are fetched with a deadline and a size cap of their own; all
// requests verify the service's certificate.
class EmojiRepository {
  public:
    // An icon picture is a small file; the cap keeps a runaway answer out of
    // memory and out of the label.
    static constexpr qint64 kMaxPictureBytes = 4 * 1024 * 1024;
    static constexpr std::chrono::milliseconds kPictureDeadline{30'000};

    QFuture<QList<EmojiModelClass>> fetchEmojiCategories();
    QFuture<QList<EmojiModelClass>> fetchEmojiImages(const QString &categoryName);

    // The picture bytes at `url` (status 200 only; any other status fails
    // with "Failed to download image"). The bundled default icon's path gives
    // the bundled picture. A shared manager carries the request when given.
    QFuture<QByteArray> downloadImage(const QString &url,
                                      QNetworkAccessManager *sharedManager = nullptr);

  private:
    QFuture<QList<EmojiModelClass>> fetchList(const QString &url);
};
