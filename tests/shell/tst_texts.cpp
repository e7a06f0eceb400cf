// SPDX-License-Identifier: Apache-2.0
#include "shell/AppStateRegistry.h"
#include "shell/DTexts.h"
#include "shell/LanguageProvider.h"
#include "shell/Providers.h"

#include <QSet>
#include <QTest>
#include <algorithm>

namespace {

using TextMethod = QString (DTexts::*)() const;

// Checks the program's interface texts against a hand-written table of keys, accessor methods and
// English and Chinese wordings. The table drives one test run per entry and the check of the key
// list; a further test starts from the program's own key list, so an added text that the table
// lacks is still checked for translation. The first 104 entries are a fixed block whose order
// matters. The earlier tests name their language, while the last two change the current language,
// which outlives the registry it was set through.
struct ExpectedText {
    const char *key;
    TextMethod method;
    const char *english;
    const char *chinese;
};

// The vocabulary as the users must see it, written out independently of the
// table the program is built from.
const ExpectedText expectedTexts[] = {
    {"addColum", &DTexts::addColum, "Add Colum", "添加列"},
    {"addField", &DTexts::addField, "Add Field", "添加字段"},
    {"addRow", &DTexts::addRow, "Add Row", "添加行"},
    {"align", &DTexts::align, "Align", "对齐"},
    {"aspectRatio", &DTexts::aspectRatio, "Aspect Ratio:", "宽高比:"},
    {"automatic", &DTexts::automatic, "Automatic", "自动"},
    {"barcode", &DTexts::barcode, "Barcode", "条码"},
    {"barcodeInputField", &DTexts::barcodeInputField, "Barcode Input Field", "条码输入框"},
    {"cancel", &DTexts::cancel, "Cancel", "取消"},
    {"cancelPrinting", &DTexts::cancelPrinting, "Cancel Printing", "取消打印"},
    {"columnWidth", &DTexts::columnWidth, "Column Width", "列宽"},
    {"combineCell", &DTexts::combineCell, "Combine cell", "合并单元格"},
    {"connectedPrinter", &DTexts::connectedPrinter, "Connected to Printer.", "已连接打印机。"},
    {"containerNameAlreadyExists", &DTexts::containerNameAlreadyExists,
     "Container Name Already Exists", "名称已存在"},
    {"content", &DTexts::content, "Content", "内容"},
    {"contrast", &DTexts::contrast, "Contrast", "对比度"},
    {"convertingDocumentFile", &DTexts::convertingDocumentFile, "Converting Document File",
     "正在转换文档文件"},
    {"create", &DTexts::create, "Create", "创建"},
    {"cropPdf", &DTexts::cropPdf, "Crop Pdf", "裁剪PDF"},
    {"dataDoesNotSave", &DTexts::dataDoesNotSave, "Data does not Save", "数据未保存"},
    {"dataModule", &DTexts::dataModule, "Data Module", "数据模块"},
    {"dataSavedSuccessfully", &DTexts::dataSavedSuccessfully, "Data Saved Successfully",
     "数据保存成功"},
    {"dataUpdateSuccessfully", &DTexts::dataUpdateSuccessfully, "Data Update Successfully",
     "数据更新成功"},
    {"delete", &DTexts::delete_, "Delete", "删除"},
    {"deleteColumn", &DTexts::deleteColumn, "Delete Column", "删除列"},
    {"deleteRow", &DTexts::deleteRow, "Delete Row", "删除行"},
    {"documentPrint", &DTexts::documentPrint, "Document Print", "文档打印"},
    {"emoji", &DTexts::emoji, "Emoji", "表情符号"},
    {"endP", &DTexts::endP, "End (P)", "结束页"},
    {"enterHeight", &DTexts::enterHeight, "Enter Height(mm)", "输入高度(毫米)"},
    {"enterTheModelName", &DTexts::enterTheModelName, "Enter The Model Name", "输入名称"},
    {"enterWidth", &DTexts::enterWidth, "Enter width(mm)", "输入宽度(毫米)"},
    {"eyeStyle", &DTexts::eyeStyle, "Eye Style", "编码样式"},
    {"fixedFigureSize", &DTexts::fixedFigureSize, "Fixed Figure Size", "固定形状尺寸"},
    {"font", &DTexts::font, "Font", "字体"},
    {"fontStyle", &DTexts::fontStyle, "Font Style", "字体样式"},
    {"getStart", &DTexts::getStart, "Get Started", "开始"},
    {"height", &DTexts::height, "Height", "高度"},
    {"heightM", &DTexts::heightM, "Height(mm)", "高度(毫米)"},
    {"hMessage", &DTexts::hMessage, "This printer model height more than paper size",
     "此打印机型号的高度超过纸张尺寸"},
    {"image", &DTexts::image, "Image", "图片"},
    {"imagePrint", &DTexts::imagePrint, "Image Print", "图片打印"},
    {"inMessage", &DTexts::inMessage, "Please check your internet connection and try again.",
     "请检查您的互联网连接并重试。"},
    {"invalidInput", &DTexts::invalidInput, "Invalid Input", "无效输入"},
    {"labelName", &DTexts::labelName, "Label Name", "标签名称"},
    {"labelSet", &DTexts::labelSet, "Label Set", "标签设置"},
    {"labelSetup", &DTexts::labelSetup, "Label Setup", "标签设置"},
    {"languageSettings", &DTexts::languageSettings, "Language Settings", "语言设置"},
    {"localTemplate", &DTexts::localTemplate, "Local Template", "本地模板"},
    {"name", &DTexts::name, "Name", "名称"},
    {"newLabel", &DTexts::newLabel, "New Label", "新标签"},
    {"noInternetConnection", &DTexts::noInternetConnection, "No Internet Connection", "无网络连接"},
    {"noPrinterFound", &DTexts::noPrinterFound, "No Printer Found", "未找到打印机"},
    {"oK", &DTexts::oK, "OK", "确定"},
    {"paperPage", &DTexts::paperPage, "Paper Page", "纸张页面"},
    {"paperSize", &DTexts::paperSize, "Paper Size", "纸张尺寸"},
    {"pdfWaringToast", &DTexts::pdfWaringToast,
     "Their PDF page is more than 100 pages. Only open 100 pages",
     "他们的 PDF 页面超过 100 页。只能打开 100 页"},
    {"pMessage", &DTexts::pMessage, "Processing..Please wait.............. ",
     "处理..请稍候.............. "},
    {"print", &DTexts::print, "Print", "打印"},
    {"printCopy", &DTexts::printCopy, "Print Copy", "打印副本"},
    {"printDensity", &DTexts::printDensity, "Print Density", "打印密度"},
    {"printerFound", &DTexts::printerFound, "Printer Found", "找到打印机"},
    {"printingPage", &DTexts::printingPage, "Printing Page...", "正在打印页面..."},
    {"printSettings", &DTexts::printSettings, "Print Settings", "打印设置"},
    {"printSpeed", &DTexts::printSpeed, "Print Speed", "打印速度"},
    {"qrCode", &DTexts::qrCode, "QrCode", "二维码"},
    {"qRCodeStyle", &DTexts::qRCodeStyle, "QRCode Style", "二维码样式"},
    {"qrInputField", &DTexts::qrInputField, "Qr Input Field", "二维码输入框"},
    {"rotate", &DTexts::rotate, "Rotate", "旋转"},
    {"rotationP", &DTexts::rotationP, "Rotation (P):", "旋转(P):"},
    {"rotationPage", &DTexts::rotationPage, "Rotation Page", "旋转页面"},
    {"rowHeight", &DTexts::rowHeight, "Row Height", "行高"},
    {"save", &DTexts::save, "Save", "保存"},
    {"saveLocal", &DTexts::saveLocal, "Save Local", "保存到本地"},
    {"selectContrastValue", &DTexts::selectContrastValue, "Select contrast value", "选择对比度值"},
    {"selectDocument", &DTexts::selectDocument, "Select Document", "选择文档"},
    {"selectFromFile", &DTexts::selectFromFile, "Select from file", "从文件选择"},
    {"selectImageFile", &DTexts::selectImageFile, "Select Image File", "选择图片文件"},
    {"selectModel", &DTexts::selectModel, "Select Model", "选择型号"},
    {"selectPrinter", &DTexts::selectPrinter, "Select Printer", "选择打印机"},
    {"selectPrinterModel", &DTexts::selectPrinterModel, "Select Printer Model", "选择打印机型号"},
    {"shape", &DTexts::shape, "Shape", "形状"},
    {"shapeSize", &DTexts::shapeSize, "Shape size", "形状大小"},
    {"size", &DTexts::size, "Size", "大小"},
    {"split", &DTexts::split, "Split", "拆分"},
    {"startP", &DTexts::startP, "Start (P)", "起始页"},
    {"style", &DTexts::style, "Style", "样式"},
    {"table", &DTexts::table, "Table", "表格"},
    {"tableColumOption", &DTexts::tableColumOption, "Table Colum Option", "表格列选项"},
    {"tableInputField", &DTexts::tableInputField, "Table Input Field", "表格输入框"},
    {"tableMergeOption", &DTexts::tableMergeOption, "Table Merge Option", "合并单元格"},
    {"tableRowOption", &DTexts::tableRowOption, "Table Row Option", "表格行选项"},
    {"tableStyle", &DTexts::tableStyle, "Table Style", "表格样式"},
    {"tableWidth", &DTexts::tableWidth, "Table width", "表格宽度"},
    {"templatedDeleteSuccessfully", &DTexts::templatedDeleteSuccessfully,
     "Templated Delete Successfully", "模板删除成功"},
    {"text", &DTexts::text, "Text", "文本"},
    {"textInputField", &DTexts::textInputField, "Text Input Field", "文本输入框"},
    {"type", &DTexts::type, "Type", "类型"},
    {"unsupportedBarcodeType", &DTexts::unsupportedBarcodeType, "Unsupported Barcode Type",
     "不支持的条码类型"},
    {"update", &DTexts::update, "Update", "更新"},
    {"version", &DTexts::version, "Version", "版本"},
    {"width", &DTexts::width, "Width", "宽度"},
    {"widthM", &DTexts::widthM, "Width(mm)", "宽度(毫米)"},
    {"zoom", &DTexts::zoom, "Zoom", "缩放"},
    {"barcodeCheckDigit", &DTexts::barcodeCheckDigit, "%1: the check digit is %2 but should be %3",
     "%1：校验位是 %2，应为 %3"},
    {"barcodeEmptyData", &DTexts::barcodeEmptyData, "There is no data to encode",
     "没有要编码的数据"},
    {"barcodeInvalidCharacter", &DTexts::barcodeInvalidCharacter,
     "%1 cannot encode “%2” (character %3)", "%1 无法编码“%2”（第 %3 个字符）"},
    {"barcodeLength", &DTexts::barcodeLength,
     "%1 needs %2 digits, or %3 with the check digit, not %4",
     "%1 需要 %2 位数字（含校验位为 %3 位），而不是 %4 位"},
    {"barcodeStartStop", &DTexts::barcodeStartStop,
     "CodeBar data starts and ends with one of A, B, C, D, or with neither",
     "CodeBar 数据须以 A、B、C、D 之一开头并结尾，或两端都不用"},
    {"noPrinterOpen", &DTexts::noPrinterOpen, "No printer is open", "未打开打印机"},
    {"printerDisconnected", &DTexts::printerDisconnected, "The printer is disconnected",
     "打印机已断开连接"},
    {"printFailed", &DTexts::printFailed, "Printing failed", "打印失败"},
    {"printIncomplete", &DTexts::printIncomplete, "Printing did not complete", "打印未完成"},
};

} // namespace

