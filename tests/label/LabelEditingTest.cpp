// SPDX-License-Identifier: Apache-2.0
// The label screen's editing keys, undo and redo buttons, clipboard and the
// question before unsaved changes are left, driven as a user drives them.
#include "composition/ElementActionsRegistration.h"
#include "elements/text/TextEditingProvider.h"
#include "elements/text/TextInputField.h"
#include "label/CommonFunctionProvider.h"
#include "label/ElementKindActions.h"
#include "label/LabelDrawing.h"
#include "label/LabelPrinterProvider.h"
#include "label/TeamPlateContainer.h"
#include "label/dialogs/UnsavedChangesDialog.h"
#include "label/editing/ElementClipboard.h"
#include "label/editing/LabelHistory.h"
#include "label/model/LabelModel.h"
#include "label/panels/DataInputContainer.h"
#include "label/panels/PanelContentField.h"
#include "label/panels/PanelWidgets.h"
#include "label/screen/ClickableButtonContainer.h"
#include "label/screen/DashboardOption.h"
#include "label/screen/FirstColumOption.h"
#include "label/screen/LabelPrintScreen.h"
#include "label/screen/LabelScreenHooks.h"
#include "label/screen/SecondColumOption.h"
#include "printer_bridge/PrintSetupDialog.h"
#include "shell/AppStateRegistry.h"
#include "shell/MenuItem.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"
#include "shell/ToastOverlay.h"
#include "templates/SaveFunctionProvider.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QUndoStack>

#include <memory>

