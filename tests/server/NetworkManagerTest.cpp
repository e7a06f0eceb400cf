// SPDX-License-Identifier: Apache-2.0
// The connectivity watcher and its snack bar.

#include "server/NetworkManager.h"
#include "server/SystemConnectivity.h"
#include "shell/ToastOverlay.h"

#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

namespace {

// Drives a connectivity watcher from a hand-operated source and checks its status, its
// notifications and the snack bars it puts in a window. The source has two independent paths: kind
// answers direct queries and emits nothing, while report() emits the signal and leaves kind alone.
// Each test gets a fresh, exposed window from init(), and bars are counted by searching its child
// widgets. A separate table test covers how a platform report is turned into a connection kind.
class FakeConnectivity : public Connectivity {
  public:
    // Tests expect a new manager to have status None although this starts as Wifi, so the initial
    // status is not taken from here.
    std::optional<ConnectionKind> kind = ConnectionKind::Wifi;
    std::optional<ConnectionKind> currentKind() override { return kind; }
    void report(ConnectionKind reported) { emit kindChanged(reported); }
};

QList<ToastEntry *> snackBarsOf(QWidget &window)
{
    // The search is recursive and includes hidden entries, so the count covers each bar that still
    // exists and not just the visible ones.
    return window.findChildren<ToastEntry *>();
}

} // namespace

// Lets the optional be used as a test data column; it has to come before the code that uses the
// type that way.
Q_DECLARE_METATYPE(std::optional<ConnectionKind>)

class NetworkManagerTest : public QObject {
    Q_OBJECT

