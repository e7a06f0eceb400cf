// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <httplib.h>

#include <filesystem>

namespace catalogue {

// The catalogue's GET routes, answered from the files of a data directory:
//   /qvx/allModelInfo           allModelInfo.json
//   /qvx/iconCategoriesList     iconCategoriesList.json
//   /qvx/icons/<category>       icons/<category>.json
//   /qvx//images/<file>         images/<file>
// A name that would leave the directory is answered 403, a missing file 404.
void addRoutes(httplib::Server &server, const std::filesystem::path &dataDirectory);

} // namespace catalogue
