// SPDX-License-Identifier: Apache-2.0
// ovrinta-convert: the document conversion service over HTTPS on a loopback
// address, converting with LibreOffice in headless mode.

#include "ConvertRoutes.h"
#include "OfficeConversion.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <csignal>
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

namespace {

struct Options {
    std::string soffice;
    int timeLimit = 120;
    int maxUploadMb = 64;
    std::string cert;
    std::string key;
    std::string address = "127.0.0.1";
    int port = -1;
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

bool isLoopback(const std::string &address)
{
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, address.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

bool parseNumber(const std::string &text, int &number, int low, int high)
{
    try {
        std::size_t used = 0;
        number = std::stoi(text, &used);
        return used == text.size() && number >= low && number <= high;
    } catch (const std::exception &) {
        return false;
    }
}

// Empty text on success, else what is wrong.
std::string parseArguments(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc)
            return "missing value after " + flag;
        const std::string value = argv[++i];
        if (flag == "--soffice")
            options.soffice = value;
        else if (flag == "--time-limit") {
            if (!parseNumber(value, options.timeLimit, 1, 3600))
                return "--time-limit takes a number of seconds from 1 to 3600, not '" + value + "'";
        } else if (flag == "--max-upload") {
            if (!parseNumber(value, options.maxUploadMb, 1, 1024))
                return "--max-upload takes a number of MB from 1 to 1024, not '" + value + "'";
        } else if (flag == "--cert")
            options.cert = value;
        else if (flag == "--key")
            options.key = value;
        else if (flag == "--address")
            options.address = value;
        else if (flag == "--port") {
            if (!parseNumber(value, options.port, 0, 65535))
                return "--port takes a number from 0 to 65535, not '" + value + "'";
        } else
            return "unknown option " + flag;
    }
    if (options.cert.empty() || options.key.empty() || options.port < 0)
        return "--cert, --key and --port are required";
    if (!isLoopback(options.address))
        return "the address must be a loopback address (127.x.x.x or ::1), not '" +
               options.address + "'";
    return {};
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
    Options options;
    if (const std::string problem = parseArguments(argc, argv, options); !problem.empty()) {
        std::cerr << "ovrinta-convert: " << problem << "\n" << usage;
        return 2;
    }

    // Block the stop signals in every thread; one thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::SSLServer server(options.cert.c_str(), options.key.c_str());
    if (!server.is_valid()) {
        std::cerr << "ovrinta-convert: cannot use the certificate " << options.cert
                  << " with the key " << options.key << "\n";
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

    const int port =
        options.port == 0
            ? server.bind_to_any_port(options.address.c_str())
            : (server.bind_to_port(options.address.c_str(), options.port) ? options.port : -1);
    if (port <= 0) {
        std::cerr << "ovrinta-convert: cannot listen on " << options.address << ":" << options.port
                  << "\n";
        return 1;
    }
    const bool v6 = options.address.find(':') != std::string::npos;
    convert::ServiceSettings settings;
    settings.soffice = convert::findSoffice(options.soffice);
    settings.timeLimit = std::chrono::seconds(options.timeLimit);
    settings.publicBase = "https://" + (v6 ? "[" + options.address + "]" : options.address) + ":" +
                          std::to_string(port);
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

    std::thread stopper([&server, &stopSignals] {
        int received = 0;
        sigwait(&stopSignals, &received);
        server.stop();
    });
    const bool served = server.listen_after_bind();
    // A stop from elsewhere leaves the waiting thread blocked: wake it.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return served ? 0 : 1;
}
