// SPDX-License-Identifier: Apache-2.0
// A new 50 × 30 mm label with one text, printed from the label screen
// through the print dialog to the virtual printer.
#include "composition/ElementActionsRegistration.h"
#include "elements/barcode/BarcodeDataInputContainer.h"
#include "elements/barcode/BarcodeProvider.h"
#include "label/CommonFunctionProvider.h"
#include "label/ElementKindActions.h"
#include "label/LabelDrawing.h"
#include "label/LabelPrinterProvider.h"
#include "label/TeamPlateContainer.h"
#include "label/dialogs/PrintAnywayQuestion.h"
#include "label/model/LabelModel.h"
#include "label/panels/PanelContentField.h"
#include "label/screen/ClickableButtonContainer.h"
#include "label/screen/DashboardOption.h"
#include "label/screen/FirstColumOption.h"
#include "label/screen/LabelPrintScreen.h"
#include "printer_bridge/PrintSetupDialog.h"
#include "printer_bridge/sdk_variable.h"
#include "shell/AppStateRegistry.h"
#include "shell/LanguageProvider.h"
#include "shell/MenuItem.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"
#include "shell/ToastOverlay.h"
#include "support/VirtualPrinterJobs.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The label is 50 mm wide and the print has 8 dots per millimetre, so 50 × 8 = 400. The size of
// the decoded job and the scale 400 / 900 used below both follow from this number.
constexpr int kHeadWidthDots = 400; // as wide as the label: no margins
// The highest contrast: even the light, thin edge of a highlight border
// would print.
constexpr int kContrast = 250;

// The folder is made on the first call, which main does before the application exists. The
// environment variable and each VirtualPrinterJobs take their path from here, so they watch the
// same place. QTemporaryDir removes the folder when the program ends.
QTemporaryDir &jobFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// The printer library's reduction of a pixel to a dot.
bool printsBlack(QRgb pixel)
{
    // The cast cuts off the fraction before the strict comparison, so a grey of 249.9 becomes 249
    // and prints, while 250.0 stays white. Alpha plays no part.
    const double grey = (qRed(pixel) * 0.3 + qGreen(pixel) * 0.59) + qBlue(pixel) * 0.11;
    return static_cast<int>(grey) < kContrast;
}

// Turns a drawn picture into the dots expected on paper, so that it can be compared with a decoded
// job through blackDots.
QImage dotsOf(const QImage &picture)
{
    QImage dots(picture.size(), QImage::Format_Mono);
    dots.fill(0);
    dots.setColor(0, qRgb(255, 255, 255));
    // Index 1 has to be black in the colour table, because blackDots reads colours, not indexes.
    // With the two entries swapped it would list the background.
    dots.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            dots.setPixel(x, y, printsBlack(picture.pixel(x, y)) ? 1 : 0);
    }
    return dots;
}

// Lists the dots row by row from the top left. The fixed order lets two pictures be compared with
// one QCOMPARE of their lists.
QList<QPoint> blackDots(const QImage &dots)
{
    QList<QPoint> black;
    for (int y = 0; y < dots.height(); ++y) {
        for (int x = 0; x < dots.width(); ++x) {
            if (qGray(dots.pixel(x, y)) < 128)
                black.append({x, y});
        }
    }
    return black;
}

// Looks through child widgets as well as windows and skips hidden ones, so a question that is
// closed but not yet deleted does not count. Null means none is open, which lets QTRY_VERIFY poll
// it.
PrintAnywayQuestion *openQuestion()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *question = qobject_cast<PrintAnywayQuestion *>(widget);
            question && question->isVisible())
            return question;
    }
    return nullptr;
}

// Pixels of the canvas warning's red.
int warningPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // All three limits must hold: white fails on green and blue, black fails on red, and a
            // strong red such as (220, 40, 40) counts.
            count += colour.red() > 170 && colour.green() < 100 && colour.blue() < 100 ? 1 : 0;
        }
    }
    return count;
}

// Searches top-level windows only, and like openQuestion ignores a dialog that is hidden but still
// exists.
PrintSetupDialog *openPrintDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<PrintSetupDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

