// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QProcess>
#include <QString>

// The project's catalogue service on a free loopback port, serving a data
// folder, with the application pointed at it (OVRINTA_CATALOGUE_HOST) and
// trusting its certificate (OVRINTA_CA_CERTS). Stopped when destroyed.
class LocalCatalogueService {
  public:
    explicit LocalCatalogueService(const QString &dataFolder);
    ~LocalCatalogueService();

    bool isRunning() const { return port_ > 0; }
    int port() const { return port_; }

  private:
    QProcess process_;
    int port_ = 0;
};