  private slots:
    void init()
    {
        window_ = std::make_unique<QMainWindow>();
        window_->resize(800, 500);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    // Destroys the bars along with their parent window, so none carries over into the next test's
    // count.
    void cleanup() { window_.reset(); }

    void isConnectedAsksThePlatform_data()
    {
        QTest::addColumn<std::optional<ConnectionKind>>("kind");
        QTest::addColumn<bool>("connected");
        QTest::newRow("wi-fi") << std::optional(ConnectionKind::Wifi) << true;
        QTest::newRow("ethernet") << std::optional(ConnectionKind::Ethernet) << true;
        QTest::newRow("other") << std::optional(ConnectionKind::Other) << true;
        QTest::newRow("none") << std::optional(ConnectionKind::None) << false;
        // An empty optional means that the platform gave no answer, which counts as not connected.
        QTest::newRow("platform error") << std::optional<ConnectionKind>() << false;
    }

    void isConnectedAsksThePlatform()
    {
        QFETCH(std::optional<ConnectionKind>, kind);
        QFETCH(bool, connected);
        FakeConnectivity source;
        NetworkManager manager(source);
        // Changed after the manager exists and without a signal, so the right result requires
        // asking the source at the time of the call.
        source.kind = kind;
        QCOMPARE(manager.isConnected(), connected);
    }

    void aGoneSourceCountsAsNoConnection()
    {
        auto source = std::make_unique<FakeConnectivity>();
        NetworkManager manager(*source);
        // The source dies before the manager that was given a reference to it; the later query
        // must notice this instead of using the dead object.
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
        // A report of a working connection updates the status and notifies, but shows no bar.
        QVERIFY(snackBarsOf(*window_).isEmpty());

        source.report(ConnectionKind::None);
        QCOMPARE(manager.connectionStatus(), ConnectionKind::None);
        QCOMPARE(notified.count(), 2);
        const QList<ToastEntry *> bars = snackBarsOf(*window_);
        QCOMPARE(bars.size(), 1);
        QVERIFY(bars.first()->isVisible());
        QCOMPARE(bars.first()->title(), QStringLiteral("No Internet Connection"));
        QVERIFY(!bars.first()->showsMessage());
        // Together with the next check this places the bar in the lower half: in a window 500
        // high, its top is below 250 and its bottom above 500.
        QVERIFY(bars.first()->geometryInWindow().bottom() < window_->height());
        QVERIFY(bars.first()->geometryInWindow().top() > window_->height() / 2);

        // Once per report of no connection.
        source.report(ConnectionKind::None);
        // The status was already None, yet the repeated report adds a second bar and a third
        // notification: reports are not filtered for change.
        QCOMPARE(snackBarsOf(*window_).size(), 2);
        QCOMPARE(notified.count(), 3);
    }

    void disposeEndsTheSubscription()
    {
        FakeConnectivity source;
        NetworkManager manager(source);
        QSignalSpy notified(&manager, &ObservableState::changed);
        manager.dispose();
        // Wifi differs from the initial None, so a subscription that was still active would show
        // in the status as well as in the count.
        source.report(ConnectionKind::Wifi);
        QCOMPARE(notified.count(), 0);
        QCOMPARE(manager.connectionStatus(), ConnectionKind::None);
    }

    void withoutAWindowNothingIsShown()
    {
        // Removed before the report, so the manager finds no window for its bar and must still
        // notify. The reset in cleanup() then acts on an empty pointer, which does nothing.
        window_.reset();
        FakeConnectivity source;
        NetworkManager manager(source);
        QSignalSpy notified(&manager, &ObservableState::changed);
        source.report(ConnectionKind::None);
        QCOMPARE(notified.count(), 1);
    }

    // Reports of Qt's network information. A link without a route to the
    // internet (a LAN with the catalogue service on it) is a connection of its
    // medium; only a machine without any link has none.
    void reportsReadAsTheMedium_data()
    {
        using R = QNetworkInformation::Reachability;
        using M = QNetworkInformation::TransportMedium;
        QTest::addColumn<R>("reachability");
        QTest::addColumn<M>("medium");
        // What the interface probe answers; it decides the kind in the rows whose medium is
        // unknown.
        QTest::addColumn<ConnectionKind>("link");
        QTest::addColumn<ConnectionKind>("kind");
        QTest::newRow("online, ethernet")
            << R::Online << M::Ethernet << ConnectionKind::Ethernet << ConnectionKind::Ethernet;
        QTest::newRow("site, wi-fi")
            << R::Site << M::WiFi << ConnectionKind::Wifi << ConnectionKind::Wifi;
        QTest::newRow("local, ethernet")
            << R::Local << M::Ethernet << ConnectionKind::Ethernet << ConnectionKind::Ethernet;
        QTest::newRow("local, medium unknown")
            << R::Local << M::Unknown << ConnectionKind::Wifi << ConnectionKind::Wifi;
        // Reachability says there is a network although the probe finds no link, so the result is
        // Other rather than None.
        QTest::newRow("local, no interface seen")
            << R::Local << M::Unknown << ConnectionKind::None << ConnectionKind::Other;
        // The glib backend says Disconnected for a network without a route.
        QTest::newRow("disconnected, LAN link")
            << R::Disconnected << M::Unknown << ConnectionKind::Ethernet
            << ConnectionKind::Ethernet;
        QTest::newRow("disconnected, no link")
            << R::Disconnected << M::Unknown << ConnectionKind::None << ConnectionKind::None;
        // Without a link, Unknown reads as None just like Disconnected, whereas Local in the row
        // above still counts as a connection.
        QTest::newRow("unknown, no link")
            << R::Unknown << M::Unknown << ConnectionKind::None << ConnectionKind::None;
        QTest::newRow("unknown, wi-fi link")
            << R::Unknown << M::Unknown << ConnectionKind::Wifi << ConnectionKind::Wifi;
        QTest::newRow("online, medium unknown")
            << R::Online << M::Unknown << ConnectionKind::Ethernet << ConnectionKind::Ethernet;
    }

    void reportsReadAsTheMedium()
    {
        QFETCH(QNetworkInformation::Reachability, reachability);
        QFETCH(QNetworkInformation::TransportMedium, medium);
        QFETCH(ConnectionKind, link);
        // The probe is passed in as a callable, so the row's link value replaces the real
        // interfaces and the result does not depend on the machine running the test.
        const ConnectionKind kind =
            SystemConnectivity::kindFromReport(reachability, medium, [link] { return link; });
        QTEST(kind, "kind");
    }

  private:
    std::unique_ptr<QMainWindow> window_;
};

// Widgets need a full QApplication, which this main creates.
QTEST_MAIN(NetworkManagerTest)
#include "NetworkManagerTest.moc"
