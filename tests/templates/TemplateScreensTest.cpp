// SPDX-License-Identifier: Apache-2.0
// The save dialog and the local templates screen with a template database
// of the test's own: the toasts a user sees, the cards that are shown, the
// keyboard.
#include "composition/ElementActionsRegistration.h"
#include "elements/text/TextDataInputContainer.h"
#include "elements/text/TextInputField.h"
#include "label/CommonFunctionProvider.h"
#include "label/ElementKindActions.h"
#include "label/editing/LabelHistory.h"
#include "label/model/LabelModel.h"
#include "label/screen/LabelPrintScreen.h"
#include "label/screen/LabelScreenHooks.h"
#include "shell/AppStateRegistry.h"
#include "shell/DLoaders.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"
#include "shell/ToastOverlay.h"
#include "templates/DeleteTemplateQuestion.h"
#include "templates/LocalDataBaseSave.h"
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
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <sqlite3.h>

#include <memory>

// Drives the save dialog and the templates page through real clicks and key presses and judges
// them by what a user would see. Each test gets a new folder, registry, window and empty label;
// provider() then opens the database in that folder on first use. Saving, loading and deleting
// report back through the event loop, so results are awaited with the QTRY macros or qWaitFor.
// Toasts stay up until closeToasts removes them, which has to happen before an action whose toast
// is compared. The private helpers put a label together, open the dialog and find the widgets that
// are on screen.
class TemplateScreensTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once, before the first test; these settings hold for the whole program.
    void initTestCase()
    {
        // Nothing here may reach the user's own template database.
        QStandardPaths::setTestModeEnabled(true);
        registerElementActions();
        // 100 seconds outlasts a test's waits, so a toast cannot vanish before it is looked at.
        // The price is that old toasts must be closed by hand.
        DLoaders::setToastDuration(std::chrono::milliseconds(100000));
    }

    // Runs before each test. The label model is reached through a global function, so elements
    // left by the previous test have to be cleared here.
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        registry_ = std::make_unique<AppStateRegistry>();
        labelModel().clearElements();
        window_ = std::make_unique<QMainWindow>();
        // The window takes ownership as soon as the stack becomes its central widget, so the plain
        // pointer must not be deleted or used after the window is gone.
        stack_ = new NavigationStack(new QWidget);
        window_->setCentralWidget(stack_);
        window_->resize(1200, 800);
        window_->show();
        window_->activateWindow();
        // Key presses and focus checks need an active window; without this wait they could run
        // before the window system has granted it.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    // The order matters: the window goes first, as its pages and dialogs work with the provider,
    // then the registry with the provider and its open database, and the folder with the database
    // file last.
    void cleanup()
    {
        registerLabelTemplateHooks({});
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
        // The second save uses the same name. It must give the warning and leave the list at one
        // entry.
        QCOMPARE(save(QStringLiteral("Shop"), {}), QStringLiteral("Container Name Already Exists"));
        QCOMPARE(provider().mainContainers.size(), 1);
    }

    // Three spaces count as no name. The text is set directly, which also replaces a remembered
    // name.
    void aBlankNameSavesNothingAndSaysNothing()
    {
        addText();
        auto *dialog = openDialog(0, {});
        dialog->nameBox()->setText(QStringLiteral("   "));
        dialog->saveLocalButton()->click();
        // Nothing is expected to happen, so there is no result to wait for. The pause gives a
        // toast or a save that should not come the time to show itself.
        QTest::qWait(200);
        QCOMPARE(toastTitles(), QStringList());
        QVERIFY(provider().mainContainers.isEmpty());
    }

    // The left button depends on the id given to the dialog: 0 means a new label and offers
    // Cancel, the id of a stored template offers Update.
    void anOpenedTemplateOffersUpdateAndSaveLocal()
    {
        addText();
        save(QStringLiteral("Shop"), {});
        const int id = *provider().mainContainers[0].id;
        auto *newLabel = openDialog(0, {});
        QCOMPARE(newLabel->leftButton()->text(), QStringLiteral("Cancel"));
        newLabel->leftButton()->click();

        // The label now holds two texts while the stored template has one, so the count after
        // loading tells whether Update wrote anything.
        addText();
        auto *dialog = openDialog(id, QStringLiteral("Local"));
        QCOMPARE(dialog->leftButton()->text(), QStringLiteral("Update"));
        QCOMPARE(dialog->saveLocalButton()->text(), QStringLiteral("Save Local"));
        // The toast of the first save is still up and would make the list below two entries long.
        closeToasts();
        dialog->leftButton()->click();
        QTRY_COMPARE(toastTitles(), QStringList{QStringLiteral("Data Update Successfully")});

        // The label is emptied before loading, so the two texts counted below can only come from
        // the database.
        labelModel().clearElements();
        QFuture<TemplateOutcome> loaded = provider().retrieveLocalAllWidgetContainers(id);
        QTRY_VERIFY(loaded.isFinished());
        QCOMPARE(labelModel().text.size(), 2);
    }

    // The text passes through the database first; the panel is created afterwards and has to pick
    // it up when text 0 is selected.
    void anOpenedTemplatesTextShowsInThePanelsBox()
    {
        addText();
        save(QStringLiteral("Shop"), {});
        labelModel().clearElements();
        QFuture<TemplateOutcome> loaded =
            provider().retrieveLocalAllWidgetContainers(*provider().mainContainers[0].id);
        QTRY_VERIFY(loaded.isFinished());
        TextDataInputContainer panel(window_.get());
        panel.show();
        Providers::commonProvider().showBorderContainerFlag(ElementKind::Text, 0);
        QCOMPARE(panel.inputField()->textBox()->toPlainText(), QStringLiteral("Fresh bread"));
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
        // The start values are impossible positions, so an item that the grid does not contain
        // fails the comparison below.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(page->cards()[3]), &row, &column, &rowSpan,
                              &columnSpan);
        // With three cards to a row, index 3 lands in row 3 / 3 = 1 and column 3 % 3 = 0. QPoint
        // takes the column first.
        QCOMPARE(QPoint(column, row), QPoint(0, 1)); // a row of three, then one
        QTRY_COMPARE(page->cards()[0]->nameLine()->text(), QStringLiteral("Name: Shop"));
        QCOMPARE(page->cards()[0]->sizeLine()->text(), QStringLiteral("Size: 40mm*30mm"));
        QVERIFY(page->cards()[0]->hasThumbnail());
        QCOMPARE(page->cards()[0]->width(), page->cards()[0]->height());

        closeToasts();
        // Card 1 is "Two". Once it is gone, "Three" moves up to index 1, which shows that the
        // right template was deleted and the order kept.
        page->cards()[1]->deleteButton()->click();
        deleteQuestion()->deleteButton()->click();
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
        // Cuts off the six characters of "Name: " and the ellipsis at the end, which leaves the
        // part of the name that is shown.
        const QString kept = line->text().mid(6).chopped(1);
        // The kept part followed by a space must begin the full name. A cut inside a word, such as
        // "vegeta", would be followed by a letter and fail.
        QVERIFY2(name.startsWith(kept + QLatin1Char(' ')), qPrintable(kept));
        // Being shortened is not enough: the text with its prefix and ellipsis has to fit the
        // width inside the label's margins.
        QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <=
                line->contentsRect().width());
        QCOMPARE(line->toolTip(), QStringLiteral("Name: ") + name);
    }

    // The box shows the name that Save Local would use, selected, so that
    // typing replaces it; Enter is Save Local.
    void theBoxShowsTheRememberedNameSelected()
    {
        addText();
        QCOMPARE(save(QStringLiteral("Shop"), {}), QStringLiteral("Data Saved Successfully"));
        auto *dialog = openDialog(0, {});
        QCOMPARE(dialog->nameBox()->text(), QStringLiteral("Shop"));
        QCOMPARE(dialog->nameBox()->selectedText(), QStringLiteral("Shop"));
        // The keys are typed without clearing the box. If the name were not selected, the result
        // would be a mixture of both names and not "Two".
        QTest::keyClicks(dialog->nameBox(), QStringLiteral("Two"));
        closeToasts();
        QTest::keyClick(dialog->nameBox(), Qt::Key_Return);
        QTRY_COMPARE(toastTitles(), QStringList{QStringLiteral("Data Saved Successfully")});
        QTRY_COMPARE(provider().mainContainers.size(), 2);
        QCOMPARE(provider().mainContainers[1].containerName, QStringLiteral("Two"));
    }

    // Qt leaves the hint out of a centred box that has the focus; this one
    // draws it.
    void theHintShowsInTheEmptyBoxWithTheFocus()
    {
        QApplication::setCursorFlashTime(0); // the caret shows in every picture
        auto *dialog = openDialog(0, {});
        QLineEdit *box = dialog->nameBox();
        QTRY_VERIFY(box->hasFocus());
        QVERIFY(box->text().isEmpty());
        QCOMPARE(box->placeholderText(), QStringLiteral("Enter The Model Name"));
        // Both pictures show the same empty, focused box and differ only in the hint text. If they
        // were equal, the hint would not have been drawn.
        const QImage withHint = box->grab().toImage();
        box->setPlaceholderText({});
        QVERIFY(withHint != box->grab().toImage());
    }

    // Save Local makes the new label that template: the next Save offers
    // Update, and Update writes over it.
    void aSavedNewLabelIsThenUpdatedInPlace()
    {
        // Connects the label screen's Save with the real dialog; cleanup takes the connection away
        // again.
        registerLabelTemplateHooks({&saveInputDialog, {}});
        LabelPrintScreen::setCaptureDelay(0);
        // Creates the provider before the screen exists, so that the registry already holds the
        // one with this test's database.
        provider();
        auto *screen = new LabelPrintScreen(40, 30);
        stack_->push(screen);
        addText();
        screen->onSave();
        SaveInputDialog *dialog = nullptr;
        // The dialog does not appear within onSave itself, so the search is repeated. The
        // assignment inside the condition keeps the dialog that was found.
        QTRY_VERIFY((dialog = openSaveDialog()));
        QCOMPARE(dialog->leftButton()->text(), QStringLiteral("Cancel"));
        QTest::keyClicks(dialog->nameBox(), QStringLiteral("Shop"));
        closeToasts();
        dialog->saveLocalButton()->click();
        QTRY_COMPARE(toastTitles(), QStringList{QStringLiteral("Data Saved Successfully")});
        QTRY_COMPARE(provider().mainContainers.size(), 1);
        // The screen has taken over the id of the new template; this is what turns Cancel into
        // Update on the next save.
        QCOMPARE(screen->templateId(), provider().mainContainers[0].id);
        // Saving also counts as the point from which later changes are measured.
        QVERIFY(!screen->history()->hasUnsavedChanges());

        addText();
        screen->onSave();
        QTRY_VERIFY((dialog = openSaveDialog()));
        QCOMPARE(dialog->leftButton()->text(), QStringLiteral("Update"));
        closeToasts();
        dialog->leftButton()->click();
        QTRY_COMPARE(toastTitles(), QStringList{QStringLiteral("Data Update Successfully")});
        // Emptying the label and loading by the screen's own id shows that the second text reached
        // that template. The list length of one at the end shows that no second template was made.
        labelModel().clearElements();
        QFuture<TemplateOutcome> loaded =
            provider().retrieveLocalAllWidgetContainers(*screen->templateId());
        QTRY_VERIFY(loaded.isFinished());
        QCOMPARE(labelModel().text.size(), 2);
        QCOMPARE(provider().mainContainers.size(), 1);
    }

    // A template that the command line adds while the program runs shows
    // when the page is shown again.
    void thePageReadsTheTemplatesEachTimeItIsShown()
    {
        QSignalSpy listed(&provider(), &ObservableState::changed);
        auto *page = new LocalTemplated;
        stack_->push(page);
        // Waits until the first reading of the list has finished. Otherwise that reading could
        // still pick up the template added below, and the test would pass without a second one.
        QTRY_COMPARE(listed.count(), 1);
        QVERIFY(page->cards().isEmpty());
        {
            // A second connection to the same file, closed at the end of the block, plays the part
            // of another program.
            TemplateDatabaseHelper other(databasePath());
            LocalDataBaseSave(other).saveTemplate(QStringLiteral("Imported"), 40, 30, {}, {});
        }
        stack_->push(new QWidget); // covered, then shown again
        stack_->pop();
        QTRY_COMPARE(page->cards().size(), 1);
        QCOMPARE(page->cards()[0]->nameLine()->text(), QStringLiteral("Name: Imported"));
    }

    // A template row that does not read hides no other: the page shows the
    // rest and says that some could not be read.
    void anUnreadableTemplateHidesNoOther()
    {
        {
            // The rows are prepared through a connection of their own that is closed before the
            // provider opens the file.
            TemplateDatabaseHelper other(databasePath());
            LocalDataBaseSave store(other);
            store.saveTemplate(QStringLiteral("Readable"), 40, 30, {}, {});
            store.saveTemplate(QStringLiteral("Broken"), 40, 30, {}, {});
            // SQLite keeps a text that is no number as text even in a numeric column of an
            // ordinary table, so the row stays in place but its width no longer reads as a number.
            QCOMPARE(sqlite3_exec(other.database(),
                                  "UPDATE MainContainerTable SET containerWidth = 'wide' "
                                  "WHERE containerName = 'Broken'",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
        }
        provider();
        auto *page = new LocalTemplated;
        stack_->push(page);
        QTRY_COMPARE(page->cards().size(), 1);
        QCOMPARE(page->cards()[0]->nameLine()->text(), QStringLiteral("Name: Readable"));
        QTRY_COMPARE(toastTitles(),
                     QStringList{QStringLiteral("Some templates cannot be read; the others are "
                                                "shown")});
    }

    // Back from an opened template gives the keyboard focus to the page, so
    // a key press cannot reach a bin; the bin asks before deleting.
    void backFromATemplateFocusesThePageAndTheBinAsks_data()
    {
        // One row per language. The names given here are those that QFETCH and QTEST use in the
        // test itself.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("deleteText");
        QTest::addColumn<QString>("cancelText");
        // The question includes the template's name in typographic quotes, so the expected text
        // also depends on the name "Two" saved by the test.
        QTest::newRow("English") << LanguageProvider::english << "Delete Template"
                                 << "Delete the template “Two”? This cannot be undone."
                                 << "Delete"
                                 << "Cancel";
        QTest::newRow("Chinese") << LanguageProvider::chinese << "删除模板"
                                 << "删除模板“Two”？此操作无法撤销。"
                                 << "删除"
                                 << "取消";
    }

    void backFromATemplateFocusesThePageAndTheBinAsks()
    {
        QFETCH(QString, language);
        addText();
        for (const char *name : {"One", "Two"})
            save(QString::fromLatin1(name), {});
        Providers::languageProvider().changeLocale(language);
        auto *page = new LocalTemplated;
        stack_->push(page);
        QTRY_COMPARE(page->cards().size(), 2);

        // A click on a card opens the label screen at once, on top of the page.
        QTest::mouseClick(page->cards()[0], Qt::LeftButton);
        auto *screen = qobject_cast<LabelPrintScreen *>(stack_->top());
        QVERIFY(screen);
        screen->back();
        QCOMPARE(stack_->top(), page);
        QTRY_VERIFY(page->hasFocus());
        // The key goes to whatever has the focus. Were that a bin button, Space would press it and
        // the question would appear.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!deleteQuestion());

        page->cards()[1]->deleteButton()->click();
        DeleteTemplateQuestion *question = deleteQuestion();
        QVERIFY(question);
        QVERIFY(question->isVisible());
        QTEST(question->findChild<QLabel *>(QStringLiteral("deleteTemplateTitle"))->text(),
              "title");
        QTEST(question->findChild<QLabel *>(QStringLiteral("deleteTemplateText"))->text(),
              "question");
        QTEST(question->deleteButton()->text(), "deleteText");
        QTEST(question->cancelButton()->text(), "cancelText");
        // Enter on the untouched question must close it without deleting: both cards are still
        // there, and the focus is back on the page.
        QTest::keyClick(question, Qt::Key_Return); // Cancel is the default
        QTRY_VERIFY(!deleteQuestion());
        QTRY_VERIFY(page->hasFocus());
        QCOMPARE(page->cards().size(), 2);

        // The same bin again, now confirmed, so that the refusal above cannot be due to a bin that
        // does nothing.
        page->cards()[1]->deleteButton()->click();
        deleteQuestion()->deleteButton()->click();
        QTRY_COMPARE(page->cards().size(), 1);
        // The word for the name is taken from the current language, since this also runs in
        // Chinese.
        QCOMPARE(page->cards()[0]->nameLine()->text(), DTexts().name() + QStringLiteral(": One"));
        // Other tests compare English texts, so the language is set back.
        Providers::languageProvider().changeLocale(LanguageProvider::english);
    }

    void aDamagedDatabaseIsKeptAsideAndTheUserToldOnce()
    {
        // 4096 bytes of "x" lack the header of an SQLite file. They have to be on disk before
        // provider() is first called, because the helper made there is given this path.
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
        // A file stands at the usual path again after the damaged one was put aside, and the save
        // below shows that it can be used.
        QVERIFY(QFileInfo::exists(databasePath()));
        addText();
        closeToasts();
        QCOMPARE(save(QStringLiteral("After"), {}), QStringLiteral("Data Saved Successfully"));
        // The page is still open and was not shown anew; the save alone must bring the card.
        QTRY_COMPARE(page->cards().size(), 1);
    }

  private:
    QString databasePath() const { return dir_->filePath(QStringLiteral("MainContainerDB.db")); }

    // The provider is made on the first call and the same one is returned for the rest of the
    // test. Tests that prepare the database file therefore do so before this call, and those that
    // build a page call it first.
    SaveFunctionProvider &provider()
    {
        if (!registry_->isCreated<SaveFunctionProvider>())
            registry_->set(std::make_unique<SaveFunctionProvider>(
                std::make_unique<TemplateDatabaseHelper>(databasePath()), labelModel()));
        return registry_->get<SaveFunctionProvider>();
    }

    // Each call appends one more text, so the number of texts tells which state of the label was
    // stored.
    void addText()
    {
        TextEntry text;
        text.textCode = QStringLiteral("Fresh bread");
        labelModel().text.append(text);
        labelModel().text.showTextEditingWidget = true;
    }

    // An id of 0 stands for a new label. The provider is created first because the dialog saves
    // through it.
    SaveInputDialog *openDialog(int id, const QString &source)
    {
        provider();
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(Qt::white);
        saveInputDialog(stack_, picture, 40, 30, id, source);
        // Dialogs opened earlier may still be children of the window, so the last one is taken as
        // the new one.
        return window_->findChildren<SaveInputDialog *>().last();
    }

    // Types the name, presses Save Local and returns the toast's title.
    QString save(const QString &name, const QString &source)
    {
        // Old toasts go first, so the one found below belongs to this save.
        closeToasts();
        auto *dialog = openDialog(0, source);
        // A remembered name is selected in the box, so typing replaces it. This lets a test save
        // several names in a row.
        QTest::keyClicks(dialog->nameBox(), name);
        dialog->saveLocalButton()->click();
        // After ten seconds without a toast the empty result makes a comparison in the caller
        // fail, and the test does not hang.
        if (!QTest::qWaitFor([this] { return !toastTitles().isEmpty(); }, 10000))
            return {};
        // The list is refreshed after the toast.
        QTest::qWait(100);
        return toastTitles().value(0);
    }

    // Dialogs that were closed can still be children of the window, hence the check for
    // visibility. Returns null while none is shown, so callers can poll it.
    SaveInputDialog *openSaveDialog() const
    {
        for (SaveInputDialog *dialog : window_->findChildren<SaveInputDialog *>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }

    // Null means that no question is on screen, which the tests use in both directions: to find it
    // and to show that it is gone.
    DeleteTemplateQuestion *deleteQuestion() const
    {
        for (auto *question : window_->findChildren<DeleteTemplateQuestion *>())
            if (question->isVisible())
                return question;
        return nullptr;
    }

    // Lists the toasts that exist, shown or not. Comparing the whole list therefore also proves
    // that no further toast came.
    QStringList toastTitles() const
    {
        QStringList titles;
        for (const ToastEntry *toast : window_->findChildren<ToastEntry *>())
            titles.append(toast->title());
        return titles;
    }

    // Deletes at once and not through deleteLater, so toastTitles() is empty when this returns.
    // The loop runs over a separate list of pointers, which the deletions do not change.
    void closeToasts()
    {
        for (ToastEntry *toast : window_->findChildren<ToastEntry *>())
            delete toast;
    }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<AppStateRegistry> registry_;
    std::unique_ptr<QMainWindow> window_;
    // Owned by window_ and valid only between init and cleanup.
    NavigationStack *stack_ = nullptr;
};

QTEST_MAIN(TemplateScreensTest)

#include "TemplateScreensTest.moc"
