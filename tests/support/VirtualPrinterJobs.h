// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

// The job files the virtual printer wrote into its folder, and what
// zarvo-decode reads out of each.
class VirtualPrinterJobs {
  public:
    explicit VirtualPrinterJobs(const QString &directory) : dir_(directory) {}

    QStringList files() const;
    void clear() const;

    struct Decoded {
        int speedValue = -1;
        int densityByte = -1;
        int rows = -1;
        int rowWidth = -1;
        QImage dots; // black where a dot prints
    };
    // Runs zarvo-decode --png; an empty result (rows -1) when it fails.
    static Decoded decode(const QString &jobFile);

  private:
    QDir dir_;
};
