// SPDX-License-Identifier: Apache-2.0
// The title that the window manager reads from the program's window. It runs
// on the X11 platform inside its own X server (see CMakeLists.txt) and reads
// the window's _NET_WM_NAME back with xprop, as a window manager would.
#include "FakeConnectivity.h"
#include "MainAppWindow.h"
#include "PlatformFacilities.h"
#include "composition/AppEntry.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The window's _NET_WM_NAME as xprop prints it, without the quotes.
QString netWmName(WId window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0)
        return QStringLiteral("xprop failed: ") +
               QString::fromLocal8Bit(xprop.readAllStandardError());
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype open = line.indexOf(QLatin1Char('"'));
    if (open < 0 || !line.endsWith(QLatin1Char('"')))
        return line;
    return line.mid(open + 1, line.size() - open - 2);
}

} // namespace

class WindowTitleTest : public QObject {
    Q_OBJECT
  private slots:
    void theWindowManagerSeesTheProgramsTitleAlone()
    {
        QVERIFY(home_.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(home_.path()));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        installFakeConnectivity(ConnectionKind::None);
        MainAppWindow window;
        AppEntry entry(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(netWmName(window.winId()), QStringLiteral("Ovrinta MacOs"));
    }

  private:
    QTemporaryDir home_;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    registerPlatformFacilities(app);
    WindowTitleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_title.moc"
