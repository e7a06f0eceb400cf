// SPDX-License-Identifier: Apache-2.0
#include "support/ScriptedHttpsServer.h"

namespace {
// Joins a path under TEST_CERTS_DIR: "trusted" and ".pem" give TEST_CERTS_DIR/trusted.pem.
std::string certFile(const std::string &name, const char *extension)
{
    std::string file = TEST_CERTS_DIR "/";
    file.append(name).append(extension);
    return file;
}
} // namespace

ScriptedHttpsServer::ScriptedHttpsServer(const std::string &certificateName)
    : server_(certFile(certificateName, ".pem").c_str(), certFile(certificateName, ".key").c_str())
{
}

ScriptedHttpsServer::~ScriptedHttpsServer()
{
    // Makes listen_after_bind() return, without which join() would wait forever. The thread is not
    // joinable when start() was not called or failed.
    server_.stop();
    if (thread_.joinable())
        thread_.join();
}

bool ScriptedHttpsServer::start()
{
    if (!server_.is_valid())
        return false;
    // Binding before the thread starts means that port_ is set, and url() usable, once start()
    // returns true.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        return false;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    return true;
}

QString ScriptedHttpsServer::url(const QString &path) const
{
    return QStringLiteral("https://127.0.0.1:%1%2").arg(port_).arg(path);
}

QString testCertificate(const char *name)
{
    return QString::fromStdString(certFile(name, ".pem"));
}
