// SPDX-License-Identifier: Apache-2.0
#include "server/NetworkManager.h"

#include "shell/ToastOverlay.h"

#include <QCoreApplication>

#include <chrono>

namespace {

// Turns connectivity reports into a stored status, a snack bar when the connection is gone, and a
// notification to observers. instance() binds its manager to whatever connectivity() returns at
// that moment, so a replacement must be installed before the first call to be watched.
// isConnected() asks the source afresh and ignores the stored status.
void showNoConnectionSnackBar()
{
    ToastOverlay snackBar;
    snackBar.title = QStringLiteral("No Internet Connection"); // English in both languages
    snackBar.backgroundColor = QColor(0x32, 0x32, 0x32);
    snackBar.icon = QStringLiteral(":/assets/icons/material/error.svg");
    snackBar.duration = std::chrono::seconds(4);
    snackBar.show(nullptr); // the main window
}

} // namespace

NetworkManager::NetworkManager(Connectivity &source, QObject *parent)
    : ObservableState(parent), source_(&source)
{
    subscription_ =
        connect(&source, &Connectivity::kindChanged, this, &NetworkManager::onKindChanged);
}

NetworkManager &NetworkManager::instance()
{
    // The application object owns the manager; the QPointer turns null when it is deleted, and a
    // later call makes a new one.
    static QPointer<NetworkManager> manager;
    if (!manager)
        manager = new NetworkManager(connectivity(), QCoreApplication::instance());
    return *manager;
}

bool NetworkManager::isConnected() const
{
    if (!source_)
        return false;
    const std::optional<ConnectionKind> kind = source_->currentKind();
    return kind.has_value() && *kind != ConnectionKind::None;
}

void NetworkManager::dispose()
{
    disconnect(subscription_);
}

void NetworkManager::onKindChanged(ConnectionKind kind)
{
    // Stored before the notification, so observers that read connectionStatus() see the new kind.
    connectionStatus_ = kind;
    if (kind == ConnectionKind::None)
        showNoConnectionSnackBar();
    notifyListeners();
}
