// SPDX-License-Identifier: Apache-2.0
// Saving, updating, loading and deleting templates in a database file of
// the test's own.
#include "TemplateFixtures.h"

#include "label/model/LabelModel.h"
#include "records/ElementRecords.h"
#include "templates/LocalDataBaseSave.h"
#include "templates/TemplateDatabaseHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

using namespace template_fixtures;

class TemplateStorage : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        picture_ = dir_.filePath(QStringLiteral("picture.png"));
        QFile file(picture_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The content need not be a picture: a template stores the path of the file, and these
        // tests only need the file to exist.
        file.write("not looked at");
    }

    QString databasePath() const { return dir_.filePath(QStringLiteral("MainContainerDB.db")); }

    // The first value of the first row of a query.
    QVariant scalar(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        // Asking the helper for the connection opens the file if it is closed. After
        // closeDatabase() a plain query here is therefore also what runs the opening steps, a
        // schema upgrade included. The check is an EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_EQ(sqlite3_prepare_v2(helper_.database(), sql, -1, &statement, nullptr), SQLITE_OK)
            << sql;
        QVariant value;
        // Without a row the result stays an invalid QVariant, which equals none of the expected
        // values. Whatever is not text is read as an integer, so a NULL comes back as 0; expected
        // numbers are written as qint64 to have the same type.
        if (sqlite3_step(statement) == SQLITE_ROW) {
            if (sqlite3_column_type(statement, 0) == SQLITE_TEXT)
                value = QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            else
                value = qint64(sqlite3_column_int64(statement, 0));
        }
        // Finalizing also ends the read the statement holds. It accepts null, so a statement that
        // failed to prepare may pass through here as well.
        sqlite3_finalize(statement);
        return value;
    }

    // Runs one or more statements. A failing ASSERT leaves only this helper, not the test that
    // called it, though the test is still marked as failed.
    void exec(const char *sql)
    {
        ASSERT_EQ(sqlite3_exec(helper_.database(), sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(helper_.database());
    }

    // Saves with a fixed size of 40 by 30 and the thumbnail "png", values that later checks rely
    // on. The records are built with id 0 because the template has no id yet; its rows are found
    // under the new id afterwards. The result stays 0 if nothing was saved.
    int save(const QString &name, const LabelModel &model)
    {
        int id = 0;
        EXPECT_EQ(
            store_.saveTemplate(name, 40, 30, QByteArray("png"), elementRecords(model, 0), &id),
            LocalDataBaseSave::SaveResult::Saved);
        return id;
    }

    // Reads the template's rows and appends them to the model, so a test that wants exactly the
    // template passes an empty one.
    TemplateLoad load(int id, LabelModel &model)
    {
        return appendTemplateRows(model, store_.retrieveAllWidgetContainers(id));
    }

    // Counts the rows of all templates together, so rows left behind by a deleted template would
    // show up too.
    qint64 elementRowCount()
    {
        return scalar("SELECT count(*) FROM WidgetContainerTable").toLongLong();
    }

    // The order of these members matters: helper_ is initialised from databasePath(), which reads
    // dir_, and store_ needs helper_. Destruction runs the other way, so the helper is gone before
    // the folder is removed.
    QTemporaryDir dir_;
    QString picture_;
    TemplateDatabaseHelper helper_{databasePath()};
    LocalDataBaseSave store_{helper_};
};

TEST_F(TemplateStorage, FirstOperationCreatesTheFileWithBothTablesAndForeignKeys)
{
    // Making the helper and the store touches no file; the listing in the next line, though only a
    // read, creates it.
    EXPECT_FALSE(QFileInfo::exists(databasePath()));
    EXPECT_TRUE(store_.retrieveAllMainContainers().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(databasePath()));
    EXPECT_EQ(scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                     "('MainContainerTable', 'WidgetContainerTable')"),
              QVariant(qint64(2)));
    // SQLite keeps this setting per connection and has it off by default. Without it ON DELETE
    // CASCADE would do nothing and deleted templates would leave their element rows behind.
    EXPECT_EQ(scalar("PRAGMA foreign_keys"), QVariant(qint64(1)));
    EXPECT_EQ(scalar("PRAGMA journal_mode"), QVariant(QStringLiteral("wal")));
    // 2 is FULL. Like the foreign keys this belongs to the connection, whereas the WAL mode is
    // remembered in the file.
    EXPECT_EQ(scalar("PRAGMA synchronous"), QVariant(qint64(2)));
    // Reopened, the connection has the foreign keys on again.
    helper_.closeDatabase();
    EXPECT_EQ(scalar("PRAGMA foreign_keys"), QVariant(qint64(1)));
}

TEST_F(TemplateStorage, EveryKindComesBackWithTheDeliberateExceptions)
{
    LabelModel saved;
    // Fills in two texts and one element of each of the other six kinds, which makes the eight
    // rows expected below.
    fillEveryKind(saved, picture_);
    const int id = save(QStringLiteral("All"), saved);
    ASSERT_GT(id, 0);

    QStringList types;
    for (const auto &row : store_.retrieveAllWidgetContainers(id).records)
        types.append(row.type);
    // The rows come back grouped by kind, in a fixed order.
    EXPECT_EQ(types, (QStringList{"Text", "Text", "Barcode", "Qrcode", "Image", "Emoji", "Shape",
                                  "Table"}));

    LabelModel loaded;
    const TemplateLoad result = load(id, loaded);
    // The message is read only when the expectation fails, and then there is an error to read it
    // from.
    EXPECT_FALSE(result.error) << result.error->toStdString();
    EXPECT_EQ(result.appended, 8);

    LabelModel expected = saved;
    expected.text.updateTextAlignment[1] = TextAlignment::Left; // justify reads back as left
    // Compares the lists that are meant to be stored. What a load sets by its own rule, such as
    // the alignment toggles, is checked separately.
    EXPECT_EQ(storedLists(loaded), storedLists(expected));
    EXPECT_EQ(loaded.text.updateTextAlignment[0], TextAlignment::Center);
    // The alignment toggles show left whatever the alignment.
    for (qsizetype i = 0; i < loaded.text.size(); ++i) {
        EXPECT_TRUE(loaded.text.alignLeft[i]);
        EXPECT_FALSE(loaded.text.alignCenter[i] || loaded.text.alignRight[i] ||
                     loaded.text.alignStraight[i]);
    }
    // Which cells were selected is not part of a template, so a loaded table starts with none.
    EXPECT_TRUE(loaded.table.tablesSelectedCells[0].isEmpty());
    // Loading has to switch on the flag of each kind it appended, since the model starts without
    // any of them.
    for (ElementKind kind : kCombinedOrder)
        EXPECT_TRUE(loaded.presentFlag(kind)) << kindKey(kind).toStdString();
}

