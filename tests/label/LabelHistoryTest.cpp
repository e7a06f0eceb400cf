// SPDX-License-Identifier: Apache-2.0
// Undo and redo of every kind of change through the state objects that make
// them, on a label model of the test's own.
#include "label/editing/LabelHistory.h"
#include "elements/barcode/BarcodeProvider.h"
#include "elements/qrcode/QrCodeProvider.h"
#include "elements/shape/ShapeProvider.h"
#include "elements/table/TableProvider.h"
#include "elements/text/TextEditingProvider.h"
#include "label/CommonFunctionProvider.h"
#include "label/LabelPrinterProvider.h"
#include "support/GuiApplication.h"
#include "support/LabelModelFixtures.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives a label model through its providers and checks which undo steps LabelHistory makes of the
// changes. The constructor connects the changed signal of each provider to LabelHistory::record,
// so a test edits through a provider and then looks at the stack. Tests fill the label and call
// reset first, which makes the filled label the starting point with no steps. After that
// startNewStep marks where one step ends and the next may begin; changes that follow each other
// without it can merge into one.
class LabelEditing {
  public:
    LabelEditing()
    {
        // Runs after the members below are built, so their constructors must not rely on the
        // application object.
        ensureGuiApplication();
        // Written before the signals are connected, so the starting size of 50 by 30 is never
        // recorded.
        printer.labelWidth = 50;
        printer.labelHeight = 30;
        // A provider left out of this list would change the model without the history hearing of
        // it.
        const ObservableState *states[] = {&common, &texts,  &barcodes, &qrcodes,
                                           &shapes, &tables, &printer};
        for (const ObservableState *state : states)
            QObject::connect(state, &ObservableState::changed, &history, &LabelHistory::record);
    }

    // One element of every kind, the last one (a table) selected.
    void fillLabel()
    {
        texts.generateTextCode(QStringLiteral("en"));
        barcodes.generateBarCode();
        qrcodes.generateQRCode();
        shapes.generateShapeCode();
        // Images and emoji are put straight into the model here, not through a provider, so the
        // notifyListeners call at the end announces them.
        appendElement(model, ElementKind::Image);
        model.image.imageCodes[0] = QStringLiteral("/pictures/a.png");
        appendElement(model, ElementKind::Emoji);
        // One mebibyte of data, large enough that a copy in each snapshot would matter; a later
        // test checks that the bytes stay shared.
        model.emoji.selectedEmojis[0] = QByteArray(1 << 20, 'p');
        tables.generateTable();
        common.notifyListeners();
    }

    void select(ElementKind kind, int i = 0) { common.showBorderContainerFlag(kind, i); }

    // The label size is held by the printer provider and passed in separately, so a change of size
    // alone also makes two snapshots differ.
    LabelSnapshot now() const
    {
        return LabelSnapshot::capture(model, {printer.labelWidth, printer.labelHeight});
    }

    // Declared first because the providers and the history are built from a reference to it;
    // members are built in this order and destroyed in reverse.
    LabelModel model;
    CommonFunctionProvider common{model};
    TextEditingProvider texts{model};
    BarcodeProvider barcodes{model};
    QrCodeProvider qrcodes{model};
    ShapeProvider shapes{model};
    TableProvider tables{model};
    LabelPrinterProvider printer{model};
    // Declared last, since its callbacks reach into printer and common and must not outlive them.
    // The three callbacks read the label size, put a size back and announce a change.
    LabelHistory history{model,
                         {[this] { return QSize(printer.labelWidth, printer.labelHeight); },
                          [this](QSize size) {
                              printer.labelWidth = size.width();
                              printer.labelHeight = size.height();
                          },
                          [this] { common.notifyListeners(); }}};
};

struct Operation {
    const char *name;
    std::function<void(LabelEditing &)> run;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Operation. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const Operation &operation, std::ostream *out)
{
    *out << operation.name;
}

class EveryChange : public testing::TestWithParam<Operation> {};

