// SPDX-License-Identifier: Apache-2.0
// ovrinta-convert: the document conversion service over HTTPS on a loopback
// address, converting with LibreOffice in headless mode.

#include "ConvertRoutes.h"
#include "LoopbackService.h"
#include "OfficeConversion.h"
#include "OvrintaVersion.h"

#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

struct Options {
    std::string soffice;
    int timeLimit = 120;
    int maxUploadMb = 64;
    loopback_service::Endpoint endpoint;
};

const char *const usage =
    "usage: ovrinta-convert --cert PEM --key PEM --port N [--address ADDR]\n"
    "           [--soffice PATH] [--time-limit SECONDS] [--max-upload MB]\n"
    "  Converts office documents to PDF over HTTPS on ADDR:N (ADDR a loopback\n"
    "  address, 127.0.0.1 unless given; N 0 picks a free port) with LibreOffice\n"
    "  (soffice on the PATH unless given; without it every upload is answered\n"
    "  503). Each conversion may take --time-limit seconds (120), an upload at\n"
    "  most --max-upload MB (64). Prints the address it listens on as its first\n"
    "  line of output; stops on SIGINT or SIGTERM.\n";

// Empty text on success, else what is wrong.
std::string parseArguments(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            loopback_service::Endpoint probe;
            std::string ignored;
            const bool known = loopback_service::takeEndpointOption(flag, {}, probe, ignored) ||
                               flag == "--soffice" || flag == "--time-limit" ||
                               flag == "--max-upload";
            return (known ? "missing value after " : "unknown option ") + flag;
        }
        const std::string value = argv[++i];
        std::string problem;
        if (loopback_service::takeEndpointOption(flag, value, options.endpoint, problem)) {
            if (!problem.empty())
                return problem;
        } else if (flag == "--soffice") {
            options.soffice = value;
        } else if (flag == "--time-limit") {
            if (!loopback_service::parseNumber(value, 1, 3600, options.timeLimit))
                return "--time-limit takes a number of seconds from 1 to 3600, not '" + value + "'";
        } else if (flag == "--max-upload") {
            if (!loopback_service::parseNumber(value, 1, 1024, options.maxUploadMb))
                return "--max-upload takes a number of MB from 1 to 1024, not '" + value + "'";
        } else {
            return "unknown option " + flag;
        }
    }
    return loopback_service::checkEndpoint(options.endpoint);
}

// The service's working folder under the system's temporary directory,
// removed when the service stops.
class TemporaryRoot {
  public:
    TemporaryRoot()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ovrinta-convert-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TemporaryRoot()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    TemporaryRoot(const TemporaryRoot &) = delete;
    TemporaryRoot &operator=(const TemporaryRoot &) = delete;
    bool ok() const { return !path_.empty(); }
    const std::filesystem::path &path() const { return path_; }

  private:
    std::filesystem::path path_;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << usage;
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "ovrinta-convert " OVRINTA_VERSION "\n";
        return 0;
    }
    Options options;
    if (const std::string problem = parseArguments(argc, argv, options); !problem.empty()) {
        std::cerr << "ovrinta-convert: " << problem << " (see --help)\n";
        return 2;
    }

    const loopback_service::StopSignals stop;
    const loopback_service::Endpoint &endpoint = options.endpoint;
    httplib::SSLServer server(endpoint.cert.c_str(), endpoint.key.c_str());
    if (!server.is_valid()) {
        std::cerr << "ovrinta-convert: cannot use the certificate " << endpoint.cert
                  << " with the key " << endpoint.key << "\n";
        return 1;
    }
    server.set_payload_max_length(std::size_t(options.maxUploadMb) * 1024 * 1024);
    // A slow or idle client does not hold a worker for long.
    server.set_read_timeout(30, 0);
    server.set_keep_alive_max_count(5);
    server.set_logger([](const httplib::Request &request, const httplib::Response &response) {
        std::fprintf(stderr, "%s %s %d\n", request.method.c_str(), request.path.c_str(),
                     response.status);
    });

    const std::string base = loopback_service::bind(server, endpoint);
    if (base.empty()) {
        std::cerr << "ovrinta-convert: cannot listen on " << endpoint.address << ":"
                  << endpoint.port << "\n";
        return 1;
    }
    convert::ServiceSettings settings;
    settings.soffice = convert::findSoffice(options.soffice);
    settings.timeLimit = std::chrono::seconds(options.timeLimit);
    settings.publicBase = base;
    const TemporaryRoot work;
    if (!work.ok()) {
        std::cerr << "ovrinta-convert: cannot make a working directory\n";
        return 1;
    }
    settings.workRoot = work.path();
    settings.filesDirectory = work.path() / "files";
    std::filesystem::create_directory(settings.filesDirectory);
    convert::addRoutes(server, settings);
    if (!settings.soffice)
        std::cerr << "ovrinta-convert: LibreOffice (soffice) not found; uploads are answered 503\n";
    std::cout << "Listening on " << settings.publicBase << "/ToPDF-API-dev/pdf/upload" << std::endl;

    return loopback_service::serveUntilStopped(server, stop) ? 0 : 1;
}
