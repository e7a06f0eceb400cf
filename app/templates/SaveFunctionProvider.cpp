// SPDX-License-Identifier: Apache-2.0
#include "templates/SaveFunctionProvider.h"

#include "label/model/LabelModel.h"
#include "records/ElementRecords.h"
#include "records/TemplateLog.h"
#include "templates/LocalDataBaseSave.h"
#include "templates/TemplateDatabaseHelper.h"

#include <QDebug>
#include <QtConcurrent/QtConcurrentRun>

namespace {

using Status = TemplateOutcome::Status;

// Runs the template operations on a worker thread and brings their results back to the provider's
// own thread. Each operation has two halves: a function given to onWorker(), which uses only the
// database and values copied beforehand, and a continuation bound to this object, which touches
// the label model, the template list and the signals. Database errors are caught in the first half
// and travel on as a TemplateOutcome. Every continuation notifies the listeners, after a failure
// too, and then passes the outcome to the caller's future.
void log(const QString &prefix, const QString &error)
{
    qCWarning(lcTemplates).noquote() << prefix + error;
}

// The third field stays unset so that onWorker() can still add a file kept aside during the failed
// work.
TemplateOutcome failed(const QString &error)
{
    return {Status::Failed, error, std::nullopt, false};
}

// The rows of a template read on the worker, appended on the interface thread.
struct ReadRows {
    TemplateOutcome outcome;
    WidgetContainerRows rows;
};

// Like the other result types here it needs a member named outcome, because onWorker() reads and
// completes it.
struct ReadLabels {
    TemplateOutcome outcome;
    QList<MainContainerModelClass> labels;
};

} // namespace

SaveFunctionProvider::SaveFunctionProvider(QObject *parent)
    : SaveFunctionProvider(std::make_unique<TemplateDatabaseHelper>(), labelModel(), parent)
{
}

SaveFunctionProvider::SaveFunctionProvider(std::unique_ptr<TemplateDatabaseHelper> database,
                                           LabelModel &model, QObject *parent)
    : TemplateStorageState(parent), database_(std::move(database)), model_(model),
      imageConverter_(model)
{
    // One operation at a time, in the order they were asked for.
    worker_.setMaxThreadCount(1);
}

// Waiting must happen before the members are destroyed, since running and queued work holds plain
// pointers to them.
SaveFunctionProvider::~SaveFunctionProvider()
{
    closeDatabase();
}

void SaveFunctionProvider::closeDatabase()
{
    // The queue is emptied first, so no task can meet a database that is being closed under it.
    worker_.waitForDone();
    database_->closeDatabase();
}

// Searches only the list from the last loading. A template saved since then is not found, and the
// result is an empty text, until loadData() has run again.
QString SaveFunctionProvider::templateName(int templateId) const
{
    for (const MainContainerModelClass &label : mainContainers) {
        if (label.id == templateId)
            return label.containerName;
    }
    return {};
}

// Runs work(store) on the worker; DatabaseError becomes a failed outcome,
// and a database kept aside during the work is reported with it.
template <class Work> auto SaveFunctionProvider::onWorker(Work &&work)
{
    // The task captures this plain pointer instead of the provider. It stays valid because
    // closeDatabase(), which the destructor calls, waits for the worker.
    TemplateDatabaseHelper *database = database_.get();
    return QtConcurrent::run(&worker_, [database, work = std::forward<Work>(work)]() mutable {
        LocalDataBaseSave store(*database);
        // The catch blocks sit in the work functions, each with its own log text. A DatabaseError
        // has therefore already become a result here, and a file kept aside is reported with
        // failures as well.
        auto result = work(store);
        if (!result.outcome.keptAsideFile)
            result.outcome.keptAsideFile = database->takeKeptAsideFile();
        return result;
    });
}

