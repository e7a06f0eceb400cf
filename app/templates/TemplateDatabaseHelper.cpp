// SPDX-License-Identifier: Apache-2.0
#include "templates/TemplateDatabaseHelper.h"

#include "records/TemplateLog.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <sqlite3.h>

#include <chrono>
#include <thread>
#include <variant>
#include <vector>

namespace {

constexpr char kCreateMainContainerTable[] = "CREATE TABLE MainContainerTable ("
                                             "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                             "containerName TEXT NOT NULL, "
                                             "containerHeight INTEGER NOT NULL, "
                                             "containerWidth INTEGER NOT NULL, "
                                             "containerImageBitmapData BLOB, "
                                             "subCategories TEXT, "
                                             "printerType TEXT)";

constexpr char kCreateWidgetContainerTable[] =
    "CREATE TABLE WidgetContainerTable ("
    "id INTEGER PRIMARY KEY, "
    "mainContainerId INTEGER NOT NULL, "
    "type TEXT NOT NULL, "
    "contentData TEXT NOT NULL, "
    "offsetDx REAL NOT NULL, "
    "offsetDy REAL NOT NULL, "
    "widthSize REAL NOT NULL, "
    "height REAL, "
    "rotation REAL, "
    "isBold INTEGER DEFAULT 0, "
    "isUnderline INTEGER DEFAULT 0, "
    "isItalic INTEGER DEFAULT 0, "
    "isTextStrikeThrough INTEGER DEFAULT 0, "
    "fontSize REAL, "
    "alignment TEXT, "
    "barEncodingType TEXT, "
    "shapeTypes TEXT, "
    "isRectangle INTEGER DEFAULT 0, "
    "isRoundRectangle INTEGER DEFAULT 0, "
    "isCircularFixed INTEGER DEFAULT 0, "
    "isCircularNotFixed INTEGER DEFAULT 0, "
    "widgetLineWidth REAL, "
    "isFixedFigureSize INTEGER DEFAULT 0, "
    "trueShapeWidth REAL, "
    "trueShapeHeight REAL, "
    "selectedEmojiIcons BLOB, "
    "rowCount INTEGER, "
    "columnCount INTEGER, "
    "tablesCells TEXT, "
    "tablesRowHeights TEXT, "
    "tablesColumnWidths TEXT, "
    "FOREIGN KEY(mainContainerId) REFERENCES MainContainerTable(id) ON DELETE CASCADE)";

// A column added to a table; a table that has it already is left as it is.
struct AddColumn {
    const char *table;
    const char *column;
    // What follows the column name in ALTER TABLE, such as "TEXT". Without a DEFAULT in it, rows
    // that exist already read as NULL.
    const char *definition;
};
using MigrationStep = std::variant<const char *, AddColumn>;

// The schema's numbered changes: entry N takes a database of version N to
// version N + 1, all in the one transaction that opens it. Later changes are
// added at the end; none is ever edited.
const std::vector<std::vector<MigrationStep>> kMigrations = {
    {kCreateMainContainerTable, kCreateWidgetContainerTable},
    // Loading and deleting a template look its element rows up by label.
    {"CREATE INDEX WidgetContainerByLabel ON WidgetContainerTable(mainContainerId)"},
    // Templates are looked up by name (the command line, the check for a
    // name in use).
    {"CREATE INDEX IF NOT EXISTS MainContainerByName ON MainContainerTable(containerName)"},
    // A QR code's error correction level and whether a barcode shows its
    // text; NULL in older rows, which read as level L and text shown.
    {AddColumn{"WidgetContainerTable", "qrErrorLevel", "TEXT"},
     AddColumn{"WidgetContainerTable", "showText", "INTEGER"}},
    // A DataMatrix symbol's shape; NULL in older rows, which read as square.
    {AddColumn{"WidgetContainerTable", "dataMatrixShape", "TEXT"}},
};
// Five entries make version 5. A file at version 3 still needs entries 3 and 4, the barcode
// columns and the DataMatrix shape.
const int kSchemaVersion = int(kMigrations.size());

// Finalizes the statement on every way out of a function, including when a row callback or a bind
// throws.
struct StatementDeleter {
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Code and message come from the connection's last error, so call this before any other SQLite
// call on the same connection. The code argument only supplies the text when there is no
// connection.
[[noreturn]] void fail(sqlite3 *db, int code)
{
    throw DatabaseError(sqlite3_extended_errcode(db),
                        QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
}

// Compiles just the first statement in sql; text after it is dropped without an error.
Statement prepare(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *raw = nullptr;
    const int code = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &raw, nullptr);
    Statement statement(raw);
    if (code != SQLITE_OK)
        fail(db, code);
    return statement;
}

// Parameter indexes start at 1. The variant's type picks SQLite's storage class, and a type not
// listed is stored as the text that toString gives.
void bind(sqlite3 *db, sqlite3_stmt *statement, int index, const QVariant &value)
{
    int code = SQLITE_OK;
    // In Qt 6 a variant holding a null QString is not itself null, so it is stored as empty text
    // and passes a NOT NULL column; only a variant without a value becomes NULL.
    if (!value.isValid() || value.isNull()) {
        code = sqlite3_bind_null(statement, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            code = sqlite3_bind_int64(statement, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            code = sqlite3_bind_double(statement, index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local
            // array is gone before the statement is stepped.
            code = sqlite3_bind_blob64(statement, index, bytes.constData(),
                                       sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            code = sqlite3_bind_text64(statement, index, text.constData(),
                                       sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        }
    }
    if (code != SQLITE_OK)
        fail(db, code);
}

// Goes by the storage class of the value in this row, not by the column's declared type. Integers
// and flags alike come back as qint64, so a stored true reads as 1.
QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_TEXT:
        return QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
            sqlite3_column_bytes(statement, column));
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(statement, column));
        // The bytes are copied because SQLite's pointer is valid only until the statement is
        // stepped, reset or finalized.
        return QByteArray(data, sqlite3_column_bytes(statement, column));
    }
    case SQLITE_NULL:
    default:
        return {};
    }
}

// The keys are the column names of the result. With SELECT *, an older file that could not be
// migrated gives maps that lack the newer columns, rather than maps holding NULL for them.
RecordMap rowMap(sqlite3_stmt *statement)
{
    RecordMap map;
    const int columns = sqlite3_column_count(statement);
    for (int i = 0; i < columns; ++i)
        map.insert(QString::fromUtf8(sqlite3_column_name(statement, i)), columnValue(statement, i));
    return map;
}

// Steps through every row, handing each to onRow.
template <class OnRow> void forEachRow(sqlite3 *db, sqlite3_stmt *statement, OnRow &&onRow)
{
    for (;;) {
        const int code = sqlite3_step(statement);
        if (code == SQLITE_DONE)
            return;
        if (code != SQLITE_ROW)
            fail(db, code);
        // Returning false stops early and leaves the statement in mid-query; the caller's
        // Statement then finalizes it, which ends the read.
        if (!onRow(statement))
            return;
    }
}

// The first column of every row, as text.
QStringList firstColumnTexts(sqlite3 *db, sqlite3_stmt *statement)
{
    QStringList texts;
    forEachRow(db, statement, [&texts](sqlite3_stmt *row) {
        texts.append(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, 0))));
        return true;
    });
    return texts;
}

