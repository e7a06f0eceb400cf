// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "records/MainContainerModelClass.h"
#include "records/WidgetContainerModelClass.h"
#include "templates/TemplateDatabaseHelper.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class LabelModel;

// Template storage between the label model and the database: element
// records made from the model, and the operations of TemplateDatabaseHelper
// passed through. Saving and updating a template are one transaction each,
// so a crash or a failing statement never leaves half a template. Failing
// statements throw DatabaseError.
class LocalDataBaseSave {
  public:
    explicit LocalDataBaseSave(TemplateDatabaseHelper &database) : database_(database) {}

    enum class SaveResult { Saved, EmptyName, NameExists };
    enum class UpdateResult { Updated, NotFound };

    // A new template of that name with the element records, all or nothing.
    // The name is used as given (the caller trims it); an empty one or one
    // already used writes nothing. `id` receives the new template's id.
    SaveResult saveTemplate(const QString &name, int widthMm, int heightMm,
                            const std::optional<QByteArray> &thumbnail,
                            const QList<WidgetContainerModelClass> &elements, int *id = nullptr);
    // Replaces the thumbnail (when given) and all element rows of a template,
    // all or nothing; its name and size stay.
    UpdateResult updateTemplate(int id, const std::optional<QByteArray> &thumbnail,
                                const QList<WidgetContainerModelClass> &elements);

    // The label row of a new template, printer type "Thermal"; its id.
    int insertMainContainer(const QString &name, int widthMm, int heightMm,
                            const std::optional<QByteArray> &thumbnail);
    // The element rows of the label, as the model holds it now.
    void insertWidgetContainer(int labelId, const LabelModel &model);
    void insertWidgetContainers(int labelId, const QList<WidgetContainerModelClass> &elements);

    QList<MainContainerModelClass> retrieveAllMainContainers();
    // Ids, names and sizes alone (TemplateDatabaseHelper::getMainContainerSummaries).
    QList<MainContainerModelClass> retrieveMainContainerSummaries()
    {
        return database_.getMainContainerSummaries();
    }
    std::optional<int> mainContainerIdNamed(const QString &name)
    {
        return database_.mainContainerIdNamed(name);
    }
    // The template rows the listings skipped since the last call, with why.
    QStringList takeSkippedRows() { return database_.takeSkippedRows(); }
    std::optional<MainContainerModelClass> getMainContainerById(int id);
    bool doesContainerNameExist(const QString &name);
    int updateMainContainer(const MainContainerModelClass &record);
    // Deletes a template with its element rows, then the pictures it alone
    // showed from the pictures folder (removeUnusedPictures).
    int deleteMainContainer(int id);
    // Removes each of the pictures at `paths` that import-template stored in
    // the database's pictures folder and that no template shows any more.
    // Pictures are stored by their content and may be shared by templates;
    // a path outside that folder (a user's own picture) is never touched.
    void removeUnusedPictures(const QStringList &paths);
    WidgetContainerRows retrieveAllWidgetContainers(int labelId);
    int deleteWidgetContainer(int id);

  private:
    TemplateDatabaseHelper &database_;
};

// What loading a template's rows into the label did.
struct TemplateLoad {
    int appended = 0;
    int skipped = 0; // rows of an unknown type
    // Why loading stopped before the last row.
    std::optional<QString> error;
};

// Appends the elements of the rows to the label model in their order, each
// element whole or not at all; stops at the first row that cannot be read.
// Afterwards the text, barcode and QR code kinds' focus handles at their
// selected index request the input focus.
TemplateLoad appendTemplateRows(LabelModel &model, const WidgetContainerRows &rows);
