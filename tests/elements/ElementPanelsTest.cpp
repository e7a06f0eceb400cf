// SPDX-License-Identifier: Apache-2.0
// The barcode, QR code and shape panels, driven through their widgets in
// both languages.
#include "elements/barcode/BarcodeDataInputContainer.h"
#include "elements/barcode/BarcodeFontStyleField.h"
#include "elements/barcode/BarcodeProvider.h"
#include "elements/barcode/BarcodeTypeField.h"
#include "elements/barcode/BarcodeWidgetClass.h"
#include "elements/qrcode/QrCodeProvider.h"
#include "elements/qrcode/QrcodeDataInputContainer.h"
#include "elements/qrcode/QrcodeStyleField.h"
#include "elements/shape/FigureSizeSwitch.h"
#include "elements/shape/ShapeDataInputContainer.h"
#include "elements/shape/ShapeProvider.h"
#include "elements/text/TextDataInputContainer.h"
#include "elements/text/TextEditingProvider.h"
#include "label/CommonFunctionProvider.h"
#include "label/LabelPrinterProvider.h"
#include "label/model/LabelModel.h"
#include "label/panels/PanelContentField.h"
#include "label/panels/PanelWidgets.h"
#include "shell/AppStateRegistry.h"
#include "shell/DLoaders.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"
#include "shell/ToastOverlay.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

// Collects from the whole widget tree whether or not a widget is visible, so a panel can be
// examined without being shown. Drop-downs contribute their current choice, which is how values
// such as "25.0" can be expected beside captions.
QStringList labelTexts(const QWidget &panel)
{
    QStringList texts;
    for (const QLabel *label : panel.findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            texts.append(label->text());
    }
    for (const QPushButton *button : panel.findChildren<QPushButton *>())
        texts.append(button->text());
    for (const QToolButton *button : panel.findChildren<DropDownButton *>())
        texts.append(button->text());
    return texts;
}

// The kinds whose panel edits the element's content in a text box.
void addElement(ElementKind kind)
{
    // Any kind other than text and barcode falls through to the QR code, here and in the two
    // helpers below. A shape passed in would therefore be treated as a QR code.
    switch (kind) {
    case ElementKind::Text:
        Providers::textEditingProvider().generateTextCode(QStringLiteral("en"));
        break;
    case ElementKind::Barcode:
        Providers::barcodeProvider().generateBarCode();
        break;
    default:
        Providers::qrCodeProvider().generateQRCode();
        break;
    }
}

// Returns a reference into the model's list. Writing through it changes the model without
// notifying a provider, and adding an element may move the list, so fetch it again afterwards
// instead of keeping it.
QString &content(ElementKind kind, int i)
{
    LabelModel &model = labelModel();
    switch (kind) {
    case ElementKind::Text:
        return model.text.textCodes[i];
    case ElementKind::Barcode:
        return model.barcode.barCodes[i];
    default:
        return model.qrcode.qrCodes[i];
    }
}

// The panel has both a parent and a unique_ptr. That works because a widget deleted first takes
// itself off its parent, so the pointer must go out of scope before cleanup() destroys the window.
std::unique_ptr<QWidget> panelFor(ElementKind kind, QWidget *parent)
{
    switch (kind) {
    case ElementKind::Text:
        return std::make_unique<TextDataInputContainer>(parent);
    case ElementKind::Barcode:
        return std::make_unique<BarcodeDataInputContainer>(parent);
    default:
        return std::make_unique<QrcodeDataInputContainer>(parent);
    }
}

// Dereferences the search result at once, so the panel must contain a PanelContentField.
QTextEdit *contentBox(const QWidget &panel)
{
    return panel.findChild<PanelContentField *>()->textBox();
}

// To be called from a _data slot, since QTest accepts columns and rows only while a test's table
// is being filled.
void addContentKinds()
{
    QTest::addColumn<ElementKind>("kind");
    QTest::newRow("text") << ElementKind::Text;
    QTest::newRow("barcode") << ElementKind::Barcode;
    QTest::newRow("qrcode") << ElementKind::Qrcode;
}

} // namespace

