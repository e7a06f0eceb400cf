// SPDX-License-Identifier: Apache-2.0
// The boundary of the C exports: nothing thrown inside the library may reach
// a caller that cannot catch it. What escapes a call is logged as a problem
// and becomes the export's failure value.
#pragma once

#include <exception>

#include "log/Log.h"

namespace zarvo {

// Names the exception being handled; call it from a catch block.
inline void reportEscaped(const char *exportName) noexcept
{
    try {
        throw;
    } catch (const std::exception &error) {
        logProblem("%s failed: %s", exportName, error.what());
    } catch (...) {
        logProblem("%s failed: an unexpected error inside the printer library", exportName);
    }
}

template <typename Result, typename Call>
Result guardedExport(const char *exportName, Result onFailure, Call &&call) noexcept
{
    try {
        return call();
    } catch (...) {
        reportEscaped(exportName);
        return onFailure;
    }
}

template <typename Call> void guardedExport(const char *exportName, Call &&call) noexcept
{
    try {
        call();
    } catch (...) {
        reportEscaped(exportName);
    }
}

} // namespace zarvo
