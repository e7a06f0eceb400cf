// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "elements/emoji/EmojiModelClass.h"
#include "elements/emoji/EmojiRepository.h"
#include "elements/emoji/IconPictureLoader.h"
#include "label/CommonFunctionProvider.h"
#include "server/ApiResponse.h"
#include "shell/ObservableState.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

class LabelModel;

// The icon catalogue (categories, the icons of the selected category) and
// the operations on the icon elements of the label, which live in the label
// model's icon group. The catalogue is fetched once, when the provider is
// made.
class EmojiProvider : public ObservableState {
    Q_OBJECT
  public:
    static constexpr double kNewEdge = 50.0;
    static constexpr double kMinimumEdge = 30.0;

    explicit EmojiProvider(QObject *parent = nullptr);
    explicit EmojiProvider(LabelModel &model, QObject *parent = nullptr);

    using CategoryResponse = ApiResponse<QList<EmojiModelClass>>;
    const CategoryResponse &emojiCategoryResponse() const { return categoryResponse_; }
    const QList<EmojiModelClass> &emojiImageList() const { return imageList_; }
    // The English name of the category whose icons are shown.
    const std::optional<QString> &selectedCategory() const { return selectedCategory_; }

    // Fetches the categories; on success selects the first and requests its
    // icons. Notifies once, when the reply is settled.
    QFuture<void> fetchEmojiCategoriesApi();
    // Fetches the icons of a category; a failure keeps the list as it was
    // and goes to the debug log. A reply overtaken by a later request for
    // icons is dropped, so the list always belongs to the latest request.
    QFuture<void> loadIEmojiImages(const QString &categoryName);
    // Selects the category and shows its icons.
    QFuture<void> getEmojiImageList(const QString &categoryName);
    // The small pictures of the icon dialog's grid, kept for the run.
    IconPictureLoader &pictureLoader() { return pictureLoader_; }
    // The picture bytes at the icon's address, or nothing (the failure goes
    // to the debug log).
    QFuture<std::optional<QByteArray>> downloadImage(const QString &url);
    // What tapping an icon in the dialog does: download it and add an icon
    // element with its bytes. True when an element was added.
    QFuture<bool> addIconFromCatalogue(const QString &url);

    // Icon elements are drawn and saved from now on.
    void setEmojiWidget();
    // Adds an icon element holding the picture bytes and selects it.
    void generateEmojiItems(const QByteArray &bytes);
    // Removes icon element i; an index outside the list changes nothing.
    void deleteEmojiItems(int i);
    // Resizes icon element i (when selected) by the horizontal delta, to an
    // edge of no less than 30.
    void handleResizeGesture(QPointF delta, int i);

  private:
    LabelModel &model_;
    // Used for generateBorderOff only.
    CommonFunctionProvider selection_;
    EmojiRepository repository_;
    IconPictureLoader pictureLoader_;
    CategoryResponse categoryResponse_;
    QList<EmojiModelClass> imageList_;
    std::optional<QString> selectedCategory_;
    quint64 latestImageRequest_ = 0;
};