// For statements whose rows do not matter: a DELETE or UPDATE has finished only once stepping
// reports SQLITE_DONE.
void runToEnd(sqlite3 *db, sqlite3_stmt *statement)
{
    forEachRow(db, statement, [](sqlite3_stmt *) { return true; });
}

// Table, column and limit are pasted into the SQL text, so they have to be constants from the
// code; only value is bound. The limit needs its leading space, as in " LIMIT 1".
Statement selectWhere(sqlite3 *db, const char *table, const char *column, const QVariant &value,
                      const char *limit = "")
{
    Statement statement =
        prepare(db, QByteArray("SELECT * FROM ") + table + " WHERE " + column + " = ?" + limit);
    bind(db, statement.get(), 1, value);
    return statement;
}

int deleteWhereId(sqlite3 *db, const char *table, int id)
{
    Statement statement = prepare(db, QByteArray("DELETE FROM ") + table + " WHERE id = ?");
    bind(db, statement.get(), 1, qint64(id));
    runToEnd(db, statement.get());
    // Counts the rows deleted directly, so 1 or 0 for an id. Element rows removed by the cascade
    // are not counted.
    return sqlite3_changes(db);
}

bool isBusy(int code)
{
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff gives 5, SQLITE_BUSY.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Codes that say the file, its journal or its folder cannot be written.
bool isReadOnlyProblem(int code)
{
    // SQLITE_CANTOPEN also comes up when there is no file at all, so openConnection checks that
    // the file exists before it falls back to reading.
    const int primary = code & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH;
}

// A file name as an SQLite URI path: every byte that is not plainly safe is
// percent-encoded, so '?' and '#' in a folder name stay part of the path.
QByteArray uriPath(const QString &filePath)
{
    // The path is made absolute first. "/a b/c?.db" becomes "/a%20b/c%3F.db", with the slashes
    // kept as separators.
    return QFile::encodeName(QFileInfo(filePath).absoluteFilePath()).toPercentEncoding("/-._~");
}

// Serves both as SQLite's busy timeout and as the limit of the retry loop in
// executeWaitingForLocks.
constexpr auto kLockWait = std::chrono::seconds(5);

bool hasColumn(sqlite3 *db, const char *table, const char *column)
{
    Statement statement = prepare(db, QByteArray("SELECT count(*) FROM pragma_table_info('") +
                                          table + "') WHERE name = ?");
    bind(db, statement.get(), 1, QString::fromLatin1(column));
    bool found = false;
    // count(*) gives exactly one row even when nothing matches, so one call of the callback is
    // enough.
    forEachRow(db, statement.get(), [&found](sqlite3_stmt *row) {
        found = sqlite3_column_int(row, 0) > 0;
        return false;
    });
    return found;
}

// The statement of one step of a migration; empty for a column the table
// has already.
QByteArray migrationStatement(sqlite3 *db, const MigrationStep &step)
{
    if (const auto *sql = std::get_if<const char *>(&step))
        return *sql;
    const AddColumn &add = std::get<AddColumn>(step);
    // The empty statement returned here goes through execute without doing anything, so the
    // migration carries on with its next step.
    if (hasColumn(db, add.table, add.column))
        return {};
    return QByteArray("ALTER TABLE ") + add.table + " ADD COLUMN " + add.column + ' ' +
           add.definition;
}

// These two codes alone make open() move the file aside. A lock, a full disk or a schema that is
// too new must not count as damage, since the templates in the file are still good.
bool isDamage(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

} // namespace

void TemplateDatabaseHelper::Closer::operator()(sqlite3 *connection) const
{
    // sqlite3_close_v2 puts off the real close while statements are still open, which is why the
    // kept inserts are finalized beforehand.
    sqlite3_close_v2(connection);
}

TemplateDatabaseHelper::TemplateDatabaseHelper(QString filePath, OpeningCheck check)
    : filePath_(std::move(filePath)), openingCheck_(check)
{
}

TemplateDatabaseHelper::~TemplateDatabaseHelper()
{
    // The destructor's body runs before the members go, so the kept statements are finalized while
    // the connection is still there.
    forgetStatements();
}

QString TemplateDatabaseHelper::defaultFilePath()
{
    // The application's data directory (~/.local/share/Ovrinta), named in
    // full so that the command line finds the same file.
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(directory).filePath(QStringLiteral("Ovrinta/") + QLatin1String(kFileName));
}

QString TemplateDatabaseHelper::pictureFolder() const
{
    // The folder sits beside the database file: "/a/b.db" gives "/a/pictures".
    return QFileInfo(filePath_).absoluteDir().filePath(QStringLiteral("pictures"));
}

// Only initializes the SQLite library and logs a problem; it opens no connection and throws
// nothing. The file itself is opened by database().
void TemplateDatabaseHelper::intOpenDatabase()
{
    const int code = sqlite3_initialize();
    if (code != SQLITE_OK)
        qCWarning(lcTemplates).noquote() << QStringLiteral("Error initializing database: ") +
                                                QString::fromUtf8(sqlite3_errstr(code));
    else if (!sqlite3_threadsafe())
        qCWarning(lcTemplates).noquote()
            << QStringLiteral("Error initializing database: ") +
                   QStringLiteral("SQLite was built without thread safety");
}

// Opens the file on first use, and again after closeDatabase(), so any operation that calls this
// can throw DatabaseError from the opening. The connection stays owned by connection_.
sqlite3 *TemplateDatabaseHelper::database()
{
    if (!connection_)
        open();
    return connection_.get();
}

void TemplateDatabaseHelper::closeDatabase()
{
    if (!connection_)
        return;
    // The kept statements belong to this connection and would be useless with the next one, so
    // they go first. A later call to database() starts with an empty cache.
    forgetStatements();
    connection_.reset();
    qCDebug(lcTemplates).noquote() << QStringLiteral("Close Database Operation");
}

// Works on connection_ as it stands and does not open the file, because the opening itself runs
// through here. Outside the opening, call database() first.
void TemplateDatabaseHelper::execute(const char *sql)
{
    char *message = nullptr;
    const int code = sqlite3_exec(connection_.get(), sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        // The message is copied into a QString before SQLite's buffer is freed.
        const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(code));
        sqlite3_free(message);
        throw DatabaseError(sqlite3_extended_errcode(connection_.get()), text);
    }
}