// Shows a label screen in a window for each case, sends it clicks and keys, and checks the label
// model, the undo stack and the widgets afterwards. Before each case init clears the shared model
// and builds a registry, a navigation stack and a 50 by 30 screen; a case may open another screen
// later. Edits reach the model through the canvas or the panel's text box and become steps in the
// screen's history, whose number several cases pin. What a key does depends on the focus, so cases
// wait for it. Helpers at the end convert canvas positions to screen points.
class LabelEditingTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this once before the first case, but init and cleanup around each case and
    // each data row.
    void initTestCase() { registerElementActions(); }

    void init()
    {
        // labelModel() hands out one shared model, so the elements of the case before must be gone
        // when the new screen is built on it.
        labelModel() = LabelModel{};
        // Created before the window and destroyed after it, so that the screens have the registry
        // for their whole life.
        registry_ = std::make_unique<AppStateRegistry>();
        // The plain widget is the bottom page: the depth is 1 when no label screen is open and 2
        // with one.
        stack_ = std::make_unique<NavigationStack>(new QWidget);
        stack_->resize(1440, 900);
        stack_->show();
        QApplication::setActiveWindow(stack_.get());
        // Widgets report keyboard focus only in the active window, so the focus checks of the
        // cases depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(stack_.get()));
        open(50, 30);
    }

    void cleanup()
    {
        stack_.reset();
        registry_.reset();
        // Takes back the hooks that a case has set. Their lambdas refer to local variables of the
        // case and must not be called once it has ended.
        registerLabelTemplateHooks({});
    }

    void theUndoAndRedoButtonsFollowTheHistory()
    {
        MenuItem *undo = screen_->toolbar()->undoItem();
        MenuItem *redo = screen_->toolbar()->redoItem();
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());

        // Adding an element is the step that the two buttons then walk back and forth over.
        addText();
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QTest::mouseClick(undo, Qt::LeftButton);
        QCOMPARE(labelModel().text.size(), 0);
        QVERIFY(!undo->isEnabled());
        QVERIFY(redo->isEnabled());
        QTest::mouseClick(redo, Qt::LeftButton);
        QCOMPARE(labelModel().text.size(), 1);
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QVERIFY(undo->toolTip().contains(QStringLiteral("Ctrl+Z")));
        QVERIFY(redo->toolTip().contains(QStringLiteral("Ctrl+Shift+Z")));
    }

    void undoAndRedoKeys_data()
    {
        QTest::addColumn<QKeyCombination>("redoKey");
        // Both redo shortcuts run through the same body and must have the same effect.
        QTest::newRow("Ctrl+Shift+Z") << QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z);
        QTest::newRow("Ctrl+Y") << QKeyCombination(Qt::CTRL, Qt::Key_Y);
    }

    void undoAndRedoKeys()
    {
        QFETCH(QKeyCombination, redoKey);
        addText();
        const QPointF added = labelModel().text.textCodeOffsets[0];
        clickElement(ElementKind::Text, 0);
        dragElement(ElementKind::Text, 0, {120, 40});
        const QPointF moved = labelModel().text.textCodeOffsets[0];
        QVERIFY(moved != added);
        QTest::keyClick(canvas(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(labelModel().text.textCodeOffsets[0], added);
        QTest::keyClick(canvas(), redoKey.key(), redoKey.keyboardModifiers());
        QCOMPARE(labelModel().text.textCodeOffsets[0], moved);
        // The count includes steps that are undone at the moment, so it shows how many were
        // recorded. The twenty moves of the drag together make one step.
        QCOMPARE(screen_->history()->stack()->count(), 2); // the add and one drag
    }

    void aClickOnAnElementGivesTheCanvasTheKeyboard()
    {
        addText();
        QTRY_VERIFY(textBox()->hasFocus()); // a new text's box takes the focus
        clickElement(ElementKind::Text, 0);
        QTRY_VERIFY(canvas()->hasFocus());
        // Moving the focus from the box to the canvas must not drop the selection.
        QVERIFY(labelModel().text.textBorderFlag);
    }

    void deleteKeysRemoveTheSelectedElementButNotWhileTypingInAField_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Delete") << int(Qt::Key_Delete);
        QTest::newRow("Backspace") << int(Qt::Key_Backspace);
    }

    void deleteKeysRemoveTheSelectedElementButNotWhileTypingInAField()
    {
        QFETCH(int, key);
        addText();
        QTRY_VERIFY(textBox()->hasFocus());
        QTest::keyClicks(textBox(), QStringLiteral("abc"));
        // The typing has replaced the sample text, so the box holds abc. With the caret between b
        // and c both keys have a letter to remove: Delete takes c and Backspace takes b, which
        // leaves two letters either way.
        QTest::keyClick(textBox(), Qt::Key_Left);
        QTest::keyClick(textBox(), Qt::Key(key));
        QCOMPARE(labelModel().text.size(), 1);
        QCOMPARE(textBox()->toPlainText().size(), 2);

        // Nor while another control of the screen has the focus.
        auto *dropDown = screen_->workingArea()->panel()->panel()->findChild<DropDownButton *>();
        dropDown->setFocus();
        QTest::keyClick(dropDown, Qt::Key(key));
        QCOMPARE(labelModel().text.size(), 1);

        clickElement(ElementKind::Text, 0);
        QTRY_VERIFY(canvas()->hasFocus());
        // The same key removes the element only now that the canvas has the focus.
        QTest::keyClick(canvas(), Qt::Key(key));
        QCOMPARE(labelModel().text.size(), 0);
    }

    void typingOnASelectedElementGoesIntoItsContentBox_data()
    {
        QTest::addColumn<ElementKind>("kind");
        QTest::addColumn<QString>("start");
        // The second column is the content that a new element of the kind starts with.
        QTest::newRow("text") << ElementKind::Text << QStringLiteral("Input Text What You Want");
        QTest::newRow("barcode") << ElementKind::Barcode << QStringLiteral("1234");
        QTest::newRow("qrcode") << ElementKind::Qrcode << QStringLiteral("5678");
    }

    void typingOnASelectedElementGoesIntoItsContentBox()
    {
        QFETCH(ElementKind, kind);
        QFETCH(QString, start);
        screen_->workingArea()->addColumn()->entry(kind)->click();
        QTRY_VERIFY(textBox()->hasFocus()); // a new element's box takes the focus
        clickElement(kind, 0);
        QTRY_VERIFY(canvas()->hasFocus());
        // The key is sent to the canvas, which has to pass on both the focus and the character. It
        // is added at the end of the content and does not replace it: 1234 becomes 12345 here and
        // 123456 after the next key.
        QTest::keyClick(canvas(), Qt::Key_5);
        QVERIFY(textBox()->hasFocus());
        // Goes to whatever has the focus now, as a user's next key would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_6);
        QCOMPARE(content(kind), start + QStringLiteral("56"));
        QCOMPARE(textBox()->toPlainText(), content(kind));

        // Backspace now edits the box; the element stays.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(content(kind), start + QStringLiteral("5"));
        QVERIFY(labelModel().selectedFlag(kind));
        // Two typed characters and the Backspace are merged into one step.
        QCOMPARE(screen_->history()->stack()->count(), 2); // the add and the typing
    }

    void undoKeysInAContentBoxWalkTheLabelsHistory()
    {
        screen_->workingArea()->addColumn()->entry(ElementKind::Barcode)->click();
        // A QPointer turns null if the box is deleted, where a plain pointer would dangle.
        QPointer<QTextEdit> box = textBox();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral("987"));
        QCOMPARE(labelModel().barcode.barCodes[0], QStringLiteral("987"));

        // QTextEdit has an undo of its own for this key. The label's history must get it instead,
        // and one press takes back all three digits, since they were typed in one run.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(labelModel().barcode.barCodes[0], QStringLiteral("1234"));
        QCOMPARE(box->toPlainText(), QStringLiteral("1234"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(labelModel().barcode.barCodes[0], QStringLiteral("987"));
        QCOMPARE(box->toPlainText(), QStringLiteral("987"));

        // Typing after a redo is a step of its own.
        QTest::keyClicks(box, QStringLiteral("6"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), QStringLiteral("987"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), QStringLiteral("1234"));
        // ...and on to the steps before the typing: the barcode's addition.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(labelModel().barcode.size(), 0);
        // Three steps were recorded, the addition, 987 and the later 6, and three presses since
        // the redo have undone them.
        QVERIFY(!screen_->history()->stack()->canUndo());
    }

    void undoKeysInTheTableBoxWalkTheLabelsHistory()
    {
        screen_->workingArea()->addColumn()->entry(ElementKind::Table)->click();
        clickElement(ElementKind::Table, 0); // a tap on the middle cell
        QPointer<QTextEdit> box = textBox();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral("Lot"));
        // Finds the cell by its row and column and not by its place in the list. The text returned
        // for a missing cell keeps that case apart from an empty cell.
        const auto middleCellText = [] {
            for (const GridCell &cell : labelModel().table.tablesCells[0]) {
                if (cell.rowIndex == 1 && cell.colIndex == 1)
                    return cell.text;
            }
            return QStringLiteral("no cell");
        };
        QCOMPARE(middleCellText(), QStringLiteral("Lot"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        // Qt treats a null string and an empty one as equal, so either form of an emptied cell
        // passes.
        QCOMPARE(middleCellText(), QString());
        QCOMPARE(box->toPlainText(), QString());
        QVERIFY(screen_->history()->stack()->canRedo());
        // The undo must not have counted as typing when it refilled the box, or a new step would
        // have wiped out this redo.
        QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(middleCellText(), QStringLiteral("Lot"));
    }

    void arrowsNudgeTheSelectionAndStopAtTheLabelsEdge()
    {
        addShape();
        clickElement(ElementKind::Shape, 0);
        QTRY_VERIFY(canvas()->hasFocus());
        const double mm = unitsPerMm();
        const QPointF start = labelModel().shape.shapeOffsets[0];

        QTest::keyClick(canvas(), Qt::Key_Right);
        // An arrow moves by 0.5 mm, or by 5 mm with Shift. The model holds canvas units, hence the
        // factor.
        QCOMPARE(labelModel().shape.shapeOffsets[0], start + QPointF(0.5 * mm, 0));
        QTest::keyClick(canvas(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(labelModel().shape.shapeOffsets[0], start + QPointF(0.5 * mm, 5 * mm));
        // Nudges are not merged, unlike the moves of a drag.
        QCOMPARE(screen_->history()->stack()->count(), 3); // the add and one step per nudge

        // Left goes no further than the label's left edge.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(canvas(), Qt::Key_Left, Qt::ShiftModifier);
        // The limit applies to the box as drawn and not to the stored offset.
        QCOMPARE(placedBox(ElementKind::Shape, 0).left(), 0.0);
        for (int i = 0; i < 100; ++i)
            QTest::keyClick(canvas(), Qt::Key_Right, Qt::ShiftModifier);
        // A hundred presses of 5 mm ask for 500 mm on a label 50 mm wide, so the shape has surely
        // met the right edge.
        const QRectF box = placedBox(ElementKind::Shape, 0);
        QCOMPARE(box.right(), Providers::labelPrinterProvider().canvasUnitSize().width());
    }

    void escapeClearsTheSelection()
    {
        addShape();
        clickElement(ElementKind::Shape, 0);
        QTRY_VERIFY(canvas()->hasFocus());
        QTest::keyClick(canvas(), Qt::Key_Escape);
        // Escape only deselects; the next check shows that the shape is still there.
        QVERIFY(!labelModel().shape.shapeBorderFlag);
        QCOMPARE(labelModel().shape.size(), 1);
    }

    void copyInOneLabelAndPasteInAnother()
    {
        addText();
        // Kept here because leaving the label empties the model.
        const QPointF copiedFrom = labelModel().text.textCodeOffsets[0];
        typeIntoTextBox(QStringLiteral("Best before"));
        clickElement(ElementKind::Text, 0);
        QTRY_VERIFY(canvas()->hasFocus());
        QTest::keyClick(canvas(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied->hasFormat(QLatin1String(kElementMimeType)));
        // The copy also carries the content as plain text, which programs that do not know the
        // element format can paste.
        QCOMPARE(copied->text(), QStringLiteral("Best before"));

        // The first screen goes away completely, so what is pasted later can come only from the
        // clipboard.
        leaveDiscarding();
        open(60, 40);
        addShape();
        const int undoSteps = screen_->history()->stack()->count();
        QTest::keyClick(canvas(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(labelModel().text.size(), 1);
        QCOMPARE(labelModel().text.textCodes[0], QStringLiteral("Best before"));
        // Computed after the second label is open, because the number of units in a millimetre
        // depends on the label's width.
        const double shift = LabelPrintScreen::kPasteShiftMm * unitsPerMm();
        QCOMPARE(labelModel().text.textCodeOffsets[0], copiedFrom + QPointF(shift, shift));
        // The pasted element becomes the selected one, and the shape has no selection frame beside
        // it.
        QVERIFY(labelModel().text.textBorderFlag);
        QCOMPARE(labelModel().text.selectedTextCodeIndex, 0);
        QVERIFY(!labelModel().shape.shapeBorderFlag);

        QTest::keyClick(canvas(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(labelModel().text.size(), 0);
        QCOMPARE(labelModel().shape.size(), 1); // only the pasted element goes
        // index() is the number of steps applied at the moment; count() would still include the
        // undone paste.
        QCOMPARE(screen_->history()->stack()->index(), undoSteps);
    }

    void cutThenUndoPutsTheElementBackInPlace()
    {
        addShape();
        addShape();
        clickElement(ElementKind::Shape, 0);
        dragElement(ElementKind::Shape, 0, {200, 100});
        const QPointF placed = labelModel().shape.shapeOffsets[0];
        // The removal is a single step, so the one undo below brings the number of shapes back
        // from 1 to 2.
        QTest::keyClick(canvas(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(labelModel().shape.size(), 1);
        QVERIFY(
            QGuiApplication::clipboard()->mimeData()->hasFormat(QLatin1String(kElementMimeType)));
        QTest::keyClick(canvas(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(labelModel().shape.size(), 2);
        QCOMPARE(labelModel().shape.shapeOffsets[0], placed);
    }

    void duplicateAddsAShiftedCopyAndLeavesTheClipboard()
    {
        // A marker from elsewhere: a duplicate made by way of copy and paste would overwrite it.
        QGuiApplication::clipboard()->setText(QStringLiteral("other program"));
        addShape();
        clickElement(ElementKind::Shape, 0);
        QTRY_VERIFY(canvas()->hasFocus());
        QTest::keyClick(canvas(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(labelModel().shape.size(), 2);
        // The copy is selected in place of its original, so a further duplicate would start from
        // the copy.
        QCOMPARE(labelModel().shape.selectedShapeCodeIndex, 1);
        const double shift = LabelPrintScreen::kPasteShiftMm * unitsPerMm();
        QCOMPARE(labelModel().shape.shapeOffsets[1],
                 labelModel().shape.shapeOffsets[0] + QPointF(shift, shift));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("other program"));
    }

    void aDamagedClipboardRecordChangesNothing()
    {
        addShape();
        auto *data = new QMimeData;
        // The JSON is well formed and the kind is known; only the type of one field is wrong, so
        // the record can be refused only while its fields are read.
        data->setData(QLatin1String(kElementMimeType),
                      R"({"kind":"shape","fields":{"shapeOffsets":"not a point"}})");
        // The clipboard takes ownership of the data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
        const int steps = screen_->history()->stack()->count();
        screen_->pasteElement();
        QCOMPARE(labelModel().shape.size(), 1);
        // A refused paste must not leave an empty step for undo to stop at.
        QCOMPARE(screen_->history()->stack()->count(), steps);
    }

    void zoomKeysStepWithinTheLimitsAndTooltipsShowThem()
    {
        LabelPrinterProvider &printer = Providers::labelPrinterProvider();
        // More presses than the range has steps, so the last ones run against the limit.
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(canvas(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(printer.zoomLevel, LabelPrinterProvider::kMaxZoom);
        QTest::keyClick(canvas(), Qt::Key_Minus, Qt::ControlModifier);
        // One step down from the limit, in the whole per cent that the info bar shows.
        QCOMPARE(screen_->infoBar()->zoomValue()->text(), QStringLiteral("190 %"));
        QTest::keyClick(canvas(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(printer.zoomLevel, 1.0);
        // The second plus sign is the key itself, in Qt's way of writing shortcuts.
        QVERIFY(screen_->infoBar()->zoomIn()->toolTip().endsWith(QStringLiteral("(Ctrl++)")));
        QVERIFY(screen_->infoBar()->zoomOut()->toolTip().endsWith(QStringLiteral("(Ctrl+-)")));
        // The item is fetched by its position, so moving the print item in the toolbar means
        // changing this index.
        QVERIFY(screen_->toolbar()->menuItems()[1]->toolTip().endsWith(QStringLiteral("(Ctrl+P)")));
    }

    void ctrlPOpensThePrintDialogOfTheLabel()
    {
        // The dialog opens only after the label has been captured, which waits for this delay. The
        // setting is static and stays in force for later screens until it is set again.
        LabelPrintScreen::setCaptureDelay(10);
        addShape();
        QTest::keyClick(canvas(), Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(stack_->findChild<PrintSetupDialog *>());
        QTRY_VERIFY(stack_->findChild<PrintSetupDialog *>()->isVisible());
        // As a child of the screen the dialog is destroyed with it at the latest.
        QCOMPARE(stack_->findChild<PrintSetupDialog *>()->parentWidget(), screen_);
    }

    void aBarcodeItsSymbologyRefusesStopsThePrintWithTheReason()
    {
        LabelPrintScreen::setCaptureDelay(10);
        screen_->workingArea()->addColumn()->entry(ElementKind::Barcode)->click();
        // Written straight into the model, past the panel. EAN-13 takes 12 digits and a check
        // digit, so 1234 cannot be encoded.
        labelModel().barcode.barEncodingType[0] = QStringLiteral("EAN-13");
        labelModel().barcode.barCodes[0] = QStringLiteral("1234");
        QTest::keyClick(canvas(), Qt::Key_P, Qt::ControlModifier);
        // The message is awaited because the capture delay passes first.
        QTRY_COMPARE(screen_->window()->findChildren<ToastEntry *>().size(), 1);
        const ToastEntry *toast = screen_->window()->findChildren<ToastEntry *>().first();
        QCOMPARE(toast->title(), QStringLiteral("Printing failed"));
        QVERIFY2(toast->message().contains(QStringLiteral("EAN-13")), qPrintable(toast->message()));
        // Five times the capture delay, so a dialog that was opened after all would be there by
        // now.
        QTest::qWait(50);
        QVERIFY(!stack_->findChild<PrintSetupDialog *>());
    }

    void undoingTypedTextRefillsThePanelsBox()
    {
        addText();
        typeIntoTextBox(QStringLiteral("Lot 7"));
        // Takes the focus from the box, so the undo key arrives at the canvas and the box has to
        // be refilled from the model.
        clickElement(ElementKind::Text, 0);
        QTRY_VERIFY(canvas()->hasFocus());
        QTest::keyClick(canvas(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(labelModel().text.textCodes[0], QStringLiteral("Input Text What You Want"));
        QCOMPARE(textBox()->toPlainText(), QStringLiteral("Input Text What You Want"));
    }

    void backAsksOnlyWithUnsavedChanges()
    {
        // Nothing changed, or a change undone again: no question.
        addShape();
        // Going back to the state at opening counts as unchanged, even though the history still
        // holds a step to redo.
        screen_->undo();
        screen_->toolbar()->backButton()->click();
        QVERIFY(!question());
        QCOMPARE(stack_->depth(), 1);

        open(50, 30);
        addShape();
        screen_->toolbar()->backButton()->click();
        QVERIFY(question());
        QVERIFY(question()->isVisible());
        QVERIFY(!question()->saveButton());        // no template storage: nothing to save with
        screen_->toolbar()->backButton()->click(); // asked once
        QCOMPARE(stack_->findChildren<UnsavedChangesDialog *>().size(), 1);

        question()->cancelButton()->click();
        // The dialog may disappear only once events are processed, so this is polled.
        QTRY_VERIFY(!question());
        QCOMPARE(stack_->depth(), 2);
        QCOMPARE(labelModel().shape.size(), 1);

        screen_->toolbar()->backButton()->click();
        question()->discardButton()->click();
        QCOMPARE(stack_->depth(), 1);
        // Discarding leaves the shared model empty, not just the screen closed.
        QCOMPARE(labelModel().shape.size(), 0);
    }

    void saveInTheQuestionStartsTheSaveAction()
    {
        int saves = 0;
        // The first hook is the save action, and having one is what gives the question its save
        // button. It is called once the label's picture has been captured; this one only counts
        // its calls.
        registerLabelTemplateHooks(
            {[&saves](QWidget *, const QImage &, int, int, int, const QString &) { ++saves; }, {}});
        LabelPrintScreen::setCaptureDelay(10);
        addShape();
        screen_->toolbar()->backButton()->click();
        QVERIFY(question()->saveButton());
        question()->saveButton()->click();
        QTRY_COMPARE(saves, 1);
        QCOMPARE(stack_->depth(), 2); // the screen stays while the label is saved
        // The hook reports nothing back, so the case itself declares the label saved.
        screen_->markSaved();
        screen_->toolbar()->backButton()->click();
        QVERIFY(!question());
        QCOMPARE(stack_->depth(), 1);
    }

    void aLabelSavedByTemplateStorageIsLeftWithoutAQuestion()
    {
        SaveFunctionProvider &storage = registry_->get<SaveFunctionProvider>();
        registerLabelTemplateHooks(
            {[&storage](QWidget *, const QImage &, int, int, int, const QString &) {
                 // The two signals bracket a save: the first as writing starts, the second when it
                 // has succeeded. This hook sends both at once.
                 emit storage.savingLabel();
                 emit storage.labelSaved(0);
             },
             {}});
        LabelPrintScreen::setCaptureDelay(10);

        // Save chosen in the question: the screen goes once the label is saved.
        addShape();
        screen_->toolbar()->backButton()->click();
        question()->saveButton()->click();
        QTRY_COMPARE(stack_->depth(), 1);

        // A change made while the label was being written stays unsaved.
        open(50, 30);
        addShape();
        // The state at this signal is the one that will count as saved. The shape added before
        // labelSaved is newer, so the label still has unsaved changes; the second pair of signals
        // has no change in between and clears them.
        emit storage.savingLabel();
        addShape();
        emit storage.labelSaved(0);
        QVERIFY(screen_->history()->hasUnsavedChanges());
        emit storage.savingLabel();
        emit storage.labelSaved(0);
        QVERIFY(!screen_->history()->hasUnsavedChanges());
        screen_->toolbar()->backButton()->click();
        QVERIFY(!question());
        QCOMPARE(stack_->depth(), 1);
    }

    void closingTheWindowAsksOnlyWithUnsavedChanges()
    {
        // A change undone and redone, then saved: nothing to ask.
        addShape();
        // Undo and redo lead back to the same step, and markSaved then makes that step the saved
        // one.
        screen_->undo();
        screen_->redo();
        screen_->markSaved();
        stack_->close();
        QVERIFY(!question());
        QVERIFY(!stack_->isVisible());

        stack_->show();
        // The same screen is shown again with its first shape, so the label now holds two.
        addShape();
        stack_->close();
        // The close is refused while the question is open, so the window must still be visible.
        QVERIFY(stack_->isVisible());
        QVERIFY(question());
        question()->cancelButton()->click();
        QVERIFY(stack_->isVisible());
        QCOMPARE(labelModel().shape.size(), 2);
        QTRY_VERIFY(!question());

        stack_->close();
        question()->discardButton()->click();
        // The answer completes the close that was asked for; the case does not call close() again.
        QVERIFY(!stack_->isVisible());
    }

  private:
    void open(int widthMm, int heightMm)
    {
        screen_ = new LabelPrintScreen(widthMm, heightMm);
        // The stack takes the screen over, so it is never deleted here.
        stack_->push(screen_);
    }

    // Goes through the entry in the column as a click does, so the addition is recorded and the
    // new element's panel opens.
    void addText() { screen_->workingArea()->addColumn()->entry(ElementKind::Text)->click(); }
    void addShape() { screen_->workingArea()->addColumn()->entry(ElementKind::Shape)->click(); }

    TeamPlateContainer *canvas() const { return screen_->workingArea()->canvas(); }
    static QString content(ElementKind kind)
    {
        const LabelModel &model = labelModel();
        switch (kind) {
        case ElementKind::Text:
            // value(0) gives an empty string when there is no element, where an index would be out
            // of range.
            return model.text.textCodes.toList().value(0);
        case ElementKind::Barcode:
            return model.barcode.barCodes.toList().value(0);
        // Kinds other than text and barcode are read as QR codes, so a further kind needs a branch
        // of its own.
        default:
            return model.qrcode.qrCodes.toList().value(0);
        }
    }

    UnsavedChangesDialog *question() const { return screen_->unsavedChangesQuestion(); }

    QTextEdit *textBox() const
    {
        // Searched for at each call, so the result belongs to the panel shown now; it is null when
        // no content field exists.
        auto *field = screen_->findChild<PanelContentField *>();
        return field ? field->textBox() : nullptr;
    }

    void typeIntoTextBox(const QString &text)
    {
        // The pointer is tested first because the field may not exist yet while events are still
        // being processed.
        QTRY_VERIFY(textBox() && textBox()->hasFocus());
        QTest::keyClicks(textBox(), text);
    }

    double unitsPerMm() const
    {
        const LabelPrinterProvider &printer = Providers::labelPrinterProvider();
        // If the canvas were 700 units wide for a 50 mm label, this would give 14, and a nudge of
        // 0.5 mm would be 7 units.
        return printer.canvasUnitSize().width() / printer.labelWidth;
    }

    QRectF placedBox(ElementKind kind, int i) const
    {
        for (const PlacedElement &placed : placeElements(labelModel())) {
            // The index counts within the kind, so both parts of the reference have to match.
            if (placed.element == ElementRef{kind, i})
                return placed.boxToCanvas.mapRect(placed.boxRect());
        }
        return {};
    }

    QPoint onScreen(QPointF canvasPoint) const
    {
        // The scale is read at each call, so the points stay right after a change of zoom.
        return (canvasPoint * Providers::labelPrinterProvider().canvasScale()).toPoint();
    }

    void clickElement(ElementKind kind, int i)
    {
        // The rectangle around a turned box has the same centre as the box, so the click also
        // meets turned elements.
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, onScreen(placedBox(kind, i).center()));
    }

    // A drag in many small moves.
    void dragElement(ElementKind kind, int i, QPointF by)
    {
        const QPoint from = onScreen(placedBox(kind, i).center());
        QTest::mousePress(canvas(), Qt::LeftButton, {}, from);
        // The distance is in screen pixels, since it is added to a point on the screen: a drag by
        // (120, 40) goes in steps of (6, 2).
        for (int step = 1; step <= 20; ++step) {
            // No button changes during a move, but the left one is held down, and the canvas needs
            // that to see a drag and not mere hovering.
            QMouseEvent move(QEvent::MouseMove, from + by * step / 20, canvas()->mapToGlobal(from),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(canvas(), &move);
        }
        // The release comes where the last move ended, so it adds no distance.
        QTest::mouseRelease(canvas(), Qt::LeftButton, {}, (from + by).toPoint());
    }

    void leaveDiscarding()
    {
        screen_->toolbar()->backButton()->click();
        // Without unsaved changes the back button leaves at once and there is no question to
        // answer.
        if (question())
            question()->discardButton()->click();
    }

    // Declared before the stack, so that it is destroyed after it even if cleanup has not run.
    std::unique_ptr<AppStateRegistry> registry_;
    std::unique_ptr<NavigationStack> stack_;
    LabelPrintScreen *screen_ = nullptr;
};

// Supplies main() with a QApplication, which the widgets need. The include that follows brings in
// the moc output, because a class with Q_OBJECT is defined in this source file itself.
QTEST_MAIN(LabelEditingTest)
#include "LabelEditingTest.moc"
