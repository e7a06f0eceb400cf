// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QObject>

#include <memory>
#include <optional>

// The kinds of connection the platform can report.
enum class ConnectionKind { None, Ethernet, Wifi, Mobile, Bluetooth, Other };

// The machine's network connectivity: the current connection kind on demand
// and a report on every change. The program uses one process-wide instance;
// tests install their own with setConnectivity().
class Connectivity : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    ~Connectivity() override = default;

    // Asks the platform once. Empty when the platform reports an error.
    virtual std::optional<ConnectionKind> currentKind() = 0;

  signals:
    void kindChanged(ConnectionKind kind);
};

// The process-wide facility; created on first use with the system backend.
Connectivity &connectivity();
// Replaces the process-wide facility (tests, or a host with its own source).
void setConnectivity(std::unique_ptr<Connectivity> replacement);
