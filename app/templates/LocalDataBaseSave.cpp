// SPDX-License-Identifier: Apache-2.0
#include "templates/LocalDataBaseSave.h"

#include "label/model/LabelModel.h"
#include "records/ElementRecords.h"
#include "records/LabelFile.h"
#include "records/TemplateLog.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

// Writes templates to the database, removes them together with their picture files, and loads
// their rows back into a label model. Saving and updating each run inside one transaction and
// share insertWidgetContainers() for the element rows. Deleting works across two stores, first the
// rows and then the files, so its steps have a fixed order. appendTemplateRows() goes the other
// way and needs no database, only rows that were already read.
LocalDataBaseSave::SaveResult
LocalDataBaseSave::saveTemplate(const QString &name, int widthMm, int heightMm,
                                const std::optional<QByteArray> &thumbnail,
                                const QList<WidgetContainerModelClass> &elements, int *id)
{
    if (name.isEmpty())
        return SaveResult::EmptyName;
    return database_.inTransaction([&] {
        // Checked inside the transaction, so two saves of one name cannot
        // both pass the check.
        if (database_.doesContainerNameExist(name))
            return SaveResult::NameExists;
        const int labelId = insertMainContainer(name, widthMm, heightMm, thumbnail);
        insertWidgetContainers(labelId, elements);
        // Written on the way to Saved only; with EmptyName or NameExists the caller's variable
        // keeps its value.
        if (id)
            *id = labelId;
        return SaveResult::Saved;
    });
}

LocalDataBaseSave::UpdateResult
LocalDataBaseSave::updateTemplate(int id, const std::optional<QByteArray> &thumbnail,
                                  const QList<WidgetContainerModelClass> &elements)
{
    return database_.inTransaction([&] {
        // The whole record is read first and written back with a few fields changed, which is how
        // the name and the size survive the update.
        std::optional<MainContainerModelClass> label = database_.getMainContainerById(id);
        if (!label)
            return UpdateResult::NotFound;
        // Without a thumbnail the label row is not written at all; only the element rows are
        // replaced.
        if (thumbnail) {
            label->containerImageBitmapData = thumbnail;
            label->subCategories.reset();
            database_.updateMainContainer(*label);
        }
        // By id, so that rows which no longer read as records go as well.
        for (int rowId : database_.widgetContainerIds(id))
            database_.deleteWidgetContainer(rowId);
        insertWidgetContainers(id, elements);
        return UpdateResult::Updated;
    });
}

int LocalDataBaseSave::insertMainContainer(const QString &name, int widthMm, int heightMm,
                                           const std::optional<QByteArray> &thumbnail)
{
    MainContainerModelClass record;
    record.containerName = name;
    record.containerWidth = widthMm;
    record.containerHeight = heightMm;
    record.containerImageBitmapData = thumbnail;
    record.printerType = kThermalPrinterType;
    return database_.insertMainContainer(record);
}

void LocalDataBaseSave::insertWidgetContainer(int labelId, const LabelModel &model)
{
    insertWidgetContainers(labelId, elementRecords(model, labelId));
}

void LocalDataBaseSave::insertWidgetContainers(int labelId,
                                               const QList<WidgetContainerModelClass> &elements)
{
    // Each record is a copy, so the caller's list stays as it was. The elements of a new template
    // are made before its id exists; the label id set here is what ties them to it.
    for (WidgetContainerModelClass record : elements) {
        record.id.reset();
        record.mainContainerId = labelId;
        database_.insertWidgetContainer(record);
    }
}

QList<MainContainerModelClass> LocalDataBaseSave::retrieveAllMainContainers()
{
    return database_.getAllMainContainers();
}

std::optional<MainContainerModelClass> LocalDataBaseSave::getMainContainerById(int id)
{
    return database_.getMainContainerById(id);
}

bool LocalDataBaseSave::doesContainerNameExist(const QString &name)
{
    return database_.doesContainerNameExist(name);
}