TEST_F(TemplateStorage, LoadingRequestsFocusAtTheSelectedIndex)
{
    LabelModel saved;
    fillEveryKind(saved, picture_);
    const int id = save(QStringLiteral("Focus"), saved);
    LabelModel loaded;
    // The indexes are set on the model that receives the template, not on the one saved. Two texts
    // are loaded, so index 1 names the second, and only that one is asked to take the focus.
    loaded.text.selectedTextCodeIndex = 1;
    loaded.qrcode.selectedQrCodeIndex = 7; // beyond the list: no request
    load(id, loaded);
    EXPECT_FALSE(loaded.text.textFocusNodes[0]->hasFocusRequest());
    EXPECT_TRUE(loaded.text.textFocusNodes[1]->hasFocusRequest());
    EXPECT_FALSE(loaded.qrcode.qrFocusNodes[0]->hasFocusRequest());
}

TEST_F(TemplateStorage, NamesAreCheckedExactlyAndNeverUsedTwice)
{
    LabelModel model;
    model.text.append({});
    model.text.showTextEditingWidget = true;
    save(QStringLiteral("Shop"), model);
    EXPECT_TRUE(store_.doesContainerNameExist(QStringLiteral("Shop")));
    // Names differ by case and by a trailing space, so both of these would be free for a new
    // template.
    EXPECT_FALSE(store_.doesContainerNameExist(QStringLiteral("shop")));
    EXPECT_FALSE(store_.doesContainerNameExist(QStringLiteral("Shop ")));

    // A name that is taken or empty is reported as a result, not thrown, and nothing is written:
    // the counts below still show the one template and its one element.
    EXPECT_EQ(store_.saveTemplate(QStringLiteral("Shop"), 10, 10, {}, elementRecords(model, 0)),
              LocalDataBaseSave::SaveResult::NameExists);
    EXPECT_EQ(store_.saveTemplate(QString(), 10, 10, {}, elementRecords(model, 0)),
              LocalDataBaseSave::SaveResult::EmptyName);
    EXPECT_EQ(store_.retrieveAllMainContainers().size(), 1);
    EXPECT_EQ(elementRowCount(), 1);
}

TEST_F(TemplateStorage, AnImageWithoutItsPictureIsNotSaved)
{
    LabelModel model;
    model.image.append({}); // still "demoImage"
    ImageEntry chosen;
    chosen.imageCode = picture_;
    model.image.append(chosen);
    model.image.showImageWidget = true;
    // The save as a whole succeeds, which save() checks; only the entry whose picture is no file
    // is left out, so one row remains of two entries.
    const int id = save(QStringLiteral("Pictures"), model);
    const auto rows = store_.retrieveAllWidgetContainers(id).records;
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].contentData, picture_);
}

TEST_F(TemplateStorage, UpdateReplacesElementsAndThumbnailButKeepsNameAndSize)
{
    LabelModel model;
    fillEveryKind(model, picture_);
    const int id = save(QStringLiteral("Kept"), model);
    // A second template with the same elements shows that an update replaces the rows of its own
    // id only: it still has its eight at the end.
    const int other = save(QStringLiteral("Other"), model);

    LabelModel changed;
    changed.qrcode.append({});
    changed.qrcode.showQrcodeWidget = true;
    EXPECT_EQ(store_.updateTemplate(id, QByteArray("new png"), elementRecords(changed, 0)),
              LocalDataBaseSave::UpdateResult::Updated);
    const auto label = store_.getMainContainerById(id);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->containerName, QStringLiteral("Kept"));
    EXPECT_EQ(label->containerWidth, 40);
    EXPECT_EQ(label->containerHeight, 30);
    EXPECT_EQ(label->containerImageBitmapData, QByteArray("new png"));
    // The printer type was not passed to the save; the store sets it itself, and the update leaves
    // it alone.
    EXPECT_EQ(label->printerType, kThermalPrinterType);
    LabelModel loaded;
    load(id, loaded);
    EXPECT_EQ(storedLists(loaded), storedLists(changed));
    EXPECT_EQ(store_.retrieveAllWidgetContainers(other).records.size(), 8);

    // An id that does not exist is reported and does not create a template.
    EXPECT_EQ(store_.updateTemplate(9999, {}, elementRecords(changed, 0)),
              LocalDataBaseSave::UpdateResult::NotFound);
}

TEST_F(TemplateStorage, DeleteTakesTheElementRowsAlong)
{
    LabelModel model;
    fillEveryKind(model, picture_);
    const int id = save(QStringLiteral("Gone"), model);
    const int kept = save(QStringLiteral("Kept"), model);
    // The result is the number of templates deleted. Of the sixteen element rows the eight of the
    // other template remain.
    EXPECT_EQ(store_.deleteMainContainer(id), 1);
    EXPECT_FALSE(store_.getMainContainerById(id));
    EXPECT_TRUE(store_.retrieveAllWidgetContainers(id).records.isEmpty());
    EXPECT_EQ(elementRowCount(), 8);
    EXPECT_TRUE(store_.getMainContainerById(kept));
}

