// The label screen inside a navigation stack, driven through its toolbars.
#include "elements/text/TextDataInputContainer.h"
#include "label/CommonFunctionProvider.h"
#include "label/DataInputContainer.h"
#include "label/ElementKindActions.h"
#include "label/LabelPrinterProvider.h"
#include "label/TeamPlateContainer.h"
#include "label/dialogs/LabelSetupDialog.h"
#include "label/model/LabelModel.h"
#include "label/screen/ClickableButtonContainer.h"
#include "label/screen/DashboardOption.h"
#include "label/screen/FirstColumOption.h"
#include "label/screen/LabelPrintScreen.h"
#include "label/screen/LabelScreenHooks.h"
#include "label/screen/SecondColumOption.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "shell/AppStateRegistry.h"
#include "shell/MenuItem.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <numbers>

class LabelScreenTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        registerElementActions();
        LabelPrintScreen::setCaptureDelay(10);
    }

    void init()
    {
        labelModel() = LabelModel{};
        registry_ = std::make_unique<AppStateRegistry>();
        stack_ = std::make_unique<NavigationStack>(new QWidget);
        stack_->resize(1440, 900);
        stack_->show();
        open(50, 30);
    }

    void cleanup()
    {
        stack_.reset();
        registry_.reset();
        registerLabelTemplateHooks({});
    }

    void aNewLabelShowsItsSizeAndAnEmptyCanvas()
    {
        QVERIFY(screen_->infoBar()->caption()->text().endsWith(QStringLiteral("50mm*30mm")));
        QCOMPARE(screen_->infoBar()->caption()->text(), QStringLiteral(" Label Name : 50mm*30mm"));
        QCOMPARE(screen_->workingArea()->canvas()->size(), QSize(900, 540));
        QVERIFY(placeElements(labelModel()).empty());
        QCOMPARE(screen_->infoBar()->zoomValue()->text(), QStringLiteral("1.0%"));
        QTRY_VERIFY(!isDocumentPrint);
    }

    void theAddColumnShowsEveryKindWithItsIconAndCaption()
    {
        const QStringList captions = {QStringLiteral("Text"),   QStringLiteral("Barcode"),
                                      QStringLiteral("QrCode"), QStringLiteral("Image"),
                                      QStringLiteral("Shape"),  QStringLiteral("Emoji"),
                                      QStringLiteral("Table")};
        for (const ElementKindInfo &info : kElementKinds) {
            const QToolButton *entry = screen_->workingArea()->addColumn()->entry(info.kind);
            QCOMPARE(entry->text(), captions[static_cast<int>(info.kind)]);
            QVERIFY(!entry->icon().pixmap(24, 24).isNull());
        }
    }

    void pressingTextTwiceAddsTwoTextsAndSelectsTheSecond()
    {
        addText();
        addText();
        QCOMPARE(labelModel().text.size(), 2);
        QCOMPARE(labelModel().text.selectedTextCodeIndex, 1);
        QVERIFY(labelModel().text.textBorderFlag);
        QVERIFY(qobject_cast<TextDataInputContainer *>(screen_->workingArea()->panel()->panel()));
        QCOMPARE(placeElements(labelModel()).size(), 2u);
    }

    void deleteRemovesTheSelectedElementAndNothingWithoutSelection()
    {
        addText();
        addText();
        Providers::commonProvider().clearAllBorder();
        tap(Item::Delete);
        QCOMPARE(labelModel().text.size(), 2);

        Providers::commonProvider().showBorderContainerFlag(ElementKind::Text, 0);
        tap(Item::Delete);
        QCOMPARE(labelModel().text.size(), 1);
    }

    void rotateTurnsTheSelectedText()
    {
        addText();
        tap(Item::Rotate);
        QCOMPARE(labelModel().text.textContainerRotations[0], -std::numbers::pi / 2);
    }

    void zoomStepsShowOneDecimalAndStopAtTwo()
    {
        for (int press = 0; press < 11; ++press)
            screen_->infoBar()->zoomIn()->click();
        QCOMPARE(screen_->infoBar()->zoomValue()->text(), QStringLiteral("2.0%"));
        QCOMPARE(screen_->workingArea()->canvas()->size(), QSize(1800, 1080));
        screen_->infoBar()->zoomOut()->click();
        QCOMPARE(screen_->infoBar()->zoomValue()->text(), QStringLiteral("1.9%"));
    }

    void theLockToggleSwitchesMultiSelection()
    {
        addText();
        screen_->infoBar()->lockToggle()->click();
        QVERIFY(labelModel().lockWidgetFlag);
        QVERIFY(screen_->infoBar()->lockToggle()->isChecked());
        QVERIFY(!labelModel().text.textBorderFlag);
        screen_->infoBar()->lockToggle()->click();
        QVERIFY(!labelModel().lockWidgetFlag);
    }

    void backEmptiesTheLabelAndTheNextLabelKeepsTheZoom()
    {
        addText();
        screen_->infoBar()->zoomIn()->click();
        screen_->toolbar()->backButton()->click();
        QCOMPARE(stack_->depth(), 1);
        QCOMPARE(labelModel().text.size(), 0);

        open(40, 30);
        QVERIFY(placeElements(labelModel()).empty());
        QCOMPARE(screen_->infoBar()->zoomValue()->text(), QStringLiteral("1.1%"));
        QVERIFY(screen_->infoBar()->caption()->text().endsWith(QStringLiteral("40mm*30mm")));
    }

    void labelSetupOpensTheDialogAndChangesTheCaption()
    {
        tap(Item::LabelSetup);
        auto *dialog = stack_->findChild<LabelSetupDialog *>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        dialog->widthBox()->setText(QStringLiteral("60"));
        dialog->heightBox()->setText(QStringLiteral("40"));
        dialog->labelSet();
        QVERIFY(screen_->infoBar()->caption()->text().endsWith(QStringLiteral("60mm*40mm")));
        QCOMPARE(screen_->workingArea()->canvas()->size(), QSize(900, 600));
    }

    void saveClearsTheHighlightThenHandsTheCaptureToTemplateStorage()
    {
        QSize captured;
        int calls = 0;
        LabelTemplateHooks hooks;
        hooks.openSaveDialog = [&](QWidget *, const QImage &picture, int widthMm, int heightMm,
                                   int templateId, const QString &source) {
            ++calls;
            captured = picture.size();
            QCOMPARE(widthMm, 50);
            QCOMPARE(heightMm, 30);
            QCOMPARE(templateId, 0);
            QVERIFY(source.isEmpty());
        };
        registerLabelTemplateHooks(hooks);
        addText();
        tap(Item::Save);
        QVERIFY(!labelModel().text.textBorderFlag);
        QVERIFY(labelModel().text.showTextDataInput);
        QTRY_COMPARE(calls, 1);
        QCOMPARE(captured, QSize(400, 240));
    }

    void nothingIsCapturedOnceTheScreenIsClosed()
    {
        int calls = 0;
        LabelTemplateHooks hooks;
        hooks.openSaveDialog = [&](QWidget *, const QImage &, int, int, int, const QString &) {
            ++calls;
        };
        registerLabelTemplateHooks(hooks);
        tap(Item::Save);
        screen_->toolbar()->backButton()->click();
        QTest::qWait(50);
        QCOMPARE(calls, 0);
    }

    void aTemplateIsLoadedWhenOpenedFromLocalTemplates()
    {
        int loaded = -1;
        LabelTemplateHooks hooks;
        hooks.loadTemplate = [&](int templateId) { loaded = templateId; };
        registerLabelTemplateHooks(hooks);
        stack_->push(new LabelPrintScreen(50, 30, 7, QStringLiteral("Local")));
        QCOMPARE(loaded, 7);
    }

  private:
    enum class Item { Save, Print, Delete, LabelSetup, Rotate };

    void open(int widthMm, int heightMm)
    {
        screen_ = new LabelPrintScreen(widthMm, heightMm);
        stack_->push(screen_);
    }

    void addText() { screen_->workingArea()->addColumn()->entry(ElementKind::Text)->click(); }

    void tap(Item item)
    {
        MenuItem *menuItem = screen_->toolbar()->menuItems()[static_cast<std::size_t>(item)];
        QTest::mouseClick(menuItem, Qt::LeftButton);
    }

    std::unique_ptr<AppStateRegistry> registry_;
    std::unique_ptr<NavigationStack> stack_;
    LabelPrintScreen *screen_ = nullptr;
};

QTEST_MAIN(LabelScreenTest)
#include "LabelScreenTest.moc"