void TemplateDatabaseHelper::open()
{
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(filePath_).absolutePath());
    // Two passes at most: if the first finds damage, the file is moved aside and the second
    // creates a new one under the same name.
    for (int attempt = 0;; ++attempt) {
        try {
            if (!openConnection(false, nullptr)) {
                // A file others may read but this program may not write:
                // read it as it is, through its log when the log can be
                // read, else as the file alone.
                if (!openConnection(true, "mode=ro") && !openConnection(true, "immutable=1"))
                    throw DatabaseError(SQLITE_READONLY,
                                        QStringLiteral("the template database %1 cannot be "
                                                       "opened for writing or for reading")
                                            .arg(filePath_));
            }
            return;
        } catch (const DatabaseError &error) {
            connection_.reset();
            // Damage found on the second pass, or in a file opened for reading only, goes to the
            // caller and the file stays where it is.
            if (!isDamage(error.code()) || attempt > 0 || readOnly_)
                throw;
            keepAside();
        }
    }
}

// Opens and prepares the connection; false when the file cannot be used this
// way because it or its folder cannot be written.
bool TemplateDatabaseHelper::openConnection(bool readOnly, const char *uriOptions)
{
    // Looked up before opening, because a connection in WAL mode creates this file itself and
    // every file would then seem to have been left open.
    uncleanClose_ = QFileInfo::exists(filePath_ + QStringLiteral("-wal"));
    const QByteArray name =
        uriOptions ? "file:" + uriPath(filePath_) + '?' + uriOptions : QFile::encodeName(filePath_);
    // FULLMUTEX has SQLite serialize calls on this connection when they come from several threads.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                                : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_FULLMUTEX;
    sqlite3 *raw = nullptr;
    const int code = sqlite3_open_v2(name.constData(), &raw, flags, nullptr);
    // SQLite usually hands out a connection even when opening fails, and that one has to be closed
    // too, so it is owned before the code is looked at.
    connection_.reset(raw);
    readOnly_ = readOnly;
    try {
        if (code != SQLITE_OK)
            throw DatabaseError(
                code, QString::fromUtf8(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code)));
        // SQLite opens a file it may not write for reading only, by itself.
        if (!readOnly && sqlite3_db_readonly(raw, "main") == 1)
            throw DatabaseError(SQLITE_READONLY, QStringLiteral("the file cannot be written"));
        prepareConnection();
    } catch (const DatabaseError &error) {
        connection_.reset();
        // False invites open() to try the next way of opening. A missing file that cannot be
        // created is an error instead, as there is nothing to read.
        if (isReadOnlyProblem(error.code()) && QFileInfo(filePath_).isFile())
            return false;
        throw;
    }
    return true;
}

