// SPDX-License-Identifier: Apache-2.0
// Pictures of the label screen with every barcode symbology, a QR code and
// the four shapes, each kind's panel, the error presentation and the print
// it stops, a human-readable line made smaller to fit, a barcode without
// its line, symbols too small to scan with the question printing asks, and
// the symbologies of trade and logistics with the symbology menu open, and a
// rectangular DataMatrix with its panel's shape choice: run
// under a display larger than the 1440 × 900 window (for example
// xvfb-run -a -s "-screen 0 1600x1000x24") as
//   symbol_screenshots <out-dir> <en|zh>
#include "composition/ElementActionsRegistration.h"
#include "elements/barcode/BarcodeDataInputContainer.h"
#include "elements/barcode/BarcodeProvider.h"
#include "elements/barcode/BarcodeTypeField.h"
#include "elements/qrcode/QrCodeProvider.h"
#include "elements/shape/ShapeProvider.h"
#include "label/CommonFunctionProvider.h"
#include "label/ElementKindActions.h"
#include "label/dialogs/PrintAnywayQuestion.h"
#include "label/model/LabelModel.h"
#include "label/panels/PanelWidgets.h"
#include "label/screen/LabelPrintScreen.h"
#include "shell/AppStateRegistry.h"
#include "shell/DLoaders.h"
#include "shell/LanguageProvider.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"
#include "shell/ScaledUnits.h"
#include "shell/Theme.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(30);
    }
}

