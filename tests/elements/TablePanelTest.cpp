// SPDX-License-Identifier: Apache-2.0
// The table element on the canvas and its editing panel, driven through
// their widgets on the offscreen platform: taps, long presses and drags on
// the cells, the text box, the sliders, the merge buttons and the style
// toggles.
#include "composition/ElementActionsRegistration.h"
#include "elements/table/LabeledSlider.h"
#include "elements/table/TableAddDeleteColumn.h"
#include "elements/table/TableCellFontStyle.h"
#include "elements/table/TableDataInputContainer.h"
#include "elements/table/TableInputField.h"
#include "elements/table/TableMergeOption.h"
#include "elements/table/TableProvider.h"
#include "elements/table/TableStyle.h"
#include "label/CommonFunctionProvider.h"
#include "label/ElementKindActions.h"
#include "label/LabelDrawing.h"
#include "label/LabelPrinterProvider.h"
#include "label/TeamPlateContainer.h"
#include "label/model/LabelModel.h"
#include "label/panels/PanelWidgets.h"
#include "shell/AppStateRegistry.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"
#include "support/CanvasWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// The first table sits at (0, 5); its grid starts after the 5-unit margin
// and the 3-unit border. At 50 × 30 mm and zoom 1 a canvas unit is a pixel.
constexpr QPointF kGridOrigin(8, 13);

// Adds up the model's current sizes, so it follows resized and added columns and rows. With the
// default 100 × 50 cells, (1, 1) gives x = 8 + 100 + 50 = 158 and y = 13 + 50 + 25 = 88. The
// table's offset is not read: the result holds only while the first table is where it was created.
// Row and column must exist, since the lists are indexed directly.
QPoint cellCentre(int row, int column)
{
    const TableGroup &tables = labelModel().table;
    const QList<double> &widths = tables.tablesColumnWidths[0];
    const QList<double> &heights = tables.tablesRowHeights[0];
    double x = kGridOrigin.x();
    double y = kGridOrigin.y();
    for (int c = 0; c < column; ++c)
        x += widths[c];
    for (int r = 0; r < row; ++r)
        y += heights[r];
    return QPointF(x + widths[column] / 2, y + heights[row] / 2).toPoint();
}

// Finds a cell by the row and column stored in it, not by its place in the list. The reference
// points into the model's list, so fetch it again after an action that adds, merges or deletes
// cells.
const GridCell &cellAt(int row, int column)
{
    for (const GridCell &cell : labelModel().table.tablesCells[0]) {
        if (cell.rowIndex == row && cell.colIndex == column)
            return cell;
    }
    // Static, so that the returned reference stays valid after the call when no cell matches.
    static const GridCell none = GridCell::at(-1, -1);
    return none;
}

