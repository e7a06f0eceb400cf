// SPDX-License-Identifier: Apache-2.0
#include "server/Connectivity.h"

#include "server/SystemConnectivity.h"

namespace {
// Keeps the process-wide connectivity object, made by connectivity() when none is set;
// setConnectivity() destroys the previous one, so references to it must not be kept.
std::unique_ptr<Connectivity> &facility()
{
    static std::unique_ptr<Connectivity> instance;
    return instance;
}
} // namespace

Connectivity &connectivity()
{
    if (!facility())
        facility() = std::make_unique<SystemConnectivity>();
    return *facility();
}

void setConnectivity(std::unique_ptr<Connectivity> replacement)
{
    facility() = std::move(replacement);
}
