// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "label/LabelPrinterProvider.h"
#include "label/screen/TemplateStorageState.h"
#include "records/MainContainerModelClass.h"

#include <QFuture>
#include <QImage>
#include <QList>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <optional>

class LabelModel;
class TemplateDatabaseHelper;

// What a template operation came to; the interface turns it into a toast
// (templates/TemplateToasts.h).
struct TemplateOutcome {
    enum class Status { Done, EmptyName, NameExists, NotFound, Failed };
    Status status = Status::Done;
    // The database's words when it failed, or why a load stopped early.
    QString error;
    // Set when a damaged database file was kept aside during the operation;
    // the user is told once.
    std::optional<QString> keptAsideFile;
    // A load that stopped at a row it could not read (rows before it stay).
    bool incomplete = false;

    bool ok() const { return status == Status::Done && !incomplete; }
};

// Saving, updating, loading, listing and deleting templates. The database
// work runs on a worker of its own, one operation after the other; the label
// model and mainContainers change only on the interface thread, and every
// operation ends by notifying. Each operation returns its outcome; it opens
// no dialog and shows no toast itself.
class SaveFunctionProvider : public TemplateStorageState {
    Q_OBJECT
  public:
    // The database "MainContainerDB.db" in the application's data directory
    // and the run's label model.
    explicit SaveFunctionProvider(QObject *parent = nullptr);
    SaveFunctionProvider(std::unique_ptr<TemplateDatabaseHelper> database, LabelModel &model,
                         QObject *parent = nullptr);
    ~SaveFunctionProvider() override;

    // The last text typed into the save dialog's name box; kept between dialogs.
    std::optional<QString> enteredName;
    // The templates that the local templates screen shows.
    QList<MainContainerModelClass> mainContainers;

    // A new template of the label as it is now; the name is trimmed, and an
    // empty one does nothing.
    QFuture<TemplateOutcome> localSaveContainerData(const QImage &picture, int widthMm,
                                                    int heightMm, const QString &name);
    // The template's thumbnail and elements become those of the label now;
    // its name and size stay.
    QFuture<TemplateOutcome> localUpdateContainerData(int templateId, const QImage &picture);
    // Refreshes mainContainers (left as it is when the database has no
    // templates at all).
    QFuture<TemplateOutcome> loadData();
    // Appends the template's elements to the label model.
    QFuture<TemplateOutcome> retrieveLocalAllWidgetContainers(int templateId);
    QFuture<TemplateOutcome> deleteContainer(int templateId);

    // Waits for the operations under way and closes the database.
    void closeDatabase();

    // The name in mainContainers.
    QString templateName(int templateId) const override;

  private:
    template <class Work> auto onWorker(Work &&work);

    std::unique_ptr<TemplateDatabaseHelper> database_;
    LabelModel &model_;
    LabelPrinterProvider imageConverter_;
    QThreadPool worker_;
};
