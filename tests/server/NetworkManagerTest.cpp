// The connectivity watcher and its snack bar.

#include "server/NetworkManager.h"
#include "server/SnackBar.h"

#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

class FakeConnectivity : public Connectivity {
  public:
    std::optional<ConnectionKind> kind = ConnectionKind::Wifi;
    std::optional<ConnectionKind> currentKind() override { return kind; }
    void report(ConnectionKind reported) { emit kindChanged(reported); }
};

SnackBar *snackBarOf(QWidget &window)
{
    return window.findChild<SnackBar *>();
}

} // namespace

Q_DECLARE_METATYPE(std::optional<ConnectionKind>)

class NetworkManagerTest : public QObject {
    Q_OBJECT

  private slots:
    void init()
    {
        m_window = std::make_unique<QMainWindow>();
        m_window->resize(800, 500);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    void isConnectedAsksThePlatform_data()
    {
        QTest::addColumn<std::optional<ConnectionKind>>("kind");
        QTest::addColumn<bool>("connected");
        QTest::newRow("wi-fi") << std::optional(ConnectionKind::Wifi) << true;
        QTest::newRow("ethernet") << std::optional(ConnectionKind::Ethernet) << true;
        QTest::newRow("other") << std::optional(ConnectionKind::Other) << true;
        QTest::newRow("none") << std::optional(ConnectionKind::None) << false;
        QTest::newRow("platform error") << std::optional<ConnectionKind>() << false;
    }

    void isConnectedAsksThePlatform()
    {
        QFETCH(std::optional<ConnectionKind>, kind);
        QFETCH(bool, connected);
        FakeConnectivity source;
        NetworkManager manager(source);
        source.kind = kind;
        QCOMPARE(manager.isConnected(), connected);
    }

    void aGoneSourceCountsAsNoConnection()
    {
        auto source = std::make_unique<FakeConnectivity>();
        NetworkManager manager(*source);
        source.reset();
        QVERIFY(!manager.isConnected());
    }

    void everyReportIsKeptAndNotified()
    {
        FakeConnectivity source;
        NetworkManager manager(source);
        QSignalSpy notified(&manager, &ObservableState::changed);
        QCOMPARE(manager.connectionStatus(), ConnectionKind::None);

        source.report(ConnectionKind::Ethernet);
        QCOMPARE(manager.connectionStatus(), ConnectionKind::Ethernet);
        QCOMPARE(notified.count(), 1);
        QVERIFY(!snackBarOf(*m_window) || !snackBarOf(*m_window)->isVisible());

        source.report(ConnectionKind::None);
        QCOMPARE(manager.connectionStatus(), ConnectionKind::None);
        QCOMPARE(notified.count(), 2);
        SnackBar *bar = snackBarOf(*m_window);
        QVERIFY(bar);
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->text(), QStringLiteral("No Internet Connection"));
        QCOMPARE(bar->geometry().bottom(), m_window->rect().bottom());
        QCOMPARE(bar->width(), m_window->width());

        // Each report of no connection shows the bar once more, after the first.
        source.report(ConnectionKind::None);
        QCOMPARE(bar->waiting(), 1);
    }

    void disposeEndsTheSubscription()
    {
        FakeConnectivity source;
        NetworkManager manager(source);
        QSignalSpy notified(&manager, &ObservableState::changed);
        manager.dispose();
        source.report(ConnectionKind::Wifi);
        QCOMPARE(notified.count(), 0);
        QCOMPARE(manager.connectionStatus(), ConnectionKind::None);
    }

    void snackBarShowsMessagesInTurnAndFollowsTheWindow()
    {
        SnackBar bar(m_window.get());
        bar.enqueue(QStringLiteral("first"), 60ms);
        bar.enqueue(QStringLiteral("second"), 60ms);
        QVERIFY(bar.isVisible());
        QCOMPARE(bar.text(), QStringLiteral("first"));
        QTRY_COMPARE(bar.text(), QStringLiteral("second"));
        QVERIFY(bar.isVisible());
        m_window->resize(600, 400);
        QTRY_COMPARE(bar.width(), 600);
        QCOMPARE(bar.geometry().bottom(), m_window->rect().bottom());
        QTRY_VERIFY(!bar.isVisible());
    }

    void noWindowNoSnackBar()
    {
        m_window.reset();
        showSnackBar(QStringLiteral("No Internet Connection"), 10ms); // only logged
        QVERIFY(!SnackBar::applicationWindow());
    }

  private:
    std::unique_ptr<QMainWindow> m_window;
};

QTEST_MAIN(NetworkManagerTest)
#include "NetworkManagerTest.moc"
