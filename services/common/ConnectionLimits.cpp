// SPDX-License-Identifier: Apache-2.0
#include "ConnectionLimits.h"

#include <openssl/ssl.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace loopback_service {
namespace {

// The connection the calling worker thread is serving, if any.
class ConnectionScope;
thread_local ConnectionScope *currentConnection = nullptr;

class ConnectionScope {
  public:
    explicit ConnectionScope(ConnectionGuard &guard) : guard_(guard) { currentConnection = this; }
    ~ConnectionScope()
    {
        currentConnection = nullptr;
        if (ticket_ != 0)
            guard_.release(ticket_);
        if (socket_ >= 0)
            ::close(socket_);
    }
    ConnectionScope(const ConnectionScope &) = delete;
    ConnectionScope &operator=(const ConnectionScope &) = delete;

    // The first call starts the deadline of the connection on `socket`.
    void start(int socket)
    {
        if (ticket_ != 0 || socket < 0)
            return;
        ticket_ = guard_.watch(socket);
        socket_ = ::dup(socket);
    }

    // The answer being made is the connection's last.
    void markLastAnswer() { lastAnswer_ = true; }

    void extendDeadline(std::chrono::seconds more)
    {
        if (ticket_ != 0)
            guard_.extend(ticket_, more);
    }

    // Called once an answer is written: after the last one, no further
    // request is read (the worker's next read sees the end at once).
    void answered() const
    {
        if (lastAnswer_ && socket_ >= 0)
            ::shutdown(socket_, SHUT_RD);
    }

  private:
    ConnectionGuard &guard_;
    std::uint64_t ticket_ = 0;
    int socket_ = -1;
    bool lastAnswer_ = false;
};

// cpp-httplib's pool, with each connection's work wrapped in a scope.
class GuardedPool : public httplib::TaskQueue {
  public:
    GuardedPool(std::size_t workers, ConnectionGuard &guard) : pool_(workers), guard_(guard) {}

    void enqueue(std::function<void()> work) override
    {
        pool_.enqueue([this, work = std::move(work)] {
            ConnectionScope scope(guard_);
            work();
        });
    }
    void shutdown() override { pool_.shutdown(); }

  private:
    httplib::ThreadPool pool_;
    ConnectionGuard &guard_;
};

// OpenSSL calls this from the worker that runs the handshake, before the
// first byte of it is read.
void onTlsProgress(const SSL *ssl, int, int)
{
    if (currentConnection)
        currentConnection->start(SSL_get_fd(ssl));
}

// A body length the service will take: announced and within the limit, or
// chunked where the routes count it.
bool acceptableBody(const httplib::Request &request, std::size_t maxBytes, bool chunkedBodies)
{
    if (request.has_header("Transfer-Encoding"))
        return chunkedBodies && !request.has_header("Content-Length") &&
               request.get_header_value("Transfer-Encoding") == "chunked";
    if (!request.has_header("Content-Length"))
        return true;
    const std::string text = request.get_header_value("Content-Length");
    char *end = nullptr;
    const unsigned long long length = std::strtoull(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && text.find('-') == std::string::npos &&
           length <= maxBytes;
}

} // namespace

void extendConnectionDeadline(std::chrono::seconds more)
{
    if (currentConnection)
        currentConnection->extendDeadline(more);
}

void closeAfterThisAnswer()
{
    if (currentConnection)
        currentConnection->markLastAnswer();
}

ConnectionGuard::ConnectionGuard(httplib::SSLServer &server, const ConnectionLimits &limits)
    : deadline_(limits.connectionDeadline)
{
    watchdog_ = std::thread([this] { run(); });
    SSL_CTX_set_info_callback(server.ssl_context(), onTlsProgress);
}

ConnectionGuard::~ConnectionGuard()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    watchdog_.join();
}

std::uint64_t ConnectionGuard::watch(int socket)
{
    const std::lock_guard lock(mutex_);
    const std::uint64_t ticket = nextTicket_++;
    watched_[ticket] = {std::chrono::steady_clock::now() + deadline_, ::dup(socket)};
    changed_.notify_all();
    return ticket;
}

void ConnectionGuard::extend(std::uint64_t ticket, std::chrono::seconds more)
{
    const std::lock_guard lock(mutex_);
    const auto entry = watched_.find(ticket);
    if (entry != watched_.end())
        entry->second.deadline += more;
}

void ConnectionGuard::release(std::uint64_t ticket)
{
    const std::lock_guard lock(mutex_);
    const auto entry = watched_.find(ticket);
    if (entry == watched_.end())
        return;
    if (entry->second.socket >= 0)
        ::close(entry->second.socket);
    watched_.erase(entry);
}

void ConnectionGuard::run()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        auto next = std::chrono::steady_clock::time_point::max();
        const auto now = std::chrono::steady_clock::now();
        for (auto &[ticket, connection] : watched_) {
            if (connection.socket < 0)
                continue;
            if (connection.deadline <= now) {
                // The worker's read or write returns at once; it then closes
                // the connection and releases the ticket.
                ::shutdown(connection.socket, SHUT_RDWR);
                ::close(connection.socket);
                connection.socket = -1;
            } else if (connection.deadline < next) {
                next = connection.deadline;
            }
        }
        if (next == std::chrono::steady_clock::time_point::max())
            changed_.wait(lock);
        else
            changed_.wait_until(lock, next);
    }
}

std::unique_ptr<ConnectionGuard> applyConnectionLimits(httplib::SSLServer &server,
                                                       const ConnectionLimits &limits,
                                                       httplib::Logger logger)
{
    auto guard = std::make_unique<ConnectionGuard>(server, limits);
    ConnectionGuard *guardPointer = guard.get();
    server.new_task_queue = [guardPointer, workers = limits.workers] {
        return new GuardedPool(workers, *guardPointer);
    };
    server.set_payload_max_length(limits.maxBodyBytes);
    server.set_keep_alive_max_count(limits.keepAliveRequests);
    server.set_keep_alive_timeout(limits.keepAliveWait.count());
    server.set_read_timeout(limits.readTimeout.count(), 0);
    server.set_pre_routing_handler([maxBytes = limits.maxBodyBytes,
                                    chunked = limits.chunkedBodies](const httplib::Request &request,
                                                                    httplib::Response &response) {
        if (acceptableBody(request, maxBytes, chunked))
            return httplib::Server::HandlerResponse::Unhandled;
        response.status = 413;
        response.set_header("Connection", "close");
        response.set_content("Request body too large\n", "text/plain; charset=utf-8");
        // Reading the socket's end before the answer is written would make
        // cpp-httplib drop the answer: the connection ends after it.
        closeAfterThisAnswer();
        return httplib::Server::HandlerResponse::Handled;
    });
    // cpp-httplib calls its logger right after an answer is written.
    server.set_logger([logger = std::move(logger)](const httplib::Request &request,
                                                   const httplib::Response &response) {
        if (logger)
            logger(request, response);
        if (currentConnection)
            currentConnection->answered();
    });
    return guard;
}

} // namespace loopback_service
