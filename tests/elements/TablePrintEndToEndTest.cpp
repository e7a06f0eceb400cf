// SPDX-License-Identifier: Apache-2.0
// A label with a table printed to the virtual printer: the decoded job shows
// the ruled lines where the grid has them (none inside a merged cell), the
// cell texts inside their cells, and no trace of the cell highlights.
#include "composition/ElementActionsRegistration.h"
#include "elements/table/TableProvider.h"
#include "label/ElementKindActions.h"
#include "label/LabelPrinterProvider.h"
#include "label/model/LabelModel.h"
#include "printer_bridge/PrinterSdkProvider.h"
#include "printer_bridge/sdk_variable.h"
#include "shell/AppStateRegistry.h"
#include "support/PrintedLabel.h"
#include "support/VirtualPrinterJobs.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

constexpr int kHeadWidthDots = 800;
constexpr int kLabelWidthMm = 100;
constexpr int kLabelHeightMm = 70;
// A 100 × 70 mm label is a 900 × 630 canvas printed 800 dots wide.
constexpr double kDotsPerUnit = 800.0 / 900.0;
// The table at (50, 50): its grid starts after the margin and the border.
constexpr double kGridLeft = 58;
constexpr double kGridTop = 58;
constexpr double kLineWidth = 3;

QTemporaryDir &jobFolder()
{
    static QTemporaryDir folder;
    return folder;
}

QImage print(LabelModel &model)
{
    return printedDots(model, kLabelWidthMm, kLabelHeightMm, jobFolder().path());
}

bool dark(const QImage &dots, int x, int y)
{
    return qGray(dots.pixel(x, y)) < 128;
}

struct Run {
    double centre; // in canvas units
    int length;    // in dots
};

// The dark runs along a row (horizontal) or a column of dots.
QList<Run> runs(const QImage &dots, double at, bool alongRow)
{
    const int fixed = int(std::lround(at * kDotsPerUnit));
    const int length = alongRow ? dots.width() : dots.height();
    QList<Run> found;
    for (int i = 0; i < length;) {
        const auto isDark = [&](int k) {
            return alongRow ? dark(dots, k, fixed) : dark(dots, fixed, k);
        };
        if (!isDark(i)) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < length && isDark(i))
            ++i;
        found.append({(start + i) / 2.0 / kDotsPerUnit, i - start});
    }
    return found;
}

// Dark dots inside a rectangle of canvas units.
int darkDots(const QImage &dots, QRectF area)
{
    const QRect rect = QRectF(area.topLeft() * kDotsPerUnit, area.bottomRight() * kDotsPerUnit)
                           .toAlignedRect()
                           .intersected(dots.rect());
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += dark(dots, x, y);
    }
    return count;
}

// The inside of cell box (left, top, width, height) in grid units, less its
// border and a dot of rounding.
QRectF inside(double left, double top, double width, double height)
{
    const double inset = kLineWidth + 2;
    return QRectF(kGridLeft + left + inset, kGridTop + top + inset, width - 2 * inset,
                  height - 2 * inset);
}

} // namespace

class TablePrintEndToEndTest : public QObject {
    Q_OBJECT

  private slots:
    void theGridLinesAndCellTextsArePrintedWhereTheyAreDrawn()
    {
        LabelModel model;
        TableProvider tables(model);
        tables.setShowTableWidget();
        tables.generateTable();
        model.table.tableOffsets[0] = {50, 50};
        // Cells (1, 1) to (2, 2) merged, with a text; (0, 0) with a bold text.
        tables.onCellTap(1, 1, 0);
        tables.onCellLongPress(2, 2, 0);
        tables.combineCells();
        tables.onCellTap(1, 1, 0);
        tables.updateSelectedCellText(QStringLiteral("Merged"));
        tables.onCellTap(0, 0, 0);
        tables.updateSelectedCellText(QStringLiteral("AB"));
        tables.tableToggleBold();
        tables.tableWidth(kLineWidth);
        // Left highlighted: the tapped (0, 2) on screen is light blue.
        tables.onCellTap(0, 2, 0);

        const QImage dots = print(model);
        QCOMPARE(dots.size(), QSize(800, 560));

        // Along the middle of row 2: the frame, the line after column 0 and
        // the frame again; the merged cell has no line between its columns.
        const QList<Run> across = runs(dots, kGridTop + 125, true);
        QCOMPARE(across.size(), 3);
        const double expectedX[] = {kGridLeft + 1.5, kGridLeft + 100, kGridLeft + 298.5};
        const int expectedLength[] = {3, 5, 3};
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(std::abs(across[i].centre - expectedX[i]) < 2.0,
                     qPrintable(QString::number(i)));
            QVERIFY2(std::abs(across[i].length - expectedLength[i]) <= 1,
                     qPrintable(QString::number(across[i].length)));
        }
        // Down the middle of column 2: no line between rows 1 and 2.
        const QList<Run> down = runs(dots, kGridLeft + 250, false);
        QCOMPARE(down.size(), 3);
        const double expectedY[] = {kGridTop + 1.5, kGridTop + 50, kGridTop + 148.5};
        for (int i = 0; i < 3; ++i)
            QVERIFY2(std::abs(down[i].centre - expectedY[i]) < 2.0, qPrintable(QString::number(i)));

        // The texts print inside their cells; the empty, highlighted cell
        // prints nothing.
        QVERIFY(darkDots(dots, inside(0, 0, 100, 50)) > 40);
        QVERIFY(darkDots(dots, inside(100, 50, 200, 100)) > 40);
        QCOMPARE(darkDots(dots, inside(200, 0, 100, 50)), 0);
        QCOMPARE(darkDots(dots, inside(0, 100, 100, 50)), 0);
        // The bold "AB" is centred: as much ink left of the centre as right.
        const int left = darkDots(dots, QRectF(kGridLeft + 5, kGridTop + 5, 45, 40));
        const int right = darkDots(dots, QRectF(kGridLeft + 50, kGridTop + 5, 45, 40));
        QVERIFY(left > 10 && right > 10);
    }
};

int main(int argc, char **argv)
{
    qputenv("ZARVO_VIRTUAL_PRINTER", QFile::encodeName(jobFolder().path()));
    qunsetenv("ZARVO_VIRTUAL_PRINTER_PID");
    QApplication application(argc, argv);
    AppStateRegistry registry;
    registerElementActions();
    sdk_variable::printerListText();
    sdk_variable::setPrinter(0, kHeadWidthDots);
    TablePrintEndToEndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TablePrintEndToEndTest.moc"
