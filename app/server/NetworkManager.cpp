#include "server/NetworkManager.h"

#include "shell/ToastOverlay.h"

#include <QCoreApplication>

#include <chrono>

namespace {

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
    : ObservableState(parent), m_source(&source)
{
    m_subscription =
        connect(&source, &Connectivity::kindChanged, this, &NetworkManager::onKindChanged);
}

NetworkManager &NetworkManager::instance()
{
    static QPointer<NetworkManager> manager;
    if (!manager)
        manager = new NetworkManager(connectivity(), QCoreApplication::instance());
    return *manager;
}

bool NetworkManager::isConnected() const
{
    if (!m_source)
        return false;
    const std::optional<ConnectionKind> kind = m_source->currentKind();
    return kind.has_value() && *kind != ConnectionKind::None;
}

void NetworkManager::dispose()
{
    disconnect(m_subscription);
}

void NetworkManager::onKindChanged(ConnectionKind kind)
{
    m_connectionStatus = kind;
    if (kind == ConnectionKind::None)
        showNoConnectionSnackBar();
    notifyListeners();
}
