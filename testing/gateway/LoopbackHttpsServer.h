#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <openssl/types.h>

namespace testgateway {

struct TestCertificates;
class TlsListener;

// What the small HTTPS servers beside the test gateway (documents, uploads) share: a TLS listener
// on 127.0.0.1, one thread that takes one connection at a time and hands it to serve(), replies
// that wait for release(), and a stop that wakes all of it. A derived server's destructor calls
// shutdown() first, so that serve() never runs on a half-destroyed object.
class LoopbackHttpsServer {
public:
    // The head of one request as read from the connection.
    struct RequestHead {
        std::string method;
        std::string target;
        std::map<std::string, std::string> headers;  // names in lower case, values without leading blanks
        std::string rest;                            // bytes read after the head: the body's start
        bool complete = false;                       // false: no end of head within the limit
    };

    // Out of line, where the listener is a complete type.
    LoopbackHttpsServer();
    virtual ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    // Listens on `port` (0: any free one) and starts the thread. Throws std::runtime_error
    // starting with `owner`.
    void startServing(const std::string& owner, const TestCertificates& certificates, std::uint16_t port);
    // Stops the thread and lets held replies go (unsent). Safe to call more than once.
    void shutdown();
    std::uint16_t port() const { return port_; }

    // Lets every held reply go on.
    void release();
    // Replies waiting for release() now.
    int heldCount() const;
    // TLS connections opened by clients so far.
    int connectionsAccepted() const { return accepted_; }
    // Kept connections closed by closeKeptConnection() so far.
    int keptConnectionsClosed() const { return keptClosed_; }

    mutable std::mutex stateMutex;  // guards the derived server's state and the hold count

protected:
    // Answers one request on an accepted TLS connection; true when the connection may carry
    // another (the server then waits for it), false to close it.
    virtual bool serve(SSL* ssl) = 0;
    bool stopping() const { return stopping_; }
    // True when another client waits to connect (a kept connection then gives way to it).
    bool clientWaiting() const;
    // Waits, holding `lock` on stateMutex, until release() or shutdown().
    void waitForRelease(std::unique_lock<std::mutex>& lock);

    // Reads until the end of the head or `limit` bytes; nothing when the connection fails first.
    static std::optional<RequestHead> readHead(SSL* ssl, std::size_t limit);
    static bool writeAll(SSL* ssl, const char* data, std::size_t size);
    // Closes a connection whose reply said it stays open, as a server closes one that idles: the TLS
    // close alert and the end of the stream go out, and this returns once the client's end has them
    // (its acknowledgement of the end arrived) or after 2 s. serve() then returns false.
    void closeKeptConnection(SSL* ssl);
    static const char* reasonPhrase(int status);
    // %XX sequences decoded (a bad one stays as written); with `plusIsSpace`, '+' becomes ' '.
    static std::string percentDecode(const std::string& text, bool plusIsSpace = false);

private:
    void loop();
    // A kept connection waits for its next request; false when it is idle for 5 s, at stop, or as
    // soon as another client is waiting while it idles (one connection at a time).
    bool awaitNextRequest(SSL* ssl, int fd) const;

    std::unique_ptr<TlsListener> listener_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::uint16_t port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> accepted_{0};
    std::atomic<int> keptClosed_{0};
    std::condition_variable released_;
    std::uint64_t releaseGeneration_ = 0;  // under stateMutex
    int held_ = 0;                         // under stateMutex
};

}  // namespace testgateway
