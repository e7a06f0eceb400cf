// SPDX-License-Identifier: Apache-2.0
// ovrinta-catalogue: the catalogue service over HTTPS on a loopback address,
// answering from a data directory.

#include "CatalogueRoutes.h"
#include "ConnectionLimits.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <csignal>
#include <pthread.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

namespace {

struct Options {
    std::string data;
    std::string cert;
    std::string key;
    std::string address = "127.0.0.1";
    int port = -1;
    catalogue::ConnectionLimits limits;
};

const char *const usage =
    "usage: ovrinta-catalogue --data DIR --cert PEM --key PEM --port N [--address ADDR]\n"
    "                         [--connection-deadline SECONDS]\n"
    "  Serves the catalogue in DIR over HTTPS on ADDR:N (ADDR a loopback address,\n"
    "  127.0.0.1 unless given; N 0 picks a free port). Prints the address it\n"
    "  listens on as its first line of output; stops on SIGINT or SIGTERM.\n"
    "  A connection is closed SECONDS (1-600, 10 unless given) after its TLS\n"
    "  handshake began; request bodies beyond 4 KiB are refused with 413.\n";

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

bool parseNumber(const std::string &text, int minimum, int maximum, int &number)
{
    try {
        std::size_t used = 0;
        number = std::stoi(text, &used);
        return used == text.size() && number >= minimum && number <= maximum;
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
        if (flag == "--data")
            options.data = value;
        else if (flag == "--cert")
            options.cert = value;
        else if (flag == "--key")
            options.key = value;
        else if (flag == "--address")
            options.address = value;
        else if (flag == "--port") {
            if (!parseNumber(value, 0, 65535, options.port))
                return "--port takes a number from 0 to 65535, not '" + value + "'";
        } else if (flag == "--connection-deadline") {
            int seconds = 0;
            if (!parseNumber(value, 1, 600, seconds))
                return "--connection-deadline takes a number from 1 to 600, not '" + value + "'";
            options.limits.connectionDeadline = std::chrono::seconds(seconds);
        } else
            return "unknown option " + flag;
    }
    if (options.data.empty() || options.cert.empty() || options.key.empty() || options.port < 0)
        return "--data, --cert, --key and --port are required";
    if (!std::filesystem::is_directory(options.data))
        return "no data directory at " + options.data;
    if (!isLoopback(options.address))
        return "the address must be a loopback address (127.x.x.x or ::1), not '" +
               options.address + "'";
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << usage;
        return 0;
    }
    Options options;
    if (const std::string problem = parseArguments(argc, argv, options); !problem.empty()) {
        std::cerr << "ovrinta-catalogue: " << problem << "\n" << usage;
        return 2;
    }

    // Block the stop signals in every thread; one thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that goes away while it is answered must not end the service.
    std::signal(SIGPIPE, SIG_IGN);

    httplib::SSLServer server(options.cert.c_str(), options.key.c_str());
    if (!server.is_valid()) {
        std::cerr << "ovrinta-catalogue: cannot use the certificate " << options.cert
                  << " with the key " << options.key << "\n";
        return 1;
    }
    catalogue::addRoutes(server, options.data);
    const std::unique_ptr<catalogue::ConnectionGuard> guard = catalogue::applyConnectionLimits(
        server, options.limits,
        [](const httplib::Request &request, const httplib::Response &response) {
            std::fprintf(stderr, "%s %s %d\n", request.method.c_str(), request.path.c_str(),
                         response.status);
        });

    const int port =
        options.port == 0
            ? server.bind_to_any_port(options.address.c_str())
            : (server.bind_to_port(options.address.c_str(), options.port) ? options.port : -1);
    if (port <= 0) {
        std::cerr << "ovrinta-catalogue: cannot listen on " << options.address << ":"
                  << options.port << "\n";
        return 1;
    }
    const bool v6 = options.address.find(':') != std::string::npos;
    std::cout << "Listening on https://" << (v6 ? "[" + options.address + "]" : options.address)
              << ":" << port << "/qvx/" << std::endl;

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
