// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace convert {

// The outcome of one conversion.
struct Converted {
    enum class Status { Done, Failed, TimedOut };
    Status status = Status::Failed;
    std::string pdf;     // the PDF's bytes when Done
    std::string problem; // what went wrong otherwise
};

// Converts a document to PDF with LibreOffice in headless mode. The document
// is written as "document.<extension>" into a fresh temporary directory
// (under workRoot) with its own LibreOffice profile and output folder, all
// removed afterwards; soffice is killed with its process group when it runs
// longer than the time limit, and its address space is capped at
// memoryLimitBytes (0: no cap), so a hostile document cannot take the
// machine's memory.
struct ConversionLimits {
    std::chrono::seconds time{120};
    std::size_t memoryBytes = 0;
};
Converted convertToPdf(const std::filesystem::path &soffice, const std::string &document,
                       const std::string &extension, const std::filesystem::path &workRoot,
                       const ConversionLimits &limits);

// soffice on the PATH (or the given path when it is executable), or nothing.
std::optional<std::filesystem::path> findSoffice(const std::string &given);

} // namespace convert
