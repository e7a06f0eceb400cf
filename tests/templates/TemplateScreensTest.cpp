// SPDX-License-Identifier: Apache-2.0
// The save dialog and the local templates screen with a template database
// of the test's own: the toasts a user sees and the cards that are shown.
#include "label/ElementKindActions.h"
#include "label/model/LabelModel.h"
#include "shell/AppStateRegistry.h"
#include "shell/DLoaders.h"
#include "shell/NavigationStack.h"
#include "shell/ToastOverlay.h"
#include "templates/LocalTemplateCard.h"
#include "templates/LocalTemplated.h"
#include "templates/SaveFunctionProvider.h"
#include "templates/SaveInputDialog.h"
#include "templates/TemplateDatabaseHelper.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

class TemplateScreensTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        // Nothing here may reach the user's own template database.
        QStandardPaths::setTestModeEnabled(true);
        registerElementActions();
        DLoaders::setToastDuration(std::chrono::milliseconds(100000));
    }

    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        registry_ = std::make_unique<AppStateRegistry>();
        labelModel().clearElements();
        window_ = std::make_unique<QMainWindow>();
        stack_ = new NavigationStack(new QWidget);
        window_->setCentralWidget(stack_);
        window_->resize(1200, 800);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup()
    {
        window_.reset();
        registry_.reset();
        dir_.reset();
    }

    void saveLocalSavesOnceAndWarnsAboutTheName()
    {
        addText();
        QCOMPARE(save(QStringLiteral("Shop"), {}), QStringLiteral("Data Saved Successfully"));
        QCOMPARE(provider().mainContainers.size(), 1);
        QCOMPARE(provider().mainContainers[0].containerName, QStringLiteral("Shop"));
        QCOMPARE(save(QStringLiteral("Shop"), {}), QStringLiteral("Container Name Already Exists"));
        QCOMPARE(provider().mainContainers.size(), 1);
    }

    void aBlankNameSavesNothingAndSaysNothing()
    {
        addText();
        auto *dialog = openDialog(0, {});
        dialog->nameBox()->setText(QStringLiteral("   "));
        dialog->saveLocalButton()->click();
        QTest::qWait(200);
        QCOMPARE(toastTitles(), QStringList());
        QVERIFY(provider().mainContainers.isEmpty());
    }

    void anOpenedTemplateOffersUpdateAndSaveLocal()
    {
        addText();
        save(QStringLiteral("Shop"), {});
        const int id = *provider().mainContainers[0].id;
        auto *newLabel = openDialog(0, {});
        QCOMPARE(newLabel->leftButton()->text(), QStringLiteral("Cancel"));
        newLabel->leftButton()->click();

        addText();
        auto *dialog = openDialog(id, QStringLiteral("Local"));
        QCOMPARE(dialog->leftButton()->text(), QStringLiteral("Update"));
        QCOMPARE(dialog->saveLocalButton()->text(), QStringLiteral("Save Local"));
        closeToasts();
        dialog->leftButton()->click();
        QTRY_COMPARE(toastTitles(), QStringList{QStringLiteral("Data Update Successfully")});

        labelModel().clearElements();
        QFuture<TemplateOutcome> loaded = provider().retrieveLocalAllWidgetContainers(id);
        QTRY_VERIFY(loaded.isFinished());
        QCOMPARE(labelModel().text.size(), 2);
    }

    void theGridShowsOneCardPerTemplateAndDeletes()
    {
        addText();
        for (const char *name : {"Shop", "Two", "Three", "Four"})
            save(QString::fromLatin1(name), {});
        auto *page = new LocalTemplated;
        stack_->push(page);
        QTRY_COMPARE(page->cards().size(), 4);
        const auto *grid = page->findChild<QGridLayout *>();
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(page->cards()[3]), &row, &column, &rowSpan,
                              &columnSpan);
        QCOMPARE(QPoint(column, row), QPoint(0, 1)); // a row of three, then one
        QTRY_COMPARE(page->cards()[0]->nameLine()->text(), QStringLiteral("Name: Shop"));
        QCOMPARE(page->cards()[0]->sizeLine()->text(), QStringLiteral("Size: 40mm*30mm"));
        QVERIFY(page->cards()[0]->hasThumbnail());
        QCOMPARE(page->cards()[0]->width(), page->cards()[0]->height());

        closeToasts();
        page->cards()[1]->deleteButton()->click();
        QTRY_COMPARE(toastTitles(), QStringList{QStringLiteral("Templated Delete Successfully")});
        QTRY_COMPARE(page->cards().size(), 3);
        QTRY_COMPARE(page->cards()[1]->nameLine()->text(), QStringLiteral("Name: Three"));
    }

    void aLongNameIsShortenedAtAWordOnItsCardAndWholeInTheTooltip()
    {
        addText();
        const QString name = QStringLiteral(
            "Autumn market price labels for the organic vegetable stand and the cheese counter");
        save(name, {});
        auto *page = new LocalTemplated;
        stack_->push(page);
        QTRY_COMPARE(page->cards().size(), 1);
        // The page may make its cards again as the list refreshes.
        QTRY_VERIFY(page->cards()[0]->nameLine()->text().endsWith(QStringLiteral("…")));
        const QLabel *line = page->cards()[0]->nameLine();
        QVERIFY(line->text().startsWith(QStringLiteral("Name: Autumn")));
        const QString kept = line->text().mid(6).chopped(1);
        QVERIFY2(name.startsWith(kept + QLatin1Char(' ')), qPrintable(kept));
        QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <=
                line->contentsRect().width());
        QCOMPARE(line->toolTip(), QStringLiteral("Name: ") + name);
    }

    void aDamagedDatabaseIsKeptAsideAndTheUserToldOnce()
    {
        QFile garbage(databasePath());
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, 'x'));
        garbage.close();
        provider();
        auto *page = new LocalTemplated;
        stack_->push(page);
        QTRY_COMPARE(toastTitles().size(), 1);
        QVERIFY2(toastTitles()[0].startsWith(QLatin1String("The template database was damaged")),
                 qPrintable(toastTitles()[0]));
        QVERIFY(QFileInfo::exists(databasePath()));
        addText();
        closeToasts();
        QCOMPARE(save(QStringLiteral("After"), {}), QStringLiteral("Data Saved Successfully"));
        QTRY_COMPARE(page->cards().size(), 1);
    }

  private:
    QString databasePath() const { return dir_->filePath(QStringLiteral("MainContainerDB.db")); }

    SaveFunctionProvider &provider()
    {
        if (!registry_->isCreated<SaveFunctionProvider>())
            registry_->set(std::make_unique<SaveFunctionProvider>(
                std::make_unique<TemplateDatabaseHelper>(databasePath()), labelModel()));
        return registry_->get<SaveFunctionProvider>();
    }

    void addText()
    {
        TextEntry text;
        text.textCode = QStringLiteral("Fresh bread");
        labelModel().text.append(text);
        labelModel().text.showTextEditingWidget = true;
    }

    SaveInputDialog *openDialog(int id, const QString &source)
    {
        provider();
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(Qt::white);
        saveInputDialog(stack_, picture, 40, 30, id, source);
        return window_->findChildren<SaveInputDialog *>().last();
    }

    // Types the name, presses Save Local and returns the toast's title.
    QString save(const QString &name, const QString &source)
    {
        closeToasts();
        auto *dialog = openDialog(0, source);
        QTest::keyClicks(dialog->nameBox(), name);
        dialog->saveLocalButton()->click();
        if (!QTest::qWaitFor([this] { return !toastTitles().isEmpty(); }, 10000))
            return {};
        // The list is refreshed after the toast.
        QTest::qWait(100);
        return toastTitles().value(0);
    }

    QStringList toastTitles() const
    {
        QStringList titles;
        for (const ToastEntry *toast : window_->findChildren<ToastEntry *>())
            titles.append(toast->title());
        return titles;
    }

    void closeToasts()
    {
        for (ToastEntry *toast : window_->findChildren<ToastEntry *>())
            delete toast;
    }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<AppStateRegistry> registry_;
    std::unique_ptr<QMainWindow> window_;
    NavigationStack *stack_ = nullptr;
};

QTEST_MAIN(TemplateScreensTest)

#include "TemplateScreensTest.moc"
