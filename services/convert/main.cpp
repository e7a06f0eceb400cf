// SPDX-License-Identifier: Apache-2.0
// ovrinta-convert: the document conversion service over HTTPS on a loopback
// address, converting with LibreOffice in headless mode.

#include "ConnectionLimits.h"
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
#include <memory>
#include <string>

namespace {

// What the command line can set, with the values that hold when a flag is absent. Times are in
// seconds and sizes in MB, as the flags take them; main converts them to durations and bytes.
struct Options {
    std::string soffice;
    int timeLimit = 120;
    int maxUploadMb = 64;
    int memoryLimitMb = 2048;
    int requestDeadline = 60;
    int keepFiles = 600;
    loopback_service::Endpoint endpoint;
};

// One numeric flag as a table row. The member pointer names the Options field it fills, so
// parseArguments needs a single branch for these flags. A new one takes a field, a row and a line
// in the usage text.
struct NumberOption {
    const char *flag;
    int Options::*value;
    int minimum;
    int maximum;
    const char *unit;
};

constexpr NumberOption numberOptions[] = {
    {"--time-limit", &Options::timeLimit, 1, 3600, "seconds"},
    {"--max-upload", &Options::maxUploadMb, 1, 1024, "MB"},
    {"--memory-limit", &Options::memoryLimitMb, 256, 65536, "MB"},
    {"--request-deadline", &Options::requestDeadline, 1, 3600, "seconds"},
    {"--keep-files", &Options::keepFiles, 1, 86400, "seconds"},
};

// Null means the flag is not a numeric one, so the result also serves as a yes or no. The pointer
// leads into the constant table and stays valid.
const NumberOption *numberOption(const std::string &flag)
{
    for (const NumberOption &option : numberOptions)
        if (flag == option.flag)
            return &option;
    return nullptr;
}

const char *const usage =
    "usage: ovrinta-convert --cert PEM --key PEM --port N [--address ADDR]\n"
    "           [--soffice PATH] [--time-limit SECONDS] [--max-upload MB]\n"
    "           [--memory-limit MB] [--request-deadline SECONDS]\n"
    "           [--keep-files SECONDS]\n"
    "  Converts office documents to PDF over HTTPS on ADDR:N (ADDR a loopback\n"
    "  address, 127.0.0.1 unless given; N 0 picks a free port) with LibreOffice\n"
    "  (soffice on the PATH unless given; without it every upload is answered\n"
    "  503). Each conversion may take --time-limit seconds (120) and\n"
    "  --memory-limit MB of address space (2048); an upload may be at most\n"
    "  --max-upload MB (64), chunked or not, and must arrive within\n"
    "  --request-deadline seconds of the connection's start (60). A converted\n"
    "  PDF is served once, or removed after --keep-files seconds (600). Prints\n"
    "  the address it listens on as its first line of output; stops on SIGINT\n"
    "  or SIGTERM.\n";

// Empty text on success, else what is wrong.
std::string parseArguments(int argc, char **argv, Options &options)
{
    // Flags and values come in pairs, so i moves on twice per round. The first problem found ends
    // the parsing.
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // A last word without a value is shown to the same recognisers, with a throwaway endpoint,
        // just to pick the message: "--soffice" alone gives "missing value after --soffice", a
        // made-up flag "unknown option".
        if (i + 1 >= argc) {
            loopback_service::Endpoint probe;
            std::string ignored;
            const bool known = loopback_service::takeEndpointOption(flag, {}, probe, ignored) ||
                               flag == "--soffice" || numberOption(flag);
            return (known ? "missing value after " : "unknown option ") + flag;
        }
        const std::string value = argv[++i];
        std::string problem;
        // The result says whether the flag belongs to the endpoint, problem whether its value was
        // bad. Keeping them apart stops a bad value from being reported as an unknown option.
        if (loopback_service::takeEndpointOption(flag, value, options.endpoint, problem)) {
            if (!problem.empty())
                return problem;
        } else if (flag == "--soffice") {
            options.soffice = value;
        } else if (const NumberOption *number = numberOption(flag)) {
            if (!loopback_service::parseNumber(value, number->minimum, number->maximum,
                                               options.*number->value))
                return flag + " takes a number of " + number->unit + " from " +
                       std::to_string(number->minimum) + " to " + std::to_string(number->maximum) +
                       ", not '" + value + "'";
        } else {
            return "unknown option " + flag;
        }
    }
    // Checked after the last flag, so the flags may come in any order.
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
        // mkdtemp makes the folder with access for its owner alone, which keeps uploaded documents
        // from other users of the machine.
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

// Starts up in an order that matters: arguments, stop signals, certificate, connection limits,
// bound port, working folder, routes, and then serving until a stop signal. Exit code 2 means
// wrong arguments, 1 a failure to start or to serve.
int main(int argc, char **argv)
{
    // Answered before the parsing, which would otherwise ask for a value after the flag.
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

    // Made before anything that may start a thread, since a thread inherits the signal mask of the
    // one that creates it.
    const loopback_service::StopSignals stop;
    const loopback_service::Endpoint &endpoint = options.endpoint;
    httplib::SSLServer server(endpoint.cert.c_str(), endpoint.key.c_str());
    if (!server.is_valid()) {
        std::cerr << "ovrinta-convert: cannot use the certificate " << endpoint.cert
                  << " with the key " << endpoint.key << "\n";
        return 1;
    }
    loopback_service::ConnectionLimits limits;
    limits.connectionDeadline = std::chrono::seconds(options.requestDeadline);
    // The shift turns MB into bytes: 64 becomes 67108864.
    limits.maxBodyBytes = std::size_t(options.maxUploadMb) << 20;
    limits.chunkedBodies = true;
    limits.keepAliveRequests = 5;
    limits.readTimeout = std::chrono::seconds(30);
    // Held in a variable so that the guard lives until main returns, past the end of serving.
    const std::unique_ptr<loopback_service::ConnectionGuard> guard =
        loopback_service::applyConnectionLimits(
            server, limits, [](const httplib::Request &request, const httplib::Response &response) {
                // Requests are logged to standard error, leaving standard output to the address
                // line.
                std::fprintf(stderr, "%s %s %d\n", request.method.c_str(), request.path.c_str(),
                             response.status);
            });

    // Binding comes before the settings are filled: with port 0 the real port is known just now,
    // and it goes into the links to converted PDFs.
    const std::string base = loopback_service::bind(server, endpoint);
    if (base.empty()) {
        std::cerr << "ovrinta-convert: cannot listen on " << endpoint.address << ":"
                  << endpoint.port << "\n";
        return 1;
    }
    convert::ServiceSettings settings;
    // Finding nothing is no reason to stop: the service runs on and a warning is printed below.
    settings.soffice = convert::findSoffice(options.soffice);
    settings.conversion.time = std::chrono::seconds(options.timeLimit);
    settings.conversion.memoryBytes = std::size_t(options.memoryLimitMb) << 20;
    // The routes get the same limit as the connection layer, so both judge an upload by one
    // number.
    settings.maxUploadBytes = limits.maxBodyBytes;
    settings.keepFiles = std::chrono::seconds(options.keepFiles);
    settings.publicBase = base;
    // Declared after the server, so it is destroyed first, when serving has ended. The early
    // return below removes the folder as well.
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
    // endl flushes, so a program reading this through a pipe gets the address before the call
    // below blocks.
    std::cout << "Listening on " << settings.publicBase << "/ToPDF-API-dev/pdf/upload" << std::endl;

    return loopback_service::serveUntilStopped(server, stop) ? 0 : 1;
}
