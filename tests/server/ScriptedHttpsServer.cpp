/*
 * Runs an HTTPS server on a free loopback port in a thread of its own, with a named certificate
 * and key from the test folder. start() must have succeeded before url() gives a usable address.
 */
#include "ScriptedHttpsServer.h"

namespace {
std::string certFile(const std::string &name, const char *extension)
{
    return std::string(TEST_CERTS_DIR) + "/" + name + extension;
}
} // namespace

ScriptedHttpsServer::ScriptedHttpsServer(const std::string &certificateName)
    : m_server(certFile(certificateName, ".pem").c_str(), certFile(certificateName, ".key").c_str())
{
}

ScriptedHttpsServer::~ScriptedHttpsServer()
{
    // Stopping comes first: join() waits until listen_after_bind() has returned.
    m_server.stop();
    if (m_thread.joinable())
        m_thread.join();
}

bool ScriptedHttpsServer::start()
{
    if (!m_server.is_valid())
        return false;
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        return false;
    // The port is already bound, so url() is right as soon as start() returns.
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    return true;
}

QString ScriptedHttpsServer::url(const QString &path) const
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(m_port).arg(path);
}

QString testCertificate(const char *name)
{
    return QString::fromStdString(certFile(name, ".pem"));
}
