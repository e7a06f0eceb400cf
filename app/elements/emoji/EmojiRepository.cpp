// SPDX-License-Identifier: Apache-2.0
#include "elements/emoji/EmojiRepository.h"

#include "server/AppUrl.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonValue>

#include <stdexcept>

namespace {

// Turns the catalogue service's answers into entry lists and picture bytes. Both list requests
// build their address and go through fetchList, whose continuation, entriesOf, checks the JSON
// shape before converting the entries. downloadImage takes another road: the bundled icon is read
// from the application's resources, while other addresses go over the network. Errors thrown along
// the way reach the caller through the returned future.
QList<EmojiModelClass> entriesOf(const QJsonValue &reply)
{
    if (!reply.isArray())
        throw UnreadableCatalogueException("The catalogue reply is not a list");
    QList<EmojiModelClass> entries;
    for (const QJsonValue &item : reply.toArray()) {
        // One entry of the wrong type refuses the whole reply, so callers never get a partly read
        // list.
        if (!item.isObject())
            throw UnreadableCatalogueException("A catalogue entry is not an object");
        entries.append(EmojiModelClass::fromJson(item.toObject()));
    }
    return entries;
}

// The ":/" prefix makes the path a Qt resource path, so the bytes come out of the program itself.
QByteArray bundledDefaultIcon()
{
    QFile file(QStringLiteral(":/") + EmojiModelClass::defaultIconPath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The bundled default icon is missing");
    return file.readAll();
}

} // namespace

QFuture<QList<EmojiModelClass>> EmojiRepository::fetchEmojiCategories()
{
    return fetchList(AppUrl::iconCategoriesListUrl());
}

QFuture<QList<EmojiModelClass>> EmojiRepository::fetchEmojiImages(const QString &categoryName)
{
    return fetchList(AppUrl::emojiUrl(categoryName));
}

QFuture<QList<EmojiModelClass>> EmojiRepository::fetchList(const QString &url)
{
    return NetworkApiService().getApiResponse(url).then(&entriesOf);
}

QFuture<QByteArray> EmojiRepository::downloadImage(const QString &url,
                                                   QNetworkAccessManager *sharedManager)
{
    if (url == EmojiModelClass::defaultIconPath) {
        // A missing resource becomes a failed future here, so callers handle it just like a failed
        // download instead of also having to catch an exception.
        try {
            return QtFuture::makeReadyFuture(bundledDefaultIcon());
        } catch (...) {
            return QtFuture::makeExceptionalFuture<QByteArray>(std::current_exception());
        }
    }
    return NetworkApiService(kPictureDeadline, kMaxPictureBytes, sharedManager)
        .getAnswer(url)
        .then([](const HttpAnswer &answer) {
            if (answer.statusCode != 200)
                throw std::runtime_error("Failed to download image");
            return answer.body;
        });
}
