// SPDX-License-Identifier: Apache-2.0
// Pictures of the label screen with a table (merged cells, styled and
// aligned texts) and its panel: one with a tapped cell, one with a range
// selection. Run under a display (for example xvfb-run) as
//   table_screenshots <out-dir> <en|zh> [<W>x<H>]
#include "composition/ElementActionsRegistration.h"
#include "elements/table/TableProvider.h"
#include "label/ElementKindActions.h"
#include "label/model/LabelModel.h"
#include "label/screen/LabelPrintScreen.h"
#include "shell/AppStateRegistry.h"
#include "shell/LanguageProvider.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"
#include "shell/ScaledUnits.h"
#include "shell/Theme.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QSize>
#include <QStringList>
#include <QTest>

namespace {

// Handles pending events five times, with a 30 ms wait after each round, about 150 ms in all.
// Layout or painting that one round queues can so run in a later one before the window is grabbed.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(30);
    }
}

// Text goes to the selected cell, so the tap has to come first. The callers rely on the cell
// staying selected afterwards and style or align it straight away.
void write(TableProvider &tables, int row, int column, const QString &text)
{
    tables.onCellTap(row, column, 0);
    tables.updateSelectedCellText(text);
}

// Every call below acts on the current selection, so the order matters: a toggle or alignment
// belongs to the cell written just before it.
void fillTable(bool chinese)
{
    TableProvider &tables = Providers::tableProvider();
    tables.setShowTableWidget();
    tables.generateTable();
    labelModel().table.tableOffsets[0] = {40, 40};
    tables.addRow();
    tables.addColumn();
    const auto text = [chinese](const char *english, const char *chineseText) {
        return chinese ? QString::fromUtf8(chineseText) : QString::fromUtf8(english);
    };
    // A tap sets one corner of a range and a long press the opposite one. Here they span columns 0
    // to 3 of the first row; column 3 is there because of addColumn() above.
    tables.onCellTap(0, 0, 0);
    tables.onCellLongPress(0, 3, 0);
    tables.combineCells();
    write(tables, 0, 0, text("Shipping label", "发货标签"));
    tables.tableToggleBold();
    // The entry is chosen by position, so reordering the menu changes the title cell without any
    // error here.
    tables.generateMenuItems()[3].choose(); // 25
    tables.onCellTap(1, 1, 0);
    tables.onCellLongPress(2, 2, 0);
    tables.combineCells();
    write(tables, 1, 1, text("Merged 2 × 2", "合并 2 × 2"));
    tables.tableToggleItalic();
    write(tables, 1, 0, text("Left", "左"));
    tables.changeAlignment(CellAlignment::CenterLeft, TextAlignment::Left);
    write(tables, 2, 0, text("Right", "右"));
    tables.changeAlignment(CellAlignment::CenterRight, TextAlignment::Right);
    write(tables, 1, 3, text("Bottom", "底部"));
    tables.changeAlignment(CellAlignment::BottomCenter, TextAlignment::Center);
    write(tables, 2, 3, text("Underlined", "下划线"));
    tables.tableToggleUnderline();
    write(tables, 3, 0, text("Two\nlines", "两\n行"));
    // Cell (3, 0) is still selected, so this is the height of row 3, which holds the two-line
    // text.
    tables.adjustSelectedRowHeight(70);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 3 && argc != 4) {
        qCritical("usage: table_screenshots <out-dir> <en|zh> [<W>x<H>]");
        return 2;
    }
    QSize windowSize(1440, 900);
    // "1024x600" gives a window of 1024 by 600. An argument that does not split into two parts at
    // a lower-case x leaves 1440 by 900.
    if (argc == 4) {
        const QStringList parts = QString::fromLatin1(argv[3]).split(QLatin1Char('x'));
        if (parts.size() == 2)
            windowSize = QSize(parts[0].toInt(), parts[1].toInt());
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString language = QString::fromLatin1(argv[2]);
    // Declared before the window, so it is destroyed after the window and the screens in it.
    AppStateRegistry registry;
    registerElementActions();
    Theme::install(application);
    Providers::languageProvider().changeLocale(language);

    QMainWindow window;
    ScaledUnits::instance().track(&window);
    auto *stack = new NavigationStack(new QWidget);
    window.setCentralWidget(stack);
    window.resize(windowSize);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    stack->push(new LabelPrintScreen(100, 70));
    fillTable(language == LanguageProvider::chinese);
    // Lets the screen settle, then saves a picture named after its arguments, for example
    // table-tapped-en-1440x900.png.
    const auto shoot = [&](const char *name) {
        settle();
        window.grab().save(out.filePath(QStringLiteral("%1-%2-%3x%4.png")
                                            .arg(QLatin1String(name), language)
                                            .arg(windowSize.width())
                                            .arg(windowSize.height())));
    };

    TableProvider &tables = Providers::tableProvider();
    tables.onCellTap(2, 3, 0);
    shoot("table-tapped");
    tables.onCellTap(3, 1, 0);
    tables.onCellLongPress(3, 3, 0);
    shoot("table-range");
    // The end of the panel: the style of the current cell (2, 3).
    tables.onCellTap(2, 3, 0);
    // The window can hold several scroll areas, so the panel is found by the object name of its
    // widget.
    for (QScrollArea *area : window.findChildren<QScrollArea *>()) {
        if (area->widget() && area->widget()->objectName() == QStringLiteral("editingPanel"))
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    }
    shoot("table-panel-end");
    return 0;
}
