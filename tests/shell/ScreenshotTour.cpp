// SPDX-License-Identifier: Apache-2.0
// Not a test: takes the screenshots that a person looks at. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1440x900x24" shell_screenshot_tour <width> <height> <outdir>
//   [offline]
// The window gets the given size; every picture is of the whole screen.
#include "FakeConnectivity.h"
#include "MainAppWindow.h"
#include "PlatformFacilities.h"
#include "composition/AppEntry.h"
#include "composition/DashboardScreen.h"
#include "composition/MyApp.h"
#include "shell/DAnimationLoaderWidget.h"
#include "shell/DLoaders.h"
#include "shell/DTexts.h"
#include "shell/LanguageDialog.h"
#include "shell/LanguageProvider.h"
#include "shell/NavigationStack.h"
#include "shell/ProgressDialog.h"
#include "shell/Providers.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// Set from the third argument before the first snap() call.
QString outDir;

// The wait runs the event loop, so that pending layout and painting are done before the grab.
// Window 0 stands for the whole screen, which brings dialogs and toasts into the picture along
// with the window.
void snap(const QString &name)
{
    QTest::qWait(150);
    QGuiApplication::primaryScreen()->grabWindow(0).save(outDir + QLatin1Char('/') + name +
                                                         QStringLiteral(".png"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Exit code 2 means missing arguments; 1 further down means that the dashboard never came up.
    if (argc < 4)
        return 2;
    const QSize size(QString::fromLocal8Bit(argv[1]).toInt(),
                     QString::fromLocal8Bit(argv[2]).toInt());
    outDir = QString::fromLocal8Bit(argv[3]);
    const bool offline = argc > 4 && QByteArray(argv[4]) == "offline";
    // Installed before the window and AppEntry are built, so the pictures don't depend on the
    // network of the machine.
    if (offline)
        installFakeConnectivity(ConnectionKind::None);
    else
        installFakeConnectivity(ConnectionKind::Ethernet);

    registerPlatformFacilities(app);
    MainAppWindow window;
    AppEntry entry(window);
    window.resize(size);
    // Comes after the resize because the offset is half the window's final size.
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    Providers::languageProvider().changeLocale(LanguageProvider::english);

    if (offline) {
        QTest::qWait(300);
        snap(QStringLiteral("splash_offline_en"));
        Providers::languageProvider().changeLocale(LanguageProvider::chinese);
        snap(QStringLiteral("splash_offline_zh"));
        return 0;
    }
    // Kept short to catch the splash before the dashboard replaces it; snap() adds its own 150 ms.
    QTest::qWait(30);
    snap(QStringLiteral("splash_en"));

    NavigationStack *root = entry.root()->navigationStack();
    QSignalSpy opened(root, &NavigationStack::topChanged);
    // The dashboard may have been pushed during the waits above, and then no further topChanged
    // would come. The depth is therefore looked at first, and the signal is awaited, for at most 5
    // seconds, only if it is still below 2.
    if (root->depth() < 2 && !opened.wait(5000))
        return 1;
    auto *dashboard = qobject_cast<DashboardScreen *>(root->top());
    snap(QStringLiteral("dashboard_en"));

    dashboard->choose(4);
    snap(QStringLiteral("language_dialog_en"));
    // Found as a child of the window, so the search works only after choose() has opened it.
    // Clicking the row switches the language for the pictures that follow.
    auto *dialog = window.findChild<LanguageDialog *>();
    if (dialog)
        dialog->chineseRow()->click();
    snap(QStringLiteral("dashboard_zh"));

    DLoaders::showSuccessToast(dashboard, DTexts().dataSavedSuccessfully(), DTexts().labelName());
    snap(QStringLiteral("toast_success_zh"));
    // Raised straight after the success picture, while that toast may still be up, to show how the
    // two overlap.
    DLoaders::showErrorToast(dashboard, DTexts().noPrinterFound(),
                             QStringLiteral("USB: 0x5A52:0x0832"));
    snap(QStringLiteral("toast_error_over_success_zh"));
    // Gives both toasts time to go before the warning is pictured.
    QTest::qWait(3200);

    Providers::languageProvider().changeLocale(LanguageProvider::english);
    DLoaders::showWarningToast(dashboard, DTexts().pdfWaringToast());
    snap(QStringLiteral("toast_warning_en"));

    // The same dialog at two sizes, the second very small, to show how its content copes. open()
    // returns at once, so each can be pictured while it shows.
    ProgressDialog progress(&window, {400, 400}, DTexts().printingPage(),
                            DTexts().cancelPrinting());
    progress.open();
    snap(QStringLiteral("progress_dialog_en"));
    progress.close();
    ProgressDialog small(&window, {50, 100});
    small.open();
    snap(QStringLiteral("progress_dialog_small"));
    small.close();

    dashboard->navigationStack()->push(
        new DAnimationLoaderWidget(DTexts().convertingDocumentFile(),
                                   QStringLiteral(":/assets/animations/converting_json.json")));
    // Lets the animation run past its opening frames before the picture.
    QTest::qWait(400);
    snap(QStringLiteral("animation_loader_en"));
    return 0;
}
