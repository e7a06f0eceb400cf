// SPDX-License-Identifier: Apache-2.0
// The label screen inside a navigation stack, driven through its toolbars.
#include "composition/ElementActionsRegistration.h"
#include "elements/image/ImageTakeProvider.h"
#include "elements/text/TextDataInputContainer.h"
#include "elements/text/TextEditingProvider.h"
#include "elements/text/TextInputField.h"
#include "label/CommonFunctionProvider.h"
#include "label/ElementKindActions.h"
#include "label/LabelPrinterProvider.h"
#include "label/TeamPlateContainer.h"
#include "label/dialogs/LabelSetupDialog.h"
#include "label/dialogs/UnsavedChangesDialog.h"
#include "label/model/LabelModel.h"
#include "label/panels/DataInputContainer.h"
#include "label/screen/ClickableButtonContainer.h"
#include "label/screen/DashboardOption.h"
#include "label/screen/FirstColumOption.h"
#include "label/screen/LabelPrintScreen.h"
#include "label/screen/LabelScreenHooks.h"
#include "label/screen/SecondColumOption.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "shell/AppStateRegistry.h"
#include "shell/ElidedLabel.h"
#include "shell/LanguageProvider.h"
#include "shell/MenuItem.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"
#include "templates/SaveFunctionProvider.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>
#include <numbers>

