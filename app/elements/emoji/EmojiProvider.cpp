// SPDX-License-Identifier: Apache-2.0
#include "elements/emoji/EmojiProvider.h"

#include "elements/ElementLog.h"
#include "label/model/LabelModel.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace {

// Holds the catalogue's state and edits the icon elements of the label model, telling listeners
// after changes. Construction starts the category request, whose reply selects the first category
// and starts loading its icons. Requests return futures whose continuations run in this object's
// context, so they are dropped if it is destroyed first. Adding an icon downloads its bytes, then
// appends an entry to the model and selects it.
QString failureText(const std::exception &failure)
{
    return QString::fromUtf8(failure.what());
}

} // namespace

EmojiProvider::EmojiProvider(QObject *parent) : EmojiProvider(labelModel(), parent) {}

EmojiProvider::EmojiProvider(LabelModel &model, QObject *parent)
    : ObservableState(parent), model_(model), selection_(model)
{
    fetchEmojiCategoriesApi();
}

QFuture<void> EmojiProvider::fetchEmojiCategoriesApi()
{
    if (categoryResponse_.data)
        categoryResponse_.data->clear();
    imageList_.clear();
    categoryResponse_ = CategoryResponse::loading();
    return repository_.fetchEmojiCategories()
        .then(this,
              [this](const QList<EmojiModelClass> &categories) {
                  if (!categories.isEmpty()) {
                      const std::optional<QString> &first = categories.first().en;
                      // Thrown inside the continuation, this ends in the failure handler below, so
                      // the whole catalogue becomes an error reply. An empty catalogue skips the
                      // block and completes normally.
                      if (!first)
                          throw UnreadableCatalogueException(
                              "The first icon category has no English name");
                      selectedCategory_ = *first;
                      // Not waited for: the categories can be shown while the icons are still
                      // loading, and a failure there is logged without affecting this reply.
                      loadIEmojiImages(*first);
                  }
                  categoryResponse_ = CategoryResponse::completed(categories);
                  notifyListeners();
              })
        .onFailed(this, [this](const std::exception &failure) {
            categoryResponse_ = CategoryResponse::error(failureText(failure));
            notifyListeners();
        });
}

QFuture<void> EmojiProvider::loadIEmojiImages(const QString &categoryName)
{
    // Numbers the requests so that the newest wins. If category A is request 1 and B is request 2,
    // a late reply for A finds 2 as the latest and is dropped, instead of putting A's icons under
    // B.
    const quint64 request = ++latestImageRequest_;
    return repository_.fetchEmojiImages(categoryName)
        .then(this,
              [this, request](const QList<EmojiModelClass> &icons) {
                  if (request != latestImageRequest_)
                      return;
                  imageList_ = icons;
                  notifyListeners();
              })
        .onFailed(this, [](const std::exception &failure) {
            // The failure stops here: the future still finishes normally and the previous icons
            // stay in the list.
            qCWarning(lcElements).noquote()
                << QStringLiteral("Error fetching images: ") + failureText(failure);
        });
}

QFuture<void> EmojiProvider::getEmojiImageList(const QString &categoryName)
{
    selectedCategory_ = categoryName;
    // Notifies once the load has ended in any way. A failed or outdated load does not notify by
    // itself, and the new selection would then go unannounced.
    return loadIEmojiImages(categoryName).then(this, [this] { notifyListeners(); });
}

QFuture<std::optional<QByteArray>> EmojiProvider::downloadImage(const QString &url)
{
    return repository_.downloadImage(url, &pictureLoader_.network())
        .then(this, [](const QByteArray &bytes) { return std::optional<QByteArray>(bytes); })
        .onFailed(this, [](const std::exception &failure) {
            qCWarning(lcElements).noquote()
                << QStringLiteral("Error downloading image: ") + failureText(failure);
            // A failure becomes an empty optional, so callers test the value and need no failure
            // handler.
            return std::optional<QByteArray>();
        });
}

QFuture<bool> EmojiProvider::addIconFromCatalogue(const QString &url)
{
    return downloadImage(url).then(this, [this](const std::optional<QByteArray> &bytes) {
        setEmojiWidget();
        if (!bytes) {
            qCWarning(lcElements).noquote() << QStringLiteral("Failed to download the image.");
            return false;
        }
        generateEmojiItems(*bytes);
        return true;
    });
}

void EmojiProvider::setEmojiWidget()
{
    model_.emoji.showEmojiWidget = true;
    notifyListeners();
}

void EmojiProvider::generateEmojiItems(const QByteArray &bytes)
{
    selection_.generateBorderOff(ElementKind::Emoji, true);
    EmojiGroup &icons = model_.emoji;
    EmojiEntry entry;
    entry.emojiCodeOffset = model_.newElementOffset(ElementKind::Emoji);
    entry.selectedEmoji = bytes;
    entry.updatedEmojiWidth = kNewEdge;
    icons.append(std::move(entry));
    // The new entry is the last one. Selecting it lets it be resized at once, as
    // handleResizeGesture() ignores other entries.
    icons.selectedEmojiCodeIndex = static_cast<int>(icons.size()) - 1;
    notifyListeners();
}

void EmojiProvider::deleteEmojiItems(int i)
{
    // An index out of range changes nothing and notifies nobody.
    if (!model_.emoji.isValidIndex(i))
        return;
    model_.emoji.removeAt(i);
    model_.emoji.emojiBorderFlag = false;
    notifyListeners();
}

void EmojiProvider::handleResizeGesture(QPointF delta, int i)
{
    EmojiGroup &icons = model_.emoji;
    if (i != icons.selectedEmojiCodeIndex || !icons.isValidIndex(i))
        return;
    // Only the horizontal movement counts. The width stops at the minimum edge, however far the
    // drag goes to the left.
    icons.updatedEmojiWidth[i] = std::max(kMinimumEdge, icons.updatedEmojiWidth[i] + delta.x());
    notifyListeners();
}
