// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace convert {

struct ServiceSettings {
    std::optional<std::filesystem::path> soffice; // nothing: LibreOffice is not installed
    std::filesystem::path workRoot;               // temporary conversion folders
    std::filesystem::path filesDirectory;         // the converted PDFs served
    std::string publicBase;                       // "https://127.0.0.1:<port>"
    std::chrono::seconds timeLimit{120};
    int maxConversionsAtOnce = 2;
};

// The routes of the conversion service:
//   POST /ToPDF-API-dev/pdf/upload   multipart part "file" (DOC, DOCX, XLS,
//        XLSX, ODT, ODS or RTF): {"link: ": "<publicBase>/files/<id>.pdf"}
//   GET  /files/<id>.pdf             a converted PDF
// Errors: 400 no part "file", 415 another kind of document, 422 LibreOffice
// made no PDF, 503 LibreOffice not installed or busy, 504 over the time limit.
void addRoutes(httplib::Server &server, const ServiceSettings &settings);

// The lower-case extension of an upload's file name when it is one the
// service converts, else empty. The name itself is never used as a path.
std::string convertibleExtension(const std::string &fileName);

} // namespace convert
