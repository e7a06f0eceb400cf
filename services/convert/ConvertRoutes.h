// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "OfficeConversion.h"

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
    ConversionLimits conversion;
    int maxConversionsAtOnce = 2;
    // Every part of an upload counts, whether its length is announced or
    // it comes in chunks.
    std::size_t maxUploadBytes = std::size_t(64) << 20;
    // A converted PDF is served once, or removed this long after it was made.
    std::chrono::seconds keepFiles{600};
};

// The routes of the conversion service:
//   POST /ToPDF-API-dev/pdf/upload   multipart part "file" (DOC, DOCX, XLS,
//        XLSX, ODT, ODS or RTF): {"link: ": "<publicBase>/files/<id>.pdf"}
//   GET  /files/<id>.pdf             a converted PDF, once
// Errors: 400 no part "file", 413 an upload over the limit, 415 another kind
// of document, 422 LibreOffice made no PDF, 503 LibreOffice not installed or
// busy, 504 over the time limit. The routes need the connection limits of
// `loopback_service` with chunked bodies allowed.
void addRoutes(httplib::Server &server, const ServiceSettings &settings);

// The lower-case extension of an upload's file name when it is one the
// service converts, else empty. The name itself is never used as a path.
std::string convertibleExtension(const std::string &fileName);

} // namespace convert
