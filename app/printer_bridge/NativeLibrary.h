// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Raised when the printer library cannot be opened or lacks an export; the
// text carries the dynamic loader's own message.
class PrinterLibraryError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A shared library opened at run time. It is tried by its bare file name
// first (the system's search decides), then in each fallback folder in turn.
class NativeLibrary {
  public:
    NativeLibrary(const std::string &fileName,
                  const std::vector<std::filesystem::path> &fallbackDirs);

    // The address of an exported symbol; throws PrinterLibraryError when missing.
    void *symbol(const char *name) const;
    // The same, or null when the library does not export it.
    void *optionalSymbol(const char *name) const;

    template <typename Function> Function function(const char *name) const
    {
        return reinterpret_cast<Function>(symbol(name));
    }

  private:
    struct Closer {
        void operator()(void *handle) const;
    };
    std::string fileName_;
    std::unique_ptr<void, Closer> handle_;
};

// The folders where a program run from the build tree finds its libraries:
// its own folder and ../lib beside it.
std::vector<std::filesystem::path> foldersBesideProgram();