int LocalDataBaseSave::updateMainContainer(const MainContainerModelClass &record)
{
    return database_.updateMainContainer(record);
}

int LocalDataBaseSave::deleteMainContainer(int id)
{
    // The paths must be read while the rows still exist. The files go last, so a DatabaseError
    // thrown by the deletion leaves the pictures in place.
    const QStringList pictures = database_.imagePaths(id);
    const int deleted = database_.deleteMainContainer(id);
    removeUnusedPictures(pictures);
    return deleted;
}

void LocalDataBaseSave::removeUnusedPictures(const QStringList &paths)
{
    // canonicalFilePath() is empty when the folder does not exist; there is then nothing to
    // remove.
    const QString folder = QFileInfo(database_.pictureFolder()).canonicalFilePath();
    if (folder.isEmpty())
        return;
    for (const QString &path : paths) {
        // Only a regular file lying directly in the folder, not in a subfolder, and bearing a
        // stored picture's name goes further. Both folders are compared in canonical form, so a
        // path that reaches the folder through a link still matches.
        const QFileInfo picture(path);
        if (!picture.isFile() || picture.isSymLink() ||
            QFileInfo(picture.absolutePath()).canonicalFilePath() != folder ||
            !isStoredPictureName(picture.fileName()))
            continue;
        // The same file may be named another way (through a link to the
        // data folder, say): compared as files, not as texts.
        const QString file = picture.canonicalFilePath();
        // The search by file name only narrows the candidates; one that resolves to the same file
        // is enough to keep it.
        const QStringList named = database_.imagePathsNamed(picture.fileName());
        if (std::any_of(named.cbegin(), named.cend(), [&file](const QString &other) {
                return QFileInfo(other).canonicalFilePath() == file;
            }))
            continue;
        // A failed removal is logged and the loop goes on, since the template's rows are already
        // gone.
        if (!QFile::remove(path))
            qCWarning(lcTemplates).noquote()
                << QStringLiteral("A picture no template shows stays: ") + path;
    }
}

WidgetContainerRows LocalDataBaseSave::retrieveAllWidgetContainers(int labelId)
{
    return database_.getWidgetContainersForMainContainer(labelId);
}

int LocalDataBaseSave::deleteWidgetContainer(int id)
{
    return database_.deleteWidgetContainer(id);
}

TemplateLoad appendTemplateRows(LabelModel &model, const WidgetContainerRows &rows)
{
    TemplateLoad load;
    QList<ElementKind> loadedKinds;
    for (const WidgetContainerModelClass &row : rows.records) {
        RecordError error;
        const AppendOutcome outcome = appendElementRecord(model, row, error);
        // Elements appended before the failing row stay in the model; nothing is rolled back here.
        if (outcome == AppendOutcome::Failed) {
            load.error = error.message;
            break;
        }
        if (outcome == AppendOutcome::UnknownType)
            ++load.skipped;
        else
            ++load.appended;
        // Only rows with the outcome Appended count for the focus below. The dereference relies on
        // such a row having a type that kindFromDatabaseType() knows.
        if (outcome == AppendOutcome::Appended)
            loadedKinds.append(*kindFromDatabaseType(row.type));
    }
    // An error from reading the rows is reported only when appending met none of its own.
    if (!load.error)
        load.error = rows.error;
    // The kinds whose panel box takes the focus, as on a touch-down.
    for (const ElementKindInfo &info : kElementKinds) {
        const ElementKind kind = info.kind;
        if (!info.focusOnSelect)
            continue;
        // The pointer may be null for a kind, and the selected index may point at no element; both
        // are checked before the handle is used.
        ModelColumn<FocusHandleRef> *handles = model.focusHandles(kind);
        const int selected = model.selectedIndex(kind);
        if (loadedKinds.contains(kind) && handles && handles->isValidIndex(selected))
            (*handles)[selected]->requestFocus();
    }
    return load;
}