void TemplateDatabaseHelper::executeWaitingForLocks(const char *sql)
{
    // Changing the journal mode does not wait on SQLite's busy handler.
    const auto giveUp = std::chrono::steady_clock::now() + kLockWait;
    // Tries at least once and then about every 20 ms for 5 seconds, some 250 times at most. Errors
    // other than a lock are passed on at once.
    for (;;) {
        try {
            execute(sql);
            return;
        } catch (const DatabaseError &error) {
            if (!isBusy(error.code()) || std::chrono::steady_clock::now() >= giveUp)
                throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void TemplateDatabaseHelper::prepareConnection()
{
    sqlite3 *db = connection_.get();
    // From here on errors carry extended codes, so the tests of a code compare only its low byte.
    sqlite3_extended_result_codes(db, 1);
    // A writer that finds the file busy (another instance of the program)
    // waits a little instead of failing at once.
    sqlite3_busy_timeout(db, int(std::chrono::milliseconds(kLockWait).count()));
    // SQLite keeps this setting per connection and ignores a change inside a transaction, so it is
    // set here, ahead of the migrations.
    execute("PRAGMA foreign_keys = ON");
    if (!readOnly_) {
        // The journal mode cannot change inside a transaction and switching it writes to the file,
        // hence the place before the migrations and the test for readOnly_.
        executeWaitingForLocks("PRAGMA journal_mode = WAL");
        // In WAL mode, FULL syncs the log at each commit, so a template reported as saved survives
        // a loss of power.
        execute("PRAGMA synchronous = FULL");
    }

    // A file left with its write-ahead log was not closed cleanly (or is
    // open in another program): it gets the full check, others the quick one.
    if (uncleanClose_ || openingCheck_ == OpeningCheck::Quick) {
        // Runs before the migrations, so a damaged file is set aside without schema changes having
        // been written to it.
        Statement check =
            prepare(db, uncleanClose_ ? "PRAGMA integrity_check" : "PRAGMA quick_check");
        QStringList problems;
        forEachRow(db, check.get(), [&problems](sqlite3_stmt *statement) {
            problems.append(columnValue(statement, 0).toString());
            return true;
        });
        // A sound file gives the single row "ok"; otherwise each row names a problem.
        // SQLITE_CORRUPT is the code that leads open() to move the file aside.
        if (problems != QStringList{QStringLiteral("ok")})
            throw DatabaseError(SQLITE_CORRUPT, problems.join(QLatin1Char('\n')));
    }

    // SQLite reports 0 for a newly created file, so a new database runs through all the migrations
    // from the first entry.
    const auto schemaVersion = [this, db] {
        Statement version = prepare(db, "PRAGMA user_version");
        int found = 0;
        forEachRow(db, version.get(), [&found](sqlite3_stmt *statement) {
            found = sqlite3_column_int(statement, 0);
            return false;
        });
        return found;
    };
    int version = schemaVersion();
    // SQLITE_MISMATCH counts neither as damage nor as a write problem, so a file from a newer
    // program is refused and left untouched.
    if (version > kSchemaVersion)
        throw DatabaseError(SQLITE_MISMATCH,
                            QStringLiteral("the template database has schema version %1, "
                                           "this program knows versions up to %2")
                                .arg(version)
                                .arg(kSchemaVersion));
    // SQLITE_READONLY on an existing file makes openConnection return false, so open() goes on to
    // its next way of reading or gives its own error.
    if (version == 0 && readOnly_)
        throw DatabaseError(SQLITE_READONLY,
                            QStringLiteral("the template database %1 is empty and cannot be "
                                           "written")
                                .arg(filePath_));
    // An older database read without writing works as it is.
    if (version == kSchemaVersion || readOnly_)
        return;
    // Asked again inside the transaction: another program opening the file
    // at the same moment may have brought it up to date since.
    inTransaction([&] {
        for (version = schemaVersion(); version < kSchemaVersion; ++version)
            for (const MigrationStep &step : kMigrations[std::size_t(version)])
                execute(migrationStatement(db, step).constData());
        execute(
            QByteArray("PRAGMA user_version = " + QByteArray::number(kSchemaVersion)).constData());
    });
}

int TemplateDatabaseHelper::currentSchemaVersion()
{
    return kSchemaVersion;
}

void TemplateDatabaseHelper::keepAside()
{
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = filePath_ + QStringLiteral(".damaged-") + stamp;
    // The stamp is exact to the second. If that name is taken, "-2" is added, then "-3" and so on,
    // so an earlier kept file is not overwritten.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = filePath_ + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    // Without this move the second pass would meet the same damage, so a failure here ends the
    // opening.
    if (!QFile::rename(filePath_, target))
        throw DatabaseError(SQLITE_CANTOPEN,
                            QStringLiteral("the damaged template database %1 cannot be moved "
                                           "aside")
                                .arg(filePath_));
    // The journal files belong to the damaged file and go with it.
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        // Each companion keeps its suffix after the new name, which is where SQLite looks for it
        // when the kept file is opened.
        const QString companion = filePath_ + QLatin1String(suffix);
        if (QFileInfo::exists(companion))
            QFile::rename(companion, target + QLatin1String(suffix));
    }
    qCWarning(lcTemplates).noquote()
        << QStringLiteral("The damaged template database was kept aside as ") + target;
    keptAside_ = target;
}

std::optional<QString> TemplateDatabaseHelper::takeKeptAsideFile()
{
    // Reading clears the value, so each kept file is reported once.
    return std::exchange(keptAside_, std::nullopt);
}

TemplateDatabaseHelper::Transaction::Transaction(TemplateDatabaseHelper &helper) : helper_(helper)
{
    // Opens the file if need be, because execute works only on an open connection.
    helper_.database();
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
    // not halfway through the changes. If it throws, no object exists and the destructor sends no
    // ROLLBACK. SQLite does not nest BEGIN, so neither can these.
    helper_.execute("BEGIN IMMEDIATE");
}

TemplateDatabaseHelper::Transaction::~Transaction()
{
    // Calls sqlite3_exec directly because execute throws, and a destructor may be running while
    // another exception is on its way.
    if (!done_)
        sqlite3_exec(helper_.connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void TemplateDatabaseHelper::Transaction::commit()
{
    helper_.execute("COMMIT");
    // Reached only when COMMIT succeeded; after a failed one the destructor still rolls back.
    done_ = true;
}

// The columns a listing of templates shows; the thumbnails, which make up
// most of the table, are left on the disk.
constexpr char kSummaryColumns[] = "id, containerName, containerHeight, containerWidth";

QList<MainContainerModelClass> TemplateDatabaseHelper::getAllMainContainers()
{
    return mainContainerRows(QByteArray("SELECT * FROM MainContainerTable"));
}

QList<MainContainerModelClass> TemplateDatabaseHelper::getMainContainerSummaries()
{
    return mainContainerRows(QByteArray("SELECT ") + kSummaryColumns + " FROM MainContainerTable");
}

// When several templates share the name, the lowest id whose row can be read wins; none gives an
// empty result.
std::optional<int> TemplateDatabaseHelper::mainContainerIdNamed(const QString &name)
{
    sqlite3 *db = database();
    Statement statement =
        prepare(db, QByteArray("SELECT ") + kSummaryColumns +
                        " FROM MainContainerTable WHERE containerName = ? ORDER BY id");
    bind(db, statement.get(), 1, name);
    std::optional<int> id;
    forEachRow(db, statement.get(), [&id](sqlite3_stmt *row) {
        RecordError error;
        // A row that a listing skips is not found by its name either.
        if (const std::optional<MainContainerModelClass> record =
                MainContainerModelClass::fromMap(rowMap(row), error))
            id = record->id;
        // Keeps stepping while no readable row has turned up.
        return !id;
    });
    return id;
}

// One unreadable row does not spoil the listing: it is left out and noted in skippedRows_, where
// the notes pile up over calls until takeSkippedRows() collects them.
QList<MainContainerModelClass> TemplateDatabaseHelper::mainContainerRows(const QByteArray &sql)
{
    sqlite3 *db = database();
    Statement statement = prepare(db, sql);
    QList<MainContainerModelClass> records;
    forEachRow(db, statement.get(), [this, &records](sqlite3_stmt *row) {
        RecordError error;
        const RecordMap map = rowMap(row);
        const std::optional<MainContainerModelClass> record =
            MainContainerModelClass::fromMap(map, error);
        if (record)
            records.append(*record);
        else
            skippedRows_.append(
                QStringLiteral("template row %1: %2")
                    .arg(map.value(QStringLiteral("id")).toString(), error.message));
        return true;
    });
    return records;
}

QStringList TemplateDatabaseHelper::takeSkippedRows()
{
    return std::exchange(skippedRows_, {});
}

// An id that does not exist gives an empty result, but a row that exists and cannot be read
// throws, unlike in the listings, which skip it.
std::optional<MainContainerModelClass> TemplateDatabaseHelper::getMainContainerById(int id)
{
    sqlite3 *db = database();
    Statement statement = selectWhere(db, "MainContainerTable", "id", qint64(id), " LIMIT 1");
    std::optional<MainContainerModelClass> record;
    forEachRow(db, statement.get(), [&record](sqlite3_stmt *row) {
        RecordError error;
        record = MainContainerModelClass::fromMap(rowMap(row), error);
        if (!record)
            throw DatabaseError(SQLITE_MISMATCH, error.message);
        return false;
    });
    return record;
}

// Looks at the stored name alone, so a row that the listings skip still counts as using its name.
// The comparison is exact: "Tag" and "tag" are different names.
bool TemplateDatabaseHelper::doesContainerNameExist(const QString &name)
{
    sqlite3 *db = database();
    Statement statement = selectWhere(db, "MainContainerTable", "containerName", name, " LIMIT 1");
    bool found = false;
    forEachRow(db, statement.get(), [&found](sqlite3_stmt *) {
        found = true;
        return false;
    });
    return found;
}

// Inserts the record's map: every key, "id" included (NULL for a new row).
// The statement is kept for the next insert of the same keys: saving a large
// label inserts hundreds of rows.
int TemplateDatabaseHelper::insertMap(const char *table, const RecordMap &map)
{
    sqlite3 *db = database();
    QByteArray columns;
    QByteArray marks;
    for (const RecordMap::Entry &entry : map.entries()) {
        if (!columns.isEmpty()) {
            columns += ", ";
            marks += ", ";
        }
        columns += entry.first.toLatin1();
        marks += '?';
    }
    // The keys id and type give "(id, type) VALUES (?, ?)". This text is also the cache key, so
    // maps with the same keys in the same order share a statement.
    const QByteArray sql =
        QByteArray("INSERT INTO ") + table + " (" + columns + ") VALUES (" + marks + ")";
    auto cached = insertStatements_.find(sql);
    // release() hands the statement over to the cache, and forgetStatements() finalizes it. If
    // prepare throws, the cache stays as it was.
    if (cached == insertStatements_.end())
        cached = insertStatements_.emplace(sql, prepare(db, sql).release()).first;
    sqlite3_stmt *statement = cached->second;
    // SQLite refuses to bind to a statement in mid-run, and old bindings outlive a reset, so both
    // are cleared before the new values go in.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    int index = 1;
    for (const RecordMap::Entry &entry : map.entries())
        bind(db, statement, index++, entry.second);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        // The error is taken down before the reset, while the connection still describes the
        // failed insert.
        const DatabaseError error(sqlite3_extended_errcode(db),
                                  QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_reset(statement);
        throw error;
    }
    sqlite3_reset(statement);
    // The id SQLite gave the new row when the map's id was NULL.
    return int(sqlite3_last_insert_rowid(db));
}

void TemplateDatabaseHelper::forgetStatements()
{
    for (auto &[sql, statement] : insertStatements_)
        sqlite3_finalize(statement);
    insertStatements_.clear();
}

int TemplateDatabaseHelper::insertMainContainer(const MainContainerModelClass &record)
{
    return insertMap("MainContainerTable", record.toMap());
}

int TemplateDatabaseHelper::updateMainContainer(const MainContainerModelClass &record)
{
    sqlite3 *db = database();
    const RecordMap map = record.toMap();
    QByteArray assignments;
    for (const RecordMap::Entry &entry : map.entries()) {
        if (!assignments.isEmpty())
            assignments += ", ";
        assignments += entry.first.toLatin1() + " = ?";
    }
    Statement statement =
        prepare(db, "UPDATE MainContainerTable SET " + assignments + " WHERE id = ?");
    int index = 1;
    for (const RecordMap::Entry &entry : map.entries())
        bind(db, statement.get(), index++, entry.second);
    // The values take parameters 1 to n and the WHERE takes n + 1, where index stands after the
    // loop. A record without an id binds NULL, and "id = NULL" matches no row, so the result is 0.
    bind(db, statement.get(), index, record.id ? QVariant(qint64(*record.id)) : QVariant());
    runToEnd(db, statement.get());
    return sqlite3_changes(db);
}

int TemplateDatabaseHelper::deleteMainContainer(int id)
{
    return deleteWhereId(database(), "MainContainerTable", id);
}

// Stops at the first unreadable row, keeping the records before it and putting the reason in
// rows.error, so callers have to look at both.
WidgetContainerRows TemplateDatabaseHelper::getWidgetContainersForMainContainer(int id)
{
    sqlite3 *db = database();
    Statement statement = selectWhere(db, "WidgetContainerTable", "mainContainerId", qint64(id));
    WidgetContainerRows rows;
    forEachRow(db, statement.get(), [&rows](sqlite3_stmt *row) {
        RecordError error;
        const std::optional<WidgetContainerModelClass> record =
            WidgetContainerModelClass::fromMap(rowMap(row), error);
        if (!record) {
            rows.error = error.message;
            return false;
        }
        rows.records.append(*record);
        return true;
    });
    return rows;
}

// Reads the ids without building records, so element rows that fromMap would refuse are listed
// too.
QList<int> TemplateDatabaseHelper::widgetContainerIds(int mainContainerId)
{
    sqlite3 *db = database();
    Statement statement =
        prepare(db, "SELECT id FROM WidgetContainerTable WHERE mainContainerId = ?");
    bind(db, statement.get(), 1, qint64(mainContainerId));
    QList<int> ids;
    forEachRow(db, statement.get(), [&ids](sqlite3_stmt *row) {
        ids.append(sqlite3_column_int(row, 0));
        return true;
    });
    return ids;
}

QStringList TemplateDatabaseHelper::imagePaths(int mainContainerId)
{
    sqlite3 *db = database();
    Statement statement = prepare(db, "SELECT contentData FROM WidgetContainerTable "
                                      "WHERE mainContainerId = ? AND type = 'Image'");
    bind(db, statement.get(), 1, qint64(mainContainerId));
    return firstColumnTexts(db, statement.get());
}

// The "%/" in front asks for a whole last path component: "a.png" finds "/x/a.png" but not
// "/x/ba.png". Elements of all templates are searched.
QStringList TemplateDatabaseHelper::imagePathsNamed(const QString &fileName)
{
    sqlite3 *db = database();
    Statement statement = prepare(db, "SELECT contentData FROM WidgetContainerTable "
                                      "WHERE type = 'Image' AND contentData LIKE ?");
    bind(db, statement.get(), 1, QString(QStringLiteral("%/") + fileName));
    return firstColumnTexts(db, statement.get());
}

// The record's mainContainerId has to name an existing template, or the foreign key makes the
// insert throw; the template's own row therefore goes in first.
int TemplateDatabaseHelper::insertWidgetContainer(const WidgetContainerModelClass &record)
{
    return insertMap("WidgetContainerTable", record.toMap());
}

int TemplateDatabaseHelper::deleteWidgetContainer(int id)
{
    return deleteWhereId(database(), "WidgetContainerTable", id);
}
