// SPDX-License-Identifier: Apache-2.0
// Not a test: takes the screenshots of the printer bridge that a person looks
// at. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1440x900x24" printer_bridge_screenshot_tour <width> <height> <outdir>
// It starts the catalogue service with the sample catalogue and the virtual
// printer, so the New Label page finds a model.
#include "MainAppWindow.h"
#include "PlatformFacilities.h"
#include "TestDoubles.h"
#include "composition/AppEntry.h"
#include "composition/DashboardScreen.h"
#include "composition/MyApp.h"
#include "printer_bridge/ContrastPicker.h"
#include "printer_bridge/ModelSelector.h"
#include "printer_bridge/PrintSetupDialog.h"
#include "printer_bridge/SelectPrinterModelProvider.h"
#include "shell/LanguageProvider.h"
#include "shell/NavigationStack.h"
#include "shell/Providers.h"
#include "support/EncodedPicture.h"
#include "support/LocalCatalogueService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Both are set in main() before the first picture is taken and do not change after that.
QString outDir;
QString jobFolder;

void snap(const QString &name)
{
    // Waiting runs the event loop, so that what was just opened gets painted.
    QTest::qWait(200);
    // Window 0 is the whole screen, so menus, dialogs and the picker are in the picture along with
    // the main window.
    QGuiApplication::primaryScreen()->grabWindow(0).save(outDir + QLatin1Char('/') + name +
                                                         QStringLiteral(".png"));
}

// A 50 × 30 mm label as the label screen captures it: 400 × 240 pixels.
QByteArray sampleLabel()
{
    // 8 pixels for each millimetre: 50 × 8 = 400 and 30 × 8 = 240.
    QImage label(400, 240, QImage::Format_RGB32);
    label.fill(Qt::white);
    QPainter painter(&label);
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the text the same whatever the resolution of the screen.
    font.setPixelSize(44);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 20, 400, 70), Qt::AlignCenter, QStringLiteral("OVRINTA"));
    // Bars every 6 pixels, 1 to 3 wide in turn: x = 40 gives 6 % 3 + 1 = 1, x = 46 gives 2, x = 52
    // gives 3.
    for (int x = 40; x < 360; x += 6)
        painter.fillRect(x, 110, (x / 6) % 3 + 1, 80, Qt::black);
    font.setPixelSize(20);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, 195, 400, 40), Qt::AlignCenter, QStringLiteral("5 012345 678900"));
    // The painter has to let go of the image before it is encoded.
    painter.end();
    return encodedPicture(label);
}

void tour(QMainWindow &window, const QString &language)
{
    Providers::languageProvider().changeLocale(language);
    auto &models = Providers::selectModelProvider();
    models.handlePrinterDeviceSelection(QStringLiteral("ZV-80"));
    snap(QStringLiteral("new_label_") + language);
    if (auto *selector = window.findChild<ModelSelector *>()) {
        selector->showPopup();
        snap(QStringLiteral("new_label_menu_") + language);
        selector->hidePopup();
    }

    // Lives on the stack and is closed below, before the second dialog opens over the same window.
    PrintSetupDialog dialog(sampleLabel(), 50, 30, &window);
    dialog.open();
    snap(QStringLiteral("print_settings_") + language);
    dialog.findChild<QPushButton *>(QStringLiteral("contrastBox"))->click();
    snap(QStringLiteral("contrast_picker_") + language);
    // The picker is a top-level window of its own, so it is looked up among those and closed
    // before the dialog.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *picker = qobject_cast<ContrastPicker *>(widget))
            picker->close();
    dialog.close();

    // A print the printer does not take (its job folder is a file): the one
    // error toast of a failed print.
    QDir(jobFolder).removeRecursively();
    QFile blocker(jobFolder);
    // Opening for writing creates the file that stands where the job folder was.
    blocker.open(QIODevice::WriteOnly);
    blocker.close();
    PrintSetupDialog::setPrintDelay(std::chrono::milliseconds(0));
    auto *failing = new PrintSetupDialog(sampleLabel(), 50, 30, &window);
    failing->setAttribute(Qt::WA_DeleteOnClose);
    failing->open();
    failing->findChild<QPushButton *>(QStringLiteral("printButton"))->click();
    // Time for the print to fail and its toast to appear.
    QTest::qWait(500);
    snap(QStringLiteral("print_failed_") + language);
    // The folder comes back so that the tour in the next language starts from the same state.
    QFile::remove(jobFolder);
    QDir().mkpath(jobFolder);
    QTest::qWait(3500); // let the toast pass
}

} // namespace

// Returns 2 when arguments are missing, 1 when the service, the first page or the models do not
// come up, and 0 after both tours.
int main(int argc, char *argv[])
{
    // Declared first and so removed last, after the window and the application are gone.
    QTemporaryDir jobs;
    jobFolder = jobs.path();
    qputenv("ZARVO_VIRTUAL_PRINTER", QFile::encodeName(jobs.path()));
    QApplication app(argc, argv);
    // Checked after QApplication is built, which takes the options meant for Qt out of argc and
    // argv.
    if (argc < 4)
        return 2;
    const QSize size(QString::fromLocal8Bit(argv[1]).toInt(),
                     QString::fromLocal8Bit(argv[2]).toInt());
    outDir = QString::fromLocal8Bit(argv[3]);
    LocalCatalogueService service(QStringLiteral(SAMPLE_DATA_DIR));
    if (!service.isRunning())
        return 1;
    setConnectivity(std::make_unique<FixedConnectivity>());

    registerPlatformFacilities(app);
    MainAppWindow window;
    AppEntry entry(window);
    window.resize(size);
    window.move(window.screen()->availableGeometry().center() - window.rect().center());

    NavigationStack *root = entry.root()->navigationStack();
    QSignalSpy opened(root, &NavigationStack::topChanged);
    // The depth is looked at first, because a page that opened before the spy existed sends no
    // further signal and the wait would run out. The model list below is handled the same way.
    if (root->depth() < 2 && !opened.wait(5000))
        return 1;
    auto &models = Providers::selectModelProvider();
    QSignalSpy searched(&models, &ObservableState::changed);
    if (models.printModelList().isEmpty() && !searched.wait(10000))
        return 1;
    QTest::qWait(3500); // let the splash's toasts pass
    // Both tours use the same window; the language is part of each file name, so the second does
    // not overwrite the pictures of the first.
    tour(window, LanguageProvider::english);
    tour(window, LanguageProvider::chinese);
    return 0;
}
