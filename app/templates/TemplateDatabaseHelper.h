// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "records/MainContainerModelClass.h"
#include "records/WidgetContainerModelClass.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

struct sqlite3;
struct sqlite3_stmt;

// A statement of the template database that failed; the message is SQLite's.
class DatabaseError : public std::runtime_error {
  public:
    DatabaseError(int code, const QString &message)
        : std::runtime_error(message.toStdString()), code_(code)
    {
    }
    // SQLite's result code (extended).
    int code() const { return code_; }

  private:
    int code_;
};

// The element rows of a label as far as they could be read: a row that does
// not make a record stops the list there, with the reason.
struct WidgetContainerRows {
    QList<WidgetContainerModelClass> records;
    std::optional<QString> error;
};

// The only code that talks to the template database "MainContainerDB.db":
// one connection, opened at the first operation and kept, with foreign keys
// on, and one operation per query. Every value is bound as a parameter.
// Failing statements throw DatabaseError.
//
// Durability: the journal is a write-ahead log and every commit is synced
// (journal_mode WAL, synchronous FULL), so a template whose save has
// returned survives a crash of the program and a power cut right after it,
// and a save cut short by either leaves nothing behind.
//
// The schema has a version (user_version); numbered migrations bring an
// older database up to date in one transaction when it is opened, and a
// newer one is refused. A file closed cleanly is checked quickly at opening
// (quick_check), one that was not (its write-ahead log is still there) in
// full (integrity_check).
//
// A database file that cannot be written is opened for reading only. Two
// programs opening a new file at once wait for each other: one creates the
// tables, the other finds them.
//
// A listing that reads a few columns may skip the quick check of a file
// closed cleanly (OpeningCheck::SkippedWhenClean): the check reads every
// page, pictures included, and a damaged page the listing does read still
// fails its query.
//
// A file that is not a database or is damaged does not stop the program: it
// is kept aside under a name that says so, and a fresh database is started
// (keptAsideFile tells where the old one went, once).
class TemplateDatabaseHelper {
  public:
    static constexpr char kFileName[] = "MainContainerDB.db";
    enum class OpeningCheck { Quick, SkippedWhenClean };

    explicit TemplateDatabaseHelper(QString filePath = defaultFilePath(),
                                    OpeningCheck check = OpeningCheck::Quick);
    ~TemplateDatabaseHelper();
    TemplateDatabaseHelper(const TemplateDatabaseHelper &) = delete;
    TemplateDatabaseHelper &operator=(const TemplateDatabaseHelper &) = delete;

    // "MainContainerDB.db" in the application's data directory.
    static QString defaultFilePath();
    // The version of the schema this program makes and reads.
    static int currentSchemaVersion();
    // Checks that the linked SQLite can be used; a problem goes to the debug
    // log and start-up continues.
    static void intOpenDatabase();

    QString filePath() const { return filePath_; }
    // The folder beside the database file where the pictures of imported
    // labels are kept ("pictures").
    QString pictureFolder() const;
    // The connection, opened (and the tables created) when needed.
    sqlite3 *database();
    void closeDatabase();

    // Every template row that reads as a record; one that does not is
    // skipped and named in takeSkippedRows(), so it hides no other.
    QList<MainContainerModelClass> getAllMainContainers();
    // The same with the id, name and size alone (no thumbnail, no
    // categories, no printer type): for listings.
    QList<MainContainerModelClass> getMainContainerSummaries();
    // The id of the first template (in id order) of that name that reads as
    // a record; nothing when there is none.
    std::optional<int> mainContainerIdNamed(const QString &name);
    // The rows the last listings skipped, with the reason, since the last call.
    QStringList takeSkippedRows();
    // The file could only be opened for reading (it or its folder cannot be
    // written): templates are listed and opened, saving fails.
    bool isReadOnly() const { return readOnly_; }
    std::optional<MainContainerModelClass> getMainContainerById(int id);
    bool doesContainerNameExist(const QString &name);
    int insertMainContainer(const MainContainerModelClass &record);
    int updateMainContainer(const MainContainerModelClass &record);
    int deleteMainContainer(int id);
    // In row id order, which is the order of insertion.
    WidgetContainerRows getWidgetContainersForMainContainer(int id);
    // The row ids of a label's element rows, also of rows that no longer
    // read as records.
    QList<int> widgetContainerIds(int mainContainerId);
    // The picture paths of a label's image elements.
    QStringList imagePaths(int mainContainerId);
    // The picture paths of image elements of every label that end in
    // "/" followed by `fileName` (which must hold neither "%" nor "_").
    QStringList imagePathsNamed(const QString &fileName);
    int insertWidgetContainer(const WidgetContainerModelClass &record);
    int deleteWidgetContainer(int id);

    // Runs work inside one transaction: all of it is kept, or, when it
    // throws, none of it (and the exception passes on).
    template <class Work> decltype(auto) inTransaction(Work &&work)
    {
        Transaction transaction(*this);
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            transaction.commit();
        } else {
            decltype(auto) result = work();
            transaction.commit();
            return result;
        }
    }

    // Where a damaged database file was kept aside since the last call;
    // nothing when none was.
    std::optional<QString> takeKeptAsideFile();

  private:
    class Transaction {
      public:
        explicit Transaction(TemplateDatabaseHelper &helper);
        ~Transaction();
        void commit();

      private:
        TemplateDatabaseHelper &helper_;
        bool done_ = false;
    };

    struct Closer {
        void operator()(sqlite3 *connection) const;
    };

    void open();
    bool openConnection(bool readOnly, const char *uriOptions);
    void prepareConnection();
    void executeWaitingForLocks(const char *sql);
    void keepAside();
    void execute(const char *sql);
    int insertMap(const char *table, const RecordMap &map);
    // The template rows of a query that reads as records; see
    // getAllMainContainers.
    QList<MainContainerModelClass> mainContainerRows(const QByteArray &sql);
    void forgetStatements();

    QString filePath_;
    std::unique_ptr<sqlite3, Closer> connection_;
    std::optional<QString> keptAside_;
    QStringList skippedRows_;
    bool readOnly_ = false;
    bool uncleanClose_ = false;
    OpeningCheck openingCheck_ = OpeningCheck::Quick;
    // Prepared inserts by their statement text; finalized before the
    // connection closes.
    std::map<QByteArray, sqlite3_stmt *> insertStatements_;
};