// QTest runs each private slot as a test, with init() before and cleanup() after each table row. A
// slot whose name ends in _data fills the table for the slot of the same name. The label model is
// shared by the tests, so they rely on init() to start from an empty one.
class ElementPanelsTest : public QObject {
    Q_OBJECT

  private slots:
    void init()
    {
        // The model outlives a single test. Without this reset, index 0 in a test could be an
        // element left by an earlier one.
        labelModel() = LabelModel{};
        registry_ = std::make_unique<AppStateRegistry>();
        // Set again for each test, since some rows switch to Chinese and the tests without a
        // language column compare English texts.
        Providers::languageProvider().changeLocale(LanguageProvider::english);
        window_ = std::make_unique<QWidget>();
        window_->resize(500, 900);
        window_->show();
        // Tests that wait for keyboard focus need a window that is really on screen. When this
        // fails, QTest does not run the test function.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup()
    {
        // The window goes first, so that widgets still under it are destroyed while the registry
        // and its providers exist.
        window_.reset();
        registry_.reset();
    }

    void panelsShowTheirCaptionsInBothLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("barcode");
        QTest::addColumn<QStringList>("qrcode");
        QTest::addColumn<QStringList>("shape");
        // The lists mix captions with the values a new element starts with, such as Code128,
        // Poppins and 25.0, so changing a default breaks these rows too.
        QTest::newRow("en")
            << QStringLiteral("en") << QStringList{"Content",   "Barcode Input Field",
                                                   "Add Field", "Barcode",
                                                   "Code128",   "Font Style",
                                                   "Font",      "Poppins",
                                                   "Size",      "25.0",
                                                   "Style",     "Show Text"}
            << QStringList{"Content",   "Qr Input Field", "Add Field",        "QRCode Style",
                           "Version",   "Automatic",      "Error Correction", "L · 7%",
                           "Eye Style", "ANSI",           "Data Module",      "Square"}
            << QStringList{"Shape", "Type",       "Square",           "Width",
                           "2.0",   "Shape size", "Fixed Figure Size"};
        QTest::newRow("zh") << QStringLiteral("zh")
                            << QStringList{"内容",    "条码输入框", "添加字段", "条码",
                                           "Code128", "字体样式",   "字体",     "Poppins",
                                           "大小",    "25.0",       "样式",     "显示文字"}
                            << QStringList{"内容",     "二维码输入框", "添加字段", "二维码样式",
                                           "版本",     "自动",         "编码样式", "ANSI",
                                           "纠错等级", "L · 7%",       "数据模块", "Square"}
                            << QStringList{"形状", "类型",     "正方形",      "宽度",
                                           "2.0",  "形状大小", "固定形状尺寸"};
    }

