// SPDX-License-Identifier: Apache-2.0
// The barcode, QR code and shape panels, driven through their widgets in
// both languages.
#include "elements/barcode/BarcodeDataInputContainer.h"
#include "elements/barcode/BarcodeFontStyleField.h"
#include "elements/barcode/BarcodeProvider.h"
#include "elements/barcode/BarcodeTypeField.h"
#include "elements/qrcode/QrCodeProvider.h"
#include "elements/qrcode/QrcodeDataInputContainer.h"
#include "elements/shape/FigureSizeSwitch.h"
#include "elements/shape/ShapeDataInputContainer.h"
#include "elements/shape/ShapeProvider.h"
#include "label/CommonFunctionProvider.h"
#include "label/model/LabelModel.h"
#include "label/panels/PanelContentField.h"
#include "label/panels/PanelWidgets.h"
#include "shell/AppStateRegistry.h"
#include "shell/DLoaders.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"
#include "shell/ToastOverlay.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

namespace {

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

} // namespace

class ElementPanelsTest : public QObject {
    Q_OBJECT

  private slots:
    void init()
    {
        labelModel() = LabelModel{};
        registry_ = std::make_unique<AppStateRegistry>();
        Providers::languageProvider().changeLocale(LanguageProvider::english);
        window_ = std::make_unique<QWidget>();
        window_->resize(500, 900);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup()
    {
        window_.reset();
        registry_.reset();
    }

    void panelsShowTheirCaptionsInBothLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("barcode");
        QTest::addColumn<QStringList>("qrcode");
        QTest::addColumn<QStringList>("shape");
        QTest::newRow("en") << QStringLiteral("en")
                            << QStringList{"Content",   "Barcode Input Field",
                                           "Add Field", "Barcode",
                                           "Code128",   "Font Style",
                                           "Font",      "Poppins",
                                           "Size",      "25.0",
                                           "Style"}
                            << QStringList{"Content",      "Qr Input Field", "Add Field",
                                           "QRCode Style", "Version",        "Automatic",
                                           "Eye Style",    "ANSI",           "Data Module",
                                           "Square"}
                            << QStringList{"Shape", "Type",       "Square",           "Width",
                                           "2.0",   "Shape size", "Fixed Figure Size"};
        QTest::newRow("zh") << QStringLiteral("zh")
                            << QStringList{"内容",    "条码输入框", "添加字段", "条码",
                                           "Code128", "字体样式",   "字体",     "Poppins",
                                           "大小",    "25.0",       "样式"}
                            << QStringList{"内容",     "二维码输入框", "添加字段", "二维码样式",
                                           "版本",     "自动",         "编码样式", "ANSI",
                                           "数据模块", "Square"}
                            << QStringList{"形状", "类型",     "正方形",      "宽度",
                                           "2.0",  "形状大小", "固定形状尺寸"};
    }

    void panelsShowTheirCaptionsInBothLanguages()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, barcode);
        QFETCH(QStringList, qrcode);
        QFETCH(QStringList, shape);
        Providers::languageProvider().changeLocale(language);
        Providers::barcodeProvider().generateBarCode();
        Providers::qrCodeProvider().generateQRCode();
        Providers::shapeProvider().generateShapeCode();
        const BarcodeDataInputContainer barcodePanel(window_.get());
        const QrcodeDataInputContainer qrPanel(window_.get());
        const ShapeDataInputContainer shapePanel(window_.get());
        const QList<std::pair<const QWidget *, QStringList>> panels = {
            {&barcodePanel, barcode}, {&qrPanel, qrcode}, {&shapePanel, shape}};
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
        figures[2]->trigger();
        QCOMPARE(labelModel().shape.shapeTypes[0], QStringLiteral("Circular"));
        QCOMPARE(shapePanel.typeDropDown()->text(), figures[2]->text());
    }

    void theBarcodeBoxTakesThirtyCharactersAndTypingSetsTheData()
    {
        BarcodeDataInputContainer panel(window_.get());
        panel.show();
        Providers::barcodeProvider().generateBarCode();
        QTextEdit *box = panel.inputField()->textBox();
        QTRY_VERIFY(box->hasFocus());
        QTest::keyClicks(box, QString(30, QLatin1Char('7')));
        QCOMPARE(labelModel().barcode.barCodes[0], QString(30, QLatin1Char('7')));
        QTest::keyClicks(box, QStringLiteral("8"));
        QCOMPARE(box->toPlainText(), QString(30, QLatin1Char('7')));
        QCOMPARE(labelModel().barcode.barCodes[0], QString(30, QLatin1Char('7')));
        QCOMPARE(labelModel().barcode.updateBarcodeWidth[0], 500.0);

        // The style toggles follow the text panel's rules.
        const auto &style = panel.fontStyleField()->styleButtons();
        QVERIFY(style[0]->isChecked()); // a new barcode's line is bold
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
        DLoaders::setToastDuration(std::chrono::milliseconds(5000));
        BarcodeDataInputContainer panel(window_.get());
        Providers::barcodeProvider().generateBarCode();
        const QList<QAction *> types = panel.typeField()->typeDropDown()->menu()->actions();
        QCOMPARE(types.size(), 7);
        types[3]->trigger(); // EAN-13 of "1234"
        QCOMPARE(panel.typeField()->typeDropDown()->text(), QStringLiteral("EAN-13"));
        QTRY_COMPARE(window_->findChildren<ToastEntry *>().size(), 1);
        const ToastEntry *toast = window_->findChildren<ToastEntry *>().first();
        QCOMPARE(toast->title(), QStringLiteral("Format Exception"));
        QVERIFY2(toast->message().contains(QStringLiteral("EAN-13 needs 12 digits")),
                 qPrintable(toast->message()));

        types[0]->trigger(); // Code 128 draws it: no further toast
        QTest::qWait(50);
        QCOMPARE(window_->findChildren<ToastEntry *>().size(), 1);
    }

    void theShapeSwitchAndWidthMenuActOnTheSelectedShape()
    {
        ShapeDataInputContainer panel(window_.get());
        ShapeProvider &shapes = Providers::shapeProvider();
        shapes.generateShapeCode();
        shapes.generateShapeCode();
        panel.widthDropDown()->menu()->actions().last()->trigger();
        QCOMPARE(panel.widthDropDown()->text(), QStringLiteral("10.0"));
        QTest::mouseClick(panel.fixedSizeSwitch(), Qt::LeftButton);
        QVERIFY(labelModel().shape.isFixedFigureSize[1]);
        QVERIFY(panel.fixedSizeSwitch()->isChecked());

        Providers::commonProvider().showBorderContainerFlag(ElementKind::Shape, 0);
        QCOMPARE(panel.widthDropDown()->text(), QStringLiteral("2.0"));
        QVERIFY(!panel.fixedSizeSwitch()->isChecked());
        QCOMPARE(panel.fixedSizeSwitch()->size(), QSize(60, 30));
    }

  private:
    std::unique_ptr<AppStateRegistry> registry_;
    std::unique_ptr<QWidget> window_;
};

QTEST_MAIN(ElementPanelsTest)
#include "ElementPanelsTest.moc"
