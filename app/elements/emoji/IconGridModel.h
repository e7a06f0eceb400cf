// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "elements/emoji/EmojiModelClass.h"

#include <QAbstractListModel>
#include <QList>

class IconPictureLoader;

// The icons of the dialog's grid as a list model: the picture (once it
// arrived) as decoration, the name in the interface language as tool tip,
// the address under UrlRole. A long list costs nothing until rows are shown:
// only the rows named by setShownRows are fetched.
class IconGridModel : public QAbstractListModel {
    Q_OBJECT
  public:
    static constexpr int UrlRole = Qt::UserRole;

    explicit IconGridModel(IconPictureLoader &loader, QObject *parent = nullptr);

    // Replaces the icons (a reset) unless they are the ones shown.
    void setIcons(const QList<EmojiModelClass> &icons);
    // Rows first to last (inclusive) are in view or next to it: their
    // pictures are asked for, in order.
    void setShownRows(int first, int last);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

  private:
    void pictureArrived(const QString &url);

    IconPictureLoader &loader_;
    QList<EmojiModelClass> icons_;
    int firstShown_ = 0;
    int lastShown_ = -1;
};
