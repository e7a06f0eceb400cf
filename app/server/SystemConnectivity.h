#pragma once

#include "server/Connectivity.h"

// Connectivity from the platform. Qt's network information backends are
// loaded by the reachability feature (the default backend does not load on
// every Linux machine); where none loads, the machine's network interfaces
// answer: any interface that is up, running, not loopback and has an address
// counts as a connection, and the interfaces are polled for changes.
class SystemConnectivity : public Connectivity {
    Q_OBJECT
public:
    explicit SystemConnectivity(QObject *parent = nullptr);

    std::optional<ConnectionKind> currentKind() override;

    static ConnectionKind kindFromInterfaces();

private:
    bool m_hasBackend = false;
    ConnectionKind m_lastPolled = ConnectionKind::None;
};
