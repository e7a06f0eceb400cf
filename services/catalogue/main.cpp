// SPDX-License-Identifier: Apache-2.0
// ovrinta-catalogue: the catalogue service over HTTPS on a loopback address,
// answering from a data directory.

#include "CatalogueRoutes.h"
#include "ConnectionLimits.h"
#include "LoopbackService.h"
#include "OvrintaVersion.h"

#include <httplib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

// Runs the service from its command line to its stop signal. parseArguments fills the options or
// returns a message; main then blocks the stop signals, loads the certificate, adds routes and
// limits, binds, announces the address and serves. That order matters: the signals are blocked
// before any thread starts, and the address is printed once the port is bound. The exit status is
// 2 for bad arguments, 1 when the certificate, the binding or the serving fails, and 0 otherwise.
struct Options {
    std::string data;
    loopback_service::Endpoint endpoint;
    loopback_service::ConnectionLimits limits;
};

const char *const usage =
    "usage: ovrinta-catalogue --data DIR --cert PEM --key PEM --port N [--address ADDR]\n"
    "                         [--connection-deadline SECONDS]\n"
    "  Serves the catalogue in DIR over HTTPS on ADDR:N (ADDR a loopback address,\n"
    "  127.0.0.1 unless given; N 0 picks a free port). Prints the address it\n"
    "  listens on as its first line of output; stops on SIGINT or SIGTERM.\n"
    "  A connection is closed SECONDS (1-600, 10 unless given) after its TLS\n"
    "  handshake began; request bodies beyond 4 KiB are refused with 413.\n";

// Empty text on success, else what is wrong.
std::string parseArguments(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // The last argument has no value after it. A trial call with a scratch endpoint tells
        // whether the flag is known, which picks the message: a final --port gives "missing value
        // after --port", a final --foo "unknown option --foo".
        if (i + 1 >= argc) {
            loopback_service::Endpoint probe;
            std::string ignored;
            const bool known = loopback_service::takeEndpointOption(flag, {}, probe, ignored) ||
                               flag == "--data" || flag == "--connection-deadline";
            return (known ? "missing value after " : "unknown option ") + flag;
        }
        // The next argument is the value whatever it looks like: --data --port 8443 makes "--port"
        // the directory and then stops at "unknown option 8443". An option given twice keeps its
        // later value.
        const std::string value = argv[++i];
        std::string problem;
        if (loopback_service::takeEndpointOption(flag, value, options.endpoint, problem)) {
            if (!problem.empty())
                return problem;
        } else if (flag == "--data") {
            options.data = value;
        } else if (flag == "--connection-deadline") {
            int seconds = 0;
            if (!loopback_service::parseNumber(value, 1, 600, seconds))
                return "--connection-deadline takes a number from 1 to 600, not '" + value + "'";
            options.limits.connectionDeadline = std::chrono::seconds(seconds);
        } else {
            return "unknown option " + flag;
        }
    }
    if (options.data.empty())
        return "--data is required";
    // Options may come in any order, so the required ones can be checked only after the loop.
    if (const std::string problem = loopback_service::checkEndpoint(options.endpoint);
        !problem.empty())
        return problem;
    if (!std::filesystem::is_directory(options.data))
        return "no data directory at " + options.data;
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << usage;
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "ovrinta-catalogue " OVRINTA_VERSION "\n";
        return 0;
    }
    Options options;
    if (const std::string problem = parseArguments(argc, argv, options); !problem.empty()) {
        std::cerr << "ovrinta-catalogue: " << problem << " (see --help)\n";
        return 2;
    }

    // Has to precede applyConnectionLimits, whose guard starts a watchdog thread at once. A thread
    // with SIGTERM unblocked could receive it, and the process would end without server.stop().
    const loopback_service::StopSignals stop;
    const loopback_service::Endpoint &endpoint = options.endpoint;
    httplib::SSLServer server(endpoint.cert.c_str(), endpoint.key.c_str());
    if (!server.is_valid()) {
        std::cerr << "ovrinta-catalogue: cannot use the certificate " << endpoint.cert
                  << " with the key " << endpoint.key << "\n";
        return 1;
    }
    catalogue::addRoutes(server, options.data);
    // The pool's workers reach the guard through a raw pointer, so the result must be kept while
    // the server runs; dropping it would destroy the guard here.
    const std::unique_ptr<loopback_service::ConnectionGuard> guard =
        loopback_service::applyConnectionLimits(
            server, options.limits,
            [](const httplib::Request &request, const httplib::Response &response) {
                // Workers log at the same time; one fprintf call for the whole line keeps lines
                // from mixing.
                std::fprintf(stderr, "%s %s %d\n", request.method.c_str(), request.path.c_str(),
                             response.status);
            });

    const std::string base = loopback_service::bind(server, endpoint);
    if (base.empty()) {
        std::cerr << "ovrinta-catalogue: cannot listen on " << endpoint.address << ":"
                  << endpoint.port << "\n";
        return 1;
    }
    // std::endl flushes, so a program reading this through a pipe learns the address at once. With
    // --port 0 this line is where the chosen port is told.
    std::cout << "Listening on " << base << "/qvx/" << std::endl;
    return loopback_service::serveUntilStopped(server, stop) ? 0 : 1;
}