    void panelsShowTheirCaptionsInBothLanguages()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, barcode);
        QFETCH(QStringList, qrcode);
        QFETCH(QStringList, shape);
        // The language is in force before the elements and panels are made, so this covers panels
        // built in a language, not panels retranslated while open.
        Providers::languageProvider().changeLocale(language);
        Providers::barcodeProvider().generateBarCode();
        Providers::qrCodeProvider().generateQRCode();
        Providers::shapeProvider().generateShapeCode();
        const BarcodeDataInputContainer barcodePanel(window_.get());
        const QrcodeDataInputContainer qrPanel(window_.get());
        const ShapeDataInputContainer shapePanel(window_.get());
        const QList<std::pair<const QWidget *, QStringList>> panels = {
            {&barcodePanel, barcode}, {&qrPanel, qrcode}, {&shapePanel, shape}};
        // Checks that each expected caption occurs somewhere in the panel; order, duplicates and
        // further texts are not examined.
        for (const auto &[panel, expected] : panels) {
            const QStringList shown = labelTexts(*panel);
            for (const QString &caption : expected)
                QVERIFY2(shown.contains(caption), qPrintable(caption + " in " + shown.join('|')));
        }
        // The Chinese interface offers the Chinese figure names.
        const QList<QAction *> figures = shapePanel.typeDropDown()->menu()->actions();
        QCOMPARE(figures.size(), 4);
        QCOMPARE(figures[2]->text(), language == QLatin1String("zh") ? QStringLiteral("圆")
                                                                     : QStringLiteral("Circular"));
        // The model keeps the English name in both languages while the drop-down shows the
        // translated one. Comparing the model with the menu text would therefore fail in Chinese.
        figures[2]->trigger();
        QCOMPARE(labelModel().shape.shapeTypes[0], QStringLiteral("Circular"));
        QCOMPARE(shapePanel.typeDropDown()->text(), figures[2]->text());
    }

    void theBarcodeBoxTakesThirtyCharactersAndTypingSetsTheData()
    {
        BarcodeDataInputContainer panel(window_.get());
        // The panel exists before the barcode, so it has to pick up the new element by itself,
        // give the box focus and select the content. The typed digits can only equal the data if
        // they replaced what a new barcode holds.
        panel.show();
        Providers::barcodeProvider().generateBarCode();
        QTextEdit *box = panel.inputField()->textBox();
        // Focus arrives through the event loop, so this waits for it; keys sent earlier would not
        // test the state a user types in.
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(box, QString(30, QLatin1Char('7')));
        QCOMPARE(labelModel().barcode.barCodes[0], QString(30, QLatin1Char('7')));
        // The 31st character is dropped, and both the box and the model keep the first 30.
        QTest::keyClicks(box, QStringLiteral("8"));
        QCOMPARE(box->toPlainText(), QString(30, QLatin1Char('7')));
        QCOMPARE(labelModel().barcode.barCodes[0], QString(30, QLatin1Char('7')));
        QCOMPARE(labelModel().barcode.updateBarcodeWidth[0], 500.0);

        // The style toggles follow the text panel's rules.
        const auto &style = panel.fontStyleField()->styleButtons();
        QVERIFY(style[0]->isChecked()); // a new barcode's line is bold
        // Button 3 is strike-through and button 2 underline. They exclude each other: clicking 3
        // and then 2 leaves underline set and strike-through cleared, in the model and on the
        // button.
        style[3]->click();
        style[2]->click();
        QVERIFY(labelModel().barcode.barTextUnderline[0]);
        QVERIFY(!labelModel().barcode.barTextStrikeThrough[0]);
        QVERIFY(!style[3]->isChecked());
        style[0]->click();
        QVERIFY(!labelModel().barcode.barTextBold[0]);
    }

    void refusedDataShowsAFormatExceptionToastWithTheReason()
    {
        // Long enough for the toast to be still there when the checks below look for it.
        DLoaders::setToastDuration(std::chrono::milliseconds(5000));
        BarcodeDataInputContainer panel(window_.get());
        Providers::barcodeProvider().generateBarCode();
        const QList<QAction *> types = panel.typeField()->typeDropDown()->menu()->actions();
        QCOMPARE(types.size(), 14);
        // The menu is addressed by position: entry 3 is EAN-13 and entry 0 is Code128, so
        // reordering the type names breaks this test.
        types[3]->trigger(); // EAN-13 of "1234"
        QCOMPARE(panel.typeField()->typeDropDown()->text(), QStringLiteral("EAN-13"));
        QTRY_COMPARE(window_->findChildren<ToastEntry *>().size(), 1);
        const ToastEntry *toast = window_->findChildren<ToastEntry *>().first();
        QCOMPARE(toast->title(), QStringLiteral("Format Exception"));
        QVERIFY2(toast->message().contains(QStringLiteral("EAN-13 needs 12 digits")),
                 qPrintable(toast->message()));

        types[0]->trigger(); // Code 128 draws it: no further toast
        // Gives a late toast time to appear; counting at once could miss it. The first toast is
        // still showing, so the count stays at 1 and does not fall to 0.
        QTest::qWait(50);
        QCOMPARE(window_->findChildren<ToastEntry *>().size(), 1);
    }

    // The symbologies of trade and logistics, chosen in the panel for data
    // they refuse, say why in the same toast.
    void aNewSymbologyRefusingTheDataSaysWhy_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("reason");
        QTest::newRow("DataMatrix") << "DataMatrix"
                                    << "a\tb"
                                    << "DataMatrix data cannot hold a tab or a line break";
        // The item number 0950600013435 sums to 3 * 21 + 15 = 78, so its check digit is 2. The
        // datum ends in 3, which is what the message complains about.
        QTest::newRow("GS1 DataMatrix") << "GS1 DataMatrix"
                                        << "[01]09506000134353"
                                        << "Bad checksum '3', expected '2'";
        QTest::newRow("GS1-128") << "GS1-128"
                                 << "1234"
                                 << "Data does not start with an AI";
        // Empty data is refused before there is anything to encode, so the reason is the general
        // one and does not name the symbology.
        QTest::newRow("PDF417") << "PDF417"
                                << ""
                                << "There is no data to encode";
        QTest::newRow("Aztec") << "Aztec"
                               << "x\ny"
                               << "Aztec data cannot hold";
        QTest::newRow("ITF-14") << "ITF-14"
                                << "1234"
                                << "ITF-14 needs 13 digits, or 14 with the check digit, not 4";
        QTest::newRow("UPC-E") << "UPC-E"
                               << "1234"
                               << "UPC-E needs 6 digits, 7 with the number system or 8 with the "
                                  "check digit, not 4";
    }

    void aNewSymbologyRefusingTheDataSaysWhy()
    {
        QFETCH(QString, type);
        QFETCH(QString, data);
        QFETCH(QString, reason);
        DLoaders::setToastDuration(std::chrono::milliseconds(5000));
        BarcodeDataInputContainer panel(window_.get());
        Providers::barcodeProvider().generateBarCode();
        // Written straight into the model with no notification, so the choice of type below is
        // what brings the data to the check. "a\tb" would be refused by the starting type Code128
        // too, and a notification here could add a second toast.
        labelModel().barcode.barCodes[0] = data;
        const QList<QAction *> types = panel.typeField()->typeDropDown()->menu()->actions();
        const auto chosen = std::find_if(types.begin(), types.end(),
                                         [&](QAction *action) { return action->text() == type; });
        // Guards the dereference below: a type missing from the menu fails here with a clear
        // message.
        QVERIFY(chosen != types.end());
        (*chosen)->trigger();
        QCOMPARE(panel.typeField()->typeDropDown()->text(), type);
        QTRY_COMPARE(window_->findChildren<ToastEntry *>().size(), 1);
        const ToastEntry *toast = window_->findChildren<ToastEntry *>().first();
        QCOMPARE(toast->title(), QStringLiteral("Format Exception"));
        QVERIFY2(toast->message().contains(reason), qPrintable(toast->message()));
    }

    // A paste that would make a text longer than any label holds is undone
    // and the user told, in the language in force.
    void aTextLongerThanTheLimitIsRefusedWithAWarning()
    {
        DLoaders::setToastDuration(std::chrono::milliseconds(5000));
        addElement(ElementKind::Text);
        const std::unique_ptr<QWidget> panel = panelFor(ElementKind::Text, window_.get());
        panel->show();
        QTextEdit *box = contentBox(*panel);
        // A copy, not the reference that content() returns; otherwise the comparison below would
        // hold the model against itself.
        const QString before = content(ElementKind::Text, 0);
        // One character over the limit. The paste replaces the selected text, so the length after
        // it is 10001 and the old content counts for nothing.
        QApplication::clipboard()->setText(QString(10001, QLatin1Char('w')));
        box->selectAll();
        box->paste();
        QCOMPARE(content(ElementKind::Text, 0), before);
        QCOMPARE(box->toPlainText(), before);
        QTRY_COMPARE(window_->findChildren<ToastEntry *>().size(), 1);
        QCOMPARE(window_->findChildren<ToastEntry *>().first()->title(),
                 QStringLiteral("A text holds at most 10000 characters"));

        // Exactly 10000 characters still pass, which pins the limit from the other side.
        QApplication::clipboard()->setText(QString(10000, QLatin1Char('w')));
        box->selectAll();
        box->paste();
        QCOMPARE(content(ElementKind::Text, 0).size(), 10000);
    }

    void contentBoxesShowTheSelectedElementsContent_data() { addContentKinds(); }

    void contentBoxesShowTheSelectedElementsContent()
    {
        QFETCH(ElementKind, kind);
        addElement(kind);
        const std::unique_ptr<QWidget> panel = panelFor(kind, window_.get());
        panel->show();
        QTextEdit *box = contentBox(*panel);
        // A new element's box holds its content, selected: typing replaces it.
        QCOMPARE(box->toPlainText(), content(kind, 0));
        // Without this, an empty box and empty content would also count as equal.
        QVERIFY(!box->toPlainText().isEmpty());
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(box->textCursor().selectedText(), content(kind, 0));

        // Elements whose content came from elsewhere (an opened template).
        addElement(kind);
        // Set directly in the model and not announced, so the box can show it only by reading the
        // model again when the selection changes.
        content(kind, 0) = QStringLiteral("4006381333931");
        content(kind, 1) = QStringLiteral("ABC-42");
        // The element added last is the selected one, so the first step already changes the
        // selection. Going back to 0 shows that the box reloads each time and that showing one
        // element did not overwrite the other.
        for (int i : {0, 1, 0}) {
            Providers::commonProvider().showBorderContainerFlag(kind, i);
            QCOMPARE(box->toPlainText(), content(kind, i));
        }
        QCoreApplication::processEvents(); // the selection's focus request
        // End drops any selection and puts the cursor last, so the 7 is appended to the 13 digits
        // and does not replace them.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, QStringLiteral("7"));
        QCOMPARE(content(kind, 0), QStringLiteral("40063813339317"));
    }

    void tabLeavesTheBoxAndControlCharactersStayOutOfTheData_data()
    {
        QTest::addColumn<ElementKind>("kind");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("ctrlTab");
        // The literal is split before the 5 because a hex escape takes all hex digits that follow:
        // "\x9f5" would be one character.
        const QString pasted = QStringLiteral("12\t3\x01\n4\x7f\x9f"
                                              "5");
        // A single line loses the tab, U+0001, the line break, U+007F and U+009F, which leaves
        // 12345.
        QTest::newRow("barcode: one line")
            << ElementKind::Barcode << pasted << QStringLiteral("12345") << QString();
        // The QR code keeps the line break and drops the other control characters: 123, a line
        // break, then 45.
        QTest::newRow("qrcode: lines")
            << ElementKind::Qrcode << pasted << QStringLiteral("123\n45") << QString();
        // Free text keeps the tab and the line break, and it is the one kind here in which
        // Ctrl+Tab types a tab.
        QTest::newRow("text: free text") << ElementKind::Text << QStringLiteral("a\tb\nc")
                                         << QStringLiteral("a\tb\nc") << QStringLiteral("\t");
    }

    void tabLeavesTheBoxAndControlCharactersStayOutOfTheData()
    {
        QFETCH(ElementKind, kind);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QFETCH(QString, ctrlTab);
        addElement(kind);
        const QString start = content(kind, 0);
        const std::unique_ptr<QWidget> panel = panelFor(kind, window_.get());
        panel->show();
        QTextEdit *box = contentBox(*panel);
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(!box->hasFocus());
        // Losing focus is not enough: a box that inserted the tab and then moved on would have
        // changed the content.
        QCOMPARE(content(kind, 0), start);

        box->setFocus();
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(content(kind, 0), kept);
        QCOMPARE(box->toPlainText(), kept);
        // Removing characters from a paste could leave the cursor elsewhere. It has to be at the
        // end, also because the next keys are expected to append.
        QCOMPARE(box->textCursor().position(), kept.size());

        // Ctrl+Tab puts a tab only into free text; Enter breaks no single line.
        QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Return);
        const QString lineBreak = kind == ElementKind::Barcode ? QString() : QStringLiteral("\n");
        // Traced per row: the barcode stays 12345, the QR code gains a line break at its end, and
        // the text gains a tab and then a line break.
        QCOMPARE(content(kind, 0), kept + ctrlTab + lineBreak);
    }

    void aRefusedBarcodeToastsOnceAndItsNoteSaysWhyWhileTyping()
    {
        DLoaders::setToastDuration(std::chrono::milliseconds(5000));
        BarcodeDataInputContainer panel(window_.get());
        panel.show();
        Providers::barcodeProvider().generateBarCode();
        QTextEdit *box = panel.inputField()->textBox();
        const QLabel *note = panel.inputField()->note();
        // Runs pending events first, so that a toast just requested is counted. It counts the
        // toasts still on show, so the whole test has to finish before the first one's five
        // seconds are over.
        const auto toasts = [this] {
            QCoreApplication::processEvents();
            return window_->findChildren<ToastEntry *>().size();
        };
        QTRY_VERIFY(box->hasFocus());
        // A new barcode is Code128, which accepts its data, so there is nothing to note yet.
        QVERIFY(note->isHidden());

        panel.typeField()->typeDropDown()->menu()->actions()[3]->trigger(); // EAN-13 of "1234"
        QCOMPARE(toasts(), 1);
        QVERIFY(!note->isHidden());
        // The note carries the same reason as the toast. It stays while the data is refused,
        // whereas the toast appears once.
        QVERIFY2(note->text().contains(QStringLiteral("EAN-13 needs 12 digits")),
                 qPrintable(note->text()));

        // Eleven refused lengths on the way to 13 digits: no further toast.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("40063813339"));
        QCOMPARE(labelModel().barcode.barCodes[0], QStringLiteral("40063813339"));
        QCOMPARE(toasts(), 1);
        QVERIFY(!note->isHidden());
        // The twelfth digit already makes valid data, as 12 digits go without a check digit. The
        // thirteenth is the correct check digit 1, so the data stays accepted.
        QTest::keyClicks(box, QStringLiteral("31"));
        QVERIFY(note->isHidden());
        QCOMPARE(toasts(), 1);

        // Refused again after being accepted: told once more.
        QTest::keyClick(box, Qt::Key_Backspace);
        // The first Backspace leaves 12 digits, which are still accepted. This one leaves 11 and
        // raises the second toast; the next leaves 10, still refused, and adds none.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(toasts(), 2);
        QVERIFY(!note->isHidden());
    }

    void theShapeSwitchAndWidthMenuActOnTheSelectedShape()
    {
        ShapeDataInputContainer panel(window_.get());
        ShapeProvider &shapes = Providers::shapeProvider();
        shapes.generateShapeCode();
        shapes.generateShapeCode();
        // Two shapes exist and the newer one is selected, so the change belongs to index 1.
        panel.widthDropDown()->menu()->actions().last()->trigger();
        QCOMPARE(panel.widthDropDown()->text(), QStringLiteral("10.0"));
        QTest::mouseClick(panel.fixedSizeSwitch(), Qt::LeftButton);
        QVERIFY(labelModel().shape.isFixedFigureSize[1]);
        QVERIFY(panel.fixedSizeSwitch()->isChecked());

        // Selecting the first shape must bring back its own width and switch position, which shows
        // that the edits above did not reach it.
        Providers::commonProvider().showBorderContainerFlag(ElementKind::Shape, 0);
        QCOMPARE(panel.widthDropDown()->text(), QStringLiteral("2.0"));
        QVERIFY(!panel.fixedSizeSwitch()->isChecked());
        QCOMPARE(panel.fixedSizeSwitch()->size(), QSize(60, 30));
    }

    // The QR code's level and the barcode's text choice act on the selected
    // element and follow the selection.
    void theSymbolOptionsActOnTheSelectedElement()
    {
        QrcodeDataInputContainer qrPanel(window_.get());
        Providers::qrCodeProvider().generateQRCode();
        Providers::qrCodeProvider().generateQRCode();
        DropDownButton *levels = qrPanel.styleField()->errorLevelDropDown();
        QCOMPARE(levels->menu()->actions().size(), 4);
        // Entry 3 is level H. The second QR code is selected, so only index 1 changes, and the
        // first keeps L for the check after the selection moves.
        levels->menu()->actions()[3]->trigger();
        QCOMPARE(labelModel().qrcode.qrErrorLevel[1], QrErrorLevel::H);
        QCOMPARE(labelModel().qrcode.qrErrorLevel[0], QrErrorLevel::L);
        QCOMPARE(levels->text(), QStringLiteral("H · 30%"));
        Providers::commonProvider().showBorderContainerFlag(ElementKind::Qrcode, 0);
        QCOMPARE(levels->text(), QStringLiteral("L · 7%"));

        BarcodeDataInputContainer barcodePanel(window_.get());
        Providers::barcodeProvider().generateBarCode();
        Providers::barcodeProvider().generateBarCode();
        QToolButton *showText = barcodePanel.fontStyleField()->showTextButton();
        QVERIFY(showText->isChecked());
        // The button starts checked, so one click turns the text off for the selected second
        // barcode alone.
        showText->click();
        QVERIFY(!labelModel().barcode.barShowText[1]);
        QVERIFY(labelModel().barcode.barShowText[0]);
        Providers::commonProvider().showBorderContainerFlag(ElementKind::Barcode, 0);
        QVERIFY(showText->isChecked());
    }

    void theDataMatrixShapeIsOfferedForDataMatrixAlone_data()
    {
        QTest::addColumn<QString>("language");
        // The list holds the row's caption first and then the two menu entries in their order,
        // square before rectangular.
        QTest::addColumn<QStringList>("shapes");
        QTest::newRow("en") << QStringLiteral("en")
                            << QStringList{"Shape", "Square", "Rectangular"};
        QTest::newRow("zh") << QStringLiteral("zh") << QStringList{"形状", "正方形", "长方形"};
    }

    // The shape row shows for the two DataMatrix symbologies only; its
    // choice acts on the selected barcode, which then draws wider than high,
    // and follows the selection.
    void theDataMatrixShapeIsOfferedForDataMatrixAlone()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, shapes);
        Providers::languageProvider().changeLocale(language);
        BarcodeDataInputContainer panel(window_.get());
        Providers::barcodeProvider().generateBarCode();
        Providers::barcodeProvider().generateBarCode();
        BarcodeTypeField *field = panel.typeField();
        // isHidden() is used because this panel is never shown: it tells whether the row itself
        // was hidden, while isVisible() would be false for all of its widgets.
        QVERIFY(field->shapeRow()->isHidden());
        const QList<QAction *> types = field->typeDropDown()->menu()->actions();
        QCOMPARE(types.size(), barcodeTypeNames().size());
        // Menu entries and type names are matched by index, so both must keep the same order. Some
        // types refuse the barcode's data, but the rows must follow the type regardless.
        for (qsizetype i = 0; i < types.size(); ++i) {
            types[i]->trigger();
            const QString &type = barcodeTypeNames()[i];
            const bool dataMatrix =
                type == QLatin1String("DataMatrix") || type == QLatin1String("GS1 DataMatrix");
            // Comparing with != demands that exactly one holds: a DataMatrix type with its row
            // shown, or another type with it hidden.
            QVERIFY2(field->shapeRow()->isHidden() != dataMatrix, qPrintable(type));
            // Stacked and matrix symbols have no line of text to style.
            const bool lineless =
                dataMatrix || type == QLatin1String("PDF417") || type == QLatin1String("Aztec");
            QVERIFY2(panel.findChild<BarcodeFontStyleField *>()->isHidden() == lineless,
                     qPrintable(type));
        }

        // The loop leaves the last type chosen, so DataMatrix has to be selected again before its
        // shape menu is used.
        types[barcodeTypeNames().indexOf(QStringLiteral("DataMatrix"))]->trigger();
        QVERIFY(labelTexts(panel).contains(shapes[0]));
        const QList<QAction *> entries = field->shapeDropDown()->menu()->actions();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0]->text(), shapes[1]);
        QCOMPARE(entries[1]->text(), shapes[2]);
        QCOMPARE(field->shapeDropDown()->text(), shapes[1]);
        entries[1]->trigger();
        const BarcodeGroup &barcodes = labelModel().barcode;
        QCOMPARE(barcodes.barDataMatrixShape[1], DataMatrixShape::Rectangular);
        QCOMPARE(barcodes.barDataMatrixShape[0], DataMatrixShape::Square);
        QCOMPARE(field->shapeDropDown()->text(), shapes[2]);
        const std::optional<EncodedBarcode> &symbol =
            barcodeView(labelModel(), 1)->rendering().symbol;
        // Proves that the choice reaches the encoder and does not stop at the model: the symbol
        // has more modules across than down.
        QVERIFY(symbol && symbol->widthModules > symbol->heightModules);

        // The first barcode never left Code128, so selecting it hides the row again.
        Providers::commonProvider().showBorderContainerFlag(ElementKind::Barcode, 0);
        QVERIFY(field->shapeRow()->isHidden());
        labelModel().barcode.barEncodingType[0] = QStringLiteral("GS1 DataMatrix");
        // The type was written straight into the model, so the panel learns of it through this
        // notification. The row then shows square, the first barcode's own shape.
        Providers::barcodeProvider().notifyListeners();
        QVERIFY(!field->shapeRow()->isHidden());
        QCOMPARE(field->shapeDropDown()->text(), shapes[1]);
    }

    void aSymbolTooSmallToScanIsNotedInThePanel_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("start");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Too small to scan: ");
        QTest::newRow("zh") << QStringLiteral("zh") << QStringLiteral("太小，无法扫描：");
    }

    // On a 20 mm label a 100-unit barcode of "1234" and a 100-unit QR code
    // get less than a dot per module; wider they get one.
    void aSymbolTooSmallToScanIsNotedInThePanel()
    {
        QFETCH(QString, language);
        QFETCH(QString, start);
        Providers::languageProvider().changeLocale(language);
        LabelPrinterProvider &printer = Providers::labelPrinterProvider();
        printer.labelWidth = 20;
        printer.labelHeight = 15;
        // The small label is set up before the elements are made, so that their module size is
        // judged against it from the start.
        printer.resetZoom(20, 15);
        BarcodeDataInputContainer barcodePanel(window_.get());
        QrcodeDataInputContainer qrPanel(window_.get());
        Providers::barcodeProvider().generateBarCode();
        Providers::qrCodeProvider().generateQRCode();
        for (const QLabel *note : {barcodePanel.inputField()->note(), qrPanel.inputField()->note()})
            QVERIFY2(note->text().startsWith(start) && !note->isHidden(), qPrintable(note->text()));

        labelModel().barcode.updateBarcodeWidth[0] = 400;
        labelModel().qrcode.updateQrcodeSize[0] = 300;
        // The sizes above were changed behind the providers' backs; without these notifications
        // the panels would keep their old notes.
        Providers::barcodeProvider().notifyListeners();
        Providers::qrCodeProvider().notifyListeners();
        // A cleared note is checked by its empty text, so nothing stale remains in the label.
        QVERIFY(barcodePanel.inputField()->note()->text().isEmpty());
        QVERIFY(qrPanel.inputField()->note()->text().isEmpty());
    }

  private:
    // Declared before the window, so that the window is also destroyed first when the test object
    // itself goes away.
    std::unique_ptr<AppStateRegistry> registry_;
    std::unique_ptr<QWidget> window_;
};

// Supplies main() with a QApplication, which the widgets, the clipboard and the focus checks need.
// The moc include after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(ElementPanelsTest)
#include "ElementPanelsTest.moc"
