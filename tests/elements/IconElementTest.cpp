// SPDX-License-Identifier: Apache-2.0
// The icon catalogue against the project's catalogue service, the icon
// dialog in both languages, and the rules of the icon elements.
#include "CatalogueFolder.h"
#include "composition/ElementKindRegistration.h"
#include "elements/emoji/EmojiAlertDialogContainer.h"
#include "elements/emoji/EmojiModelClass.h"
#include "elements/emoji/EmojiProvider.h"
#include "elements/emoji/EmojiWidgetClass.h"
#include "elements/emoji/IconPictureLoader.h"
#include "elements/image/ElementPictureDecoding.h"
#include "label/LabelDrawing.h"
#include "label/model/LabelModel.h"
#include "server/AppException.h"
#include "server/AppUrl.h"
#include "shell/AppStateRegistry.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"
#include "support/LocalCatalogueService.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Four kinds of category: both names, English only, a name for which no test supplies an icon
// list, and Chinese only. Tests address the resulting buttons by position (index 3 is the one
// without an English name), so new entries or a new order change their expected values.
const QByteArray kCategories = R"([
  {"id": 1, "en": "Food", "zh": "食物"},
  {"id": 2, "en": "Symbols"},
  {"id": 3, "en": "Missing", "zh": "缺失"},
  {"id": 4, "zh": "无英文名"}
])";

// The third entry has no icon file and must get the default picture, which is why three icons are
// expected where folders supply two files.
const QByteArray kFood = R"([
  {"id": 10, "en": "Cake", "zh": "蛋糕", "icon": "cake.png"},
  {"id": 11, "en": "Egg", "zh": "鸡蛋", "icon": "egg.png"},
  {"id": 12, "en": "Default"}
])";

// A single icon, so that switching from "Food" shows as a change of size from 3 to 1.
const QByteArray kSymbols = R"([{"id": 20, "en": "Pets", "icon": "pets.png"}])";

QStringList iconFiles(const QList<EmojiModelClass> &icons)
{
    QStringList files;
    for (const EmojiModelClass &icon : icons)
        files.append(icon.icon);
    return files;
}

// Also reads ":/" resource paths. A file that cannot be opened gives an empty array, the same
// result as an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True for a failure as well as for success, so callers check the status afterwards. It covers the
// category request; the icon list that follows needs a wait of its own.
bool settled(const EmojiProvider &provider)
{
    return provider.emojiCategoryResponse().status != Status::LOADING;
}

QListView *iconView(const QWidget *dialog)
{
    return dialog->findChild<QListView *>(QStringLiteral("emojiIcons"));
}

// Counts the rows of the view's model, not the provider's list, so it tells what the dialog has
// taken over. The dialog must already have its icon view, since the lookup result is used
// unchecked.
int iconCount(const QWidget *dialog)
{
    return iconView(dialog)->model()->rowCount();
}

// Whether the grid cells first to last show their pictures.
bool picturesShown(const QListView *view, int first, int last)
{
    // A null pixmap means that the picture has not arrived. A range with first greater than last
    // runs no step and counts as shown.
    for (int row = first; row <= last; ++row)
        if (view->model()->index(row, 0).data(Qt::DecorationRole).value<QPixmap>().isNull())
            return false;
    return true;
}

// The grid rows whose cells are (at least partly) in view.
QList<int> rowsInView(const QListView *view)
{
    QList<int> rows;
    // visualRect gives viewport coordinates that move with scrolling, so cells scrolled away fall
    // outside this rectangle. Every row of the model is tested, and the result is in ascending
    // order, which lets callers use first() and last() as the visible range.
    const QRect visible = view->viewport()->rect();
    for (int row = 0; row < view->model()->rowCount(); ++row)
        if (view->visualRect(view->model()->index(row, 0)).intersects(visible))
            rows.append(row);
    return rows;
}

void tapIcon(QListView *view, int row)
{
    // The cell's rectangle is asked for after scrollTo, because scrolling moves it; the centre
    // taken earlier could lie outside the viewport. The click goes to the viewport, which is the
    // widget that receives an item view's mouse events.
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// Counts this process's descriptors through /proc, so it depends on Linux. QDir::System is needed
// to list the entries for sockets and pipes, whose links lead to no ordinary file. Listing the
// folder itself may add a descriptor, so the counts are meant to be compared with each other.
int openFiles()
{
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                   .size());
}

} // namespace

