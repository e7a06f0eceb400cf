// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "server/Connectivity.h"

#include <QNetworkInformation>

#include <functional>

// Connectivity from the platform. Qt's network information backends are
// loaded by the reachability feature (the default backend does not load on
// every Linux machine); where none loads, the machine's network interfaces
// answer: any interface that is up, running, not loopback and has an address
// counts as a connection, and the interfaces are polled for changes. The
// connection kind is the medium: a network without a route to the internet
// (a LAN with the catalogue service on it) is a connection too; only a
// machine without any link has none.
class SystemConnectivity : public Connectivity {
    Q_OBJECT
  public:
    explicit SystemConnectivity(QObject *parent = nullptr);

    std::optional<ConnectionKind> currentKind() override;

    static ConnectionKind kindFromInterfaces();
    // How a report of Qt's network information reads as a connection kind;
    // linkKind answers from the machine's interfaces where the report cannot
    // tell a link from none.
    static ConnectionKind kindFromReport(QNetworkInformation::Reachability reachability,
                                         QNetworkInformation::TransportMedium medium,
                                         const std::function<ConnectionKind()> &linkKind);

  private:
    bool hasBackend_ = false;
    ConnectionKind lastPolled_ = ConnectionKind::None;
};
