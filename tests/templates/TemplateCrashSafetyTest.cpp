// SPDX-License-Identifier: Apache-2.0
// A child process that saves and updates templates is killed at random
// moments, a few hundred times; afterwards every template is either absent
// or whole, and the database is sound. The child is a fork of the test, so
// that a kill costs no program start.
#include "label/model/LabelModel.h"
#include "records/ElementRecords.h"
#include "templates/LocalDataBaseSave.h"
#include "templates/TemplateDatabaseHelper.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

namespace {

constexpr int kKills = 300;
constexpr int kTemplates = 24;

// Every element of a template carries "name|version|count", so a
// half-written template shows.
QList<WidgetContainerModelClass> elementsFor(const QString &name, int version)
{
    const int count = 2 + version % 5;
    LabelModel model;
    for (int i = 0; i < count; ++i) {
        TextEntry text;
        text.textCode = QStringLiteral("%1|%2|%3").arg(name).arg(version).arg(count);
        model.text.append(text);
    }
    model.text.showTextEditingWidget = true;
    return elementRecords(model, 0);
}

// The child: saves new templates and updates existing ones without pause
// until it is killed, writing one byte to `report` once the database is open
// and one after each save or update.
[[noreturn]] void writeUntilKilled(const QString &path, unsigned seed, int report)
{
    TemplateDatabaseHelper database(path);
    LocalDataBaseSave store(database);
    std::mt19937 random(seed);
    for (int round = 0;; ++round) {
        const QList<MainContainerModelClass> labels = store.retrieveAllMainContainers();
        if (round == 0 && write(report, "r", 1) != 1)
            _exit(3);
        // A small set of templates keeps each check of the test short.
        if (labels.size() < kTemplates && (labels.isEmpty() || random() % 2 == 0)) {
            const QString name = QStringLiteral("t%1-%2").arg(seed).arg(round);
            store.saveTemplate(name, 40, 30, QByteArray(2000, 'p'), elementsFor(name, 0));
        } else {
            const MainContainerModelClass &label = labels[int(random() % labels.size())];
            store.updateTemplate(*label.id, QByteArray(2000, 'q'),
                                 elementsFor(label.containerName, round + 1));
        }
        if (write(report, "d", 1) != 1)
            _exit(3);
    }
}

// Reads `count` report bytes; false when the child went silent.
bool waitForReports(int fd, int count)
{
    char buffer[16];
    while (count > 0) {
        pollfd poller{fd, POLLIN, 0};
        if (poll(&poller, 1, 30000) != 1)
            return false;
        const ssize_t n = read(fd, buffer, std::min<size_t>(sizeof buffer, size_t(count)));
        if (n <= 0)
            return false;
        count -= int(n);
    }
    return true;
}

// Problems of the templates in the database; empty when every template is
// whole (every element carries the template's name, one version, and as
// many elements as that version says).
QStringList halfWrittenTemplates(LocalDataBaseSave &store)
{
    QStringList problems;
    for (const MainContainerModelClass &label : store.retrieveAllMainContainers()) {
        const WidgetContainerRows rows = store.retrieveAllWidgetContainers(*label.id);
        if (rows.error || rows.records.isEmpty()) {
            problems.append(label.containerName + QStringLiteral(": no elements"));
            continue;
        }
        const QString marker = rows.records.first().contentData;
        const QStringList parts = marker.split(QLatin1Char('|'));
        if (parts.size() != 3 || parts[0] != label.containerName ||
            parts[2].toInt() != rows.records.size()) {
            problems.append(label.containerName + QStringLiteral(": ") + marker);
            continue;
        }
        for (const WidgetContainerModelClass &row : rows.records) {
            if (row.contentData != marker)
                problems.append(label.containerName + QStringLiteral(": mixed versions"));
        }
    }
    return problems;
}

// A killed process leaves the same file behind on any file system; memory
// spares the test the waits for the disk.
QString scratchFolder()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    return memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
}

TEST(TemplateCrashSafety, KilledWritersLeaveOnlyWholeTemplates)
{
    QTemporaryDir dir(scratchFolder() + QStringLiteral("/template-crash-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("MainContainerDB.db"));
    std::mt19937 random(20261216);
    // How long one save or update takes, measured as the test goes.
    qint64 operationMicroseconds = 2000;
    // Every template version found whole: the writer got on between kills.
    QSet<QString> writesSeen;
    for (int attempt = 0; attempt < kKills; ++attempt) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            writeUntilKilled(path, unsigned(attempt), pipeFds[1]);
        }
        close(pipeFds[1]);
        // Open, then a few finished operations: the kill falls at a random
        // moment of the next one.
        const int finished = int(random() % 3);
        ASSERT_TRUE(waitForReports(pipeFds[0], 1));
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(waitForReports(pipeFds[0], finished));
        if (finished > 0)
            operationMicroseconds = std::max<qint64>(200, timer.nsecsElapsed() / 1000 / finished);
        std::this_thread::sleep_for(
            std::chrono::microseconds(random() % (operationMicroseconds + 1)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself at kill " << attempt;

        TemplateDatabaseHelper database(path);
        LocalDataBaseSave store(database);
        const QStringList problems = halfWrittenTemplates(store);
        ASSERT_TRUE(problems.isEmpty()) << "after kill " << attempt << ": "
                                        << problems.join(QStringLiteral("; ")).toStdString();
        ASSERT_FALSE(database.takeKeptAsideFile())
            << "the database was damaged by kill " << attempt;
        for (const MainContainerModelClass &label : store.retrieveAllMainContainers())
            writesSeen.insert(
                store.retrieveAllWidgetContainers(*label.id).records.first().contentData);
    }
    EXPECT_GT(writesSeen.size(), kKills / 4);

    TemplateDatabaseHelper database(path);
    sqlite3_stmt *statement = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(database.database(), "PRAGMA integrity_check", -1, &statement, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)), "ok");
    sqlite3_finalize(statement);
}

} // namespace
