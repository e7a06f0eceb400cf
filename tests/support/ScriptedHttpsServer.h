// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <httplib.h>

#include <QString>

#include <string>
#include <thread>

// A real HTTPS server on a free loopback port, in a thread of the test, with
// the answers a test registers before start().
class ScriptedHttpsServer {
  public:
    // The certificate and key files are TEST_CERTS_DIR/<name>.pem and .key.
    explicit ScriptedHttpsServer(const std::string &certificateName);
    ~ScriptedHttpsServer();
    ScriptedHttpsServer(const ScriptedHttpsServer &) = delete;
    ScriptedHttpsServer &operator=(const ScriptedHttpsServer &) = delete;

    httplib::Server &routes() { return server_; }
    // Binds a free port on 127.0.0.1 and serves; false if that failed.
    bool start();
    // "https://127.0.0.1:<port>" followed by the path.
    QString url(const QString &path) const;

  private:
    httplib::SSLServer server_;
    std::thread thread_;
    int port_ = -1;
};

// The PEM file of a test certificate.
QString testCertificate(const char *name);