// Qt Test runs the private slots in the order of declaration, in one process. A language chosen in
// one test carries into those after it, so a test that reads the current language sets it first.
class TextsTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls this before everyKeyInBothLanguages and then runs that test once per row. The
    // key serves as the row's tag, so a failure names the text concerned.
    void everyKeyInBothLanguages_data()
    {
        // Just the index goes through Qt's data table; the test uses it to find the entry, with
        // its method pointer, in the array again.
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(expectedTexts)); ++i)
            QTest::newRow(expectedTexts[i].key) << i;
    }

    // Reads each text by two routes, the named method and the lookup by key, so a method wired to
    // another entry's text fails even if the lookup is right. For the row "delete" the method is
    // delete_(), since delete is a C++ keyword. A failed QCOMPARE returns from the slot and ends
    // that row alone.
    void everyKeyInBothLanguages()
    {
        QFETCH(int, row);
        const ExpectedText &expected = expectedTexts[row];
        // Naming the language makes the result independent of the current one, whatever it was
        // left at.
        const DTexts english(LanguageProvider::english);
        const DTexts chinese(LanguageProvider::chinese);
        // The parentheses around english.*expected.method are required, as the call operator binds
        // tighter than .* does.
        QCOMPARE((english.*expected.method)(), QString::fromUtf8(expected.english));
        QCOMPARE((chinese.*expected.method)(), QString::fromUtf8(expected.chinese));
        // text() returns an optional. An unknown key gives an empty one, which is unequal to every
        // string, so a key missing from the program fails here instead of comparing as blank text.
        QCOMPARE(english.text(QString::fromLatin1(expected.key)),
                 QString::fromUtf8(expected.english));
        QCOMPARE(chinese.text(QString::fromLatin1(expected.key)),
                 QString::fromUtf8(expected.chinese));
    }

    // Compares the key lists from the table's side: the first 104 in exact order, the rest by
    // membership alone. Counted from zero, entry 103 is zoom and entry 104 is barcodeCheckDigit,
    // the first added text. A key inserted above that point on one side only shifts the block and
    // fails the comparison.
    void thereAreExactlyTheListedKeys()
    {
        QStringList listed;
        for (const ExpectedText &expected : expectedTexts)
            listed.append(QString::fromLatin1(expected.key));
        // The fixed vocabulary comes first, in the table's order; the texts
        // added beyond it follow and are checked for their wording too.
        QCOMPARE(DTexts::keys().mid(0, 104), listed.mid(0, 104));
        for (const QString &key : listed.mid(104))
            QVERIFY2(DTexts::keys().contains(key), qPrintable(key));
        // An unknown key must give an empty optional, not an optional holding an empty text, so
        // that a missing key can be told from a blank wording.
        QVERIFY(!DTexts(LanguageProvider::english).text(QStringLiteral("noSuchKey")));
    }

    // The texts added beyond the fixed vocabulary: unique keys, each said in
    // both languages (a Chinese text left in English would show untranslated).
    void addedTextsAreTranslated()
    {
        // The named variable keeps begin() and end() below on the same list; iterators from two
        // separate calls of keys() could belong to different lists.
        const QStringList keys = DTexts::keys();
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
        const DTexts english(LanguageProvider::english);
        const DTexts chinese(LanguageProvider::chinese);
        // Starts at the first key past the fixed block, relying on the order that
        // thereAreExactlyTheListedKeys checks. With no added keys the loop body does not run.
        for (const QString &key : keys.mid(104)) {
            // A missing text becomes an empty string here, so it fails one of the checks below
            // with its key printed.
            const QString en = english.text(key).value_or(QString());
            const QString zh = chinese.text(key).value_or(QString());
            QVERIFY2(!en.trimmed().isEmpty(), qPrintable(key));
            QVERIFY2(zh != en, qPrintable(key));
            // U+3000 is a lower bound that Chinese characters pass, such as 打 at U+6253, while
            // Latin letters and the curly quote at U+201C do not. One such character is enough, so
            // names like CodeBar, placeholders and digits may stay in Latin script. An empty
            // Chinese text has none and fails.
            QVERIFY2(
                std::any_of(zh.begin(), zh.end(), [](QChar c) { return c.unicode() >= 0x3000; }),
                qPrintable(key));
        }
    }

    // English is the fallback both for a language code without texts of its own and for an empty
    // one; neither may give blank text.
    void anyOtherLanguageGivesEnglish()
    {
        QCOMPARE(DTexts(QStringLiteral("fr")).save(), QStringLiteral("Save"));
        QCOMPARE(DTexts(QString()).save(), QStringLiteral("Save"));
    }

    // Uses DTexts without a language argument, which takes the language in force. Each check
    // builds a new object, so nothing is tested about one that existed before the change.
    void followsTheCurrentLanguage()
    {
        AppStateRegistry registry;
        Providers::languageProvider().changeLocale(LanguageProvider::english);
        QCOMPARE(DTexts().newLabel(), QStringLiteral("New Label"));
        // Chinese comes second because English is also the fallback: the Chinese text can appear
        // only if the change was followed.
        Providers::languageProvider().changeLocale(LanguageProvider::chinese);
        QCOMPARE(DTexts().newLabel(), QStringLiteral("新标签"));
    }

    // The texts read the language from a leaf that the language state object
    // keeps in step, not from the registry: code that runs without one (the
    // command line, a worker) gets texts in the language last chosen.
    void needNoRegistry()
    {
        {
            // The inner block destroys the registry before the checks below. The language chosen
            // is Chinese, since English could pass even if the choice had been lost along with the
            // registry.
            AppStateRegistry registry;
            Providers::languageProvider().changeLocale(LanguageProvider::chinese);
        }
        QVERIFY(!AppStateRegistry::exists());
        QCOMPARE(DTexts().newLabel(), QStringLiteral("新标签"));
        // A language named in the constructor wins over the current one, which is still Chinese at
        // this point.
        QCOMPARE(DTexts(LanguageProvider::english).newLabel(), QStringLiteral("New Label"));
    }
};

QTEST_GUILESS_MAIN(TextsTest)
#include "tst_texts.moc"
