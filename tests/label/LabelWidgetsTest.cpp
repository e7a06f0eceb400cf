// SPDX-License-Identifier: Apache-2.0
// The canvas, the editing panel column and the label setup dialog, driven
// through their widgets on the offscreen platform.
#include "composition/ElementActionsRegistration.h"
#include "elements/text/TextDataInputContainer.h"
#include "elements/text/TextEditingProvider.h"
#include "elements/text/TextFontStyleField.h"
#include "elements/text/TextInputField.h"
#include "label/CommonFunctionProvider.h"
#include "label/ElementKindActions.h"
#include "label/LabelPrinterProvider.h"
#include "label/TeamPlateContainer.h"
#include "label/dialogs/LabelSetupDialog.h"
#include "label/model/LabelModel.h"
#include "label/panels/DataInputContainer.h"
#include "label/panels/PanelWidgets.h"
#include "shell/AppStateRegistry.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"
#include "support/CanvasWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <numbers>

namespace {

QPointF centreOf(const QRectF &rect)
{
    return rect.center();
}

// Mouse gestures on the canvas in canvas units (one unit is one pixel).
void press(QWidget *widget, QPointF at)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, at.toPoint());
}

// Presses at the start, moves in equal steps and releases at the end. A drag by (30, 20) in four
// steps passes (7.5, 5), (15, 10) and (22.5, 15) before it arrives. Press and release are rounded
// to whole pixels but the moves are not, so callers that need exact distances pass a rounded
// start.
void drag(QWidget *widget, QPointF from, QPointF by, int steps = 4)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from.toPoint());
    for (int step = 1; step <= steps; ++step) {
        const QPointF at = from + by * step / steps;
        // A move names no button as its cause but reports the left one as held, which is what
        // marks it as part of a drag.
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once, so the canvas has handled a step before the next one is
        // built.
        QApplication::sendEvent(widget, &move);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, {}, (from + by).toPoint());
}

} // namespace

