// SPDX-License-Identifier: Apache-2.0
#include "shell/FileChooserDialog.h"

#include "shell/KeyValueStore.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

namespace {

// Opens a file dialog that does not block and hands the chosen paths to a callback, with an empty
// list for a cancelled dialog. The start folder comes from the key-value store, and a choice
// writes its own folder back there before the callback runs. A callback that opens another chooser
// therefore already starts in the new folder.
const QString lastFolderKey = QStringLiteral("lastFolder");

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

// Tries the remembered folder, then the standard folder asked for, then the other of the two, and
// ends at the home directory. Each candidate must exist as a folder now, so a deleted one is
// passed over.
QString fileChooserFolder(StartFolder startFolder)
{
    if (const auto last = KeyValueStore::current().string(lastFolderKey); last && isFolder(*last))
        return *last;
    const QString first = QStandardPaths::writableLocation(startFolder == StartFolder::Pictures
                                                               ? QStandardPaths::PicturesLocation
                                                               : QStandardPaths::DocumentsLocation);
    if (isFolder(first))
        return first;
    const QString other = QStandardPaths::writableLocation(startFolder == StartFolder::Pictures
                                                               ? QStandardPaths::DocumentsLocation
                                                               : QStandardPaths::PicturesLocation);
    return isFolder(other) ? other : QDir::homePath();
}

void rememberChosenFile(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (isFolder(folder))
        KeyValueStore::current().setString(lastFolderKey, folder);
}

void openFileChooser(QWidget *context, const FileChooserRequest &request,
                     std::function<void(const QStringList &paths)> answered)
{
    QStringList patterns;
    // File name patterns can be case-sensitive, so "png" gives "*.png" and "*.PNG"; a mixed "Png"
    // gets no pattern of its own.
    for (const QString &extension : request.extensions)
        patterns << QStringLiteral("*.") + extension << QStringLiteral("*.") + extension.toUpper();
    auto *dialog = new QFileDialog(context ? context->window() : nullptr);
    dialog->setFileMode(request.severalFiles ? QFileDialog::ExistingFiles
                                             : QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' '))));
    dialog->setDirectory(fileChooserFolder(request.startFolder));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Both handlers hold their own copy of the pointer and so see the same flag. It keeps a dialog
    // that closes after a choice from answering again with an empty list.
    auto given = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                     [answered, given](const QStringList &paths) {
                         *given = true;
                         if (!paths.isEmpty())
                             rememberChosenFile(paths.first());
                         answered(paths);
                     });
    QObject::connect(dialog, &QDialog::finished, dialog, [answered, given] {
        if (!*given)
            answered({});
    });
    // open() returns at once, so whatever the callback uses must outlive this call.
    dialog->open();
}
