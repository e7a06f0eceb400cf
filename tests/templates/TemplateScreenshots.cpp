// SPDX-License-Identifier: Apache-2.0
// Pictures of template storage for looking at it: run under a display (for
// example xvfb-run) as
//   template_screenshots <out-dir> <en|zh>
// It writes the "Local Template" page with several cards (with and without a
// thumbnail), the question before a template is deleted, and the save dialog
// of a new label, of an opened template and with the name typed last.
#include "composition/ElementActionsRegistration.h"
#include "label/ElementKindActions.h"
#include "label/LabelPrinterProvider.h"
#include "label/model/LabelModel.h"
#include "shell/AppStateRegistry.h"
#include "shell/LanguageProvider.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"
#include "shell/ScaledUnits.h"
#include "shell/Theme.h"
#include "templates/DeleteTemplateQuestion.h"
#include "templates/LocalDataBaseSave.h"
#include "templates/LocalTemplateCard.h"
#include "templates/LocalTemplated.h"
#include "templates/SaveFunctionProvider.h"
#include "templates/SaveInputDialog.h"
#include "templates/TemplateDatabaseHelper.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <sqlite3.h>

namespace {

// Spins the event loop for at least 300 ms (ten rounds of 30 ms), so that work one event queues
// for a later round, such as a new layout followed by its repaint, is done before a picture is
// taken.
void settle()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(30);
    }
}

// A label with a text, a barcode and a QR code, drawn as its thumbnail.
QByteArray thumbnailOf(LabelModel &model, const QString &text, int width, int height)
{
    // The same model serves every template in turn, so the elements of the one before have to go
    // first.
    model.clearElements();
    TextEntry line;
    line.textCode = text;
    line.textCodeOffset = {20, 20};
    line.updateTextFontSize = 60;
    line.updateTextBold = true;
    line.updateTextWidthSize = 600;
    model.text.append(line);
    // Appending an entry is not enough here: each kind has its own flag, set by hand below for the
    // text, the barcode and the QR code.
    model.text.showTextEditingWidget = true;
    BarcodeEntry barcode;
    barcode.barCodeOffset = {20, 140};
    barcode.updateBarcodeWidth = 420;
    barcode.updateBarcodeHeight = 200;
    model.barcode.append(barcode);
    model.barcode.showBarcodeWidget = true;
    QrcodeEntry qr;
    qr.qrCodeOffset = {520, 140};
    qr.updateQrcodeSize = 220;
    model.qrcode.append(qr);
    model.qrcode.showQrcodeWidget = true;
    // The provider draws the model as it stands now, so the elements have to be in place, and the
    // label size set, before the conversion. The image it draws is then turned into the bytes that
    // are stored as the thumbnail.
    LabelPrinterProvider printer(model);
    printer.labelWidth = width;
    printer.labelHeight = height;
    return *printer.convertImageToData(*printer.convertWidgetToImage(width));
}

} // namespace