// Tests the widgets by sending input to them and reading the result from the label model, the
// providers, widget state or grabbed pixels. Qt Test calls init and cleanup around each test, so
// each starts with a new window and canvas at zoom 1 and a label of 50 × 30.
class LabelWidgetsTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before the first test. The registrations outlast the window of a single test, so a
    // test that replaces one has to put it back.
    void initTestCase() { registerElementActions(); }

    void init()
    {
        canvasWindow_ = std::make_unique<CanvasWindow>(QSize(1200, 900));
        canvas_ = canvasWindow_->canvas();
        // The canvas has to be rebuilt when these two providers report a change; otherwise new
        // texts and zoom steps would not reach it.
        canvasWindow_->rebuildOn(Providers::textEditingProvider());
        canvasWindow_->rebuildOn(Providers::labelPrinterProvider());
        // A failure here makes Qt Test skip the test function itself.
        QVERIFY(canvasWindow_->show());
    }

    // Destroys the canvas along with the window. canvas_ must not be used again until the next
    // init sets it.
    void cleanup() { canvasWindow_.reset(); }

    void canvasTakesTheLabelsProportionsAndFollowsTheZoom()
    {
        // The width of 50 fills 900 pixels, 18 for each unit, so the height of 30 gives 540. One
        // zoom step adds a tenth: 990 × 594.
        QCOMPARE(canvas_->size(), QSize(900, 540));
        Providers::labelPrinterProvider().increment(50, 30);
        QCOMPARE(canvas_->size(), QSize(990, 594));
    }

    void aDragOnAnUnselectedTextSelectsAndMovesIt()
    {
        addTexts(2);
        labelModel().text.textCodeOffsets[1] = {0, 100}; // not over the first
        canvas_->rebuild();
        const QRectF first = textBox(0);
        drag(canvas_, centreOf(first), {30, 20});
        QCOMPARE(labelModel().text.selectedTextCodeIndex, 0);
        QVERIFY(labelModel().text.textBorderFlag);
        // A new text starts at (0, 5), and the drag adds (30, 20).
        QCOMPARE(labelModel().text.textCodeOffsets[0], QPointF(30, 25));
        QCOMPARE(labelModel().text.textCodeOffsets[1], QPointF(0, 100));
    }

    void atZoomTwoTheLabelIsTwiceAsLargeAndADragFollowsThePointer()
    {
        addTexts(1);
        // Solid blocks fill their line, so the picture has enough dark pixels to count wherever
        // the text reaches.
        labelModel().text.textCodes[0] = QStringLiteral("██████");
        // Ten steps of a tenth take the zoom from 1 to 2.
        for (int press = 0; press < 10; ++press)
            Providers::labelPrinterProvider().increment(50, 30);
        QCOMPARE(canvas_->size(), QSize(1800, 1080));
        Providers::commonProvider().clearAllBorder(); // no highlight in the picture
        const QRectF box = textBox(0);                // canvas units
        // textBox ignores the zoom, so position and size are doubled to find the box in the
        // grabbed picture. Lowering its top by the undoubled height then leaves just the lower
        // half.
        const QRectF onScreen(box.topLeft() * 2, box.size() * 2);
        const QImage shown = canvas_->grab().toImage();
        // The text reaches down into the lower half of its doubled box, and
        // nothing is drawn beyond it.
        QVERIFY(darkPixels(shown, onScreen.adjusted(0, box.height(), 0, 0).toRect()) > 100);
        // Looks at an area to the right of the box, starting two pixels past its edge. Text drawn
        // wider than its box would leave dark pixels there.
        QCOMPARE(darkPixels(shown, QRect(onScreen.right() + 2, 0, 400, 400)), 0);

        // At zoom 2 the 60 × 40 pixels are 30 × 20 label units, so the offset goes from (0, 5) to
        // (30, 25).
        drag(canvas_, QPointF(onScreen.center().toPoint()), {60, 40});
        QCOMPARE(labelModel().text.textCodeOffsets[0], QPointF(30, 25));
    }

    void aSmallDragMovesByTheWholeDistanceAndATinyJitterIsATap()
    {
        addTexts(1);
        const QPointF centre(centreOf(textBox(0)).toPoint());
        // One pixel counts as a tap and the offset stays at (0, 5).
        drag(canvas_, centre, {1, 0}, 1);
        QCOMPARE(labelModel().text.textCodeOffsets[0], QPointF(0, 5));
        // This single move is 5 pixels long. All of it counts, with nothing taken off for the
        // distance that tells a drag from a tap.
        drag(canvas_, centre, {4, 3}, 1);
        QCOMPARE(labelModel().text.textCodeOffsets[0], QPointF(4, 8));
        // Three moves of one pixel each add up to 3. Measuring each move on its own would take
        // them all for jitter.
        drag(canvas_, centre + QPointF(4, 3), {3, 0}, 3);
        QCOMPARE(labelModel().text.textCodeOffsets[0], QPointF(7, 8));
    }

    void holdingBeforeDraggingStillMovesAText()
    {
        addTexts(1);
        auto *timer = canvas_->findChild<QTimer *>(QStringLiteral("longPressTimer"));
        QVERIFY(timer);
        // With 1 ms the timer runs out during the 30 ms hold. A text has no long-press action, so
        // the gesture goes on as a drag and the offset becomes (20, 15).
        timer->setInterval(1);
        const QPointF centre(centreOf(textBox(0)).toPoint());
        QTest::mousePress(canvas_, Qt::LeftButton, {}, centre.toPoint());
        QTest::qWait(30); // well beyond the shortened long press
        moveTo(centre + QPointF(20, 10));
        QTest::mouseRelease(canvas_, Qt::LeftButton, {}, (centre + QPointF(20, 10)).toPoint());
        QCOMPARE(labelModel().text.textCodeOffsets[0], QPointF(20, 15));
    }

    void aLongPressTakesTheGestureOnlyForAKindWithALongPressAction()
    {
        // A stand-in kind with a long-press action, as tables will have.
        const ElementKind kind = ElementKind::Table;
        // Both registrations are kept and put back at the end, because later tests use the same
        // ones.
        const ElementViewBuilder previousView = elementViewBuilder(kind);
        const ElementKindActions previousActions = elementKindActions(kind);
        int longPresses = 0;
        registerElementViewBuilder(kind, &standInView);
        ElementKindActions actions;
        actions.longPress = [&longPresses](int, QPointF) { ++longPresses; };
        registerElementKindActions(kind, actions);
        LabelModel &model = labelModel();
        // Appends to an empty table group, so the new entry has index 0.
        model.table.append(TableEntry{});
        model.table.tableOffsets[0] = {100, 100};
        model.table.showTableWidget = true;
        canvas_->rebuild();

        const QPointF centre(130, 130);
        drag(canvas_, centre, {10, 0}); // a quick drag moves it
        QCOMPARE(model.table.tableOffsets[0], QPointF(110, 100));
        QCOMPARE(longPresses, 0);

        auto *timer = canvas_->findChild<QTimer *>(QStringLiteral("longPressTimer"));
        QVERIFY(timer);
        timer->setInterval(1);
        // The spy exists before the press, so a timer that fires early is still recorded.
        QSignalSpy fired(timer, &QTimer::timeout);
        // The first drag moved the box 10 to the right, and the press follows it to stay at the
        // same place inside.
        QTest::mousePress(canvas_, Qt::LeftButton, {}, (centre + QPointF(10, 0)).toPoint());
        QVERIFY(fired.wait());
        QCOMPARE(longPresses, 1);
        moveTo(centre + QPointF(40, 0)); // the long press ended the gesture
        QTest::mouseRelease(canvas_, Qt::LeftButton, {}, (centre + QPointF(40, 0)).toPoint());
        // Had the gesture still been a drag, the last move would have shifted the box by 30.
        QCOMPARE(model.table.tableOffsets[0], QPointF(110, 100));

        registerElementViewBuilder(kind, previousView);
        registerElementKindActions(kind, previousActions);
    }

    void theHandleResizesAlongTheTurnedElement()
    {
        addTexts(1);
        // Turned a quarter turn clockwise, the element's width runs down the
        // screen: a drag downwards on the handle widens it.
        labelModel().text.textContainerRotations[0] = -std::numbers::pi / 2;
        labelModel().text.textCodeOffsets[0] = {200, 200};
        canvas_->rebuild();
        // The handle is looked up after the turn and the new offset are set, since both change
        // where it lies.
        const auto hit = handleCentre();
        QVERIFY(hit);
        // The movement is purely vertical on the screen. A resize that ignored the rotation would
        // see no change in width.
        drag(canvas_, *hit, {0, 40});
        QCOMPARE(labelModel().text.updateTextWidthSize[0], 240.0);
    }

    void aTapBesideTheElementsClearsTheHighlightButKeepsThePanel()
    {
        addTexts(1);
        QVERIFY(labelModel().text.textBorderFlag);
        // The point is well away from the one text, which lies near the canvas's top left corner.
        press(canvas_, {600, 400});
        QTest::mouseRelease(canvas_, Qt::LeftButton, {}, QPoint(600, 400));
        QVERIFY(!labelModel().text.textBorderFlag);
        // Highlight and panel have separate flags, so clearing the border does not close the
        // panel.
        QVERIFY(labelModel().text.showTextDataInput);
    }

    void theCanvasShowsOnlyTheProgressIndicatorWhileLoading()
    {
        addTexts(1);
        Providers::labelPrinterProvider().isLoadingFlg(true);
        // The picture is taken while loading is on and checked after it is off again, so the
        // second grab shows the normal canvas.
        const QImage loading = canvas_->grab().toImage();
        Providers::labelPrinterProvider().isLoadingFlg(false);
        QCOMPARE(loading.size(), QSize(900, 540));
        QCOMPARE(darkPixels(loading, textBox(0).toRect()), 0);
        // The same area must have dark pixels now. Without this, the count of 0 above would also
        // pass if the text were never drawn there.
        QVERIFY(darkPixels(canvas_->grab().toImage(), textBox(0).toRect()) > 50);
    }

    void thePanelColumnShowsTheSelectedKindsPanel()
    {
        DataInputContainer column(canvasWindow_->window());
        // Selection changes come from the common provider and new texts from the text provider, so
        // the column listens to both. It is a local object, and its connections end with it before
        // cleanup removes the window.
        connect(&Providers::commonProvider(), &ObservableState::changed, &column,
                &DataInputContainer::rebuild);
        connect(&Providers::textEditingProvider(), &ObservableState::changed, &column,
                &DataInputContainer::rebuild);
        QVERIFY(!column.panel());
        addTexts(1);
        QVERIFY(qobject_cast<TextDataInputContainer *>(column.panel()));
        QWidget *panel = column.panel();

        addTexts(1); // same kind: the panel stays and follows the new element
        QCOMPARE(column.panel(), panel);

        // Without a highlight the last panel stays, as it is the very same widget.
        Providers::commonProvider().clearAllBorder();
        QCOMPARE(column.panel(), panel);

        // Images have no panel.
        Providers::commonProvider().generateBorderOff(ElementKind::Image, true);
        QVERIFY(!column.panel());
    }

    void typingIntoTheNewTextsBoxReplacesItsText()
    {
        // Created before there is a text, so it has to pick up the new element from the provider's
        // change.
        TextDataInputContainer panel(canvasWindow_->window());
        addTexts(1);
        panel.show();
        QTextEdit *box = panel.inputField()->textBox();
        const QString start = QStringLiteral("Input Text What You Want");
        QCOMPARE(box->toPlainText(), start);
        // Focus arrives through the event loop, so the check is retried until it holds.
        QTRY_VERIFY(box->hasFocus());
        // The whole starting text is selected. That is why the key typed next replaces it and the
        // model holds just "A".
        QCOMPARE(box->textCursor().selectedText(), start);
        QTest::keyClicks(box, QStringLiteral("A"));
        QCOMPARE(labelModel().text.textCodes[0], QStringLiteral("A"));

        addTexts(1);
        QTRY_COMPARE(box->toPlainText(), start); // bound to the new element
        // Selecting the first text again must load its own content into the box, not keep that of
        // the second.
        Providers::commonProvider().showBorderContainerFlag(ElementKind::Text, 0);
        QCOMPARE(box->toPlainText(), QStringLiteral("A"));
    }

    void thePanelsStyleAndAlignTogglesEditTheSelectedText()
    {
        TextDataInputContainer panel(canvasWindow_->window());
        addTexts(1);
        TextFontStyleField *style = panel.fontStyleField();
        TextGroup &texts = labelModel().text;

        // Strike-through goes on first so that the underline has something to turn off. Model and
        // button are both checked, since either could keep the old state.
        style->styleButtons()[3]->click(); // strike-through on
        style->styleButtons()[2]->click(); // underline on: strike-through off
        QVERIFY(texts.updateTextUnderline[0]);
        QVERIFY(!texts.updateTextStrikeThrough[0]);
        QVERIFY(!style->styleButtons()[3]->isChecked());

        style->alignButtons()[3]->click();
        // A plain toggle would turn the alignment off on the second press; here one alignment has
        // to stay active.
        style->alignButtons()[3]->click(); // pressing the active one leaves it on
        QCOMPARE(texts.updateTextAlignment[0], TextAlignment::Justify);
        QVERIFY(style->alignButtons()[3]->isChecked());
        QVERIFY(!style->alignButtons()[0]->isChecked());

        QCOMPARE(style->sizeDropDown()->text(), QStringLiteral("25.0"));
        const QList<QAction *> sizes = style->sizeDropDown()->menu()->actions();
        QCOMPARE(sizes.size(), 19);
        // The seventh of the 19 entries is 40.0. Choosing it has to change both the model and the
        // label on the button.
        sizes[6]->trigger();
        QCOMPARE(texts.updateTextFontSize[0], 40.0);
        QCOMPARE(style->sizeDropDown()->text(), QStringLiteral("40.0"));
    }

    void labelSetupTakesAnAllowedSize()
    {
        auto *dialog = new LabelSetupDialog(canvas_);
        QSignalSpy closed(dialog, &OverlayDialog::closed);
        dialog->open();
        QCOMPARE(dialog->widthBox()->text(), QStringLiteral("50"));
        QCOMPARE(dialog->heightBox()->text(), QStringLiteral("30"));
        QCOMPARE(dialog->widthBox()->maxLength(), 3);

        dialog->widthBox()->setText(QStringLiteral("60"));
        dialog->heightBox()->setText(QStringLiteral("40"));
        dialog->labelSet();
        // Checked without running the event loop: an accepted size closes the dialog before
        // labelSet returns.
        QCOMPARE(closed.size(), 1);
        QCOMPARE(Providers::labelPrinterProvider().labelWidth, 60);
        // The width stays at 900 pixels, now 15 for each unit of 60, so the height of 40 gives
        // 600.
        QCOMPARE(canvas_->size(), QSize(900, 600));
    }

    void labelSetupRefusesSizesOutsideTheLimitsWithAMessage()
    {
        // Too large, zero, negative and not a number. Each fits the box's three characters, so it
        // reaches the check uncut. The height keeps its valid 30, which leaves the width as the
        // only cause of the refusal.
        const QStringList refused = {QStringLiteral("101"), QStringLiteral("0"),
                                     QStringLiteral("-5"), QStringLiteral("x")};
        for (const QString &width : refused) {
            auto *dialog = new LabelSetupDialog(canvas_);
            QSignalSpy closed(dialog, &OverlayDialog::closed);
            dialog->open();
            dialog->widthBox()->setText(width);
            dialog->labelSet();
            // The width is passed along so that a failure names the input that caused it.
            QVERIFY2(dialog->message(), qPrintable(width));
            QVERIFY(dialog->message()->isVisible());
            const QList<QLabel *> labels = dialog->message()->findChildren<QLabel *>();
            QVERIFY(std::any_of(labels.begin(), labels.end(), [](const QLabel *label) {
                return label->text() == QStringLiteral("Invalid Input");
            }));
            // A refused size leaves the dialog open with the typed text in place, ready to be
            // corrected.
            QCOMPARE(closed.size(), 0);
            QCOMPARE(dialog->widthBox()->text(), width);
            dialog->message()->findChild<QPushButton *>()->click();
            // The message has to be gone right after the click, before any further events run.
            QVERIFY(!dialog->message());
            dialog->close();
        }
        // None of the four attempts may have changed the label.
        QCOMPARE(Providers::labelPrinterProvider().labelWidth, 50);
    }

    void aTapOutsideClosesTheSetupDialog()
    {
        auto *dialog = new LabelSetupDialog(canvas_);
        QSignalSpy closed(dialog, &OverlayDialog::closed);
        dialog->open();
        // The point is in the dialog's own coordinates, near its corner and outside the form. The
        // overlay takes the click and closes once.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(closed.size(), 1);
    }

  private:
    // A view of fixed size, so the long-press test can work out its press points without depending
    // on real table layout.
    class StandInView : public ElementView {
      public:
        QSizeF boxSize() const override { return {50, 50}; }
        void paint(QPainter &painter) const override
        {
            painter.fillRect(QRectF({}, boxSize()), Qt::gray);
        }
    };
    // Has the signature of a view builder and ignores both arguments, because the view does not
    // depend on the model.
    static std::unique_ptr<ElementView> standInView(const LabelModel &, int)
    {
        return std::make_unique<StandInView>();
    }

    // Sends a single move with the left button held, for tests that wait between press and move
    // and so cannot use drag.
    void moveTo(QPointF at)
    {
        QMouseEvent move(QEvent::MouseMove, at, canvas_->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas_, &move);
    }

    // Adds texts one after the other through the provider, as new entries at the end. The last one
    // added is left selected and highlighted, which several tests count on.
    void addTexts(int count)
    {
        for (int i = 0; i < count; ++i) {
            TextEditingProvider &texts = Providers::textEditingProvider();
            texts.setShowTextEditingWidget();
            texts.generateTextCode(QStringLiteral("en"));
        }
    }

    // Finds the box of a text from the current model at each call, so it reflects moves already
    // made. The result is in canvas units without the zoom, and for a turned text it is the
    // upright rectangle around it. An index without a text gives an empty rectangle.
    QRectF textBox(int i) const
    {
        for (const PlacedElement &placed : placeElements(labelModel())) {
            if (placed.element == ElementRef{ElementKind::Text, i})
                return placed.boxToCanvas.mapRect(placed.boxRect());
        }
        return {};
    }

    // Returns the middle of the first resize handle shown, mapped through the element's rotation
    // and offset. It is empty if no element shows one, so callers check it before use.
    std::optional<QPointF> handleCentre() const
    {
        for (const PlacedElement &placed : placeElements(labelModel())) {
            if (labelModel().showsResizeHandle(placed.element.kind, placed.element.index))
                return placed.boxToCanvas.map(placed.handleRect().center());
        }
        return std::nullopt;
    }

    // Counts pixels with a grey value below 128. QRect's bottom and right are the last row and
    // column inside it, hence the inclusive loops. The area has to lie within the image.
    static int darkPixels(const QImage &image, const QRect &area)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<CanvasWindow> canvasWindow_;
    // Belongs to canvasWindow_ and is valid only as long as that window exists.
    TeamPlateContainer *canvas_ = nullptr;
};

QTEST_MAIN(LabelWidgetsTest)
#include "LabelWidgetsTest.moc"
