// SPDX-License-Identifier: Apache-2.0
#include "LoopbackService.h"

#include <arpa/inet.h>
#include <pthread.h>

#include <thread>

namespace loopback_service {

// Takes a service from its endpoint options to a clean stop. takeEndpointOption is fed one flag at
// a time, checkEndpoint judges the result once all are read, bind claims the port, and
// serveUntilStopped runs the accept loop while a helper thread waits for a signal. A StopSignals
// object must exist before that, because sigwait needs the signals blocked.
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
        // stoi stops at the first character it cannot use: "80x" gives 80 with used 2 of 3, so it
        // is refused. By then number is already overwritten, even when the result is false.
        return used == text.size() && number >= minimum && number <= maximum;
    } catch (const std::exception &) {
        return false;
    }
}

bool takeEndpointOption(const std::string &flag, const std::string &value, Endpoint &endpoint,
                        std::string &problem)
{
    if (flag == "--cert")
        endpoint.cert = value;
    else if (flag == "--key")
        endpoint.key = value;
    else if (flag == "--address")
        endpoint.address = value;
    else if (flag == "--port") {
        if (!parseNumber(value, 0, 65535, endpoint.port))
            problem = "--port takes a number from 0 to 65535, not '" + value + "'";
    } else
        return false;
    return true;
}

std::string checkEndpoint(const Endpoint &endpoint)
{
    // Port -1 means not given; 0 is valid and asks for a free port.
    if (endpoint.cert.empty() || endpoint.key.empty() || endpoint.port < 0)
        return "--cert, --key and --port are required";
    if (!isLoopback(endpoint.address))
        return "the address must be a loopback address (127.x.x.x or ::1), not '" +
               endpoint.address + "'";
    return {};
}

StopSignals::StopSignals()
{
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

std::string bind(httplib::Server &server, const Endpoint &endpoint)
{
    // Folds both calls into one number, where zero or less means failure.
    const int port =
        endpoint.port == 0
            ? server.bind_to_any_port(endpoint.address.c_str())
            : (server.bind_to_port(endpoint.address.c_str(), endpoint.port) ? endpoint.port : -1);
    if (port <= 0)
        return {};
    const bool v6 = endpoint.address.find(':') != std::string::npos;
    return "https://" + (v6 ? "[" + endpoint.address + "]" : endpoint.address) + ":" +
           std::to_string(port);
}

bool serveUntilStopped(httplib::Server &server, const StopSignals &stop)
{
    std::thread stopper([&server, &stop] {
        int received = 0;
        sigwait(&stop.set(), &received);
        server.stop();
    });
    const bool served = server.listen_after_bind();
    // A stop from elsewhere leaves the waiting thread blocked: wake it.
    pthread_kill(stopper.native_handle(), SIGTERM);
    // The join must follow pthread_kill, which needs a thread not yet joined. If a signal has
    // already ended the sigwait, the extra SIGTERM stays blocked in stopper and goes with it.
    stopper.join();
    return served;
}

} // namespace loopback_service
