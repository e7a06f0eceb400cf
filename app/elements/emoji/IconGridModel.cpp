// SPDX-License-Identifier: Apache-2.0
#include "elements/emoji/IconGridModel.h"

#include "elements/emoji/IconPictureLoader.h"
#include "shell/DTexts.h"

#include <QPixmap>
#include <QStringList>

#include <algorithm>

// Feeds the icon grid from a list of entries and a shared picture loader. The view reports its
// visible rows through setShownRows, which asks the loader for their addresses; when a picture
// arrives, the rows showing it are announced as changed and data() reads it from the loader. The
// model keeps no pictures itself.
IconGridModel::IconGridModel(IconPictureLoader &loader, QObject *parent)
    : QAbstractListModel(parent), loader_(loader)
{
    connect(&loader_, &IconPictureLoader::pictureReady, this, &IconGridModel::pictureArrived);
}

void IconGridModel::setIcons(const QList<EmojiModelClass> &icons)
{
    if (icons == icons_)
        return;
    beginResetModel();
    icons_ = icons;
    firstShown_ = 0;
    // A last row of -1 makes the range empty, so a picture arriving after the reset cannot index
    // the new, perhaps shorter, list with old row numbers.
    lastShown_ = -1;
    endResetModel();
}

void IconGridModel::setShownRows(int first, int last)
{
    // The range is clamped to the list: with 10 icons, rows -2 to 15 become 0 to 9. With no icons
    // the last row is -1 and the wish is empty.
    firstShown_ = std::max(0, first);
    lastShown_ = std::min(int(icons_.size()) - 1, last);
    QStringList urls;
    for (int row = firstShown_; row <= lastShown_; ++row)
        urls.append(icons_[row].icon);
    loader_.want(urls);
}

int IconGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(icons_.size());
}

QVariant IconGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= icons_.size())
        return {};
    const EmojiModelClass &icon = icons_[index.row()];
    switch (role) {
    case Qt::DecorationRole: {
        const QPixmap picture = loader_.picture(icon.icon);
        return picture.isNull() ? QVariant() : QVariant(picture);
    }
    case Qt::ToolTipRole:
        return icon.displayName(DTexts().isChinese());
    case UrlRole:
        return icon.icon;
    default:
        return {};
    }
}

void IconGridModel::pictureArrived(const QString &url)
{
    // The search does not stop at the first match, because several rows may share one address.
    for (int row = firstShown_; row <= lastShown_; ++row)
        if (icons_[row].icon == url) {
            const QModelIndex changed = index(row);
            emit dataChanged(changed, changed, {Qt::DecorationRole});
        }
}