QFuture<TemplateOutcome> SaveFunctionProvider::localSaveContainerData(const QImage &picture,
                                                                      int widthMm, int heightMm,
                                                                      const QString &name)
{
    // A name of blanks only ends here with a finished future: nothing is queued, and neither
    // savingLabel nor a change notification is sent.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QtFuture::makeReadyFuture(TemplateOutcome{Status::EmptyName, {}, {}, false});
    // Made before the first database call: edits made while the rows are
    // written do not change what is saved.
    const QList<WidgetContainerModelClass> elements = elementRecords(model_, 0);
    // Sent before the work is queued. labelSaved follows only on success, so a listener that shows
    // progress must also end it on the change notification, which comes in either case.
    emit savingLabel();
    // A local pointer, so that the lambda copies it and does not capture the provider. The image
    // is copied too, which is cheap as QImage shares its data, and the conversion to bytes runs
    // off the interface thread.
    const LabelPrinterProvider *converter = &imageConverter_;
    struct Saved {
        TemplateOutcome outcome;
        int templateId = 0;
    };
    return onWorker([=](LocalDataBaseSave &store) -> Saved {
               try {
                   const std::optional<QByteArray> thumbnail =
                       converter->convertImageToData(picture);
                   int id = 0;
                   switch (
                       store.saveTemplate(trimmed, widthMm, heightMm, thumbnail, elements, &id)) {
                   case LocalDataBaseSave::SaveResult::NameExists:
                       return {{Status::NameExists, {}, {}, false}};
                   case LocalDataBaseSave::SaveResult::EmptyName:
                       return {{Status::EmptyName, {}, {}, false}};
                   case LocalDataBaseSave::SaveResult::Saved:
                       // A default outcome means success; the id goes along for labelSaved.
                       return {{}, id};
                   }
                   return {};
               } catch (const DatabaseError &error) {
                   log(QStringLiteral("Error inserting into WidgetContainerTable: "),
                       QString::fromStdString(error.what()));
                   return {failed(QString::fromStdString(error.what()))};
               }
           })
        .then(this, [this](const Saved &saved) {
            // As this object is the context, the continuation runs in its thread, and it is
            // dropped if the object is destroyed first.
            if (saved.outcome.ok())
                emit labelSaved(saved.templateId);
            notifyListeners();
            return saved.outcome;
        });
}

QFuture<TemplateOutcome> SaveFunctionProvider::localUpdateContainerData(int templateId,
                                                                        const QImage &picture)
{
    // Taken before the work is queued, as for a new template, so later edits do not reach the rows
    // being written.
    const QList<WidgetContainerModelClass> elements = elementRecords(model_, templateId);
    emit savingLabel();
    const LabelPrinterProvider *converter = &imageConverter_;
    struct Updated {
        TemplateOutcome outcome;
    };
    return onWorker([=](LocalDataBaseSave &store) -> Updated {
               try {
                   // When the conversion gives no bytes, updateTemplate() keeps the stored
                   // thumbnail and replaces the element rows alone.
                   const std::optional<QByteArray> thumbnail =
                       converter->convertImageToData(picture);
                   // A missing template is a normal result, not an exception, and nothing has been
                   // written by then.
                   if (store.updateTemplate(templateId, thumbnail, elements) ==
                       LocalDataBaseSave::UpdateResult::NotFound) {
                       const QString error = QStringLiteral("Error: Main container with ID %1 not "
                                                            "found")
                                                 .arg(templateId);
                       qCWarning(lcTemplates).noquote() << error;
                       return {{Status::NotFound, error, {}, false}};
                   }
                   return {};
               } catch (const DatabaseError &error) {
                   log(QStringLiteral("Error updating container data: "),
                       QString::fromStdString(error.what()));
                   return {failed(QString::fromStdString(error.what()))};
               }
           })
        .then(this, [this, templateId](const Updated &updated) {
            if (updated.outcome.ok())
                emit labelSaved(templateId);
            notifyListeners();
            return updated.outcome;
        });
}

