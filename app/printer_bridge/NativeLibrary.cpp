// SPDX-License-Identifier: Apache-2.0
#include "printer_bridge/NativeLibrary.h"

#include <dlfcn.h>

#include <system_error>

namespace {
std::string lastLoaderError()
{
    const char *message = dlerror();
    return message ? message : "unknown loader error";
}
} // namespace

void NativeLibrary::Closer::operator()(void *handle) const
{
    dlclose(handle);
}

NativeLibrary::NativeLibrary(const std::string &fileName,
                             const std::vector<std::filesystem::path> &fallbackDirs)
    : fileName_(fileName)
{
    // RTLD_NODELETE keeps the code mapped after dlclose: the library may still
    // run code of its own (USB notifications) while the process shuts down.
    constexpr int flags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;
    handle_.reset(dlopen(fileName.c_str(), flags));
    if (handle_)
        return;
    // The error of the bare name is the one worth reporting: it says what the
    // system's search found, which is where an installed library lives.
    const std::string firstError = lastLoaderError();
    for (const auto &dir : fallbackDirs) {
        handle_.reset(dlopen((dir / fileName).c_str(), flags));
        if (handle_)
            return;
    }
    throw PrinterLibraryError("Cannot open the printer library: " + firstError);
}

void *NativeLibrary::symbol(const char *name) const
{
    dlerror();
    void *address = dlsym(handle_.get(), name);
    if (!address)
        throw PrinterLibraryError("The printer library " + fileName_ + " has no export " + name +
                                  ": " + lastLoaderError());
    return address;
}

void *NativeLibrary::optionalSymbol(const char *name) const
{
    return dlsym(handle_.get(), name);
}

std::vector<std::filesystem::path> foldersBesideProgram()
{
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const auto dir = program.parent_path();
    return {dir, dir.parent_path() / "lib"};
}