// Writes straight to the model without telling the canvas or the panel. If no cell has this
// position, nothing changes.
void setText(int row, int column, const QString &text)
{
    for (GridCell &cell : labelModel().table.tablesCells[0]) {
        if (cell.rowIndex == row && cell.colIndex == column)
            cell.text = text;
    }
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() before and cleanup()
// after each test. The tests index every table list with 0, so they rely on init() leaving its new
// table first in the model.
class TablePanelTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before the first init(), which looks up the table's actions by element kind.
    void initTestCase() { registerElementActions(); }

    // The canvas is bound to the table provider and the table added before the panel is built, so
    // the panel starts with a table in the model.
    void init()
    {
        canvasWindow_ = std::make_unique<CanvasWindow>(QSize(1300, 900));
        QWidget *window = canvasWindow_->window();
        canvas_ = canvasWindow_->canvas();
        canvasWindow_->rebuildOn(Providers::tableProvider());
        elementKindActions(ElementKind::Table).add(window);
        panel_ = new TableDataInputContainer(window);
        panel_->setFixedWidth(360);
        auto *layout = new QHBoxLayout(window);
        layout->addWidget(canvas_, 0, Qt::AlignTop);
        layout->addWidget(panel_, 0, Qt::AlignTop);
        QVERIFY(canvasWindow_->show());
        // One millisecond lets the long press tests fire the timer almost at once. The timer is
        // found by its object name, and the result is used without a null check, so the name here
        // has to match the canvas's.
        canvas_->findChild<QTimer *>(QStringLiteral("longPressTimer"))->setInterval(1);
    }

    // After this, canvas_ and panel_ must not be used until the next init() sets them again.
    void cleanup() { canvasWindow_.reset(); }

    void aNewTableShowsAnEmptyBoxAndTheSliderDefaults()
    {
        QTextEdit *box = panel_->inputField()->textBox();
        QVERIFY(box->isVisible());
        QVERIFY(box->toPlainText().isEmpty());
        TableStyle *style = panel_->tableStyle();
        QCOMPARE(style->lineWidthSlider()->shownValue(), QStringLiteral("2"));
        QCOMPARE(style->rowHeightSlider()->shownValue(), QStringLiteral("50"));
        QCOMPARE(style->columnWidthSlider()->shownValue(), QStringLiteral("100"));
        QVERIFY(panel_->cellFontStyle()->sizeDropDown()->text().isEmpty());

        // Without a selected cell the line width does not change.
        style->lineWidthSlider()->moveTo(6);
        QCOMPARE(labelModel().table.tableLineWidth[0], 2.0);
        QCOMPARE(style->lineWidthSlider()->shownValue(), QStringLiteral("2"));
    }

    void aTapOnACellFillsTheBoxAndTheSlidersFollowIt()
    {
        // The text and the width of 120 differ from a new cell's, so the checks below can only
        // pass if the panel reads the tapped cell. The model is changed directly, hence the
        // rebuild before the tap: cellCentre() already counts with the new width and gives x = 8 +
        // 100 + 60 = 168.
        setText(0, 1, QStringLiteral("B"));
        labelModel().table.tablesColumnWidths[0][1] = 120;
        canvas_->rebuild();
        canvasWindow_->window()->activateWindow();
        QTest::mouseClick(canvas_, Qt::LeftButton, {}, cellCentre(0, 1));
        QVERIFY(cellAt(0, 1).isTapped);
        QTextEdit *box = panel_->inputField()->textBox();
        QCOMPARE(box->toPlainText(), QStringLiteral("B"));
        // Focus needs an active window and may arrive later through the event loop, so this polls
        // instead of checking once.
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(panel_->cellFontStyle()->sizeDropDown()->text(), QStringLiteral("14.0"));

        LabeledSlider *columnWidth = panel_->tableStyle()->columnWidthSlider();
        QCOMPARE(columnWidth->shownValue(), QStringLiteral("120"));
        columnWidth->moveTo(200);
        // Only the tapped cell's column takes the new width; its neighbours stay at 100.
        QCOMPARE(labelModel().table.tablesColumnWidths[0], (QList<double>{100, 200, 100}));
        QCOMPARE(columnWidth->shownValue(), QStringLiteral("200"));

        // Now that a cell is selected, the line width follows its slider.
        panel_->tableStyle()->lineWidthSlider()->moveTo(4.5);
        QCOMPARE(labelModel().table.tableLineWidth[0], 4.5);
    }

    void aLongPressSelectsARangeDrawnGreenAndTypingFillsItAll()
    {
        // The tap sets one corner of the range and the long press the opposite one: (1, 1) to (2,
        // 2) covers two rows and two columns, so four cells.
        QTest::mouseClick(canvas_, Qt::LeftButton, {}, cellCentre(1, 1));
        auto *timer = canvas_->findChild<QTimer *>(QStringLiteral("longPressTimer"));
        QSignalSpy fired(timer, &QTimer::timeout);
        QTest::mousePress(canvas_, Qt::LeftButton, {}, cellCentre(2, 2));
        // The wait runs the event loop while the button is still down, which is what lets the
        // timer fire. Releasing first would make this a plain tap.
        QVERIFY(fired.wait());
        QTest::mouseRelease(canvas_, Qt::LeftButton, {}, cellCentre(2, 2));
        QCOMPARE(labelModel().table.tablesSelectedCells[0].size(), 4);

        const QImage shown = canvas_->grab().toImage();
        // Each QPoint holds the column in x and the row in y, so the two are swapped when passed
        // on. The cells are still empty, so the centre pixel shows the background and not a glyph.
        for (QPoint cell : {QPoint(1, 1), QPoint(2, 1), QPoint(1, 2), QPoint(2, 2)})
            QCOMPARE(QColor(shown.pixel(cellCentre(cell.y(), cell.x()))), QColor(0xA5D6A7));
        QCOMPARE(QColor(shown.pixel(cellCentre(0, 0))), QColor(Qt::white));

        QTextEdit *box = panel_->inputField()->textBox();
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("X"));
        for (QPoint cell : {QPoint(1, 1), QPoint(2, 1), QPoint(1, 2), QPoint(2, 2)})
            QCOMPARE(cellAt(cell.y(), cell.x()).text, QStringLiteral("X"));
        // A cell outside the range must stay untouched.
        QVERIFY(cellAt(0, 0).text.isEmpty());
    }

    void theBottomToggleMovesTheTextDownAndIsTheOnlyOneOn()
    {
        setText(1, 1, QStringLiteral("Low"));
        QTest::mouseClick(canvas_, Qt::LeftButton, {}, cellCentre(1, 1));
        TableCellFontStyle *fontStyle = panel_->cellFontStyle();
        // Button 1 is the one checked for a new cell; button 3 is the bottom one.
        QVERIFY(fontStyle->alignButtons()[1]->isChecked());
        fontStyle->alignButtons()[3]->click();
        QCOMPARE(cellAt(1, 1).alignment, CellAlignment::BottomCenter);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(fontStyle->alignButtons()[i]->isChecked(), i == 3);

        // The text's dark pixels lie in the lower half of the cell only.
        Providers::commonProvider().clearAllBorder();
        const QImage shown = canvas_->grab().toImage();
        // The cell is 100 × 50, so this 90 × 44 area leaves out 5 pixels at each side and 3 above
        // and below, which keeps the grid lines from being counted as text. For (1, 1) it spans x
        // 113 to 202 and y 66 to 109.
        const QRect cell(QPoint(cellCentre(1, 1)) - QPoint(45, 22), QSize(90, 44));
        int upper = 0;
        int lower = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                // Only clearly dark pixels count, so pale backgrounds and faint glyph edges do
                // not. The conditional picks which counter to increment; the middle row, y = 87
                // here, belongs to the lower half.
                if (qGray(shown.pixel(x, y)) < 100)
                    ++(y < cell.center().y() ? upper : lower);
            }
        }
        QCOMPARE(upper, 0);
        // Proves that text was drawn at all; without it, an empty cell would also pass the check
        // on the upper half.
        QVERIFY(lower > 10);
    }

    void theStyleTogglesInvertTheCurrentCellsFlags()
    {
        QTest::mouseClick(canvas_, Qt::LeftButton, {}, cellCentre(0, 0));
        TableCellFontStyle *fontStyle = panel_->cellFontStyle();
        // Buttons 0 and 2 are bold and underline. Italic, button 1, is left alone to show that the
        // flags change independently.
        fontStyle->styleButtons()[0]->click();
        fontStyle->styleButtons()[2]->click();
        QVERIFY(cellAt(0, 0).isBold);
        QVERIFY(!cellAt(0, 0).isItalic);
        QVERIFY(cellAt(0, 0).isUnderline);
        QVERIFY(fontStyle->styleButtons()[0]->isChecked());
        QVERIFY(!fontStyle->styleButtons()[1]->isChecked());
        QMenu *sizes = fontStyle->sizeDropDown()->menu();
        QCOMPARE(sizes->actions().size(), 11);
        sizes->actions()[2]->trigger();
        QCOMPARE(cellAt(0, 0).fontSize, 20.0);
        QCOMPARE(fontStyle->sizeDropDown()->text(), QStringLiteral("20.0"));
    }

    void combineNeedsTwoCellsAndSplitOne()
    {
        QTest::mouseClick(canvas_, Qt::LeftButton, {}, cellCentre(0, 0));
        TableMergeOption *merge = panel_->mergeOption();
        // With a single cell selected, combining leaves the 3 × 3 grid at nine cells.
        merge->combineButton()->click();
        QCOMPARE(labelModel().table.tablesCells[0].size(), 9);

        auto *timer = canvas_->findChild<QTimer *>(QStringLiteral("longPressTimer"));
        QSignalSpy fired(timer, &QTimer::timeout);
        QTest::mousePress(canvas_, Qt::LeftButton, {}, cellCentre(0, 1));
        QVERIFY(fired.wait());
        QTest::mouseRelease(canvas_, Qt::LeftButton, {}, cellCentre(0, 1));
        // Splitting does nothing while two cells are selected, and it keeps the selection, so the
        // combine that follows still has both cells to work on.
        merge->splitButton()->click();
        QCOMPARE(labelModel().table.tablesCells[0].size(), 9);
        merge->combineButton()->click();
        // The two cells become one, nine less one, and the left cell remains with a span of two
        // columns.
        QCOMPARE(labelModel().table.tablesCells[0].size(), 8);
        QCOMPARE(cellAt(0, 0).colSpan, 2);
    }

    void theRowAndColumnActionsAddAndDelete()
    {
        // The order of the action rows matters here: 0 adds a row, 1 deletes a row, 2 adds a
        // column and 3 deletes a column.
        const auto &rows = panel_->addDeleteColumn()->actionRows();
        QTest::mouseClick(rows[0], Qt::LeftButton);
        QTest::mouseClick(rows[2], Qt::LeftButton);
        QCOMPARE(labelModel().table.rowCount[0], 4);
        QCOMPARE(labelModel().table.columnCount[0], 4);
        // The tap below aims at the added row and column, so the canvas has to be rebuilt from the
        // 4 × 4 model first.
        canvas_->rebuild();
        QTest::mouseClick(canvas_, Qt::LeftButton, {}, cellCentre(3, 3));
        QTest::mouseClick(rows[1], Qt::LeftButton);
        QCOMPARE(labelModel().table.rowCount[0], 3);
        QTest::mouseClick(canvas_, Qt::LeftButton, {}, cellCentre(0, 3));
        QTest::mouseClick(rows[3], Qt::LeftButton);
        QCOMPARE(labelModel().table.columnCount[0], 3);
    }

    void aDragOnTheBodyMovesTheTableAndKeepsItsSelection()
    {
        QTest::mouseClick(canvas_, Qt::LeftButton, {}, cellCentre(1, 1));
        // The drag starts on a cell other than the selected one, so the last check shows that
        // pressing there and moving does not shift the selection.
        const QPoint from = cellCentre(2, 0);
        QTest::mousePress(canvas_, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) {
            const QPointF at = QPointF(from) + QPointF(10, 5) * step;
            // Built by hand so that the move reports the left button as held. Each position is
            // measured from the start, not from the previous step, so the fourth one is (40, 20)
            // away.
            QMouseEvent move(QEvent::MouseMove, at, canvas_->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(canvas_, &move);
        }
        QTest::mouseRelease(canvas_, Qt::LeftButton, {}, from + QPoint(40, 20));
        // The starting offset (0, 5) plus the drag of (40, 20).
        QCOMPARE(labelModel().table.tableOffsets[0], QPointF(40, 25));
        QVERIFY(cellAt(1, 1).isTapped);
    }

    void theHandleResizesTheSelectedTable()
    {
        QTest::mouseClick(canvas_, Qt::LeftButton, {}, cellCentre(0, 0));
        // The handle's centre: the box's bottom-right corner less half of
        // the 20-unit handle, plus the margin; the box is 306 × 156 at (0, 5).
        const QPoint handle(5 + 306 + 5 - 10, 5 + 5 + 156 + 5 - 10);
        QTest::mousePress(canvas_, Qt::LeftButton, {}, handle);
        for (int step = 1; step <= 3; ++step) {
            const QPointF at = QPointF(handle) + QPointF(10, 10) * step;
            QMouseEvent move(QEvent::MouseMove, at, canvas_->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(canvas_, &move);
        }
        QTest::mouseRelease(canvas_, Qt::LeftButton, {}, handle + QPoint(30, 30));
        // The drag of 30 is added in full to each column and each row, not shared among them: 100
        // becomes 130 and 50 becomes 80.
        QCOMPARE(labelModel().table.tablesColumnWidths[0], (QList<double>{130, 130, 130}));
        QCOMPARE(labelModel().table.tablesRowHeights[0], (QList<double>{80, 80, 80}));
    }

    void thePanelSpeaksChinese()
    {
        // The locale changes after the panel was built, so its existing widgets have to update
        // their texts in place.
        Providers::languageProvider().changeLocale(LanguageProvider::chinese);
        QStringList texts;
        for (QLabel *label : panel_->findChildren<QLabel *>())
            texts.append(label->text());
        for (QToolButton *button : panel_->findChildren<QToolButton *>())
            texts.append(button->text());
        // Each string must equal the whole text of a label or tool button. It is also passed as
        // the failure message, so a failing run names the missing text.
        for (const char *expected : {"表格行选项", "表格列选项", "合并单元格", "表格样式",
                                     "字体样式", "内容", "表格输入框", "添加行", "删除列"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
        QCOMPARE(panel_->tableStyle()->rowHeightSlider()->label(), QStringLiteral("行高"));
        QCOMPARE(panel_->mergeOption()->splitButton()->toolTip(), QStringLiteral("拆分"));
        // The language provider is reached through Providers and not owned by this test object, so
        // English is set again for whatever runs next.
        Providers::languageProvider().changeLocale(LanguageProvider::english);
    }

  private:
    std::unique_ptr<CanvasWindow> canvasWindow_;
    TeamPlateContainer *canvas_ = nullptr;
    TableDataInputContainer *panel_ = nullptr;
};

// Creates the QApplication that the widgets need before running the tests. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TablePanelTest)
#include "TablePanelTest.moc"
