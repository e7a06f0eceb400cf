// SPDX-License-Identifier: Apache-2.0
// The printer model search of the new-label screen against the project's own
// catalogue service, with the virtual printer attached as product id 57A0.

#include "FutureOutcome.h"
#include "TestDoubles.h"
#include "composition/DashboardScreen.h"
#include "printer_bridge/ModelSelectionToast.h"
#include "printer_bridge/ModelSelector.h"
#include "printer_bridge/PrinterModelCatalogue.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "printer_bridge/SelectPrinterModelProvider.h"
#include "printer_bridge/SelectPrinterModelScreen.h"
#include "printer_bridge/TextFieldController.h"
#include "printer_bridge/sdk_variable.h"
#include "shell/AppStateRegistry.h"
#include "shell/NavigationPane.h"
#include "shell/Providers.h"
#include "shell/ToastOverlay.h"
#include "support/EncodedPicture.h"
#include "support/LocalCatalogueService.h"
#include "support/VirtualPrinterJobs.h"

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the model search from the catalogue request to the toasts and the printed rows. A provider
// matches the catalogue with the attached devices, a chosen model fills the size fields and sets
// the head width, and Create hands both sizes to the label screen opener. Tests call the provider
// directly or work the real widgets, and swap in a scripted catalogue where bad answers are
// needed. Connectivity, printer settings, job folder and label screen opener are shared by the
// whole program, so tests set or clear what they depend on before they check it.
QTemporaryDir &jobFolder()
{
    // Created at the first call, which main makes before the printer library is used, and removed
    // with its contents when the program ends.
    static QTemporaryDir folder;
    return folder;
}

// Points to the connectivity object that main hands over to setConnectivity; it is not owned here.
// Tests change its `kind` to go on or off the network.
FixedConnectivity *network = nullptr;

// A model without a number is kept as an empty string, so the list has one entry for each model.
QStringList modelNames(const QList<SelectPrintModel> &models)
{
    QStringList names;
    for (const SelectPrintModel &model : models)
        names.append(model.modelNo.value_or(QString()));
    return names;
}

// One toast reduced to its texts; the comparison operator lets QCOMPARE work on whole lists of
// them.
struct ToastSeen {
    QString title;
    QString message;
    bool operator==(const ToastSeen &) const = default;
};

} // namespace

class ModelSearchTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        // The dashboard's other pages (the saved templates) stay away from
        // the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        // When this fails, Qt Test runs none of the test functions, which need the service to
        // answer.
        QVERIFY(service_.isRunning());
        window_.resize(800, 600);
        window_.show(); // the New Label page searches when it is shown
    }

    // Runs before every test function and every data row. Toasts stay on the shared window and the
    // connection keeps its last setting, so both are reset here.
    void init()
    {
        qDeleteAll(window_.findChildren<ToastEntry *>());
        network->kind = ConnectionKind::Ethernet;
    }

    void offersOnlyModelsOfAttachedDevicesOncePerProductId()
    {
        SelectPrinterModelProvider models;
        QSignalSpy notices(&models, &ObservableState::changed);
        // An empty outcome says only that the future finished without an exception. Failed
        // searches end that way too, so tests look at the toasts as well.
        QCOMPARE(awaitOutcome(search(models)), std::nullopt);
        QCOMPARE(models.printerList(), QStringList{QStringLiteral("57A0")});
        // ZV-104 Twin shares 57A0 with ZV-104; ZV-lower writes it "57a0".
        QCOMPARE(modelNames(models.printModelList()), QStringList{QStringLiteral("ZV-104")});
        QCOMPARE(models.matchedPrinterIndexes(), QList<int>{0});
        QVERIFY(notices.count() >= 1);
        QCOMPARE(toasts(), QList<ToastSeen>{});

        // The caption carries an index before the model number, while the value is the bare number
        // that handlePrinterDeviceSelection takes.
        const auto items = models.buildDropdownMenuItems(models.printModelList());
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].text, QStringLiteral("0: ZV-104"));
        QCOMPARE(items[0].value, std::optional(QStringLiteral("ZV-104")));
    }

    void choosingAModelOpensItsDeviceWithItsHeadWidth()
    {
        SelectPrinterModelProvider models;
        QCOMPARE(awaitOutcome(search(models)), std::nullopt);
        models.handlePrinterDeviceSelection(QStringLiteral("ZV-104"));
        QCOMPARE(models.selectedModelNo(), std::optional(QStringLiteral("ZV-104")));
        QCOMPARE(models.selectedPrintModel().maxWidth, std::optional(104));
        // Choosing a model also fills in its default size, in the text fields and in the numbers
        // behind them.
        QCOMPARE(models.widthController().text(), QStringLiteral("50"));
        QCOMPARE(models.heightController().text(), QStringLiteral("100"));
        QCOMPARE(models.labelWidth(), 50);
        QCOMPARE(models.labelHeight(), 100);

        // The head is now 104 × 8 dots wide: every printed row is that wide.
        VirtualPrinterJobs jobs(jobFolder().path());
        // All tests print into the same folder, so older jobs have to go before the files are
        // counted.
        jobs.clear();
        // The picture is only 4 pixels wide, so the row width read below shows the head and not
        // the picture.
        QCOMPARE(awaitOutcome(PrinterSdkProvider().printToSdk(whitePng(4, 4), 10, 10)),
                 std::nullopt);
        QCOMPARE(jobs.files().size(), 1);
        QCOMPARE(VirtualPrinterJobs::decode(jobs.files()[0]).rowWidth, 832);
    }

    void choosingAnUnknownModelEmptiesTheChoice()
    {
        SelectPrinterModelProvider models;
        QCOMPARE(awaitOutcome(search(models)), std::nullopt);
        // A valid model is chosen first, so that there is a choice and a size for the unknown one
        // to empty.
        models.handlePrinterDeviceSelection(QStringLiteral("ZV-104"));
        models.handlePrinterDeviceSelection(QStringLiteral("ZV-80"));
        QCOMPARE(models.selectedPrintModel(), SelectPrintModel());
        QCOMPARE(models.widthController().text(), QString());
        QCOMPARE(models.labelWidth(), 0);
    }

    // The limits follow from 8 dots per millimetre and a head of 1 to 4096 dots: 512 mm are
    // exactly 4096, 513 mm are 4104. The last two rows lie around the int limit: 268435455 × 8 =
    // 2147483640 still fits, 268435456 × 8 = 2147483648 is one too many for a 32-bit int.
    void headWidthsThePrinterLibraryCannotTakeAreRefused_data()
    {
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<int>("headDots"); // 0: the model is refused
        QTest::newRow("1 mm") << 1 << 8;
        QTest::newRow("512 mm") << 512 << 4096;
        QTest::newRow("0 mm") << 0 << 0;
        QTest::newRow("-1 mm") << -1 << 0;
        QTest::newRow("513 mm") << 513 << 0;
        QTest::newRow("268435455 mm") << 268435455 << 0;
        QTest::newRow("268435456 mm") << 268435456 << 0;
    }

    void headWidthsThePrinterLibraryCannotTakeAreRefused()
    {
        QFETCH(int, maxWidth);
        QFETCH(int, headDots);
        // A single entry with the virtual printer's product id, so the search always offers it;
        // its width is judged only when it is chosen.
        const QJsonArray catalogue{QJsonObject{{"modelNo", "ZV-Odd"},
                                               {"pidNo", "57A0"},
                                               {"maxWidth", maxWidth},
                                               {"maxHight", 100},
                                               {"defaultWidth", 5},
                                               {"defaultHight", 5}}};
        SelectPrinterModelProvider models(
            std::make_unique<PrintModelRepository>(std::make_unique<ScriptedCatalogue>(catalogue)));
        QCOMPARE(awaitOutcome(search(models)), std::nullopt);
        QCOMPARE(models.printModelList().size(), 1);
        // Starts from a known head of 832 dots, a width none of the accepted rows gives, so that a
        // refused model can be told from an accepted one by the printed row.
        sdk_variable::setPrinter(0, 832);
        // Has to be set up before the call that logs the warning. It also works as a check: Qt
        // Test fails the test when the announced message does not come.
        if (headDots == 0)
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(QStringLiteral(
                    "^Error selecting printer model: the catalogue gives ZV-Odd a maxWidth of "
                    "-?\\d+ mm, a head of -?\\d+ dots; the printer library takes 1 to 4096 "
                    "dots$")));
        models.handlePrinterDeviceSelection(QStringLiteral("ZV-Odd"));
        // An accepted model fills in its default width of 5; a refused one leaves the field empty.
        QCOMPARE(models.widthController().text(), headDots ? QStringLiteral("5") : QString());

        // A refused model leaves the head as it was.
        VirtualPrinterJobs jobs(jobFolder().path());
        jobs.clear();
        QCOMPARE(awaitOutcome(PrinterSdkProvider().printToSdk(whitePng(4, 4), 10, 10)),
                 std::nullopt);
        QCOMPARE(jobs.files().size(), 1);
        QCOMPARE(VirtualPrinterJobs::decode(jobs.files()[0]).rowWidth, headDots ? headDots : 832);
    }

    // The model allows up to 104 × 135 mm and defaults to 50 × 100. The limit itself is still
    // accepted, and text that is no number stays in the field but counts as size 0.
    void sizeAboveTheMaximumFallsBackToTheDefault_data()
    {
        QTest::addColumn<bool>("width");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("warned");
        QTest::newRow("width above 104") << true << "120"
                                         << "50" << 50 << true;
        QTest::newRow("width at 104") << true << "104"
                                      << "104" << 104 << false;
        QTest::newRow("width not a number") << true << "ab"
                                            << "ab" << 0 << false;
        QTest::newRow("height above 135") << false << "200"
                                          << "100" << 100 << true;
        QTest::newRow("height 60") << false << "60"
                                   << "60" << 60 << false;
    }

    void sizeAboveTheMaximumFallsBackToTheDefault()
    {
        QFETCH(bool, width);
        QFETCH(QString, typed);
        SelectPrinterModelProvider models;
        QCOMPARE(awaitOutcome(search(models)), std::nullopt);
        models.handlePrinterDeviceSelection(QStringLiteral("ZV-104"));
        // Created after the model is chosen, so it counts only notifications caused by the typed
        // size.
        QSignalSpy notices(&models, &ObservableState::changed);
        if (width)
            showModelSelectionToast(&window_, models.widthOnchangeFunction(typed));
        else
            showModelSelectionToast(&window_, models.heightOnchangeFunction(typed));
        const TextFieldController &field =
            width ? models.widthController() : models.heightController();
        QTEST(field.text(), "shown");
        QTEST(width ? models.labelWidth() : models.labelHeight(), "size");
        const QList<ToastSeen> warning = {
            {QStringLiteral("This printer model height more than paper size"), QString()}};
        QFETCH(bool, warned);
        QCOMPARE(toasts() == warning, warned);
        // A typed size must not emit `changed`, not even when the default replaces it.
        QCOMPARE(notices.count(), 0);
    }

    void sizeBeforeAnyModelIsRefused()
    {
        SelectPrinterModelProvider models;
        // 20 would fit many models, but without a chosen one there is no limit to hold it against:
        // the field stays empty and a toast appears.
        showModelSelectionToast(&window_, models.widthOnchangeFunction(QStringLiteral("20")));
        QCOMPARE(models.widthController().text(), QString());
        QCOMPARE(models.labelWidth(), 0);
        QCOMPARE(toasts().size(), 1);
    }

    void createNeedsBothSizes()
    {
        QList<QSize> opened;
        // The opener is static and captures the local `opened` by reference, so it is taken out
        // again at the end, before that list goes away.
        SelectPrinterModelProvider::setLabelScreenOpener([&opened](QWidget *, int w, int h) {
            opened.append({w, h});
        });
        SelectPrinterModelProvider models;
        showModelSelectionToast(&window_, models.navigatedToLabelPrint(&window_));
        QCOMPARE(toasts(), (QList<ToastSeen>{{QStringLiteral("Select Printer"), QString()}}));
        QVERIFY(opened.isEmpty());

        QCOMPARE(awaitOutcome(search(models)), std::nullopt);
        models.handlePrinterDeviceSelection(QStringLiteral("ZV-104"));
        // 0 is not above the maximum, so the default does not come back; the width really is 0,
        // and Create must refuse it.
        showModelSelectionToast(&window_, models.widthOnchangeFunction(QStringLiteral("0")));
        showModelSelectionToast(&window_, models.navigatedToLabelPrint(&window_));
        QVERIFY(opened.isEmpty());
        showModelSelectionToast(&window_, models.widthOnchangeFunction(QStringLiteral("62")));
        showModelSelectionToast(&window_, models.navigatedToLabelPrint(&window_));
        // Exactly one opening: the refused attempts left none, and the height is still the model's
        // default of 100.
        QCOMPARE(opened, QList<QSize>{QSize(62, 100)});
        SelectPrinterModelProvider::setLabelScreenOpener({});
    }

    void tapOnTheEmptySelectorSearchesOnce()
    {
        SelectPrinterModelProvider models;
        QCOMPARE(awaitOutcome(tap(models)), std::nullopt);
        QCOMPARE(toasts(), (QList<ToastSeen>{{QStringLiteral("Printer Found"),
                                              QStringLiteral("Select Printer")}}));
        QCOMPARE(models.printModelList().size(), 1);
        // The second tap finds a matched model, so it neither searches nor adds a toast.
        QCOMPARE(awaitOutcome(tap(models)), std::nullopt);
        QCOMPARE(toasts().size(), 1); // matched already: nothing more happens
    }

    void withoutNetworkNothingIsFetched()
    {
        network->kind = ConnectionKind::None;
        SelectPrinterModelProvider models;
        QCOMPARE(awaitOutcome(search(models)), std::nullopt);
        QCOMPARE(awaitOutcome(tap(models)), std::nullopt);
        const ToastSeen offline{
            QStringLiteral("No Internet Connection"),
            QStringLiteral("Please check your internet connection and try again.")};
        // One toast from the search and one from the tap. Offline, the tap stops there and does
        // not go on to report a found printer.
        QCOMPARE(toasts(), (QList<ToastSeen>{offline, offline}));
        QVERIFY(models.printModelList().isEmpty());
    }

    // Each row breaks the expected shape at another level: the whole answer, an entry, or the type
    // of one value. Numbers are not converted, so "104" as text and 1.5 as an id are errors.
    void badCataloguesEndInAToast_data()
    {
        QTest::addColumn<QJsonValue>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("object") << QJsonValue(QJsonObject{{"modelNo", "ZV-104"}})
                                << "not a JSON array";
        QTest::newRow("number entry") << QJsonValue(QJsonArray{7}) << "not a JSON object";
        QTest::newRow("maxWidth as text")
            << QJsonValue(QJsonArray{
                   QJsonObject{{"modelNo", "ZV-104"}, {"pidNo", "57A0"}, {"maxWidth", "104"}}})
            << "\"maxWidth\" must be a whole number";
        QTest::newRow("fractional id")
            << QJsonValue(QJsonArray{QJsonObject{{"id", 1.5}, {"pidNo", "57A0"}}})
            << "\"id\" must be a whole number";
    }

    void badCataloguesEndInAToast()
    {
        QFETCH(QJsonValue, answer);
        QFETCH(QString, message);
        SelectPrinterModelProvider models(
            std::make_unique<PrintModelRepository>(std::make_unique<ScriptedCatalogue>(answer)));
        // The bad answer does not come out of the future as an exception; the search turns it into
        // an outcome, which becomes the toast.
        QCOMPARE(awaitOutcome(search(models)), std::nullopt);
        const QList<ToastSeen> seen = toasts();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].title, QStringLiteral("Error fetching print model:"));
        // Only a part of the message is compared, so its remaining wording may change.
        QVERIFY2(seen[0].message.contains(message), qPrintable(seen[0].message));
        QVERIFY(models.printModelList().isEmpty());
        // The attached devices are still listed, although the catalogue could not be used.
        QCOMPARE(models.printerList(), QStringList{QStringLiteral("57A0")});
    }

    void failedFetchEndsInAToast()
    {
        // The scripted catalogue is given an exception here in place of an answer; its text has to
        // reach the toast unchanged.
        SelectPrinterModelProvider models(
            std::make_unique<PrintModelRepository>(std::make_unique<ScriptedCatalogue>(
                std::make_exception_ptr(std::runtime_error("Request Timeout")))));
        QCOMPARE(awaitOutcome(search(models)), std::nullopt);
        QCOMPARE(toasts(), (QList<ToastSeen>{{QStringLiteral("Error fetching print model:"),
                                              QStringLiteral("Request Timeout")}}));
    }

    void screenOffersTheModelsAndFillsTheSizes()
    {
        SelectPrinterModelProvider models;
        SelectPrinterModelScreen screen(models, &window_);
        screen.show();
        // Showing the screen starts the search, which ends later, so the check keeps the event
        // loop running until the model is there.
        QTRY_COMPARE(models.printModelList().size(), 1);
        auto *selector = screen.findChild<ModelSelector *>(QStringLiteral("modelSelector"));
        QVERIFY(selector);
        QCOMPARE(selector->count(), 1);
        QCOMPARE(selector->itemText(0), QStringLiteral("0: ZV-104"));
        // Nothing is chosen for the user, even with a single model on offer; the placeholder shows
        // instead.
        QCOMPARE(selector->currentIndex(), -1);
        QCOMPARE(selector->placeholderText(), QStringLiteral("Select Model"));
        // Stands in for the user's choice: setting the index from code would not emit `activated`.
        emit selector->activated(0);
        QCOMPARE(selector->currentText(), QStringLiteral("0: ZV-104"));
        auto *width = screen.findChild<QLineEdit *>(QStringLiteral("widthField"));
        QCOMPARE(width->text(), QStringLiteral("50"));
        // Selects the 50, so that the first key replaces it: the field goes through 1 and 12, both
        // allowed, before it reaches 123.
        width->selectAll();
        QTest::keyClicks(width, QStringLiteral("1234"));
        // 123 is above 104, so the default comes back, and again for 504.
        QCOMPARE(width->text(), QStringLiteral("50"));
    }

    // Refused characters leave the field as it was, including the selected 50 that "abc" would
    // have replaced. Full-width digits are taken and appear as the ASCII digits.
    void sizeFieldsTakeDigitsOnly_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("width, letters") << "widthField"
                                        << "abc"
                                        << "50";
        QTest::newRow("width, mixed") << "widthField"
                                      << "6a2"
                                      << "62";
        QTest::newRow("height, mixed") << "heightField"
                                       << "x4y0z"
                                       << "40";
        QTest::newRow("height, full-width digits") << "heightField"
                                                   << "\uFF16\uFF10"
                                                   << "60";
    }

    void sizeFieldsTakeDigitsOnly()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        SelectPrinterModelProvider models;
        SelectPrinterModelScreen screen(models, &window_);
        screen.show();
        QTRY_COMPARE(models.printModelList().size(), 1);
        // Chosen with the keyboard: the selector refills itself inside its own
        // activation.
        auto *selector = screen.findChild<ModelSelector *>(QStringLiteral("modelSelector"));
        QTest::keyClick(selector, Qt::Key_Down);
        QCOMPARE(selector->currentText(), QStringLiteral("0: ZV-104"));
        auto *box = screen.findChild<QLineEdit *>(field);
        box->selectAll();
        for (const QChar character : typed) // as key presses, also beyond ASCII
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
        QCOMPARE(box->text(), shown);
        const int size =
            field == QLatin1String("widthField") ? models.labelWidth() : models.labelHeight();
        QCOMPARE(size, shown.toInt());
        // None of the texts passes through a value above the limits, so no warning may appear.
        QCOMPARE(toasts(), QList<ToastSeen>{});
    }

    // Enter in the form is Create, from a size box as from the model choice.
    void enterInTheFormCreates_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("height box") << "heightField";
        QTest::newRow("model choice") << "modelSelector";
    }

    void enterInTheFormCreates()
    {
        QFETCH(QString, from);
        QList<QSize> opened;
        // Stays installed beyond this call and refers to the local list, so it is taken out again
        // below.
        SelectPrinterModelProvider::setLabelScreenOpener([&opened](QWidget *, int w, int h) {
            opened.append({w, h});
        });
        SelectPrinterModelProvider models;
        SelectPrinterModelScreen screen(models, &window_);
        screen.show();
        QTRY_COMPARE(models.printModelList().size(), 1);
        auto *selector = screen.findChild<ModelSelector *>(QStringLiteral("modelSelector"));
        QTest::keyClick(selector, Qt::Key_Down);
        auto *height = screen.findChild<QLineEdit *>(QStringLiteral("heightField"));
        height->selectAll();
        QTest::keyClicks(height, QStringLiteral("40"));
        // The key goes to the widget named by the data row; both rows must lead to the same
        // result.
        QTest::keyClick(screen.findChild<QWidget *>(from), Qt::Key_Return);
        // The width is the model's default, the height is the typed one. A single entry also shows
        // that one key press creates only once.
        QCOMPARE(opened, QList<QSize>{QSize(50, 40)});
        SelectPrinterModelProvider::setLabelScreenOpener({});
    }

    // The dashboard keeps the page; every showing searches again, so what
    // changed meanwhile (here the connection) is seen.
    void theNewLabelPageSearchesEachTimeItIsShown()
    {
        // Set before the dashboard is shown, because showing its first page already starts a
        // search.
        network->kind = ConnectionKind::None;
        DashboardScreen dashboard;
        dashboard.show();
        const ToastSeen offline{
            QStringLiteral("No Internet Connection"),
            QStringLiteral("Please check your internet connection and try again.")};
        // The dashboard is a window of its own, so its toasts are read from it and not from the
        // shared window.
        QTRY_COMPARE(toastsOn(dashboard), QList<ToastSeen>{offline});
        // The dashboard works on the shared provider, so its results are read there instead of
        // from a local one as in the other tests.
        SelectPrinterModelProvider &models = Providers::selectModelProvider();
        QVERIFY(models.printModelList().isEmpty());

        network->kind = ConnectionKind::Ethernet;
        // Leaving the page and coming back makes it appear again, which starts the second search.
        dashboard.pane()->item(1)->click();
        dashboard.pane()->item(0)->click();
        QTRY_COMPARE(modelNames(models.printModelList()), QStringList{QStringLiteral("ZV-104")});
        // Still the one toast from the first showing: the successful search adds none.
        QCOMPARE(toastsOn(dashboard), QList<ToastSeen>{offline});
    }

  private:
    // The search and the tap on the empty selector as the screens run them:
    // their outcome's toasts over the window.
    QFuture<void> search(SelectPrinterModelProvider &models)
    {
        // The returned future finishes only after the toast is shown, so tests can read toasts()
        // as soon as it is done. Passing the window as context runs the step in the window's
        // thread.
        return models.getPrintModel().then(&window_, [this](const ModelSelectionOutcome &outcome) {
            showModelSelectionToast(&window_, outcome);
        });
    }

    QFuture<void> tap(SelectPrinterModelProvider &models)
    {
        // Unlike the search, a tap can produce several outcomes, so the whole list is handed on.
        return models.setPrinterModel().then(&window_,
                                             [this](const QList<ModelSelectionOutcome> &outcomes) {
                                                 showModelSelectionToasts(&window_, outcomes);
                                             });
    }

    // A message counts only if the toast shows it, otherwise it is an empty string; tests
    // therefore expect QString() for toasts with a title alone.
    static QList<ToastSeen> toastsOn(const QWidget &window)
    {
        QList<ToastSeen> seen;
        for (const ToastEntry *toast : window.findChildren<ToastEntry *>())
            seen.append({toast->title(), toast->showsMessage() ? toast->message() : QString()});
        return seen;
    }

    QList<ToastSeen> toasts() const { return toastsOn(window_); }

    AppStateRegistry registry_;
    LocalCatalogueService service_{QStringLiteral(OVRINTA_TEST_DATA "/catalogue")};
    // Parent of the toasts and of the screens under test. It is declared last, so it is destroyed
    // before the service and the registry.
    QWidget window_;
};

// The order matters: the environment is set before the printer library is first used, and the
// application exists before the test object, which has a widget as a member.
int main(int argc, char **argv)
{
    // The library picks its devices at its first use.
    qputenv("ZARVO_VIRTUAL_PRINTER", QFile::encodeName(jobFolder().path()));
    // The product id that the catalogue entries have to match for a model to be offered.
    qputenv("ZARVO_VIRTUAL_PRINTER_PID", "57A0");
    QApplication app(argc, argv);
    auto connectivity = std::make_unique<FixedConnectivity>();
    // Taken before the move, after which the unique_ptr no longer holds the object.
    network = connectivity.get();
    setConnectivity(std::move(connectivity));
    ModelSearchTest test;
    // Returns the number of failed tests, so the program exits with 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "ModelSearchTest.moc"
