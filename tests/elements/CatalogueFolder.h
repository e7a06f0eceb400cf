// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A catalogue data folder for one test: the category list (or none, so that
// its request fails), icon lists by category, and pictures copied from the
// sample catalogue.
class CatalogueFolder {
  public:
    CatalogueFolder(const QByteArray &categories, const QMap<QString, QByteArray> &iconLists,
                    const QStringList &pictures = {})
    {
        QDir root(folder_.path());
        root.mkpath(QStringLiteral("icons"));
        root.mkpath(QStringLiteral("images"));
        if (!categories.isNull())
            write(root.filePath(QStringLiteral("iconCategoriesList.json")), categories);
        for (auto it = iconLists.begin(); it != iconLists.end(); ++it)
            write(root.filePath(QStringLiteral("icons/") + it.key() + QStringLiteral(".json")),
                  it.value());
        for (const QString &picture : pictures)
            QFile::copy(QStringLiteral(SAMPLE_CATALOGUE_DIR "/images/") + picture,
                        root.filePath(QStringLiteral("images/") + picture));
    }

    QString path() const { return folder_.path(); }

  private:
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QTemporaryDir folder_;
};
