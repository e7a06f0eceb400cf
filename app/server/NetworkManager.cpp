#include "server/NetworkManager.h"

#include "server/SnackBar.h"

#include <QCoreApplication>

#include <chrono>

namespace {
constexpr std::chrono::milliseconds snackBarDuration{4000};
}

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
        showSnackBar(QStringLiteral("No Internet Connection"), snackBarDuration);
    notifyListeners();
}