TEST_P(EveryChange, undoGivesTheLabelBeforeAndRedoTheLabelAfter)
{
    LabelEditing label;
    label.fillLabel();
    // Drops what fillLabel recorded, so the count of 1 below belongs to the operation alone.
    label.history.reset();
    const LabelSnapshot before = label.now();

    label.history.startNewStep();
    GetParam().run(label);
    const LabelSnapshot after = label.now();
    // Without this check an operation that does nothing would pass the comparisons below, as
    // before and after would be equal.
    ASSERT_FALSE(after == before) << "the operation changed nothing";
    // One step even where the operation signals several times, such as typing "a" and then "ab".
    ASSERT_EQ(label.history.stack()->count(), 1);
    EXPECT_TRUE(label.history.hasUnsavedChanges());

    label.history.undo();
    EXPECT_TRUE(label.now() == before);
    EXPECT_FALSE(label.history.hasUnsavedChanges());
    label.history.redo();
    EXPECT_TRUE(label.now() == after);
    // The second undo shows that the redo left the stored earlier state intact.
    label.history.undo();
    EXPECT_TRUE(label.now() == before);
}

// Each entry runs on a freshly filled label holding one element of each kind, so index 0 is that
// element. An entry must change something that a snapshot stores and must fit in a single step, so
// it should not call startNewStep itself.
const Operation kOperations[] = {
    {"add a text", [](LabelEditing &l) { l.texts.generateTextCode(QStringLiteral("zh")); }},
    {"delete a text", [](LabelEditing &l) { l.texts.deleteTextCode(0); }},
    {"type a text",
     [](LabelEditing &l) {
         l.select(ElementKind::Text);
         // Two updates, as from two key presses, have to merge into one step.
         for (const QString &typed : {QStringLiteral("a"), QStringLiteral("ab")})
             l.texts.updateTextInputData(typed);
     }},
    {"align a text",
     [](LabelEditing &l) {
         l.select(ElementKind::Text);
         l.texts.changeAlignment(TextAlignment::Right);
     }},
    {"bold text",
     [](LabelEditing &l) {
         l.common.lastBold = true;
         l.common.toggleBold(l.model.text.updateTextBold, 0);
     }},
    {"text font size",
     [](LabelEditing &l) { l.common.changeFontSize(0, l.model.text.updateTextFontSize, 40); }},
    {"widen a text",
     [](LabelEditing &l) {
         l.select(ElementKind::Text);
         l.texts.handleResizeGesture({30, 0}, 0);
     }},
    {"turn a text",
     [](LabelEditing &l) {
         l.select(ElementKind::Text);
         l.common.rotateSelectedElement();
     }},
    {"add a barcode", [](LabelEditing &l) { l.barcodes.generateBarCode(); }},
    {"delete a barcode", [](LabelEditing &l) { l.barcodes.deleteBarCode(0); }},
    {"barcode data",
     [](LabelEditing &l) {
         l.select(ElementKind::Barcode);
         l.barcodes.updateBarcodeInputData(QStringLiteral("98765"));
     }},
    {"barcode symbology",
     [](LabelEditing &l) {
         l.select(ElementKind::Barcode);
         l.barcodes.setEncodingType(QStringLiteral("Code39"));
     }},
    {"resize a barcode",
     [](LabelEditing &l) {
         l.select(ElementKind::Barcode);
         l.barcodes.handleResizeGesture({12, 8}, 0);
     }},
    {"add a QR code", [](LabelEditing &l) { l.qrcodes.generateQRCode(); }},
    {"delete a QR code", [](LabelEditing &l) { l.qrcodes.deleteQRCode(0); }},
    {"QR code data",
     [](LabelEditing &l) {
         l.select(ElementKind::Qrcode);
         l.qrcodes.updateQrcodeInputData(QStringLiteral("https://example.org"));
     }},
    {"resize a QR code",
     [](LabelEditing &l) {
         l.select(ElementKind::Qrcode);
         l.qrcodes.handleResizeGesture({20, 20}, 0);
     }},
    {"add a shape", [](LabelEditing &l) { l.shapes.generateShapeCode(); }},
    {"delete a shape", [](LabelEditing &l) { l.shapes.deleteShapeCode(0); }},
    {"shape figure",
     [](LabelEditing &l) {
         l.select(ElementKind::Shape);
         l.shapes.setShapeType(QStringLiteral("Circular"));
     }},
    {"shape fixed size",
     [](LabelEditing &l) {
         l.select(ElementKind::Shape);
         l.shapes.fixedFigureSizeSwitch();
     }},
    {"resize a shape",
     [](LabelEditing &l) {
         l.select(ElementKind::Shape);
         // Takes no index, unlike the other resize calls, so the selection made just before
         // decides which shape is resized.
         l.shapes.handleResizeGesture({15, -5});
     }},
    {"move an image",
     [](LabelEditing &l) {
         l.select(ElementKind::Image);
         l.common.movingWidget({40, 12});
     }},
    {"turn an icon",
     [](LabelEditing &l) {
         l.select(ElementKind::Emoji);
         l.common.rotateSelectedElement();
     }},
    {"merge table cells",
     [](LabelEditing &l) {
         // The tap and the long press mark the cells and are no steps of their own; the merge is
         // what gets recorded.
         l.tables.onCellTap(0, 0, 0);
         l.tables.onCellLongPress(1, 1, 0);
         l.tables.combineCells();
     }},
    {"add a table row", [](LabelEditing &l) { l.tables.addRow(); }},
    {"table cell text",
     [](LabelEditing &l) {
         l.tables.onCellTap(2, 1, 0);
         l.tables.updateSelectedCellText(QStringLiteral("B3"));
     }},
    {"delete a table", [](LabelEditing &l) { l.tables.deleteTable(0); }},
    {"move several elements",
     [](LabelEditing &l) {
         // The lock comes before the two selections so that the second adds to the first, and one
         // move then shifts both elements in a single step.
         l.common.lockWidget(true);
         l.select(ElementKind::Text);
         l.select(ElementKind::Table);
         l.common.movingWidget({-3, 7});
     }},
    {"label setup",
     [](LabelEditing &l) {
         // Has to differ from the 50 by 30 set in the constructor, or the case would fail as
         // having changed nothing.
         l.printer.applyLabelSize(QStringLiteral("60"), QStringLiteral("40"), kPrintableLimits);
     }},
};

