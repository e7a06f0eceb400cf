// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <httplib.h>

#include <csignal>
#include <string>

// What the project's local HTTPS services share: the loopback-only address
// rule, numeric options, binding with an announced base address, and serving
// until SIGINT or SIGTERM.
namespace loopback_service {

// Whether `address` is an IPv4 address in 127/8 or the IPv6 loopback.
bool isLoopback(const std::string &address);

// Reads a whole decimal number from minimum to maximum.
bool parseNumber(const std::string &text, int minimum, int maximum, int &number);

// The arguments every service takes: --cert, --key, --port and --address.
struct Endpoint {
    std::string cert;
    std::string key;
    std::string address = "127.0.0.1";
    int port = -1;
};

// Takes `flag value` when it is one of the endpoint's options. Returns true
// when the flag was one of them; `problem` then says what is wrong, if anything.
bool takeEndpointOption(const std::string &flag, const std::string &value, Endpoint &endpoint,
                        std::string &problem);
// What is missing or wrong once all arguments are read; empty when nothing is.
std::string checkEndpoint(const Endpoint &endpoint);

// Blocks the stop signals in every thread started afterwards (construct it
// before the server's threads) and ignores SIGPIPE, so that a client that
// goes away while it is answered does not end the service.
class StopSignals {
  public:
    StopSignals();
    const sigset_t &set() const { return signals_; }

  private:
    sigset_t signals_;
};

// Binds the server to the endpoint (port 0: any free port); the base address
// "https://ADDR:PORT", or empty when the port cannot be bound.
std::string bind(httplib::Server &server, const Endpoint &endpoint);

// Serves until a stop signal arrives or the server stops; true when it served.
bool serveUntilStopped(httplib::Server &server, const StopSignals &stop);

} // namespace loopback_service
