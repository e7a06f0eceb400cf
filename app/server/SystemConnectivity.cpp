// SPDX-License-Identifier: Apache-2.0
#include "server/SystemConnectivity.h"

#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QTimer>

namespace {

// Reports the kind of connection from QNetworkInformation when a backend with reachability loads,
// and otherwise by polling the network interfaces. The constructor makes that choice once for the
// object's life. On either path currentKind() and the change signal use the same mapping, so they
// judge the same state alike.
constexpr int interfacePollMs = 2000;

// An unknown medium gives Other, though kindFromReport() deals with that case before calling here.
ConnectionKind kindFromMedium(QNetworkInformation::TransportMedium medium)
{
    switch (medium) {
    case QNetworkInformation::TransportMedium::Ethernet:
        return ConnectionKind::Ethernet;
    case QNetworkInformation::TransportMedium::WiFi:
        return ConnectionKind::Wifi;
    case QNetworkInformation::TransportMedium::Cellular:
        return ConnectionKind::Mobile;
    case QNetworkInformation::TransportMedium::Bluetooth:
        return ConnectionKind::Bluetooth;
    case QNetworkInformation::TransportMedium::Unknown:
        break;
    }
    return ConnectionKind::Other;
}

ConnectionKind kindFromBackend(const QNetworkInformation &info)
{
    // The interface lookup is passed as a function, so the interfaces are listed only when the
    // report leaves the kind open.
    return SystemConnectivity::kindFromReport(info.reachability(), info.transportMedium(),
                                              &SystemConnectivity::kindFromInterfaces);
}

} // namespace

SystemConnectivity::SystemConnectivity(QObject *parent) : Connectivity(parent)
{
    hasBackend_ =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (hasBackend_) {
        QNetworkInformation *info = QNetworkInformation::instance();
        // Either signal works out the kind from both properties. A switch that changes both can
        // therefore emit twice, even with the same kind, as nothing is compared here.
        auto report = [this, info] { emit kindChanged(kindFromBackend(*info)); };
        connect(info, &QNetworkInformation::reachabilityChanged, this, report);
        connect(info, &QNetworkInformation::transportMediumChanged, this, report);
        return;
    }
    // Taken before polling starts, so the first tick reports only a change since construction, not
    // the initial state.
    lastPolled_ = kindFromInterfaces();
    auto *poll = new QTimer(this);
    poll->setInterval(interfacePollMs);
    connect(poll, &QTimer::timeout, this, [this] {
        const ConnectionKind now = kindFromInterfaces();
        // A change that reverts between two ticks goes unnoticed.
        if (now != lastPolled_) {
            lastPolled_ = now;
            emit kindChanged(now);
        }
    });
    poll->start();
}

// Both paths yield a kind, so the result is never empty here.
std::optional<ConnectionKind> SystemConnectivity::currentKind()
{
    if (hasBackend_)
        return kindFromBackend(*QNetworkInformation::instance());
    return kindFromInterfaces();
}

// Disconnected with a running Ethernet link gives Ethernet; Online over WiFi gives Wifi without a
// look at the interfaces.
ConnectionKind SystemConnectivity::kindFromReport(QNetworkInformation::Reachability reachability,
                                                  QNetworkInformation::TransportMedium medium,
                                                  const std::function<ConnectionKind()> &linkKind)
{
    switch (reachability) {
    case QNetworkInformation::Reachability::Unknown:
    case QNetworkInformation::Reachability::Disconnected:
        // Unknown: the backend cannot tell. Disconnected: the glib backend
        // says so also for a network without a route to the internet. The
        // interfaces tell whether there is a link at all.
        return linkKind();
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
        break;
    }
    // A network, if only a local one: its medium is the connection.
    if (medium != QNetworkInformation::TransportMedium::Unknown)
        return kindFromMedium(medium);
    const ConnectionKind link = linkKind();
    // The backend has reported a network, so finding no interface must not turn the answer into
    // None.
    return link == ConnectionKind::None ? ConnectionKind::Other : link;
}

// The first usable interface in the system's order decides: a tunnel listed before an Ethernet
// card gives Other.
ConnectionKind SystemConnectivity::kindFromInterfaces()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const auto flags = iface.flags();
        // A link counts only when it is up, running, not loopback and has an address; an interface
        // still waiting for its address is passed over.
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack) || iface.addressEntries().isEmpty())
            continue;
        switch (iface.type()) {
        case QNetworkInterface::Ethernet:
            return ConnectionKind::Ethernet;
        case QNetworkInterface::Wifi:
            return ConnectionKind::Wifi;
        default:
            return ConnectionKind::Other;
        }
    }
    return ConnectionKind::None;
}