// No name generator is given, because the operation names contain spaces and GoogleTest allows
// only letters, digits and underscores in test names. The cases are therefore numbered in table
// order.
INSTANTIATE_TEST_SUITE_P(LabelHistory, EveryChange, testing::ValuesIn(kOperations));

TEST(LabelHistory, aDragOfManyMovesIsOneStepAndADragBackIsNone)
{
    LabelEditing label;
    label.fillLabel();
    label.history.reset();
    label.select(ElementKind::Text);
    // A copy, not a reference, so the moves below don't alter it.
    const QPointF start = label.model.text.textCodeOffsets[0];

    label.history.startNewStep();
    // Sixty moves adding up to (90, -30), with no startNewStep between them, make one step.
    for (int i = 0; i < 60; ++i)
        label.common.movingWidget({1.5, -0.5});
    EXPECT_EQ(label.history.stack()->count(), 1);

    label.history.startNewStep();
    // These moves add up to (120, 60) and the next loop takes the same amount back. The label ends
    // as it was when the step began, so no step may remain and the count stays at 1.
    for (int i = 0; i < 60; ++i)
        label.common.movingWidget({2, 1});
    for (int i = 0; i < 60; ++i)
        label.common.movingWidget({-2, -1});
    EXPECT_EQ(label.history.stack()->count(), 1) << "a drag that ends where it began";

    label.history.undo();
    EXPECT_EQ(label.model.text.textCodeOffsets[0], start);
    // A leftover step from the second drag would still be on the stack here.
    EXPECT_FALSE(label.history.stack()->canUndo());
}

TEST(LabelHistory, typingInOneFieldIsOneStepAndTheNextFieldAnother)
{
    LabelEditing label;
    label.fillLabel();
    label.history.reset();
    label.select(ElementKind::Text);
    label.history.startNewStep();
    QString typed;
    // Each pass sends the whole text typed so far, as an input field does, giving eleven updates
    // for one step.
    for (QChar c : QStringLiteral("Best before")) {
        typed += c;
        label.texts.updateTextInputData(typed);
    }
    // Ends the typing step. The barcode updates "12" and "123" then merge into a second one.
    label.history.startNewStep();
    label.select(ElementKind::Barcode);
    label.barcodes.updateBarcodeInputData(QStringLiteral("12"));
    label.barcodes.updateBarcodeInputData(QStringLiteral("123"));
    EXPECT_EQ(label.history.stack()->count(), 2);

    label.history.undo();
    // A single undo takes back both barcode updates, returning to the data the barcode was
    // generated with, while the text keeps what was typed.
    EXPECT_EQ(label.model.barcode.barCodes[0], QStringLiteral("1234"));
    EXPECT_EQ(label.model.text.textCodes[0], QStringLiteral("Best before"));
    label.history.undo();
    EXPECT_EQ(label.model.text.textCodes[0], QStringLiteral("Input Text What You Want"));
}