// Drives the real screen through its buttons and reads the result from the widgets and the shared
// label model. init opens a new 50 × 30 mm label for each test and each data row, and cleanup
// takes everything down again, so no test builds on another.
class LabelScreenTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        registerElementActions();
        LabelPrintScreen::setCaptureDelay(10);
    }

    // The model is replaced because it lives outside the registry and would carry elements over.
    // The registry comes before the stack and the screen, which look up their providers in it.
    void init()
    {
        labelModel() = LabelModel{};
        registry_ = std::make_unique<AppStateRegistry>();
        // The plain widget is the page below the label screen, so a depth of 1 later means that
        // the screen has been left.
        stack_ = std::make_unique<NavigationStack>(new QWidget);
        stack_->resize(1440, 900);
        stack_->show();
        open(50, 30);
    }

    void cleanup()
    {
        // Needs the registry, so it comes before the resets. The stack goes next, while the
        // providers its widgets use still exist.
        Providers::languageProvider().changeLocale(QStringLiteral("en"));
        stack_.reset();
        registry_.reset();
        // The hooks set by the tests hold references to local variables of functions that have
        // returned by now, so they must not stay registered.
        registerLabelTemplateHooks({});
    }

    void aNewLabelShowsItsSizeAndAnEmptyCanvas()
    {
        QVERIFY(screen_->infoBar()->caption()->text().endsWith(QStringLiteral("50mm*30mm")));
        QCOMPARE(screen_->infoBar()->caption()->text(), QStringLiteral(" Label Name : 50mm*30mm"));
        // At full height the canvas would be 700 × 50 / 30 = 1167 wide. The limit of 900 applies,
        // and 900 × 30 / 50 gives the height of 540.
        QCOMPARE(screen_->workingArea()->canvas()->size(), QSize(900, 540));
        QVERIFY(placeElements(labelModel()).empty());
        QCOMPARE(screen_->infoBar()->zoomValue()->text(), QStringLiteral("100 %"));
        QTRY_VERIFY(!isDocumentPrint);
    }

    void theAddColumnShowsEveryKindWithItsIconAndCaption()
    {
        // Read by the number of the kind, so the order here must follow the values of ElementKind.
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
        // The cast gives null for a panel of another kind, so this also shows that the text panel
        // is the one open.
        QVERIFY(qobject_cast<TextDataInputContainer *>(screen_->workingArea()->panel()->panel()));
        QCOMPARE(placeElements(labelModel()).size(), 2u);
    }

    void deleteRemovesTheSelectedElementAndNothingWithoutSelection()
    {
        addText();
        addText();
        // Adding a text selects it, so the selection has to be cleared before Delete can be tried
        // without one.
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

    void zoomStepsShowPercentsAndStopAtTwoHundred()
    {
        // One press more than the ten steps from 100 to 200 percent, to show that the zoom stops
        // there.
        for (int press = 0; press < 11; ++press)
            screen_->infoBar()->zoomIn()->click();
        QCOMPARE(screen_->infoBar()->zoomValue()->text(), QStringLiteral("200 %"));
        QCOMPARE(screen_->workingArea()->canvas()->size(), QSize(1800, 1080));
        screen_->infoBar()->zoomOut()->click();
        QCOMPARE(screen_->infoBar()->zoomValue()->text(), QStringLiteral("190 %"));
    }

    // At the window's first size a 60 × 40 mm label is wider than its area:
    // zooming out stops where it fits whole.
    void zoomGoesDownUntilTheLabelFitsItsArea()
    {
        stack_->resize(1050, 700);
        open(60, 40);
        const QWidget *viewport = screen_->workingArea()->canvasArea()->viewport();
        const QWidget *canvas = screen_->workingArea()->canvas();
        // Waits for the layout after the resize, and makes sure that the canvas really is too wide
        // at first. If it fitted, the zoom would have no reason to go below 1.0.
        QTRY_VERIFY(canvas->width() > viewport->width());
        // More presses than are needed, so the zoom ends at its lower stop wherever that lies.
        for (int press = 0; press < 20; ++press)
            screen_->infoBar()->zoomOut()->click();
        const double zoom = Providers::labelPrinterProvider().zoomLevel;
        QVERIFY(zoom < 1.0);
        // The fitted zoom need not be a whole step, so the shown value is rounded: 0.834 would
        // read 83 %.
        QCOMPARE(screen_->infoBar()->zoomValue()->text(),
                 QStringLiteral("%1 %").arg(qRound(zoom * 100)));
        // The label fits with at least 16 pixels to spare in both directions, so no scroll bar is
        // needed to see it.
        QTRY_VERIFY(canvas->width() + 16 <= viewport->width());
        QVERIFY(canvas->height() + 16 <= viewport->height());
        // A wider window does not take the fitted zoom away.
        stack_->resize(1440, 900);
        screen_->infoBar()->zoomOut()->click();
        QCOMPARE(Providers::labelPrinterProvider().zoomLevel, zoom);
    }

    void ctrlWheelZoomsTheCanvasAndThePlainWheelDoesNot()
    {
        QWidget *viewport = screen_->workingArea()->canvasArea()->viewport();
        // 120 is one notch of an ordinary wheel. sendEvent returns after the event has been
        // handled, so the zoom can be checked directly afterwards.
        const auto turn = [viewport](int angle, Qt::KeyboardModifiers modifiers) {
            const QPoint middle = viewport->rect().center();
            QWheelEvent wheel(middle, viewport->mapToGlobal(middle), QPoint(), QPoint(0, angle),
                              Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        };
        const LabelPrinterProvider &printer = Providers::labelPrinterProvider();
        turn(120, Qt::ControlModifier);
        QCOMPARE(printer.zoomLevel, 1.1);
        turn(60, Qt::ControlModifier); // half a notch of a fine wheel
        // Half a notch does not zoom yet, but it is remembered: the next half completes the step
        // to 1.2.
        QCOMPARE(printer.zoomLevel, 1.1);
        turn(60, Qt::ControlModifier);
        QCOMPARE(printer.zoomLevel, 1.2);
        QCOMPARE(screen_->infoBar()->zoomValue()->text(), QStringLiteral("120 %"));
        turn(-120, Qt::NoModifier);
        QCOMPARE(printer.zoomLevel, 1.2);
        // Two notches in one event take two steps, from 1.2 back to 1.0.
        turn(-240, Qt::ControlModifier);
        QCOMPARE(printer.zoomLevel, 1.0);
    }

    // The zoom text is the same in both rows; only the tooltips differ.
    void theZoomAndTheTooltipsOfBackAndLockSpeakBothLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("lock");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("110 %")
                            << QStringLiteral("Back")
                            << QStringLiteral("Select several elements to move them together");
        QTest::newRow("zh") << QStringLiteral("zh") << QStringLiteral("110 %")
                            << QStringLiteral("返回") << QStringLiteral("选择多个元素以一起移动");
    }

    void theZoomAndTheTooltipsOfBackAndLockSpeakBothLanguages()
    {
        QFETCH(QString, language);
        QFETCH(QString, zoom);
        QFETCH(QString, back);
        QFETCH(QString, lock);
        // The language changes while the screen is open, so the texts must follow without the
        // screen being built again.
        Providers::languageProvider().changeLocale(language);
        screen_->infoBar()->zoomIn()->click();
        QCOMPARE(screen_->infoBar()->zoomValue()->text(), zoom);
        QCOMPARE(screen_->toolbar()->backButton()->toolTip(), back);
        QCOMPARE(screen_->infoBar()->lockToggle()->toolTip(), lock);
    }

    // Zoomed in and scrolled to the far corner: new elements appear in the
    // middle of what is seen, and one added after another does not lie
    // over it.
    void newElementsGoToTheMiddleOfTheViewAndNotOverTheLastOne()
    {
        // Ten steps bring the zoom to 2.0, which the division by 2.0 below relies on.
        for (int press = 0; press < 10; ++press)
            screen_->infoBar()->zoomIn()->click();
        QScrollArea *area = screen_->workingArea()->canvasArea();
        // The scroll ranges grow only once the layout has caught up with the zoom. Before that,
        // setting the maximum would scroll nowhere.
        QTRY_VERIFY(area->horizontalScrollBar()->maximum() > 0);
        QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        const QWidget *canvas = screen_->workingArea()->canvas();
        // The visible part in the canvas's own pixels: the viewport's rectangle moved into the
        // canvas's coordinates and cut to its edges.
        const QRectF shown =
            QRectF(QRect(canvas->mapFrom(area->viewport(), QPoint()), area->viewport()->size()) &
                   canvas->rect());
        // Back to units of zoom 1, in which the element boxes are measured: the far corner at
        // (1800, 1080) becomes (900, 540).
        const QRectF seen(shown.topLeft() / 2.0, shown.size() / 2.0);

        addText();
        addText();
        screen_->workingArea()->addColumn()->entry(ElementKind::Shape)->click();
        QList<QRectF> boxes;
        // Picks the boxes by element in the order of adding, so the checks below do not depend on
        // the order in which placeElements returns them.
        for (ElementRef element :
             {ElementRef{ElementKind::Text, 0}, ElementRef{ElementKind::Text, 1},
              ElementRef{ElementKind::Shape, 0}}) {
            for (const PlacedElement &placed : placeElements(labelModel())) {
                if (placed.element == element)
                    boxes.append(placed.boxToCanvas.mapRect(placed.boxRect()));
            }
        }
        // Also guards the index accesses below: an element that was not placed would leave the
        // list too short.
        QCOMPARE(boxes.size(), 3);
        for (const QRectF &box : std::as_const(boxes))
            QVERIFY(seen.contains(box.center()));
        // The first element takes the middle of the view. The later ones may overlap it, but their
        // centres must lie outside the boxes before them.
        QVERIFY(boxes[0].contains(seen.center()));
        QVERIFY(!boxes[0].contains(boxes[1].center()));
        QVERIFY(!boxes[0].contains(boxes[2].center()));
        QVERIFY(!boxes[1].contains(boxes[2].center()));
    }

    // Cancelling the picture choice of a new image element leaves the label
    // as it was: nothing to undo, nothing to ask about when leaving.
    void aCancelledPictureChoiceLeavesNothingUnsaved()
    {
        // Answers at once with an empty choice, which stands for a cancelled dialog, so no window
        // opens during the test.
        ImageTakeProvider::setImageChooser(
            [](QWidget *, std::function<void(const ImageChoice &)> chosen) { chosen({}); });
        screen_->workingArea()->addColumn()->entry(ElementKind::Image)->click();
        // The chooser is a static setting and would otherwise stay in force for the tests after
        // this one.
        ImageTakeProvider::setImageChooser({});
        QCOMPARE(labelModel().image.size(), 0);
        QVERIFY(!screen_->toolbar()->undoItem()->isEnabled());
        screen_->toolbar()->backButton()->click();
        QVERIFY(!screen_->unsavedChangesQuestion());
        QCOMPARE(stack_->depth(), 1);
    }

    void aLongTemplateNameIsShortenedAtAWordWithTheWholeNameAsTooltip()
    {
        const QString name = QStringLiteral(
            "Spring sale shelf labels for the garden centre, the flower market stalls, "
            "the seed and bulb corner and the weekend plant fair at the old town hall square");
        MainContainerModelClass saved;
        saved.id = 7;
        saved.containerName = name;
        saved.containerWidth = 50;
        saved.containerHeight = 30;
        // The name is looked up among the saved templates by id, so the entry must be in place
        // before the screen for template 7 is opened.
        AppStateRegistry::current().get<SaveFunctionProvider>().mainContainers = {saved};
        stack_->resize(1050, 700);
        // A second screen on top of the one from init; from here on screen_ means this one.
        screen_ = new LabelPrintScreen(50, 30, 7, QStringLiteral("Local"));
        stack_->push(screen_);
        const QLabel *caption = screen_->infoBar()->caption();
        const QString before = QStringLiteral(" Label Name : ");
        const QString after = QStringLiteral("… · 50mm*30mm");
        // The ellipsis appears once the caption has its final width, so the layout is given time.
        QTRY_VERIFY(caption->text().endsWith(after));
        QVERIFY(caption->text().startsWith(before + QStringLiteral("Spring")));
        // Takes off the fixed beginning and end, which leaves the part of the name that was kept.
        const QString kept = caption->text().mid(before.size()).chopped(after.size());
        // With a space added, the kept part must still begin the name, so the cut lies at the end
        // of a word: \"Spring sale\" passes, \"Spring sal\" does not.
        QVERIFY2(name.startsWith(kept + QLatin1Char(' ')), qPrintable(kept));
        QVERIFY(caption->fontMetrics().horizontalAdvance(caption->text()) <=
                caption->contentsRect().width());
        QCOMPARE(caption->toolTip(), before + name + QStringLiteral(" · 50mm*30mm"));

        AppStateRegistry::current().get<SaveFunctionProvider>().mainContainers[0].containerName =
            QStringLiteral("Shop");
        // Changing the saved name sends no notice by itself, so the caption is made to read it
        // again through this one.
        Providers::commonProvider().notifyListeners();
        QCOMPARE(caption->text(), QStringLiteral(" Label Name : Shop · 50mm*30mm"));
        // A name shown whole needs no tooltip, so the earlier one must be removed.
        QVERIFY(caption->toolTip().isEmpty());
    }

    void theLockToggleSwitchesMultiSelection()
    {
        // Leaves a highlighted text, so the test can see that turning the lock on clears a single
        // selection.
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
        // The text is not saved: leaving asks first.
        QVERIFY(screen_->unsavedChangesQuestion());
        screen_->unsavedChangesQuestion()->discardButton()->click();
        QCOMPARE(stack_->depth(), 1);
        QCOMPARE(labelModel().text.size(), 0);

        // The registry is still the same one, and with it the provider that holds the zoom.
        // Leaving a label empties its elements but does not reset that provider.
        open(40, 30);
        QVERIFY(placeElements(labelModel()).empty());
        QCOMPARE(screen_->infoBar()->zoomValue()->text(), QStringLiteral("110 %"));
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
        // Confirms the dialog by a direct call; the test of the digit boxes does the same with the
        // Return key.
        dialog->labelSet();
        QVERIFY(screen_->infoBar()->caption()->text().endsWith(QStringLiteral("60mm*40mm")));
        // 60 × 40 mm would be 1050 wide at full height, so the limit of 900 applies and the height
        // becomes 900 × 40 / 60 = 600.
        QCOMPARE(screen_->workingArea()->canvas()->size(), QSize(900, 600));
    }

    // Letters never reach the size boxes, so no message opens for them.
    void labelSetupBoxesTakeDigitsOnly()
    {
        tap(Item::LabelSetup);
        auto *dialog = stack_->findChild<LabelSetupDialog *>();
        QVERIFY(dialog);
        // Selects the old size, so that the typed characters replace it and are not added to it.
        dialog->widthBox()->selectAll();
        QTest::keyClicks(dialog->widthBox(), QStringLiteral("6a0"));
        QCOMPARE(dialog->widthBox()->text(), QStringLiteral("60"));
        dialog->heightBox()->selectAll();
        QTest::keyClicks(dialog->heightBox(), QStringLiteral("x4y0z"));
        QCOMPARE(dialog->heightBox()->text(), QStringLiteral("40"));
        QVERIFY(!dialog->message());
        // Return in the box applies the entries as well, as the caption shows below.
        QTest::keyClick(dialog->heightBox(), Qt::Key_Return);
        QVERIFY(!dialog->message());
        QVERIFY(screen_->infoBar()->caption()->text().endsWith(QStringLiteral("60mm*40mm")));
    }

    // Enter on the "Invalid Input" message's OK closes it, as Escape does;
    // the label setup dialog stays open with the entries as typed.
    void enterOrEscapeClosesTheInvalidInputMessage_data()
    {
        QTest::addColumn<int>("key");
        // Stored as int because that is the type of the column; the test turns it back into a key.
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void enterOrEscapeClosesTheInvalidInputMessage()
    {
        QFETCH(int, key);
        tap(Item::LabelSetup);
        auto *dialog = stack_->findChild<LabelSetupDialog *>();
        QVERIFY(dialog);
        // Zero passes the digits-only box but is no valid width, so it is a way to bring up the
        // message.
        dialog->widthBox()->setText(QStringLiteral("0"));
        dialog->labelSet();
        // QPointer becomes null when the message is deleted, which is how the test sees that it
        // was really removed and not just hidden.
        QPointer<OverlayDialog> message = dialog->message();
        QVERIFY(message);
        auto *ok = message->findChild<QPushButton *>();
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QTest::keyClick(ok, Qt::Key(key));
        QTRY_VERIFY(!message);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->widthBox()->text(), QStringLiteral("0"));
    }

    void saveClearsTheHighlightThenHandsTheCaptureToTemplateStorage()
    {
        QSize captured;
        int calls = 0;
        LabelTemplateHooks hooks;
        // Takes the place of the save dialog. A QCOMPARE that fails in here ends only this lambda,
        // but the failure still counts for the test. A new label comes with template id 0 and an
        // empty source.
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
        // The highlight goes at once, before the delayed capture, so it cannot get into the saved
        // picture. The text's panel stays open.
        QVERIFY(!labelModel().text.textBorderFlag);
        QVERIFY(labelModel().text.showTextDataInput);
        QTRY_COMPARE(calls, 1);
        // 50 × 30 mm at 8 pixels per millimetre.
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
        // Leaves within the 10 ms before the capture is due. The label is empty, so no question
        // about unsaved changes holds the screen back.
        screen_->toolbar()->backButton()->click();
        // Waits well beyond the capture delay. Without this the count would be zero simply because
        // nothing was due yet.
        QTest::qWait(50);
        QCOMPARE(calls, 0);
    }

    void aTemplateIsLoadedWhenOpenedFromLocalTemplates()
    {
        // Starts at a value that is no template's id, so a hook that is never called cannot pass
        // for a loaded template.
        int loaded = -1;
        LabelTemplateHooks hooks;
        hooks.loadTemplate = [&](int templateId) { loaded = templateId; };
        registerLabelTemplateHooks(hooks);
        // The hook has run by the time push returns, so the result is compared without waiting.
        stack_->push(new LabelPrintScreen(50, 30, 7, QStringLiteral("Local")));
        QCOMPARE(loaded, 7);
    }

    void pastingIntoTheContentBoxKeepsTheProgramAndTheText_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("short") << QStringLiteral("Hello");
        // Pasted twice below, it stays within the longest text (10,000).
        QString large;
        // Stops at the first line end past 4096 characters. A line has at most 25, so the text
        // stays below 4,121 and two copies below 8,242. Each line carries its own starting
        // position, so lost or swapped lines show up in the comparison.
        while (large.size() < 4 * 1024)
            large += QStringLiteral("Line of pasted text %1\n").arg(large.size());
        QTest::newRow("4 kB") << large;
    }

    // The box notifies on every change, also in the middle of a paste; what
    // the notice rebuilds must not pull the box from under its own handler.
    void pastingIntoTheContentBoxKeepsTheProgramAndTheText()
    {
        QFETCH(QString, pasted);
        addText();
        auto *panel =
            qobject_cast<TextDataInputContainer *>(screen_->workingArea()->panel()->panel());
        QVERIFY(panel);
        // Becomes null if the box is deleted during a paste, which the checks of the box below
        // would report.
        QPointer<QTextEdit> box = panel->inputField()->textBox();
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        QApplication::clipboard()->setText(pasted);

        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier); // in place of the new text's
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(box);
        QCOMPARE(labelModel().text.textCodes[0], pasted);
        // Typing after the paste shows that the box kept the focus and the cursor its place at the
        // end.
        QTest::keyClicks(box, QStringLiteral("ab"));
        const QString typed = pasted + QStringLiteral("ab");
        QCOMPARE(labelModel().text.textCodes[0], typed);

        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), typed);
        // Drops the selection left by Ctrl+A. Without it the next paste would replace the text
        // instead of adding to it.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("z"));
        QVERIFY(box);
        QCOMPARE(labelModel().text.textCodes[0], typed + typed + QStringLiteral("z"));
        // The model, the text controller and the box each hold the text, and all three must agree
        // after the edits.
        QCOMPARE(labelModel().text.textControllers[0]->text, labelModel().text.textCodes[0]);
        QCOMPARE(box->toPlainText(), labelModel().text.textCodes[0]);
    }

    // A notice started by the box that closes the box's own panel: the panel
    // leaves at once and is deleted once the paste has returned.
    void aPanelClosedFromInsideItsOwnBoxGoesAfterTheHandler()
    {
        addText();
        DataInputContainer *column = screen_->workingArea()->panel();
        QPointer<QWidget> panel = column->panel();
        QPointer<QTextEdit> box =
            qobject_cast<TextDataInputContainer *>(panel)->inputField()->textBox();
        // Connected after the panel's own handlers, and slots run in the order of connection, so
        // those see the text before this one closes the panel. textChanged may come more than once
        // in a paste; closing again does no harm here.
        connect(box, &QTextEdit::textChanged, this, [] {
            labelModel().text.showTextDataInput = false;
            Providers::textEditingProvider().setShowTextEditingWidget();
        });
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        QApplication::clipboard()->setText(QStringLiteral("closing"));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // The column has given the panel up when the key press returns, while the object itself
        // may live on until the event loop runs. That is why the next check has to wait.
        QVERIFY(!column->panel());
        QTRY_VERIFY(!panel);
        // The pasted text reached the model although its panel was closed during the paste.
        QCOMPARE(labelModel().text.textCodes[0], QStringLiteral("closing"));
    }

  private:
    // The order must be that of the toolbar's menu items, since tap uses the value as an index.
    enum class Item { Save, Print, Delete, LabelSetup, Rotate };

    // Pushes a further screen and points screen_ at it; a screen that is already open stays below.
    void open(int widthMm, int heightMm)
    {
        screen_ = new LabelPrintScreen(widthMm, heightMm);
        stack_->push(screen_);
    }

    // click() runs the handler before it returns, so the new element is in the model and selected
    // straight afterwards.
    void addText() { screen_->workingArea()->addColumn()->entry(ElementKind::Text)->click(); }

    // Sends a real mouse click, since the toolbar's entries are reached here as MenuItem widgets
    // by position.
    void tap(Item item)
    {
        MenuItem *menuItem = screen_->toolbar()->menuItems()[static_cast<std::size_t>(item)];
        QTest::mouseClick(menuItem, Qt::LeftButton);
    }

    // Declared before the stack, so that it also outlives the stack when the members are destroyed
    // without cleanup having run.
    std::unique_ptr<AppStateRegistry> registry_;
    std::unique_ptr<NavigationStack> stack_;
    // Not owned: the test never deletes it. After the screen has been left it must not be used
    // until open sets it again.
    LabelPrintScreen *screen_ = nullptr;
};

// Creates the application and runs the private slots in the order of declaration, with init and
// cleanup around each test and each of its data rows.
QTEST_MAIN(LabelScreenTest)
#include "LabelScreenTest.moc"
