// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

// A TLS connection to a local service that sends what it is given, as it is.
inline std::unique_ptr<QSslSocket> tlsConnection(int port)
{
    auto socket = std::make_unique<QSslSocket>();
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(port));
    return socket;
}

// Clients that hold a service's connections: `count` stuck in the TLS
// handshake (a record header announcing 512 bytes, then nothing more) and
// `count` with the handshake done, each of those sending one byte of
// `request` every `interval`.
class SlowClients {
  public:
    SlowClients(int port, int count, QByteArray request, std::chrono::milliseconds interval)
        : request_(std::move(request))
    {
        for (int i = 0; i < count; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
            opened_ = socket->waitForConnected(10000) && opened_;
            socket->write(QByteArray("\x16\x03\x01\x02\x00", 5));
            sockets_.push_back(std::move(socket));
        }
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<QSslSocket> socket = tlsConnection(port);
            opened_ = socket->waitForEncrypted(10000) && opened_;
            sockets_.push_back(std::move(socket));
        }
        QObject::connect(&dribble_, &QTimer::timeout, [this] {
            for (const auto &socket : sockets_)
                if (socket->state() == QAbstractSocket::ConnectedState)
                    socket->write(request_.mid(sent_ % request_.size(), 1));
            ++sent_;
        });
        dribble_.start(interval);
    }

    // Every connection was made (the handshakes done where they should be).
    bool opened() const { return opened_; }
    // The service has closed every one of them.
    bool allCutOff() const
    {
        return std::all_of(sockets_.begin(), sockets_.end(), [](const auto &socket) {
            return socket->state() == QAbstractSocket::UnconnectedState;
        });
    }

  private:
    std::vector<std::unique_ptr<QAbstractSocket>> sockets_;
    QByteArray request_;
    QTimer dribble_;
    int sent_ = 0;
    bool opened_ = true;
};
