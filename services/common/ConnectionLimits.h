// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace loopback_service {

// What one client may take of the service. cpp-httplib runs each connection
// on a worker of a fixed pool, TLS handshake included, and its read timeout
// restarts with every byte, so a client sending a byte every few seconds
// would hold a worker for good; a handful of them would stop the service.
struct ConnectionLimits {
    // From the start of the TLS handshake to the end of the connection: the
    // handshake, every request on it and every keep-alive wait.
    std::chrono::seconds connectionDeadline{10};
    // Connections served at once; slow clients hold one each until their
    // deadline, the others go on being answered.
    std::size_t workers = 64;
    // A request announcing a larger body is answered 413 at once, before any
    // of it is read, and the connection is closed. So is a body of unknown
    // length, unless the routes read chunked bodies themselves and count
    // them against the same limit (`chunkedBodies`).
    std::size_t maxBodyBytes = 4096;
    bool chunkedBodies = false;
    std::size_t keepAliveRequests = 10;
    std::chrono::seconds keepAliveWait{2};
    std::chrono::seconds readTimeout{3};
};

// Enforces the connection deadlines: a watchdog thread shuts down the socket
// of every connection that outlives its deadline, which ends the worker's
// wait at once. Lives as long as the server it guards.
class ConnectionGuard {
  public:
    ConnectionGuard(httplib::SSLServer &server, const ConnectionLimits &limits);
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard &) = delete;
    ConnectionGuard &operator=(const ConnectionGuard &) = delete;

    // Registers a connection's socket (a duplicate of it is kept, so a closed
    // and reused descriptor number is never shut down); returns its ticket.
    std::uint64_t watch(int socket);
    void extend(std::uint64_t ticket, std::chrono::seconds more);
    void release(std::uint64_t ticket);

  private:
    struct Watched {
        std::chrono::steady_clock::time_point deadline;
        int socket;
    };
    void run();

    std::chrono::seconds deadline_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::uint64_t, Watched> watched_;
    std::uint64_t nextTicket_ = 1;
    bool stopping_ = false;
    std::thread watchdog_;
};

// For a route's handler, on the worker serving the connection: the
// connection's deadline moves `more` later (a request whose body is read may
// then take its time to be answered).
void extendConnectionDeadline(std::chrono::seconds more);

// For a route's handler: the answer being made is the connection's last; no
// further byte of the request is read (its body may be left unread).
void closeAfterThisAnswer();

// Applies all the limits to the server; the returned guard must outlive it.
// The limits need the server's logger: `logger` is called for every answer.
std::unique_ptr<ConnectionGuard> applyConnectionLimits(httplib::SSLServer &server,
                                                       const ConnectionLimits &limits,
                                                       httplib::Logger logger);

} // namespace loopback_service