// Most tests follow one path: a CatalogueFolder holds the replies, a LocalCatalogueService serves
// it, an EmojiProvider built on model_ loads the categories and then the first one's icons, and a
// dialog parented to window_ shows them. Replies arrive through the event loop, so results are
// awaited with the QTRY macros before they are compared. Tests without a service point the
// catalogue address at a port where nothing listens.
class IconElementTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this once, before the first init, so the registrations are made a single time
    // while the state below is renewed for each test.
    void initTestCase()
    {
        registerElementKinds();
        registerElementPictureDecoding();
    }

    void init()
    {
        // The registry is replaced before the language provider is fetched, and English is set
        // again, so a test that switched to Chinese does not affect the next one.
        registry_ = std::make_unique<AppStateRegistry>();
        Providers::languageProvider().changeLocale(LanguageProvider::english);
        model_ = LabelModel{};
        // The dialogs' parent has to be on screen before a test checks visibility or sends clicks.
        // If the wait fails, the QVERIFY inside init makes Qt Test skip the test function.
        window_ = std::make_unique<QWidget>();
        window_->resize(1000, 800);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup()
    {
        // Deleting the window also deletes the dialogs that are still its children, and this
        // happens while the registry exists. The order matters for anything a dialog still uses
        // from the registry.
        window_.reset();
        registry_.reset();
    }

    void entriesAreReadAsTheCatalogueWritesThem_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("icon"); // empty: the reply is unreadable
        const QString images = AppUrl::baseUrl() + QStringLiteral("/images/");
        // A row states how one catalogue object is read. An icon may be a number, so 17 becomes
        // the file name "17" under /images/, but a number as a name is refused, and so are an id
        // given as text and an id with a fraction.
        QTest::newRow("file name") << QByteArray(R"({"en": "Cake", "icon": "cake.png"})")
                                   << images + QStringLiteral("cake.png");
        QTest::newRow("no icon") << QByteArray(R"({"en": "Default"})")
                                 << EmojiModelClass::defaultIconPath;
        // An explicit null counts the same as a missing icon: both give the default path and not
        // an error.
        QTest::newRow("null icon")
            << QByteArray(R"({"en": "Default", "icon": null})") << EmojiModelClass::defaultIconPath;
        QTest::newRow("numeric icon")
            << QByteArray(R"({"icon": 17})") << images + QStringLiteral("17");
        QTest::newRow("number as a name")
            << QByteArray(R"({"en": 5, "icon": "a.png"})") << QString();
        QTest::newRow("text as the id") << QByteArray(R"({"id": "7"})") << QString();
        QTest::newRow("fractional id") << QByteArray(R"({"id": 7.5})") << QString();
        QTest::newRow("object as icon") << QByteArray(R"({"icon": {}})") << QString();
    }

    void entriesAreReadAsTheCatalogueWritesThem()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, icon);
        const QJsonObject object = QJsonDocument::fromJson(json).object();
        if (icon.isEmpty()) {
            // The reader has to throw; returning an entry with blank fields would fail here. The
            // return afterwards keeps these rows away from the comparisons meant for readable
            // entries.
            QVERIFY_THROWS_EXCEPTION(UnreadableCatalogueException,
                                     EmojiModelClass::fromJson(object));
            return;
        }
        const EmojiModelClass entry = EmojiModelClass::fromJson(object);
        QCOMPARE(entry.icon, icon);
        // The written icon is already a full address, and reading it back may put a prefix in
        // front of it. Comparing the end checks that the address survives without requiring the
        // two readings to be equal.
        QCOMPARE(EmojiModelClass::fromJson(entry.toJson()).icon.endsWith(icon), true);
        // All nine keys are written whatever the input held; even {"icon": 17}, with its one key,
        // gives nine.
        QCOMPARE(entry.toJson().keys().size(), 9);
    }

    void theCatalogueLoadsAndShowsTheFirstCategorysIcons()
    {
        const CatalogueFolder data(kCategories, {{"Food", kFood}, {"Symbols", kSymbols}},
                                   {"cake.png", "egg.png", "pets.png"});
        // Declared after the folder and before the provider: locals are destroyed in reverse, so
        // the provider goes first, then the service, and the folder last.
        const LocalCatalogueService service(data.path());
        QVERIFY(service.isRunning());
        EmojiProvider provider(model_);
        // Construction alone starts the load. The status is still LOADING here because no event
        // loop has run since to deliver a reply.
        QCOMPARE(provider.emojiCategoryResponse().status, Status::LOADING);
        QTRY_VERIFY_WITH_TIMEOUT(settled(provider), 20000);
        QCOMPARE(provider.emojiCategoryResponse().status, Status::COMPLETED);
        QCOMPARE(provider.emojiCategoryResponse().data->size(), 4);
        QCOMPARE(provider.selectedCategory(), QStringLiteral("Food"));
        // The icons come from a second request that depends on the category reply, so a settled
        // category status does not mean that they are there.
        QTRY_COMPARE_WITH_TIMEOUT(provider.emojiImageList().size(), 3, 20000);
        const QString images = AppUrl::baseUrl() + QStringLiteral("/images/");
        QCOMPARE(iconFiles(provider.emojiImageList()),
                 (QStringList{images + "cake.png", images + "egg.png",
                              EmojiModelClass::defaultIconPath}));

        // The dialog, loaded, with the first category highlighted.
        auto *dialog = new EmojiAlertDialogContainer(provider, window_.get());
        dialog->open();
        QVERIFY(dialog->findChild<QWidget *>(QStringLiteral("emojiIcons"))->isVisible());
        const QList<QPushButton *> categories =
            dialog->findChildren<QPushButton *>(QStringLiteral("emojiCategory"));
        QCOMPARE(categories.size(), 4);
        QCOMPARE(categories[0]->text(), QStringLiteral("Food"));
        QVERIFY(categories[0]->property("selected").toBool());
        QCOMPARE(categories[1]->text(), QStringLiteral("Symbols"));
        // A category without an English name falls back to Chinese and
        // cannot be opened (its icons have no address).
        QCOMPARE(categories[3]->text(), QStringLiteral("无英文名"));
        QVERIFY(!categories[3]->isEnabled());
        QListView *view = iconView(dialog);
        QCOMPARE(iconCount(dialog), 3);
        // Every picture arrives, the default one from the program itself.
        QTRY_VERIFY_WITH_TIMEOUT(picturesShown(view, 0, 2), 20000);
        QCOMPARE(view->model()->index(1, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Egg"));

        // Tapping another category shows its icons and highlights it.
        QSignalSpy notified(&provider, &ObservableState::changed);
        QTest::mouseClick(categories[1], Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(provider.emojiImageList().size(), 1, 20000);
        QCOMPARE(provider.selectedCategory(), QStringLiteral("Symbols"));
        QVERIFY(!notified.isEmpty());
        QTRY_COMPARE(iconCount(dialog), 1);
        // The buttons are looked up again, so the check does not rely on the earlier pointers
        // still being the ones the dialog shows.
        const QList<QPushButton *> after =
            dialog->findChildren<QPushButton *>(QStringLiteral("emojiCategory"));
        QTRY_VERIFY(after.size() == 4 && after[1]->property("selected").toBool());

        // A failing icon list leaves the list as it was.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^Error fetching images: Unauthorised request")));
        // The folder has no list for "Missing". The future still finishes, and the failure shows
        // as the warning announced above, which must be announced before the call because
        // ignoreMessage applies to later messages. The list keeps the single icon of "Symbols".
        QFuture<void> failing = provider.getEmojiImageList(QStringLiteral("Missing"));
        QTRY_VERIFY_WITH_TIMEOUT(failing.isFinished(), 20000);
        QCOMPARE(iconFiles(provider.emojiImageList()), QStringList{images + "pets.png"});

        // Tapping an icon closes the dialog and adds an icon element with
        // the picture's bytes.
        QPointer<EmojiAlertDialogContainer> open(dialog);
        tapIcon(view, 0);
        // A QPointer becomes null when its object is deleted, so this asks for more than a hidden
        // dialog. The element may appear later still, since its picture is fetched separately,
        // hence the second wait.
        QTRY_VERIFY(!open);
        QTRY_COMPARE_WITH_TIMEOUT(model_.emoji.size(), 1, 20000);
        // The element holds the file's bytes unchanged, not the reduced picture that the grid
        // shows.
        QCOMPARE(model_.emoji.selectedEmojis[0],
                 fileBytes(QStringLiteral(SAMPLE_CATALOGUE_DIR "/images/pets.png")));
        QVERIFY(model_.emoji.showEmojiWidget);

        // Two quick taps: the list is the last tapped category's, whichever
        // reply arrives last.
        QFuture<void> symbols = provider.getEmojiImageList(QStringLiteral("Symbols"));
        QFuture<void> food = provider.getEmojiImageList(QStringLiteral("Food"));
        // Both requests must be over before the checks; otherwise a late "Symbols" reply could
        // replace the list after the test had already passed.
        QTRY_VERIFY_WITH_TIMEOUT(symbols.isFinished() && food.isFinished(), 20000);
        QCOMPARE(provider.selectedCategory(), QStringLiteral("Food"));
        QCOMPARE(provider.emojiImageList().size(), 3);
    }

    // A long icon list: only the pictures in view and the row below are
    // fetched, a few at a time over shared connections, and a bounded number
    // of small pictures is kept however far the user scrolls.
    void aLongIconListFetchesOnlyThePicturesInView()
    {
        constexpr int kIcons = 10000;
        QByteArray list = "[";
        // Builds the list by hand, with a comma before every entry but the first. For i = 1 it
        // appends a comma and then the entry with id 1, named "Icon 1", with the file icon-1.png.
        for (int i = 0; i < kIcons; ++i)
            list += QStringLiteral(R"(%1{"id": %2, "en": "Icon %2", "icon": "icon-%2.png"})")
                        .arg(i ? QStringLiteral(",") : QString())
                        .arg(i)
                        .toUtf8();
        list += "]";
        const CatalogueFolder data(R"([{"id": 1, "en": "Many"}])", {{"Many", list}}, {"cake.png"});
        // The link target is relative and is resolved from the images folder where the link lies,
        // so 10000 different addresses share one picture file.
        for (int i = 0; i < kIcons; ++i)
            QVERIFY(QFile::link(QStringLiteral("cake.png"),
                                data.path() + QStringLiteral("/images/icon-%1.png").arg(i)));
        const LocalCatalogueService service(data.path());
        QVERIFY(service.isRunning());
        // Taken once the service runs and before the provider exists, so descriptors opened for
        // the service are not counted against the picture loader.
        const int filesBefore = openFiles();
        EmojiProvider provider(model_);
        QTRY_COMPARE_WITH_TIMEOUT(provider.emojiImageList().size(), kIcons, 20000);
        const IconPictureLoader &loader = provider.pictureLoader();
        const auto urlOf = [&provider](int row) { return provider.emojiImageList()[row].icon; };

        auto *dialog = new EmojiAlertDialogContainer(provider, window_.get());
        dialog->open();
        QListView *view = iconView(dialog);
        QCOMPARE(iconCount(dialog), kIcons);
        // The spy is attached before the event loop runs again, so that arrivals are counted from
        // the start and can be compared with started().
        QSignalSpy arrived(&loader, &IconPictureLoader::pictureReady);
        QTRY_VERIFY_WITH_TIMEOUT(picturesShown(view, 0, 3), 20000);
        // Waits until nothing is under way, so that the counters compared below no longer move.
        QTRY_COMPARE_WITH_TIMEOUT(loader.inFlight(), 0, 20000);

        // Four a row, from the top; the cells in view and the row below
        // are fetched, nothing further.
        const QList<int> inView = rowsInView(view);
        // At least two full rows must be visible, or the check of the columns below would say
        // nothing about the layout in view.
        QVERIFY(inView.size() >= 8);
        QCOMPARE(inView.first(), 0);
        // Cell 4 starts at the same left edge as cell 0, which confirms the four columns that the
        // next calculation relies on.
        QCOMPARE(view->visualRect(view->model()->index(4, 0)).left(),
                 view->visualRect(view->model()->index(0, 0)).left());
        // The number of cells expected to be fetched. Dividing the last visible cell by 4 gives
        // its row counted from 0; one more makes that a count of rows, and another adds the row
        // below. With 15 as the last cell: 15 / 4 = 3, 3 + 2 = 5 rows, 20 cells, 0 to 19.
        const int ahead = (inView.last() / 4 + 2) * 4;
        QVERIFY(picturesShown(view, 0, ahead - 1));
        QCOMPARE(loader.started(), ahead);
        QCOMPARE(arrived.size(), ahead);
        QVERIFY(loader.picture(urlOf(ahead)).isNull());
        // Equality checks both sides: the limit is never exceeded, and it is really reached, so
        // the loader does not fetch one by one.
        QCOMPARE(loader.peakInFlight(), IconPictureLoader::kMaxInFlight);

        // The end of the list fetches the last ones.
        view->scrollToBottom();
        QTRY_VERIFY_WITH_TIMEOUT(picturesShown(view, kIcons - 4, kIcons - 1), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(loader.inFlight(), 0, 20000);
        // The jump may add at most as many fetches as the first view needed. The thousands of
        // cells passed on the way must not be requested, and the middle one is sampled below.
        QVERIFY(loader.started() <= 2 * ahead);
        QVERIFY(loader.picture(urlOf(kIcons / 2)).isNull());

        // Across the whole list: at most four at once, a bounded number of
        // pictures kept, a bounded number of open files.
        int mostFiles = openFiles();
        QScrollBar *scroll = view->verticalScrollBar();
        // Stops at 21 evenly spaced positions: step 0 is the top, step 10 the middle and step 20
        // the very end, as multiplying before dividing gives the exact maximum there.
        for (int step = 0; step <= 20; ++step) {
            scroll->setValue(scroll->maximum() * step / 20);
            // Sampled straight after the scroll and not after the wait, which ends with no
            // download under way.
            mostFiles = std::max(mostFiles, openFiles());
            QTRY_COMPARE_WITH_TIMEOUT(loader.inFlight(), 0, 20000);
            QVERIFY(picturesShown(view, rowsInView(view).first(), rowsInView(view).last()));
        }
        // The loader must have started more pictures than it may keep, otherwise the next
        // comparison could not show that older ones are dropped.
        QVERIFY(loader.started() > IconPictureLoader::kMaxKept);
        QCOMPARE(loader.kept(), IconPictureLoader::kMaxKept);
        QCOMPARE(loader.peakInFlight(), IconPictureLoader::kMaxInFlight);
        // The allowance of 32 is for the whole scroll, with thousands of possible pictures;
        // connections that were opened per picture and left open would go past it.
        QVERIFY2(
            mostFiles - filesBefore <= 32,
            qPrintable(QStringLiteral("%1 files open, %2 before").arg(mostFiles).arg(filesBefore)));
        // Pictures are kept at the size shown, not as downloaded.
        QVERIFY(loader.picture(urlOf(kIcons - 1)).width() <= IconPictureLoader::kPictureEdge);

        // The last cell's address is a link to cake.png, so the bytes added must be that file's.
        tapIcon(view, kIcons - 1);
        QTRY_COMPARE_WITH_TIMEOUT(model_.emoji.size(), 1, 20000);
        QCOMPARE(model_.emoji.selectedEmojis[0],
                 fileBytes(QStringLiteral(SAMPLE_CATALOGUE_DIR "/images/cake.png")));
    }

    void inChineseTheCategoriesShowTheirChineseNames()
    {
        const CatalogueFolder data(kCategories, {{"Food", kFood}}, {"cake.png", "egg.png"});
        const LocalCatalogueService service(data.path());
        QVERIFY(service.isRunning());
        // The language is switched before the provider and the dialog are built, so this covers
        // opening in Chinese, not a change while the dialog is open.
        Providers::languageProvider().changeLocale(LanguageProvider::chinese);
        EmojiProvider provider(model_);
        QTRY_VERIFY_WITH_TIMEOUT(settled(provider), 20000);
        auto *dialog = new EmojiAlertDialogContainer(provider, window_.get());
        dialog->open();
        QStringList names;
        for (const QPushButton *button :
             dialog->findChildren<QPushButton *>(QStringLiteral("emojiCategory")))
            names.append(button->text());
        // "Symbols" has no Chinese name: its English one is shown.
        QCOMPARE(names, (QStringList{"食物", "Symbols", "缺失", "无英文名"}));
        QVERIFY(dialog->findChildren<QPushButton *>(QStringLiteral("emojiCategory"))
                    .first()
                    ->property("selected")
                    .toBool());
        QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("emojiCancel"))->text(),
                 QStringLiteral("取消"));
        QTRY_COMPARE_WITH_TIMEOUT(iconCount(dialog), 3, 20000);
        QCOMPARE(iconView(dialog)->model()->index(0, 0).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("蛋糕"));
        // Closed while the provider, a local of this test, still exists; the window that owns the
        // dialog is deleted later, in cleanup.
        dialog->close();
    }

    void anEmptyCatalogueShowsNoCategoryAndNoIcons()
    {
        // A list without entries is a valid reply: the load completes, no category is selected,
        // and the dialog shows its normal page with an empty category area instead of the error
        // text.
        const CatalogueFolder data("[]", {});
        const LocalCatalogueService service(data.path());
        QVERIFY(service.isRunning());
        EmojiProvider provider(model_);
        QTRY_VERIFY_WITH_TIMEOUT(settled(provider), 20000);
        QCOMPARE(provider.emojiCategoryResponse().status, Status::COMPLETED);
        QVERIFY(!provider.selectedCategory());
        auto *dialog = new EmojiAlertDialogContainer(provider, window_.get());
        dialog->open();
        QVERIFY(dialog->findChild<QWidget *>(QStringLiteral("emojiCategories"))->isVisible());
        QVERIFY(dialog->findChildren<QPushButton *>(QStringLiteral("emojiCategory")).isEmpty());
        QCOMPARE(iconCount(dialog), 0);
        dialog->close();
    }

    void aFailingCategoryRequestShowsItsText_data()
    {
        QTest::addColumn<QByteArray>("categories");
        QTest::addColumn<QString>("detail");
        QTest::newRow("missing list") << QByteArray() << QStringLiteral("Unauthorised request");
        QTest::newRow("not a list") << QByteArray(R"({"en": "Food"})")
                                    << QStringLiteral("The catalogue reply is not a list");
        // Only the first category must have an English name, because its icons are loaded right
        // after the list. A later one without it is accepted, as the fourth entry of kCategories
        // shows, and its button is disabled.
        QTest::newRow("first without English name")
            << QByteArray(R"([{"zh": "食物"}])")
            << QStringLiteral("The first icon category has no English name");
        QTest::newRow("number as a name")
            << QByteArray(R"([{"en": 3}])") << QStringLiteral("\"en\" is not text");
    }

    void aFailingCategoryRequestShowsItsText()
    {
        QFETCH(QByteArray, categories);
        QFETCH(QString, detail);
        const CatalogueFolder data(categories, {});
        const LocalCatalogueService service(data.path());
        QVERIFY(service.isRunning());
        EmojiProvider provider(model_);
        QTRY_VERIFY_WITH_TIMEOUT(settled(provider), 20000);
        QCOMPARE(provider.emojiCategoryResponse().status, Status::ERROR);
        // Tests for the detail within the message, so the text around it is left open; on a
        // mismatch the whole message is printed.
        QVERIFY2(provider.emojiCategoryResponse().message->contains(detail),
                 qPrintable(*provider.emojiCategoryResponse().message));
        QVERIFY(provider.emojiImageList().isEmpty());
        auto *dialog = new EmojiAlertDialogContainer(provider, window_.get());
        dialog->open();
        const QLabel *error = dialog->findChild<QLabel *>(QStringLiteral("emojiError"));
        QVERIFY(error->isVisible());
        QVERIFY(error->text().startsWith(QStringLiteral("The icon catalogue cannot be loaded")));
        QVERIFY(error->text().contains(detail));
        dialog->close();
    }

    void withoutTheServiceTheDialogSaysThereIsNoConnection()
    {
        // Nothing listens on the discard port of the loopback address.
        qputenv("OVRINTA_CATALOGUE_HOST", "127.0.0.1:9");
        Providers::languageProvider().changeLocale(LanguageProvider::chinese);
        EmojiProvider provider(model_);
        auto *dialog = new EmojiAlertDialogContainer(provider, window_.get());
        dialog->open();
        QVERIFY(dialog->findChild<QWidget *>(QStringLiteral("emojiLoading"))->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(settled(provider), 20000);
        // The provider's message stays in English even with Chinese selected; the dialog shows its
        // own Chinese text for this case.
        QCOMPARE(*provider.emojiCategoryResponse().message,
                 FetchDataException(QStringLiteral("No Internet Connection")).toString());
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("emojiError"))->text(),
                 QStringLiteral("无网络连接"));
        dialog->close();
    }

    // A failed catalogue is not final: Retry in the dialog asks again, and
    // once the service is up the categories and icons show.
    void retryLoadsTheCatalogueOnceTheServiceIsUp_data()
    {
        // The texts in this column are read by name in the QTEST line of the test, so the two
        // names must stay the same.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("retryText");
        QTest::newRow("English") << LanguageProvider::english << "Retry";
        QTest::newRow("Chinese") << LanguageProvider::chinese << "重试";
    }

    void retryLoadsTheCatalogueOnceTheServiceIsUp()
    {
        QFETCH(QString, language);
        Providers::languageProvider().changeLocale(language);
        // Nothing listens on the discard port of the loopback address.
        qputenv("OVRINTA_CATALOGUE_HOST", "127.0.0.1:9");
        EmojiProvider provider(model_);
        auto *dialog = new EmojiAlertDialogContainer(provider, window_.get());
        dialog->open();
        QTRY_VERIFY_WITH_TIMEOUT(settled(provider), 20000);
        QCOMPARE(provider.emojiCategoryResponse().status, Status::ERROR);
        auto *retry = dialog->findChild<QPushButton *>(QStringLiteral("emojiRetry"));
        QVERIFY(retry);
        QVERIFY(retry->isVisible());
        QTEST(retry->text(), "retryText");

        // The service starts after the provider has failed, so the retry has to reach an address
        // that did not apply when the provider was built.
        const CatalogueFolder data(kCategories, {{"Food", kFood}}, {"cake.png", "egg.png"});
        const LocalCatalogueService service(data.path());
        QVERIFY(service.isRunning());
        QTest::mouseClick(retry, Qt::LeftButton);
        // The click is handled before mouseClick returns, so the loading page must show at once.
        // This also matters for the next wait: if the status stayed at ERROR, settled would be
        // true immediately, with the old result.
        QVERIFY(dialog->findChild<QWidget *>(QStringLiteral("emojiLoading"))->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(settled(provider), 20000);
        QCOMPARE(provider.emojiCategoryResponse().status, Status::COMPLETED);
        QTRY_COMPARE(iconCount(dialog), 3);
        QCOMPARE(dialog->findChildren<QPushButton *>(QStringLiteral("emojiCategory")).size(), 4);
        QVERIFY(!retry->isVisible());
        dialog->close();
    }

    void aDefaultIconIsAddedWithTheBundledPictureAndAFailedDownloadAddsNothing()
    {
        const CatalogueFolder data("[]", {});
        const LocalCatalogueService service(data.path());
        QVERIFY(service.isRunning());
        EmojiProvider provider(model_);
        QTRY_VERIFY_WITH_TIMEOUT(settled(provider), 20000);

        // The default path gives the picture bundled in the program's resources, and the future's
        // result tells whether an element was added.
        QFuture<bool> added = provider.addIconFromCatalogue(EmojiModelClass::defaultIconPath);
        QTRY_VERIFY_WITH_TIMEOUT(added.isFinished(), 20000);
        QVERIFY(added.result());
        QCOMPARE(model_.emoji.selectedEmojis[0],
                 fileBytes(QStringLiteral(":/assets/images/default_icon.png")));

        QTest::ignoreMessage(QtWarningMsg, "Error downloading image: Failed to download image");
        // Two warnings are expected in a failed download, one with the cause and one with the
        // outcome. Qt Test fails the test if an announced message does not come.
        QTest::ignoreMessage(QtWarningMsg, "Failed to download the image.");
        QFuture<bool> missing =
            provider.addIconFromCatalogue(AppUrl::iconImageUrl(QStringLiteral("gone.png")));
        QTRY_VERIFY_WITH_TIMEOUT(missing.isFinished(), 20000);
        QVERIFY(!missing.result());
        // The one element is the default icon added above; the failed download leaves the count
        // alone.
        QCOMPARE(model_.emoji.size(), 1);
    }

    void aTooLargeDownloadAddsNothing()
    {
        // One byte over the limit, the smallest size that must be refused. The bytes are no
        // picture either, so the warning announced below has to name the size as the cause.
        QByteArray big(int(EmojiRepository::kMaxPictureBytes) + 1, 'x');
        const CatalogueFolder data("[]", {});
        QFile file(data.path() + QStringLiteral("/images/big.png"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(big);
        // Closing writes out the buffered bytes, so the service finds the file at its full size.
        file.close();
        const LocalCatalogueService service(data.path());
        QVERIFY(service.isRunning());
        EmojiProvider provider(model_);
        QTRY_VERIFY_WITH_TIMEOUT(settled(provider), 20000);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^Error downloading image: The answer is larger than")));
        QTest::ignoreMessage(QtWarningMsg, "Failed to download the image.");
        QFuture<bool> added =
            provider.addIconFromCatalogue(AppUrl::iconImageUrl(QStringLiteral("big.png")));
        QTRY_VERIFY_WITH_TIMEOUT(added.isFinished(), 20000);
        QVERIFY(!added.result());
        QCOMPARE(model_.emoji.size(), 0);
    }

    void iconElementsAreAddedResizedAndDeleted()
    {
        qputenv("OVRINTA_CATALOGUE_HOST", "127.0.0.1:9");
        EmojiProvider provider(model_);
        const QByteArray picture =
            fileBytes(QStringLiteral(SAMPLE_CATALOGUE_DIR "/images/cake.png"));
        // Set beforehand to show that adding an icon takes the selection border away from another
        // kind of element.
        model_.shape.shapeBorderFlag = true;
        provider.generateEmojiItems(picture);
        QCOMPARE(model_.emoji.emojiCodes[0], QStringLiteral("Icon"));
        QCOMPARE(model_.emoji.emojiCodeOffsets[0], QPointF(0, 5));
        QCOMPARE(model_.emoji.updatedEmojiWidth[0], 50.0);
        QCOMPARE(model_.emoji.emojiCodesContainerRotations[0], 0.0);
        QVERIFY(model_.emoji.emojiBorderFlag);
        QVERIFY(!model_.shape.shapeBorderFlag);
        provider.generateEmojiItems(picture);
        // Each new icon is placed 5 units lower than the one before, (0, 5) and then (0, 10), and
        // becomes the selected one.
        QCOMPARE(model_.emoji.emojiCodeOffsets[1], QPointF(0, 10));
        QCOMPARE(model_.emoji.selectedEmojiCodeIndex, 1);

        // The counts below are exact. This test does not run the event loop, so a QTRY wait added
        // here could let the pending catalogue load send notifications of its own.
        QSignalSpy notified(&provider, &ObservableState::changed);
        provider.handleResizeGesture({-40, 90}, 0); // not the selected one
        QCOMPARE(model_.emoji.updatedEmojiWidth[0], 50.0);
        QCOMPARE(notified.size(), 0);
        // The width changes by the horizontal movement alone and stops at 30: 50 - 40 would be 10.
        // The next gesture starts from the stored 30, so 30 + 25 gives 55.
        provider.handleResizeGesture({-40, 90}, 1);
        QCOMPARE(model_.emoji.updatedEmojiWidth[1], 30.0);
        provider.handleResizeGesture({25, 0}, 1);
        QCOMPARE(model_.emoji.updatedEmojiWidth[1], 55.0);
        QCOMPARE(notified.size(), 2);

        // With two elements, 2 is just past the end. Both calls must be ignored without a
        // notification.
        provider.deleteEmojiItems(2);
        provider.deleteEmojiItems(-1);
        QCOMPARE(notified.size(), 2);
        // The second icon moves down to index 0 and brings its width of 55 along. The border flag
        // is cleared, while the selected index keeps its value of 1.
        provider.deleteEmojiItems(0);
        QCOMPARE(model_.emoji.size(), 1);
        QCOMPARE(model_.emoji.updatedEmojiWidth[0], 55.0);
        QVERIFY(!model_.emoji.emojiBorderFlag);
        QCOMPARE(model_.emoji.selectedEmojiCodeIndex, 1);
    }

    void iconPicturesAreDrawnInTheirBoxAndUndecodableBytesLeaveItEmpty()
    {
        qputenv("OVRINTA_CATALOGUE_HOST", "127.0.0.1:9");
        EmojiProvider provider(model_);
        provider.setEmojiWidget();
        provider.generateEmojiItems(fileBytes(QStringLiteral(":/assets/images/default_icon.png")));
        // The bytes are not checked when the element is added; that they are no picture matters
        // when the label is drawn.
        provider.generateEmojiItems(QByteArray("not a picture"));
        // Moves the second icon's box to the right half, so that the two icons can be checked in
        // separate areas.
        model_.emoji.emojiCodeOffsets[1] = {200, 0};
        const QImage canvas = renderLabel(model_, {400, 100}, 400);
        // Counts pixels with a grey value below 200. bottom() and right() of a QRect are the last
        // row and column inside it, so the loops include them; the areas must lie within the
        // canvas.
        const auto darkIn = [&canvas](QRect area) {
            int dark = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    dark += qGray(canvas.pixel(x, y)) < 200 ? 1 : 0;
            return dark;
        };
        // The first icon's picture inside its 50-unit box (margin 5, border 3).
        QVERIFY(darkIn({8, 13, 44, 44}) > 100);
        // The first area starts at x = 5 + 3 = 8 and, with the icon's offset of 5, at y = 13; its
        // side is 50 - 2 * 3 = 44, so it ends at x = 51. This strip, x from 60 to 199, lies
        // between the two boxes and must stay blank.
        QCOMPARE(darkIn({60, 0, 140, 100}), 0);
        // The second box starts at x = 200. No dark pixel in the whole right half means that the
        // undecodable bytes draw neither a picture nor a dark substitute.
        QCOMPARE(darkIn({200, 0, 200, 100}), 0);
    }

  private:
    // Declared before window_, so member destruction, which runs in reverse, also removes the
    // window first, in the same order as cleanup.
    std::unique_ptr<AppStateRegistry> registry_;
    std::unique_ptr<QWidget> window_;
    // The provider works on this object directly, so tests set state here beforehand and read the
    // results from it.
    LabelModel model_;
};

// Supplies main with an application object, which widgets need. The moc file is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(IconElementTest)
#include "IconElementTest.moc"