void fillLabel(bool chinese)
{
    BarcodeProvider &barcodes = Providers::barcodeProvider();
    barcodes.setShowBarcodeWidget();
    const struct {
        const char *type;
        const char *data;
        QPointF at;
    } symbols[] = {
        {"Code128", "Ovrinta 128", {10, 10}}, {"UPC-A", "03600029145", {300, 10}},
        {"EAN-8", "9638507", {600, 10}},      {"EAN-13", "4006381333931", {10, 130}},
        {"Code93", "CODE-93", {300, 130}},    {"Code39", "CODE39", {600, 130}},
        {"CodeBar", "A40156B", {10, 250}},
    };
    for (const auto &symbol : symbols) {
        barcodes.generateBarCode();
        barcodes.setEncodingType(QString::fromLatin1(symbol.type));
        barcodes.updateBarcodeInputData(QString::fromLatin1(symbol.data));
        BarcodeGroup &group = labelModel().barcode;
        const int i = group.selectedBarCodeIndex;
        group.updateBarcodeWidth[i] = 260;
        group.updateBarcodeHeight[i] = 100;
        group.barTextFontSize[i] = 18;
        group.barCodeOffsets[i] = symbol.at;
    }
    QrCodeProvider &qr = Providers::qrCodeProvider();
    qr.setShowQrcodeWidget();
    qr.generateQRCode();
    qr.updateQrcodeInputData(chinese ? QStringLiteral("二维码标签") : QStringLiteral("QR label"));
    labelModel().qrcode.updateQrcodeSize[0] = 110;
    labelModel().qrcode.qrCodeOffsets[0] = {300, 250};

    ShapeProvider &shapes = Providers::shapeProvider();
    shapes.setShowFigureWidget();
    const QStringList keys = {QStringLiteral("Square"), QStringLiteral("Round Shape"),
                              QStringLiteral("Circular"), QStringLiteral("Oval Circular")};
    for (int i = 0; i < 4; ++i) {
        shapes.generateShapeCode();
        shapes.setShapeType(keys[i]);
        ShapeGroup &group = labelModel().shape;
        group.updateShapeWidth[i] = i == 3 ? 110 : 70;
        group.updateShapeHeight[i] = 50;
        group.updateShapeLineWidthSize[i] = 2 + i;
        group.shapeOffsets[i] = {450.0 + (i % 2) * 130, 250.0 + (i / 2) * 90};
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 3) {
        qCritical("usage: symbol_screenshots <out-dir> <en|zh>");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString language = QString::fromLatin1(argv[2]);
    AppStateRegistry registry;
    registerElementActions();
    Theme::install(application);
    Providers::languageProvider().changeLocale(language);
    DLoaders::setToastDuration(std::chrono::seconds(30));

    QMainWindow window;
    ScaledUnits::instance().track(&window);
    auto *stack = new NavigationStack(new QWidget);
    window.setCentralWidget(stack);
    window.resize(1440, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto *screen = new LabelPrintScreen(100, 70);
    stack->push(screen);
    fillLabel(language == LanguageProvider::chinese);
    const auto shoot = [&](const char *name) {
        settle();
        window.grab().save(
            out.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(name), language)));
    };

    CommonFunctionProvider &common = Providers::commonProvider();
    common.showBorderContainerFlag(ElementKind::Barcode, 0);
    shoot("symbols-barcode-panel");
    common.showBorderContainerFlag(ElementKind::Qrcode, 0);
    shoot("symbols-qr-panel");
    common.showBorderContainerFlag(ElementKind::Shape, 2);
    shoot("symbols-shape-panel");

    // The error presentation: EAN-13 of "1234", chosen in the panel.
    common.showBorderContainerFlag(ElementKind::Barcode, 0);
    labelModel().barcode.barCodes[0] = QStringLiteral("1234");
    settle();
    if (auto *panel = screen->findChild<BarcodeDataInputContainer *>())
        panel->typeField()->typeDropDown()->menu()->actions()[3]->trigger();
    shoot("symbols-error");

    // Printing it stops with a toast that says which barcode and why. Toasts
    // are windows of their own: the whole screen is taken.
    LabelPrintScreen::setCaptureDelay(10);
    screen->print();
    settle();
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        out.filePath(QStringLiteral("symbols-print-refused-%1.png").arg(language)));

    // A human-readable line too large for its box is made smaller.
    labelModel().barcode.barCodes[0] = QStringLiteral("4006381333931");
    labelModel().barcode.barTextFontSize[1] = 100;
    common.showBorderContainerFlag(ElementKind::Barcode, 1);
    shoot("symbols-large-text");

    // Code 93 without its line; the first barcode too narrow to scan.
    BarcodeGroup &barcodes = labelModel().barcode;
    barcodes.barShowText[4] = false;
    barcodes.updateBarcodeWidth[0] = 100;
    common.showBorderContainerFlag(ElementKind::Barcode, 0);
    shoot("symbols-barcode-too-small");

    // A QR code at level H, too small for its modules.
    QrcodeGroup &codes = labelModel().qrcode;
    codes.qrCodes[0] = QStringLiteral("https://example.invalid/ovrinta/labels/0123456789");
    codes.updateQrcodeSize[0] = 50;
    common.showBorderContainerFlag(ElementKind::Qrcode, 0);
    Providers::qrCodeProvider().setErrorLevel(QrErrorLevel::H);
    shoot("symbols-qr-too-small");

    screen->print();
    settle();
    shoot("symbols-print-question");
    if (auto *question = screen->window()->findChild<PrintAnywayQuestion *>())
        question->cancelButton()->click();
    settle();

    // The symbologies of trade and logistics in the same places, the panel
    // captioned with the longest name, and the symbology menu open (a window
    // of its own: the whole screen is taken).
    const struct {
        const char *type;
        const char *data;
    } tradeSymbols[] = {
        {"DataMatrix", "Ovrinta 标签"},
        {"GS1 DataMatrix", "[01]09506000134352[10]ABC123"},
        {"GS1-128", "[01]09506000134352"},
        {"PDF417", "Ovrinta PDF417 标签"},
        {"Aztec", "Ovrinta Aztec"},
        {"ITF-14", "1540014128876"},
        {"UPC-E", "0123456"},
    };
    for (int i = 0; i < barcodes.barCodes.size(); ++i) {
        barcodes.barEncodingType[i] = QString::fromLatin1(tradeSymbols[i].type);
        barcodes.barCodes[i] = QString::fromUtf8(tradeSymbols[i].data);
        barcodes.barTextFontSize[i] = 18;
    }
    common.showBorderContainerFlag(ElementKind::Barcode, 1);
    shoot("symbols-trade");
    // The refused print's toast is still up: out of the way.
    for (QWidget *other : QApplication::topLevelWidgets()) {
        if (other != &window)
            other->hide();
    }
    if (auto *panel = screen->findChild<BarcodeDataInputContainer *>()) {
        QToolButton *button = panel->typeField()->typeDropDown();
        button->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
        settle();
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            out.filePath(QStringLiteral("symbols-menu-%1.png").arg(language)));
        button->menu()->hide();
    }

    // The first DataMatrix made rectangular in its panel.
    common.showBorderContainerFlag(ElementKind::Barcode, 0);
    Providers::barcodeProvider().setDataMatrixShape(DataMatrixShape::Rectangular);
    shoot("symbols-datamatrix-rectangular");
    return 0;
}
