// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "server/Connectivity.h"

// A connectivity facility whose answer the test sets.
class FakeConnectivity : public Connectivity {
  public:
    explicit FakeConnectivity(std::optional<ConnectionKind> kind) : kind_(kind) {}

    std::optional<ConnectionKind> currentKind() override
    {
        ++asked;
        return kind_;
    }

    void setKind(std::optional<ConnectionKind> kind)
    {
        kind_ = kind;
        if (kind)
            emit kindChanged(*kind);
    }

    int asked = 0;

  private:
    std::optional<ConnectionKind> kind_;
};

// Installs a fake as the process-wide facility and returns it.
inline FakeConnectivity &installFakeConnectivity(std::optional<ConnectionKind> kind)
{
    auto fake = std::make_unique<FakeConnectivity>(kind);
    FakeConnectivity &handle = *fake;
    setConnectivity(std::move(fake));
    return handle;
}
