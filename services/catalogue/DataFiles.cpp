// SPDX-License-Identifier: Apache-2.0
#include "DataFiles.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace catalogue {
namespace fs = std::filesystem;

namespace {

// Maps a requested name to a regular file under a root in two stages: the name's characters are
// checked before the disk is touched, then the path with its links resolved is compared with the
// resolved root. The resolved path is what comes back, so the content type follows a link's target
// and not the requested name.
bool isPlainName(std::string_view name)
{
    if (name.empty() || name.front() == '.')
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as below
        // 0x20 without the cast.
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
}

bool isWithin(const fs::path &root, const fs::path &file)
{
    // Compares whole path components, not text: for root /srv/data, the file /srv/data2/a differs
    // at data2 and is outside. The root itself fails too, as no component is left over.
    const auto [rootEnd, fileAt] =
        std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return rootEnd == root.end() && fileAt != file.end();
}

} // namespace

DataFile findDataFile(const fs::path &root, std::string_view folder, std::string_view name,
                      std::string_view suffix)
{
    if (!isPlainName(name))
        return {Lookup::Refused, {}};
    std::error_code error;
    const fs::path candidate = root / folder / (std::string(name) + std::string(suffix));
    // canonical fails on a path that does not exist, so an absent file or a dangling link is
    // Missing before the root is compared.
    const fs::path resolved = fs::canonical(candidate, error);
    if (error)
        return {Lookup::Missing, {}};
    const fs::path resolvedRoot = fs::canonical(root, error);
    if (error || !isWithin(resolvedRoot, resolved))
        return {Lookup::Refused, {}};
    if (!fs::is_regular_file(resolved, error))
        return {Lookup::Missing, {}};
    return {Lookup::Found, resolved};
}

std::string contentTypeFor(const fs::path &file)
{
    static const std::map<std::string, std::string> types{
        {".json", "application/json; charset=utf-8"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".svg", "image/svg+xml"},
        {".txt", "text/plain; charset=utf-8"},
    };
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto known = types.find(extension);
    return known != types.end() ? known->second : "application/octet-stream";
}

std::optional<std::string> readWholeFile(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file sets the fail bit on content, not on in, so it yields an empty string and not
    // nullopt.
    if (in.bad())
        return std::nullopt;
    return std::move(content).str();
}

} // namespace catalogue