// Each test builds its own registry, navigation stack and screen, but the label model, the job
// folder and the printer chosen in main are shared. That is why the tests empty the job folder
// before they print, and the later ones clear the label first.
class LabelPrintEndToEndTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        registerElementActions();
        // Both delays are static settings, so setting them once here shortens the waits of all the
        // tests below.
        LabelPrintScreen::setCaptureDelay(10);
        PrintSetupDialog::setPrintDelay(std::chrono::milliseconds(10));
    }

    void aPrintedTextHasDotsWhereItIsDrawnAndNowhereElse()
    {
        // Declared before the stack, so it is destroyed after it: the widgets go while the
        // providers they use still exist.
        AppStateRegistry registry;
        NavigationStack stack(new QWidget);
        stack.resize(1440, 900);
        stack.show();
        auto *screen = new LabelPrintScreen(50, 30);
        stack.push(screen);
        QVERIFY(QTest::qWaitForWindowExposed(&stack));

        screen->workingArea()->addColumn()->entry(ElementKind::Text)->click();
        TextGroup &texts = labelModel().text;
        // The click created the text at index 0 of these parallel lists. Positions and sizes are
        // in canvas units, 900 across the label: a width of 400 becomes 400 × 400 / 900, about 178
        // dots.
        texts.textCodes[0] = QStringLiteral("LABEL 42");
        texts.updateTextBold[0] = true;
        texts.updateTextFontSize[0] = 60.0;
        texts.updateTextWidthSize[0] = 400.0;
        texts.textCodeOffsets[0] = {200, 150};
        // The new text must be highlighted at this point, otherwise finding no highlight in the
        // print would prove nothing.
        QVERIFY(labelModel().isHighlighted(ElementKind::Text, 0));

        AppStateRegistry::current().get<PrinterSdkProvider>().setPrinterContrastValue(kContrast);
        VirtualPrinterJobs jobs(jobFolder().path());
        jobs.clear();
        QTest::mouseClick(screen->toolbar()->menuItems()[1], Qt::LeftButton); // Print
        QTRY_VERIFY(openPrintDialog());
        // By the time the dialog is open, the highlight has already been taken off the model, so
        // the picture to print cannot contain it.
        QVERIFY(!labelModel().text.textBorderFlag);
        QTest::mouseClick(
            openPrintDialog()->findChild<QPushButton *>(QStringLiteral("printButton")),
            Qt::LeftButton);
        QTRY_COMPARE(jobs.files().size(), 1);

        const VirtualPrinterJobs::Decoded job = VirtualPrinterJobs::decode(jobs.files().first());
        // 30 mm at 8 dots per millimetre gives 240 rows.
        QCOMPARE(job.rows, 240);
        QCOMPARE(job.dots.size(), QSize(400, 240));

        // Where the text is drawn, in dots: its box on the 900 × 540 canvas,
        // scaled by 400 / 900.
        const std::vector<PlacedElement> placed = placeElements(labelModel());
        QCOMPARE(placed.size(), std::size_t(1));
        const double scale = 400.0 / 900.0;
        const QRectF box = placed[0].boxToCanvas.mapRect(placed[0].boxRect());
        // toAlignedRect rounds outwards, so a dot that the box covers in part still lies inside
        // the rectangle.
        const QRect textDots =
            QRectF(box.topLeft() * scale, box.bottomRight() * scale).toAlignedRect();

        const QList<QPoint> printed = blackDots(job.dots);
        // An empty print would pass the loop below without a single check, so a fair number of
        // dots is asked for first.
        QVERIFY(printed.size() > 500);
        for (const QPoint &dot : printed)
            QVERIFY2(textDots.contains(dot),
                     qPrintable(QStringLiteral("dot at %1, %2").arg(dot.x()).arg(dot.y())));
        // Exactly the label's elements as drawn, at contrast 128.
        const QSizeF canvas(900, 540);
        QCOMPARE(blackDots(job.dots), blackDots(dotsOf(renderLabel(labelModel(), canvas, 400))));

        // Had the highlight been printed, there would be dots along the
        // box's edge that the print does not have.
        Providers::commonProvider().showBorderContainerFlag(ElementKind::Text, 0);
        QImage withHighlight(400, 240, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so it needs a white ground before the drawing.
        withHighlight.fill(Qt::white);
        QPainter painter(&withHighlight);
        painter.scale(scale, scale);
        drawLabel(painter, labelModel(), canvas, LabelLayer::Elements | LabelLayer::Selection);
        // The painter has to let go of the picture before its pixels are read.
        painter.end();
        const QRectF handle = placed[0].boxToCanvas.mapRect(placed[0].handleRect());
        const QRect handleDots =
            QRectF(handle.topLeft() * scale, handle.bottomRight() * scale).toAlignedRect();
        const QList<QPoint> highlighted = blackDots(dotsOf(withHighlight));
        int onTheEdge = 0;
        // What remains after leaving out the printed dots and the handle is the highlight's own
        // border. Each such dot must lie outside the text box shrunk by two dots on each side.
        for (const QPoint &dot : highlighted) {
            if (printed.contains(dot) || handleDots.contains(dot))
                continue;
            QVERIFY(!textDots.adjusted(2, 2, -2, -2).contains(dot));
            ++onTheEdge;
        }
        // Width plus height is half the length of the box's outline, so the border must show along
        // a good part of the edge. This proves that the comparison above would have noticed a
        // printed highlight.
        QVERIFY(onTheEdge > textDots.width() + textDots.height());
    }

    // QTest runs the test of the same name once for each row. The column names must match the
    // QFETCH names there.
    void aRefusedBarcodeStopsThePrintAndSaysWhy_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // The check digit follows from the first twelve digits, weighted 1 and 3 in turn:
        // 400638133393 sums to 89, and 1 is missing to the next ten. The code ends in 2 instead.
        QTest::newRow("en") << LanguageProvider::english << "Printing failed"
                            << "Barcode 1 “4006381333932” (EAN-13) cannot be printed: EAN-13: "
                               "the check digit is 2 but should be 1";
        QTest::newRow("zh")
            << LanguageProvider::chinese << "打印失败"
            << "条码 1“4006381333932”（EAN-13）无法打印：EAN-13：校验位是 2，应为 1";
    }

    void aRefusedBarcodeStopsThePrintAndSaysWhy()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, message);
        AppStateRegistry registry;
        Providers::languageProvider().changeLocale(language);
        // The model does not come from the registry, so a new registry alone does not give an
        // empty label.
        labelModel().clearElements();
        NavigationStack stack(new QWidget);
        stack.resize(1440, 900);
        stack.show();
        auto *screen = new LabelPrintScreen(50, 30);
        stack.push(screen);
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        screen->workingArea()->addColumn()->entry(ElementKind::Barcode)->click();
        labelModel().barcode.barCodes[0] = QStringLiteral("4006381333932");
        labelModel().barcode.barEncodingType[0] = QStringLiteral("EAN-13");

        VirtualPrinterJobs jobs(jobFolder().path());
        // The folder is shared between the tests: a job left by an earlier one would break the
        // check that nothing was printed.
        jobs.clear();
        QTest::mouseClick(screen->toolbar()->menuItems()[1], Qt::LeftButton); // Print
        // Searches afresh on each call, so it can be polled, and counts only toasts with the
        // expected title.
        const auto toasts = [&] {
            QList<ToastEntry *> found;
            for (ToastEntry *toast : stack.findChildren<ToastEntry *>()) {
                if (toast->title() == title)
                    found.append(toast);
            }
            return found;
        };
        QTRY_COMPARE(toasts().size(), 1);
        QCOMPARE(toasts().first()->message(), message);
        // Checked after the toast has appeared, when the refusal is known to have happened.
        QVERIFY(!openPrintDialog());
        QVERIFY(jobs.files().isEmpty());
        // The canvas keeps showing the element and is not left loading.
        QVERIFY(!Providers::labelPrinterProvider().isLoading);
        QCOMPARE(labelModel().barcode.barCodes.size(), 1);
    }

    // A barcode below one dot per module: the canvas marks it (not the
    // print), the panel says how wide it must be, and printing asks first;
    // Cancel prints nothing, Print Anyway goes on. At the width the warning
    // gives it prints without asking, and a tenth of a millimetre less is
    // too small again.
    void aSymbolTooSmallToScanIsMarkedAndPrintingAsksFirst()
    {
        AppStateRegistry registry;
        Providers::languageProvider().changeLocale(LanguageProvider::english);
        labelModel().clearElements();
        NavigationStack stack(new QWidget);
        stack.resize(1440, 900);
        stack.show();
        auto *screen = new LabelPrintScreen(50, 30);
        stack.push(screen);
        QVERIFY(QTest::qWaitForWindowExposed(&stack));
        screen->workingArea()->addColumn()->entry(ElementKind::Barcode)->click();
        BarcodeGroup &barcodes = labelModel().barcode;
        barcodes.barCodes[0] = QStringLiteral("Ovrinta 128");
        barcodes.updateBarcodeWidth[0] = 150; // 130 units inside: 58 dots for 123 modules
        // Writing to the model's lists directly tells nobody, so the panel and the canvas learn of
        // the new width through this notice.
        Providers::barcodeProvider().notifyListeners();

        auto *panel = screen->findChild<BarcodeDataInputContainer *>();
        QVERIFY(panel);
        QLabel *note = panel->inputField()->note();
        const QRegularExpression warning(
            QStringLiteral("^Too small to scan: make it at least (\\d+\\.\\d) mm wide$"));
        QTRY_VERIFY2(warning.match(note->text()).hasMatch(), qPrintable(note->text()));
        // The warning's own number is used further down as the border between printing at once and
        // asking first, so the test does not fix a width itself.
        const double leastMm = warning.match(note->text()).captured(1).toDouble();

        TeamPlateContainer *canvas = screen->workingArea()->canvas();
        QTRY_VERIFY(warningPixels(canvas->grab().toImage()) > 50);
        const QImage printed = renderLabel(labelModel(), QSizeF(900, 540), 400);
        // The same model gives no red when rendered for the printer, so the mark belongs to the
        // canvas alone.
        QCOMPARE(warningPixels(printed), 0);

        VirtualPrinterJobs jobs(jobFolder().path());
        jobs.clear();
        const auto print = [&] {
            QTest::mouseClick(screen->toolbar()->menuItems()[1], Qt::LeftButton);
        };
        print();
        QTRY_VERIFY(openQuestion());
        const QString asked =
            openQuestion()->findChild<QLabel *>(QStringLiteral("printAnywayText"))->text();
        // The question repeats the panel's note word for word after naming the barcode, so the two
        // cannot drift apart unnoticed.
        QCOMPARE(asked, QStringLiteral("Barcode 1 “Ovrinta 128”: ") + note->text());
        QTest::mouseClick(openQuestion()->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!openQuestion());
        // Longer than the two 10 ms delays set in initTestCase, so a print that went on in spite
        // of Cancel would have shown itself by now.
        QTest::qWait(100);
        QVERIFY(!openPrintDialog());
        QVERIFY(jobs.files().isEmpty());

        print();
        QTRY_VERIFY(openQuestion());
        QTest::mouseClick(openQuestion()->printButton(), Qt::LeftButton);
        QTRY_VERIFY(openPrintDialog());
        QTest::mouseClick(
            openPrintDialog()->findChild<QPushButton *>(QStringLiteral("printButton")),
            Qt::LeftButton);
        QTRY_COMPARE(jobs.files().size(), 1);
        // The first dialog must be gone before the next print, or openPrintDialog could find it in
        // place of a new one.
        QTRY_VERIFY(!openPrintDialog());

        // 18 canvas units per millimetre on a 50 mm label.
        barcodes.updateBarcodeWidth[0] = leastMm * 18;
        Providers::barcodeProvider().notifyListeners();
        QTRY_VERIFY(note->text().isEmpty());
        QTRY_COMPARE(warningPixels(canvas->grab().toImage()), 0);
        jobs.clear();
        print();
        QTRY_VERIFY(openPrintDialog());
        QVERIFY(!openQuestion());
        openPrintDialog()->close();

        // 0.1 mm is 1.8 canvas units: the smallest step the note can express, and enough to bring
        // the warning back.
        barcodes.updateBarcodeWidth[0] = (leastMm - 0.1) * 18;
        Providers::barcodeProvider().notifyListeners();
        QTRY_VERIFY(warning.match(note->text()).hasMatch());
    }
};

// Written out instead of using QTEST_MAIN, because the virtual printer's folder is put in the
// environment before the application starts, and a printer with the wanted head width is chosen
// before the first test. qExec returns the number of failures, so the exit code is zero only when
// all passed.
int main(int argc, char **argv)
{
    qputenv("ZARVO_VIRTUAL_PRINTER", QFile::encodeName(jobFolder().path()));
    qunsetenv("ZARVO_VIRTUAL_PRINTER_PID");
    QApplication application(argc, argv);
    sdk_variable::printerListText();
    sdk_variable::setPrinter(0, kHeadWidthDots);
    LabelPrintEndToEndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LabelPrintEndToEndTest.moc"