QFuture<TemplateOutcome> SaveFunctionProvider::loadData()
{
    return onWorker([](LocalDataBaseSave &store) -> ReadLabels {
               try {
                   // The listing must run before takeSkippedRows(), which hands over the rows that
                   // were skipped during it.
                   ReadLabels read{{}, store.retrieveAllMainContainers()};
                   // Rows that do not read hide no other template; the user
                   // hears which could not be read.
                   if (const QStringList skipped = store.takeSkippedRows(); !skipped.isEmpty()) {
                       log(QStringLiteral("Templates skipped: "), skipped.join(u'\n'));
                       // The status stays Done, so the templates that could be read still replace
                       // the list; the error text holds one line for each skipped row.
                       read.outcome.incomplete = true;
                       read.outcome.error = skipped.join(u'\n');
                   }
                   return read;
               } catch (const DatabaseError &error) {
                   log(QStringLiteral("Error retrieving containers: "),
                       QString::fromStdString(error.what()));
                   return {failed(QString::fromStdString(error.what())), {}};
               }
           })
        .then(this, [this](const ReadLabels &read) {
            // After a failed reading the old list stays, and the page goes on showing it.
            if (read.outcome.status == Status::Done) {
                mainContainers.clear();
                for (const MainContainerModelClass &label : read.labels) {
                    // Templates of another printer type stay in the database but do not enter the
                    // list.
                    if (label.printerType == kThermalPrinterType)
                        mainContainers.append(label);
                }
            }
            notifyListeners();
            return read.outcome;
        });
}

QFuture<TemplateOutcome> SaveFunctionProvider::retrieveLocalAllWidgetContainers(int templateId)
{
    return onWorker([templateId](LocalDataBaseSave &store) -> ReadRows {
               try {
                   return {{}, store.retrieveAllWidgetContainers(templateId)};
               } catch (const DatabaseError &error) {
                   log(QStringLiteral("Error retrieving containers: "),
                       QString::fromStdString(error.what()));
                   return {failed(QString::fromStdString(error.what())), {}};
               }
           })
        .then(this, [this, templateId](ReadRows read) {
            if (read.outcome.status == Status::Done) {
                // No rows together with an error is not the empty case: it goes on to
                // appendTemplateRows(), which passes the error along.
                if (read.rows.records.isEmpty() && !read.rows.error) {
                    qCDebug(lcTemplates).noquote()
                        << QStringLiteral("No widget containers found for Main Container ID: ") +
                               QString::number(templateId);
                } else {
                    // The model is changed only here, in the continuation, and not on the worker.
                    const TemplateLoad load = appendTemplateRows(model_, read.rows);
                    if (load.error) {
                        log(QStringLiteral("Error retrieving containers: "), *load.error);
                        // The status remains Done because the elements before the failing row are
                        // already in the model; the flag and the text tell the caller that the
                        // rest is absent.
                        read.outcome.incomplete = true;
                        read.outcome.error = *load.error;
                    }
                }
            }
            notifyListeners();
            return read.outcome;
        });
}

QFuture<TemplateOutcome> SaveFunctionProvider::deleteContainer(int templateId)
{
    struct Deleted {
        TemplateOutcome outcome;
    };
    return onWorker([templateId](LocalDataBaseSave &store) -> Deleted {
               try {
                   // The returned count is not looked at, so Done means only that no DatabaseError
                   // was thrown.
                   store.deleteMainContainer(templateId);
                   return {};
               } catch (const DatabaseError &error) {
                   log(QStringLiteral("Error deleting container: "),
                       QString::fromStdString(error.what()));
                   return {failed(QString::fromStdString(error.what()))};
               }
           })
        .then(this, [this, templateId](const Deleted &deleted) {
            // Taking the entry out of the list spares a new reading; the notification below then
            // lets the page rebuild without it.
            if (deleted.outcome.status == Status::Done)
                mainContainers.removeIf([templateId](const MainContainerModelClass &label) {
                    return label.id == templateId;
                });
            notifyListeners();
            return deleted.outcome;
        });
}
