// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "server/Connectivity.h"
#include "shell/ObservableState.h"

#include <QPointer>

// Watches the machine's connectivity for the whole run. Every change report
// is kept in connectionStatus(); a report of no connection also shows the
// "No Internet Connection" snack bar for four seconds. Observers are notified
// after every report.
class NetworkManager : public ObservableState {
    Q_OBJECT
  public:
    // Subscribes to the source's change reports; the source should outlive
    // the manager (a source that is gone counts as no connection).
    explicit NetworkManager(Connectivity &source, QObject *parent = nullptr);

    // The one manager of the run, on the process-wide connectivity facility,
    // created on first use.
    static NetworkManager &instance();

    // The kind of the last change report; none until the first report.
    ConnectionKind connectionStatus() const { return connectionStatus_; }

    // Asks the platform once: true unless it reports no connection or an
    // error.
    bool isConnected() const;

    // Ends the subscription to change reports.
    void dispose();

  private:
    void onKindChanged(ConnectionKind kind);

    QPointer<Connectivity> source_;
    QMetaObject::Connection subscription_;
    ConnectionKind connectionStatus_ = ConnectionKind::None;
};