// Fills a throwaway database first, then shows the page and the dialogs on it, taking a picture
// after each step. The result is 2 for a wrong number of arguments, 1 when the window is not shown
// or does not become active, and otherwise 0.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    registerElementActions();
    if (argc != 3) {
        qCritical("usage: template_screenshots <out-dir> <en|zh>");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString language = QString::fromLatin1(argv[2]);
    // Only the exact Chinese code selects the Chinese sample names; another value gives the
    // English ones, while the language provider and the file names still get the value as typed.
    const bool chinese = language == LanguageProvider::chinese;
    Theme::install(application);
    QTemporaryDir data;
    const QString path = data.filePath(QStringLiteral("MainContainerDB.db"));
    {
        // This block has its own helper, which is gone before the page's helper for the same path
        // is made.
        TemplateDatabaseHelper database(path);
        LocalDataBaseSave store(database);
        LabelModel model;
        // Name, width, height and whether a thumbnail is stored. The last name is long so that the
        // picture shows what a card does with it.
        const QList<std::tuple<QString, int, int, bool>> templates = {
            {chinese ? QStringLiteral("面包店") : QStringLiteral("Shop"), 40, 30, true},
            {chinese ? QStringLiteral("价格标签") : QStringLiteral("Price tag"), 60, 40, true},
            {chinese ? QStringLiteral("没有缩略图") : QStringLiteral("No thumbnail"), 50, 30,
             false},
            {chinese ? QStringLiteral("货架") : QStringLiteral("Shelf"), 80, 50, true},
            {chinese ? QStringLiteral("有机蔬菜摊位和奶酪柜台的秋季市场价格标签")
                     : QStringLiteral("Autumn market price labels for the organic vegetable "
                                      "stand and the cheese counter"),
             60, 40, true},
        };
        for (const auto &[name, width, height, withThumbnail] : templates) {
            const QByteArray thumbnail = thumbnailOf(model, name, width, height);
            // No element rows are saved, as the cards are the subject here. For the entry without
            // a thumbnail the drawn picture is dropped and nullopt passed.
            store.saveTemplate(name, width, height,
                               withThumbnail ? std::optional(thumbnail) : std::nullopt, {});
        }
    }

    AppStateRegistry registry;
    // Registered before the page is created, with a second helper on the file filled above.
    registry.set(std::make_unique<SaveFunctionProvider>(
        std::make_unique<TemplateDatabaseHelper>(path), labelModel()));
    // The language is chosen before the window and its widgets are made, so their texts start out
    // in it.
    Providers::languageProvider().changeLocale(language);

    QMainWindow window;
    ScaledUnits::instance().track(&window);
    auto *stack = new NavigationStack(new QWidget);
    window.setCentralWidget(stack);
    window.resize(1440, 900);
    window.show();
    window.activateWindow(); // the dialogs' name box has the focus, as for the user
    if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowActive(&window))
        return 1;

    auto *page = new LocalTemplated;
    stack->push(page);
    settle();
    window.grab().save(out.filePath(QStringLiteral("local-templates-%1.png").arg(language)));

    // The click returns with the question still open, which lets the next lines photograph it.
    // Cancelling it afterwards keeps the template for the later pictures.
    page->cards().value(1)->deleteButton()->click();
    settle();
    window.grab().save(out.filePath(QStringLiteral("delete-question-%1.png").arg(language)));
    window.findChild<DeleteTemplateQuestion *>()->cancelButton()->click();
    settle();

    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Id 0 with an empty name stands for a new label; further down, id 1 with a name stands for an
    // opened template.
    saveInputDialog(stack, picture, 40, 30, 0, QString());
    settle();
    window.grab().save(out.filePath(QStringLiteral("save-dialog-new-%1.png").arg(language)));
    // The dialog is closed and given time to go, so that the next findChild meets the new dialog
    // and not this one.
    window.findChild<SaveInputDialog *>()->close();
    settle();

    saveInputDialog(stack, picture, 40, 30, 1, QStringLiteral("Local"));
    settle();
    window.findChild<SaveInputDialog *>()->nameBox()->setText(chinese ? QStringLiteral("新模板")
                                                                      : QStringLiteral("New name"));
    settle();
    window.grab().save(out.filePath(QStringLiteral("save-dialog-template-%1.png").arg(language)));
    window.findChild<SaveInputDialog *>()->close();
    settle();

    // The next dialog shows the name typed last, selected.
    saveInputDialog(stack, picture, 40, 30, 0, QString());
    settle();
    window.grab().save(out.filePath(QStringLiteral("save-dialog-remembered-%1.png").arg(language)));
    window.findChild<SaveInputDialog *>()->close();
    settle();

    // A template row that no longer reads: the page shows the others and
    // says that some could not be read.
    {
        TemplateDatabaseHelper other(path);
        // Id 4 is the shelf template, the fourth saved into the new table. SQLite keeps a text
        // that is no number as text even in an INTEGER column, so the width no longer reads as
        // one.
        sqlite3_exec(other.database(),
                     "UPDATE MainContainerTable SET containerWidth = 'wide' WHERE id = 4", nullptr,
                     nullptr, nullptr);
    }
    // Covering the page and uncovering it again makes it read the list anew, now with the changed
    // row.
    stack->push(new QWidget);
    stack->pop();
    settle();
    QTest::qWait(300);
    // The whole screen is grabbed, as a message in a window of its own would not be part of
    // window.grab().
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        out.filePath(QStringLiteral("unreadable-template-%1.png").arg(language)));
    return 0;
}