TEST(LabelHistory, keepsAtLeastAHundredStepsAndSharesPictureBytes)
{
    LabelEditing label;
    label.fillLabel();
    label.history.reset();
    // constData doesn't detach a QByteArray, so the address can be compared later to tell whether
    // the bytes were copied.
    const char *picture = label.model.emoji.selectedEmojis[0].constData();
    const QPointF start = label.model.emoji.emojiCodeOffsets[0];
    label.select(ElementKind::Emoji);
    for (int i = 0; i < 150; ++i) {
        // Needed in each pass; otherwise the 150 moves would merge into one step as in a drag.
        label.history.startNewStep();
        label.common.movingWidget({1, 0});
    }
    ASSERT_EQ(label.history.stack()->count(), 150);
    // Going all the way back to the start proves that no early step was dropped from the stack.
    while (label.history.stack()->canUndo())
        label.history.undo();
    EXPECT_EQ(label.model.emoji.emojiCodeOffsets[0], start);
    // 150 snapshots of a 1 MiB picture, and still the one copy of its bytes.
    EXPECT_EQ(label.model.emoji.selectedEmojis[0].constData(), picture);
}

TEST(LabelHistory, undoRestoresStoredStateOnlyAndDropsASelectionOfAnElementNoLongerThere)
{
    LabelEditing label;
    label.fillLabel();
    label.history.reset();
    label.select(ElementKind::Text);
    label.texts.updateTextInputData(QStringLiteral("typed"));
    // Set by hand to what the input field would hold, as no field is attached in this test.
    label.model.text.textControllers[0]->text = QStringLiteral("typed");
    // Kept to show that undo replaces the handle even for the text that stays at index 0.
    const FocusHandleRef focus = label.model.text.textFocusNodes[0];

    label.history.startNewStep();
    label.texts.generateTextCode(QStringLiteral("en"));
    ASSERT_TRUE(label.model.text.textBorderFlag);
    // The new text is selected at index 1. Undo leaves one text, so that index would point past
    // the end, and the selection has to be dropped.
    ASSERT_EQ(label.model.text.selectedTextCodeIndex, 1);
    label.history.undo();
    ASSERT_EQ(label.model.text.size(), 1);
    EXPECT_FALSE(label.model.text.textBorderFlag) << "the added text is gone";
    EXPECT_NE(label.model.text.textFocusNodes[0], focus) << "no handle of another element";
    EXPECT_EQ(label.model.text.textControllers[0]->text, QStringLiteral("typed"));

    label.history.startNewStep();
    label.select(ElementKind::Text);
    label.texts.changeAlignment(TextAlignment::Center);
    label.history.undo();
    // The stored alignment and the panel's toggle lists are separate data, so undo has to bring
    // both back in step.
    EXPECT_EQ(label.model.text.updateTextAlignment[0], TextAlignment::Left);
    EXPECT_TRUE(label.model.text.alignLeft[0]) << "the panel's toggles follow";
    EXPECT_FALSE(label.model.text.alignCenter[0]);
}

// Selecting, tapping cells and locking go through providers connected to the history, yet must
// neither push a step nor make the label count as changed.
TEST(LabelHistory, aSelectionOrACellTapIsNoStep)
{
    LabelEditing label;
    label.fillLabel();
    label.history.reset();
    label.select(ElementKind::Barcode);
    label.tables.onCellTap(1, 1, 0);
    label.tables.onCellLongPress(2, 2, 0);
    label.common.clearAllBorder();
    label.common.lockWidget(true);
    EXPECT_EQ(label.history.stack()->count(), 0);
    EXPECT_FALSE(label.history.hasUnsavedChanges());
}

TEST(LabelHistory, savingMarksTheLabelUnchangedUntilTheNextChange)
{
    LabelEditing label;
    label.fillLabel();
    label.history.reset();
    label.qrcodes.generateQRCode();
    // Ties the saved state to the present place on the stack, with the new QR code included.
    label.history.markSaved();
    EXPECT_FALSE(label.history.hasUnsavedChanges());
    // Leaving the saved place in either direction counts as a change, so an undo makes the label
    // unsaved and the redo returns it to saved.
    label.history.undo();
    EXPECT_TRUE(label.history.hasUnsavedChanges()) << "the saved label had the QR code";
    label.history.redo();
    EXPECT_FALSE(label.history.hasUnsavedChanges());
}

} // namespace
