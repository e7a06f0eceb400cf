// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Finding the files of a catalogue data directory by the names in request
// paths, without ever leaving the directory.
namespace catalogue {

enum class Lookup { Found, Missing, Refused };

struct DataFile {
    Lookup lookup = Lookup::Missing;
    std::filesystem::path path; // set when Found
};

// The regular file <root>/<folder>/<name><suffix>. A name that is empty,
// starts with a dot, or holds a slash, a backslash or a control character is
// refused; so is a file that, with links followed, lies outside root.
DataFile findDataFile(const std::filesystem::path &root, std::string_view folder,
                      std::string_view name, std::string_view suffix = {});

// The Content-Type for a file by its extension.
std::string contentTypeFor(const std::filesystem::path &file);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path &file);

} // namespace catalogue