// Pictures that a label file brought are kept in the pictures folder by
// their content, so templates may share one.
TEST_F(TemplateStorage, DeleteRemovesThePicturesNoOtherTemplateShows)
{
    // The folder beside the database file.
    const QDir folder(dir_.filePath(QStringLiteral("pictures")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    // Names of 32 hex digits are taken for pictures the program stored by content. "notes.png"
    // lies in the same folder but has no such name, so it must survive the deletion of the
    // template that shows it.
    const QString shared = folder.filePath(QString(32, u'a'));
    const QString alone = folder.filePath(QString(32, u'b'));
    const QString notStored = folder.filePath(QStringLiteral("notes.png"));
    for (const QString &path : {shared, alone, notStored}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("picture");
    }
    // Builds a label with one image element for each path, in the order given.
    const auto labelShowing = [](const QStringList &paths) {
        LabelModel model;
        for (const QString &path : paths) {
            ImageEntry image;
            image.imageCode = path;
            model.image.append(image);
        }
        model.image.showImageWidget = true;
        return model;
    };
    // The user's own picture (picture_) lies outside the folder.
    const int first =
        save(QStringLiteral("First"), labelShowing({shared, alone, picture_, notStored}));
    // The second template names the shared picture another way.
    const int second =
        save(QStringLiteral("Second"),
             labelShowing({folder.filePath(QStringLiteral("../pictures/")) + QString(32, u'a')}));

    // Only "alone" goes. The second template still shows the shared file, though it spells the
    // path with "../pictures/", so the comparison has to be of the files meant and not of the
    // texts.
    EXPECT_EQ(store_.deleteMainContainer(first), 1);
    EXPECT_TRUE(QFile::exists(shared));
    EXPECT_FALSE(QFile::exists(alone));
    EXPECT_TRUE(QFile::exists(picture_));
    EXPECT_TRUE(QFile::exists(notStored));
    // With the last template that showed it gone, the shared picture is removed as well.
    EXPECT_EQ(store_.deleteMainContainer(second), 1);
    EXPECT_FALSE(QFile::exists(shared));
    EXPECT_TRUE(QFile::exists(picture_));
}

TEST_F(TemplateStorage, NewLabelRecordGetsTheNextId)
{
    const int first = store_.insertMainContainer(QStringLiteral("a"), 1, 1, {});
    const int second = store_.insertMainContainer(QStringLiteral("b"), 1, 1, {});
    // The returned id is that of the new row, and ids follow one another; asking for an id not yet
    // given yields an empty optional.
    EXPECT_EQ(second, first + 1);
    EXPECT_FALSE(store_.getMainContainerById(second + 1));
}

TEST_F(TemplateStorage, AnUnreadableTemplateRowHidesNoOther)
{
    store_.insertMainContainer(QStringLiteral("a"), 40, 30, {});
    const int broken = store_.insertMainContainer(QStringLiteral("b"), 40, 30, {});
    store_.insertMainContainer(QStringLiteral("c"), 40, 30, {});
    // The column is declared INTEGER, but SQLite stores a text it cannot convert as text, which
    // makes this one row unreadable without harming the file.
    exec(("UPDATE MainContainerTable SET containerWidth = 'wide' WHERE id = " +
          QByteArray::number(broken))
             .constData());
    QStringList names;
    for (const MainContainerModelClass &record : store_.retrieveAllMainContainers())
        names.append(record.containerName);
    EXPECT_EQ(names, (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    // Taking the list also empties it, so a skipped row is reported once. Each entry names the row
    // by its id, followed by the reason.
    const QStringList skipped = helper_.takeSkippedRows();
    ASSERT_EQ(skipped.size(), 1);
    EXPECT_TRUE(skipped[0].startsWith(QStringLiteral("template row %1: ").arg(broken)))
        << skipped[0].toStdString();
    EXPECT_TRUE(helper_.takeSkippedRows().isEmpty());
}

// A process that may read the database file but not write it or its folder
// (the test runs it as the user "nobody" when it runs as root) lists the
// templates and is refused a save.
TEST_F(TemplateStorage, AReadOnlyDatabaseIsListed)
{
    store_.insertMainContainer(QStringLiteral("kept"), 40, 30, {});
    // Closed before the fork, as an SQLite connection must not be carried into a child process.
    helper_.closeDatabase();
    const bool root = geteuid() == 0;
    // Permission bits do not stop root, so under root the folder is opened for reading by others
    // and the child becomes another user. Otherwise the write permission is taken from the folder,
    // and below from the file, for the test's own user.
    ASSERT_EQ(chmod(QFile::encodeName(dir_.path()).constData(), root ? 0755 : 0555), 0);
    if (!root) {
        ASSERT_EQ(chmod(QFile::encodeName(databasePath()).constData(), 0444), 0);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to change first: once the user is no longer root, setgid would be refused.
        if (root && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(10);
        TemplateDatabaseHelper reader(databasePath());
        LocalDataBaseSave store(reader);
        int code = 0;
        try {
            const QList<MainContainerModelClass> records = store.retrieveAllMainContainers();
            if (records.size() != 1 || records[0].containerName != QStringLiteral("kept"))
                code = 11;
            else if (!reader.isReadOnly())
                code = 12;
        } catch (const DatabaseError &) {
            code = 13;
        }
        // A save is tried only after a correct listing. The expected outcome is the DatabaseError,
        // which leaves the code at 0; returning normally gives 14.
        if (code == 0) {
            try {
                store.insertMainContainer(QStringLiteral("new"), 40, 30, {});
                code = 14;
            } catch (const DatabaseError &) {
            }
        }
        // _exit ends the child without running destructors or the rest of the test program. A
        // normal return would let the child remove the folder that the parent still uses.
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The folder is made writable again before the checks below can leave the test, as
    // QTemporaryDir could not delete its content otherwise.
    chmod(QFile::encodeName(dir_.path()).constData(), 0700);
    // A child killed by a signal has no exit status, so this is settled before WEXITSTATUS is
    // read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no user change, 11 wrong list, 12 not read-only, "
                                         "13 listing failed, 14 a save went through";
}

// Programs started together on a new data folder (the desktop program and a
// command line, or two command lines) all open it: one creates the tables,
// the others wait for it and find them.
TEST_F(TemplateStorage, ProgramsOpeningANewDatabaseTogetherAllSucceed)
{
    // Each round uses a new file, so creating the tables is contested twenty times and not just
    // once. The fixture's own helper stays unopened in this test, so no connection is passed into
    // the children.
    constexpr int rounds = 20;
    constexpr int programs = 3;
    for (int round = 0; round < rounds; ++round) {
        const QString path = dir_.filePath(QStringLiteral("round-%1.db").arg(round));
        // The pipe is a starting gate: nothing is ever written to it, and the children wait in
        // read() until its last writing end is closed.
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < programs; ++i) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Each child inherits a copy of the writing end. If it kept that copy, its own
                // read() would never see the end of the pipe.
                close(start[1]);
                char go = 0;
                // Everyone opens the file at the moment the pipe closes.
                while (read(start[0], &go, 1) > 0) {
                }
                try {
                    TemplateDatabaseHelper opener(path);
                    opener.getAllMainContainers();
                    // Leaves the child inside the try block, so it never goes on to fork children
                    // of its own or to run the checks of the parent.
                    _exit(0);
                } catch (const DatabaseError &error) {
                    // A gtest failure recorded in the child would be lost with it, so the reason
                    // goes to stderr and the parent judges by the exit status.
                    fprintf(stderr, "%s\n", error.what());
                    _exit(1);
                }
            }
            children.push_back(child);
        }
        close(start[0]);
        // With all children started, closing the last writing end lets them go at once.
        close(start[1]);
        // Every child is waited for before the next round begins, so the rounds do not overlap.
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
    }
}

// A database of the first schema (no index) made by an earlier version is
// brought up to date at opening and keeps its templates; one of a newer
// schema is refused and left as it is.
TEST_F(TemplateStorage, OlderSchemasUpgradeAndNewerOnesAreRefused)
{
    const int id = store_.insertMainContainer(QStringLiteral("old"), 40, 30, {});
    // The current schema is turned back into an old one. Only this index is dropped, so the later
    // name index and columns are still there and the upgrade from version 1 has to cope with
    // finding them.
    exec("DROP INDEX WidgetContainerByLabel");
    exec("PRAGMA user_version = 1");
    helper_.closeDatabase();

    // This query reopens the file, and the upgrade runs before the query is answered, so it
    // already reads the current version.
    EXPECT_EQ(scalar("PRAGMA user_version"),
              QVariant(qint64(TemplateDatabaseHelper::currentSchemaVersion())));
    EXPECT_EQ(scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                     "name = 'WidgetContainerByLabel'"),
              QVariant(qint64(1)));
    ASSERT_TRUE(store_.getMainContainerById(id));

    const int newer = TemplateDatabaseHelper::currentSchemaVersion() + 1;
    exec(QByteArray("PRAGMA user_version = " + QByteArray::number(newer)).constData());
    // The version is looked at when the file is opened, so the raised number takes effect only
    // after closing.
    helper_.closeDatabase();
    try {
        helper_.database();
        ADD_FAILURE() << "a database of a newer schema was opened";
    } catch (const DatabaseError &error) {
        // The refusal has its own error code, and its message names the version found.
        EXPECT_EQ(error.code(), SQLITE_MISMATCH);
        EXPECT_TRUE(
            QString::fromUtf8(error.what()).contains(QStringLiteral("version %1").arg(newer)));
    }
    // A newer database is not treated as a damaged one: it is not moved away to make room for an
    // empty file.
    EXPECT_FALSE(helper_.takeKeptAsideFile());
}

// A database of the third schema, made as that version made it (no column
// for a QR code's level or a barcode's text), upgrades in one transaction at
// opening: every template stays and reads the defaults, level L and text
// shown, and templates saved after it keep their choices.
TEST_F(TemplateStorage, ThirdSchemaGainsTheSymbolOptionsAndKeepsEveryTemplate)
{
    {
        // A raw connection is used because the helper would create the tables in the current
        // schema.
        sqlite3 *raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(databasePath()).constData(), &raw), SQLITE_OK);
        const char *schema =
            "CREATE TABLE MainContainerTable (id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "containerName TEXT NOT NULL, containerHeight INTEGER NOT NULL, containerWidth "
            "INTEGER NOT NULL, containerImageBitmapData BLOB, subCategories TEXT, printerType "
            "TEXT);"
            "CREATE TABLE WidgetContainerTable (id INTEGER PRIMARY KEY, mainContainerId INTEGER "
            "NOT NULL, type TEXT NOT NULL, contentData TEXT NOT NULL, offsetDx REAL NOT NULL, "
            "offsetDy REAL NOT NULL, widthSize REAL NOT NULL, height REAL, rotation REAL, isBold "
            "INTEGER DEFAULT 0, isUnderline INTEGER DEFAULT 0, isItalic INTEGER DEFAULT 0, "
            "isTextStrikeThrough INTEGER DEFAULT 0, fontSize REAL, alignment TEXT, "
            "barEncodingType TEXT, shapeTypes TEXT, isRectangle INTEGER DEFAULT 0, "
            "isRoundRectangle INTEGER DEFAULT 0, isCircularFixed INTEGER DEFAULT 0, "
            "isCircularNotFixed INTEGER DEFAULT 0, widgetLineWidth REAL, isFixedFigureSize "
            "INTEGER DEFAULT 0, trueShapeWidth REAL, trueShapeHeight REAL, selectedEmojiIcons "
            "BLOB, rowCount INTEGER, columnCount INTEGER, tablesCells TEXT, tablesRowHeights "
            "TEXT, tablesColumnWidths TEXT, FOREIGN KEY(mainContainerId) REFERENCES "
            "MainContainerTable(id) ON DELETE CASCADE);"
            "CREATE INDEX WidgetContainerByLabel ON WidgetContainerTable(mainContainerId);"
            "CREATE INDEX MainContainerByName ON MainContainerTable(containerName);";
        ASSERT_EQ(sqlite3_exec(raw, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        // The ids in the new table run from 1 to 3, so the loop number serves as template id and
        // as content. Label 2, for example, gets the barcode "122" and the QR code "qr 2".
        for (int label = 1; label <= 3; ++label) {
            const QByteArray rows =
                QStringLiteral(
                    "INSERT INTO MainContainerTable (containerName, containerHeight, "
                    "containerWidth, printerType) VALUES ('old %1', 30, 40, 'Thermal');"
                    "INSERT INTO WidgetContainerTable (mainContainerId, type, contentData, "
                    "offsetDx, offsetDy, widthSize, height, rotation, isBold, fontSize, "
                    "barEncodingType) VALUES (%1, 'Barcode', '12%1', 0, 10, 150, 80, 0, 1, 25, "
                    "'Code128');"
                    "INSERT INTO WidgetContainerTable (mainContainerId, type, contentData, "
                    "offsetDx, offsetDy, widthSize) VALUES (%1, 'Qrcode', 'qr %1', 200, 5, 100);")
                    .arg(label)
                    .toUtf8();
            ASSERT_EQ(sqlite3_exec(raw, rows.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        // The version number is what tells the helper which steps are still to be done; without it
        // the file would count as one without a schema version.
        ASSERT_EQ(sqlite3_exec(raw, "PRAGMA user_version = 3", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }

    // The first use of the store in this test, so the helper opens the file and upgrades it here.
    const QList<MainContainerModelClass> labels = store_.retrieveAllMainContainers();
    EXPECT_EQ(scalar("PRAGMA user_version"),
              QVariant(qint64(TemplateDatabaseHelper::currentSchemaVersion())));
    ASSERT_EQ(labels.size(), 3);
    for (const MainContainerModelClass &label : labels) {
        LabelModel loaded;
        const TemplateLoad result = load(*label.id, loaded);
        EXPECT_FALSE(result.error);
        ASSERT_EQ(result.appended, 2) << label.containerName.toStdString();
        // The content was made from the id, so this also shows that each element stayed with its
        // own template.
        EXPECT_EQ(loaded.barcode.barCodes[0], QStringLiteral("12%1").arg(*label.id));
        EXPECT_TRUE(loaded.barcode.barShowText[0]);
        EXPECT_EQ(loaded.qrcode.qrErrorLevel[0], QrErrorLevel::L);
    }

    // Saved after the upgrade, the choices come back.
    LabelModel chosen;
    // The values filled in, text hidden and level H, differ from the defaults, so getting them
    // back proves that they were stored.
    fillEveryKind(chosen, picture_);
    LabelModel loaded;
    EXPECT_FALSE(load(save(QStringLiteral("new"), chosen), loaded).error);
    EXPECT_FALSE(loaded.barcode.barShowText[0]);
    EXPECT_EQ(loaded.qrcode.qrErrorLevel[0], QrErrorLevel::H);
}

// A database of the fourth schema (no column for a DataMatrix's shape)
// upgrades at opening: every template comes back as it was saved, its
// DataMatrix symbols square, and a rectangle saved after it stays one.
TEST_F(TemplateStorage, FourthSchemaGainsTheDataMatrixShapeAndKeepsEveryTemplate)
{
    // The DataMatrix is appended after the barcode that fillEveryKind adds, so it is the last in
    // the list.
    const auto lastShape = [](const LabelModel &model) {
        return model.barcode.barDataMatrixShape[model.barcode.size() - 1];
    };
    // Each template's id and its lists as the fourth schema loads them.
    std::vector<std::pair<int, QStringList>> before;
    LabelModel dataMatrixLabel;
    for (const char *type : {"DataMatrix", "GS1 DataMatrix"}) {
        LabelModel model;
        fillEveryKind(model, picture_);
        BarcodeEntry dataMatrix;
        dataMatrix.barEncodingType = QString::fromLatin1(type);
        dataMatrix.barShowText = false;
        model.barcode.append(dataMatrix);
        const int id = save(QString::fromLatin1(type), model);
        LabelModel loaded;
        EXPECT_FALSE(load(id, loaded).error);
        // Noted before the column is dropped. The shapes are all still the default here, so the
        // lists have to be the same after the upgrade fills the column in again.
        before.emplace_back(id, storedLists(loaded));
        dataMatrixLabel = model;
    }
    // Setting the version alone would leave the column in place; dropping it gives the table the
    // form the upgrade expects to extend.
    exec("ALTER TABLE WidgetContainerTable DROP COLUMN dataMatrixShape");
    exec("PRAGMA user_version = 4");
    helper_.closeDatabase();

    EXPECT_EQ(scalar("PRAGMA user_version"),
              QVariant(qint64(TemplateDatabaseHelper::currentSchemaVersion())));
    EXPECT_EQ(store_.retrieveAllMainContainers().size(), qsizetype(before.size()));
    for (const auto &[id, lists] : before) {
        LabelModel loaded;
        EXPECT_FALSE(load(id, loaded).error);
        EXPECT_EQ(storedLists(loaded), lists);
        EXPECT_EQ(lastShape(loaded), DataMatrixShape::Square);
    }

    // Saved after the upgrade, a rectangle stays one.
    dataMatrixLabel.barcode.barDataMatrixShape[dataMatrixLabel.barcode.size() - 1] =
        DataMatrixShape::Rectangular;
    LabelModel loaded;
    // Loads what was just saved: the one change from the earlier label is the shape of its last
    // barcode, set to a rectangle above.
    EXPECT_FALSE(load(save(QStringLiteral("rectangular"), dataMatrixLabel), loaded).error);
    EXPECT_EQ(lastShape(loaded), DataMatrixShape::Rectangular);
}

// A database of the second schema (no index of names) keeps its templates
// and finds them by name after the upgrade; a migration that cannot be
// completed leaves the file at the version it had, with nothing half done.
TEST_F(TemplateStorage, SecondSchemaGainsTheNameIndexInOneTransaction)
{
    // The template is stored before the file is turned back to version 2, so it has to survive the
    // upgrade and be found by name.
    const int id = store_.insertMainContainer(QStringLiteral("second"), 40, 30, {});
    exec("DROP INDEX MainContainerByName");
    exec("PRAGMA user_version = 2");
    helper_.closeDatabase();

    EXPECT_EQ(scalar("PRAGMA user_version"),
              QVariant(qint64(TemplateDatabaseHelper::currentSchemaVersion())));
    // The statement that made the index is compared too, as an index of the right name on another
    // column would be of no use to the search by name.
    EXPECT_EQ(scalar("SELECT sql FROM sqlite_master WHERE type = 'index' AND "
                     "name = 'MainContainerByName'")
                  .toString()
                  .endsWith(QStringLiteral("ON MainContainerTable(containerName)")),
              true);
    EXPECT_EQ(store_.mainContainerIdNamed(QStringLiteral("second")), std::optional(id));

    // Something else by the index's name stops the upgrade.
    exec("DROP INDEX MainContainerByName");
    // Tables and indexes share one set of names in SQLite, so the index cannot be created while
    // this table exists, and the upgrade fails midway.
    exec("CREATE TABLE MainContainerByName (x)");
    exec("PRAGMA user_version = 2");
    helper_.closeDatabase();
    EXPECT_THROW(helper_.database(), DatabaseError);
    helper_.closeDatabase();
    sqlite3 *raw = nullptr;
    // Opened past the helper, which would try the upgrade again, and read-only so that looking
    // changes nothing.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(databasePath()).constData(), &raw,
                              SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    // Gives the first value as a number, or -1 when there is no row, which none of the checks
    // below expects.
    const auto plain = [raw](const char *sql) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(raw, sql, -1, &statement, nullptr);
        const qint64 value =
            sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
        sqlite3_finalize(statement);
        return value;
    };
    // Version, indexes and rows are all as before the attempt. An INTEGER PRIMARY KEY makes no
    // index of its own, so 0 is the count for a table that gained nothing.
    EXPECT_EQ(plain("PRAGMA user_version"), 2);
    EXPECT_EQ(plain("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                    "tbl_name = 'MainContainerTable'"),
              0);
    EXPECT_EQ(plain("SELECT count(*) FROM MainContainerTable"), 1);
    sqlite3_close(raw);
}

// The listing without thumbnails shows what the full records show, skips the
// same rows with the same reasons, and a name finds the first template that
// reads.
TEST_F(TemplateStorage, SummariesAreTheRecordsWithoutTheirPictures)
{
    // The names are chosen to be awkward: one holds a tab, and one further down looks like a
    // number but must stay a text.
    const int first =
        store_.insertMainContainer(QStringLiteral("tab\tname"), 40, 30, QByteArray("thumbnail"));
    store_.insertMainContainer(QStringLiteral("broken"), 50, 20, {});
    const int third = store_.insertMainContainer(QStringLiteral("42"), 100, 135, {});
    exec("UPDATE MainContainerTable SET containerHeight = 'tall' WHERE containerName = 'broken'");
    // Added after the UPDATE, which matches by name and would otherwise have spoilt this row as
    // well.
    const int brokenTwin = store_.insertMainContainer(QStringLiteral("broken"), 10, 10, {});

    QList<MainContainerModelClass> expected = store_.retrieveAllMainContainers();
    // Taken before the summaries are read, as the second listing reports its own skipped rows and
    // the two reports are compared.
    const QStringList expectedSkipped = store_.takeSkippedRows();
    // A summary leaves these three fields unset, so they are cleared in the full records before
    // the comparison; id, name and size have to agree.
    for (MainContainerModelClass &record : expected) {
        record.containerImageBitmapData.reset();
        record.subCategories.reset();
        record.printerType.reset();
    }
    EXPECT_EQ(store_.retrieveMainContainerSummaries(), expected);
    EXPECT_EQ(store_.takeSkippedRows(), expectedSkipped);
    ASSERT_EQ(expectedSkipped.size(), 1);

    EXPECT_EQ(store_.mainContainerIdNamed(QStringLiteral("tab\tname")), std::optional(first));
    EXPECT_EQ(store_.mainContainerIdNamed(QStringLiteral("42")), std::optional(third));
    // The first row of this name cannot be read, so the search passes over it and returns its
    // readable twin.
    EXPECT_EQ(store_.mainContainerIdNamed(QStringLiteral("broken")), std::optional(brokenTwin));
    EXPECT_EQ(store_.mainContainerIdNamed(QStringLiteral("Broken")), std::nullopt);
    EXPECT_EQ(store_.mainContainerIdNamed(QStringLiteral("none")), std::nullopt);
}

TEST_F(TemplateStorage, RowsOfAnUnknownTypeAreSkipped)
{
    const int id = store_.insertMainContainer(QStringLiteral("a"), 1, 1, {});
    const QByteArray sql =
        "INSERT INTO WidgetContainerTable (mainContainerId, type, contentData, offsetDx, "
        "offsetDy, widthSize) VALUES (" +
        QByteArray::number(id) + ", 'Sticker', 'x', 0, 0, 10), (" + QByteArray::number(id) +
        ", 'Qrcode', 'q', 1, 2, 30)";
    exec(sql.constData());
    LabelModel loaded;
    const TemplateLoad result = load(id, loaded);
    EXPECT_FALSE(result.error);
    // A type that is not known is counted and passed over, not treated as an error, and the row
    // after it is still loaded.
    EXPECT_EQ(result.skipped, 1);
    ASSERT_EQ(loaded.qrcode.size(), 1);
    EXPECT_EQ(loaded.qrcode.qrCodes[0], QStringLiteral("q"));
}

TEST_F(TemplateStorage, ARowWithoutARequiredValueStopsTheLoadThere)
{
    const int id = store_.insertMainContainer(QStringLiteral("a"), 1, 1, {});
    // Shared by three text rows that differ only in the font size; the middle one has none.
    const QByteArray row = ", 'Text', 't', 0, 0, 200, ";
    const QByteArray sql =
        "INSERT INTO WidgetContainerTable (mainContainerId, type, contentData, offsetDx, "
        "offsetDy, widthSize, fontSize) VALUES (" +
        QByteArray::number(id) + row + "25), (" + QByteArray::number(id) + row + "NULL), (" +
        QByteArray::number(id) + row + "25)";
    exec(sql.constData());
    LabelModel loaded;
    const TemplateLoad result = load(id, loaded);
    // An ASSERT, because the error is dereferenced next.
    ASSERT_TRUE(result.error);
    // Named by the column, as a label file names it too.
    EXPECT_TRUE(result.error->contains(QLatin1String("the value of \"fontSize\" is missing")))
        << result.error->toStdString();
    // The first row stays, and the third is not reached although it is complete.
    EXPECT_EQ(result.appended, 1);
    // An entry is spread over parallel lists, one for each property. All must have length 1: a row
    // that failed halfway must not leave some lists longer than others.
    EXPECT_EQ(loaded.text.columnLengths(), QList<qsizetype>(loaded.text.columnLengths().size(), 1));
}

// A failure at the k-th element insert, for every k, leaves a save's
// template absent and an update's template as it was.
TEST_F(TemplateStorage, AFailingInsertLeavesNothingHalfWritten)
{
    LabelModel model;
    fillEveryKind(model, picture_);
    const QList<WidgetContainerModelClass> records = elementRecords(model, 0);
    const int kept = save(QStringLiteral("Before"), model);
    // What the kept template loads as now, run once on the spot; each round compares against it.
    const QStringList before = [&] {
        LabelModel loaded;
        load(kept, loaded);
        return storedLists(loaded);
    }();
    LabelModel other;
    // The update has just two elements, so it can fail at its first or second insert only. This is
    // why the update below is tried for k = 0 and 1 and not for the later rounds.
    other.shape.append({});
    other.shape.append({});
    other.shape.showFigureWidget = true;
    const QList<WidgetContainerModelClass> update = elementRecords(other, 0);

    for (int k = 0; k < records.size(); ++k) {
        // Fires when the template already has k rows, so k = 0 stops the first insert and k = 3
        // the fourth. For the update this works because its old rows are deleted first, which
        // brings the count down to 0. Being temporary, the trigger exists only on this connection,
        // which the store shares.
        const QByteArray trigger =
            "CREATE TEMP TRIGGER failAtK BEFORE INSERT ON WidgetContainerTable WHEN "
            "(SELECT count(*) FROM WidgetContainerTable WHERE mainContainerId = "
            "NEW.mainContainerId) = " +
            QByteArray::number(k) + " BEGIN SELECT RAISE(ABORT, 'injected failure'); END";
        exec(trigger.constData());
        const QString name = QStringLiteral("New %1").arg(k);
        EXPECT_THROW(store_.saveTemplate(name, 40, 30, {}, records), DatabaseError) << k;
        // The row of the template itself must be undone along with the elements inserted before
        // the failure.
        EXPECT_FALSE(store_.doesContainerNameExist(name)) << k;
        if (k < update.size()) {
            EXPECT_THROW(store_.updateTemplate(kept, QByteArray("x"), update), DatabaseError);
        }
        // Dropped in each round, as the next one creates a trigger of the same name with another
        // k.
        exec("DROP TRIGGER failAtK");
        LabelModel loaded;
        load(kept, loaded);
        EXPECT_EQ(storedLists(loaded), before) << k;
        // The failed update brought the thumbnail "x"; the one from the save has to be still
        // there.
        EXPECT_EQ(store_.getMainContainerById(kept)->containerImageBitmapData, QByteArray("png"));
    }
    EXPECT_EQ(store_.retrieveAllMainContainers().size(), 1);
    // integrity_check answers with the single row "ok" when it finds nothing wrong in the file.
    EXPECT_EQ(scalar("PRAGMA integrity_check"), QVariant(QStringLiteral("ok")));
}

// A file that is not a database, or a database cut short, is kept aside
// untouched, and a fresh database takes its place.
class DamagedDatabase : public ::testing::TestWithParam<const char *> {};

TEST_P(DamagedDatabase, IsKeptAsideAndSavingWorks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MainContainerDB.db"));
    {
        TemplateDatabaseHelper helper(path);
        LocalDataBaseSave store(helper);
        LabelModel model;
        // The database file itself serves as the picture of the image element, as any existing
        // file will do.
        fillEveryKind(model, path);
        // The thumbnails alone come to 120,000 bytes, so cutting the file to a third takes away
        // pages that are in use.
        for (int i = 0; i < 40; ++i)
            store.saveTemplate(QStringLiteral("t%1").arg(i), 40, 30, QByteArray(3000, 'p'),
                               elementRecords(model, 0));
        // Moves everything from the write-ahead log into the main file, so that the damage below
        // hits the complete data.
        sqlite3_exec(helper.database(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr,
                     nullptr);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    if (QLatin1String(GetParam()) == QLatin1String("garbage header")) {
        // Overwrites the start of the file, where SQLite looks for its own signature, and leaves
        // the rest as it is.
        file.write("this is not a database header...");
    } else {
        ASSERT_TRUE(file.resize(file.size() / 3));
    }
    file.close();
    // Without this a log left beside the file could bring back pages and hide part of the damage.
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    file.open(QIODevice::ReadOnly);
    // The exact bytes are noted for the comparison with the file kept aside.
    const QByteArray damaged = file.readAll();
    file.close();

    TemplateDatabaseHelper helper(path);
    LocalDataBaseSave store(helper);
    // Listing opens the file, finds it damaged, moves it away and then reads the new, empty
    // database, all without an error to the caller.
    EXPECT_TRUE(store.retrieveAllMainContainers().isEmpty());
    const std::optional<QString> keptAside = helper.takeKeptAsideFile();
    ASSERT_TRUE(keptAside);
    EXPECT_FALSE(helper.takeKeptAsideFile()); // told once
    EXPECT_TRUE(
        QFileInfo(*keptAside).fileName().startsWith(QLatin1String("MainContainerDB.db.damaged-")));
    QFile kept(*keptAside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Byte for byte the same, so nothing tried to repair or rewrite the file before it was moved.
    EXPECT_EQ(kept.readAll(), damaged);

    LabelModel model;
    model.text.append({});
    model.text.showTextEditingWidget = true;
    EXPECT_EQ(store.saveTemplate(QStringLiteral("after"), 40, 30, {}, elementRecords(model, 0)),
              LocalDataBaseSave::SaveResult::Saved);
    EXPECT_EQ(store.retrieveAllMainContainers().size(), 1);
}

// A failure of the template storage reaches the log as a warning of its
// category, not as a debug line.
TEST(TemplateLog, AFileKeptAsideIsAWarningOfTheTemplatesCategory)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MainContainerDB.db"));
    QFile garbage(path);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    // Static, because a message handler is a plain function pointer and its lambda can capture
    // nothing. It outlives the test, so it is cleared in case the test is repeated in one run.
    static QList<std::pair<QtMsgType, QByteArray>> logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &) {
            logged.append({type, QByteArray(context.category)});
        });
    {
        TemplateDatabaseHelper helper(path);
        // Making the helper does not open the file; this call does, and it is what causes the
        // warning.
        helper.database();
    }
    // The former handler is put back before the check, so a failure is reported in the usual way.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(logged.contains(std::pair{QtWarningMsg, QByteArray("ovrinta.templates")}));
}

// A listing may skip the opening check of a file closed cleanly, but never
// lists a damaged table as if it were whole: the damaged page fails the query
// and the file stays where it is.
TEST(TemplateListing, SkippingTheOpeningCheckStillFailsOnADamagedTablePage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MainContainerDB.db"));
    qint64 rootPage = 0;
    qint64 pageSize = 0;
    {
        TemplateDatabaseHelper helper(path);
        LocalDataBaseSave store(helper);
        for (int i = 0; i < 40; ++i)
            store.saveTemplate(QStringLiteral("t%1").arg(i), 40, 30, QByteArray(3000, 'p'), {});
        sqlite3 *db = helper.database();
        // The page is overwritten in the main file later, so the table must be there and not still
        // in the log.
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_stmt *statement = nullptr;
        // Asks where the table begins: the number of its root page, and the size of a page in
        // bytes.
        sqlite3_prepare_v2(db,
                           "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM "
                           "sqlite_master WHERE name = 'MainContainerTable'",
                           -1, &statement, nullptr);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        rootPage = sqlite3_column_int64(statement, 0);
        pageSize = sqlite3_column_int64(statement, 1);
        sqlite3_finalize(statement);
    }
    {
        TemplateDatabaseHelper listing(path,
                                       TemplateDatabaseHelper::OpeningCheck::SkippedWhenClean);
        // On the intact file the shortened opening lists all forty templates, so the failure
        // further down comes from the damage alone.
        EXPECT_EQ(listing.getMainContainerSummaries().size(), 40);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Pages are numbered from 1, so root page 2 with pages of 4096 bytes would begin at byte 4096.
    ASSERT_TRUE(file.seek((rootPage - 1) * pageSize));
    // Replaces exactly one page. The first page, with the file header and the schema, stays
    // intact, so the file still opens and only reading the table fails.
    file.write(QByteArray(int(pageSize), char(0x5a)));
    file.close();

    TemplateDatabaseHelper listing(path, TemplateDatabaseHelper::OpeningCheck::SkippedWhenClean);
    // An empty or shortened list would look like lost templates, so the query has to throw. The
    // file is not moved aside either and stays at its path.
    EXPECT_THROW(listing.getMainContainerSummaries(), DatabaseError);
    EXPECT_FALSE(listing.takeKeptAsideFile());
    EXPECT_TRUE(QFileInfo::exists(path));
}

// The test compares the first text by name; any other value leads to the shortened file.
INSTANTIATE_TEST_SUITE_P(Files, DamagedDatabase,
                         ::testing::Values("garbage header", "truncated file"));

} // namespace
