/*
 * Gives the socket stream tests a server to talk to and a fixture that plays the stream's owner.
 * The server runs blocking code on its own thread, sends a greeting and then echoes, while the
 * stream's events arrive on the test's thread as its run loop runs. Events and bytes collect in
 * the fixture's fields, and the wait helpers run the loop until those fields meet a condition. A
 * test that opens a second stream has to clear the fields itself.
 */
#pragma once

#include "platform/network/SocketStream.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "testing/gateway/TestCertificates.h"
#include "testing/support/TempDir.h"

namespace socket_stream_test {

using platform::RunLoop;
using platform::SocketStream;
using Side = SocketStream::Side;
using Event = SocketStream::Event;
using Status = SocketStream::Status;
using testgateway::TestCertificates;

constexpr double kStreamTestTimeout = 10.0;

// closeAfterGreeting ends the connection before holdUntilReleased is looked at, so setting both
// acts like the first alone.
struct StreamPeerOptions {
    std::optional<TestCertificates> tls = std::nullopt;  // plain TCP when absent
    int maxTlsVersion = 0;                // 0: whatever OpenSSL offers
    std::string greeting = {};            // sent in one piece once the connection is up
    bool closeAfterGreeting = false;      // else echoes until the client goes
    bool holdUntilReleased = false;       // reads nothing until release(), so the client's writes fill up
};

// A blocking TCP/TLS server on 127.0.0.1 (port 0) on its own thread, for one connection.
class StreamTestPeer {
public:
    // Listens before the thread starts, so port() is known and a client can connect as soon as the
    // constructor returns. The system picks the port, and getsockname reports which one.
    explicit StreamTestPeer(StreamPeerOptions options) : options_(std::move(options)) {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listenFd_, 4) != 0 ||
            ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "cannot listen: " << std::strerror(errno);
        }
        port_ = ntohs(address.sin_port);
        // Nothing reads these eventfds back to zero, so each stays readable once written: a single
        // write is enough for every later poll, even if it comes before the thread starts to wait.
        stopFd_ = ::eventfd(0, EFD_CLOEXEC);
        releaseFd_ = ::eventfd(0, EFD_CLOEXEC);
        thread_ = std::thread([this] { serve(); });
    }

    // Stops the thread where it blocks: the stop event ends the polls, and the shutdown ends a
    // blocked read or write on the connection. The descriptors are closed after the join, because
    // the thread uses them until then.
    ~StreamTestPeer() {
        const std::uint64_t one = 1;
        (void)!::write(stopFd_, &one, sizeof one);
        if (const int fd = connectionFd_.load(); fd >= 0) ::shutdown(fd, SHUT_RDWR);
        thread_.join();
        ::close(listenFd_);
        ::close(stopFd_);
        ::close(releaseFd_);
    }

    int port() const { return port_; }
    void release() {
        const std::uint64_t one = 1;
        (void)!::write(releaseFd_, &one, sizeof one);
    }

private:
    void serve() {
        // The peer writes with write(): a client that has gone must not end the test process.
        sigset_t pipe;
        // The mask applies to this thread alone; writing to a closed connection then fails with
        // EPIPE, which OpenSSL reports as a failed write.
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN)) return;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        connectionFd_ = fd;
        if (options_.tls) {
            serveTls(fd);
        } else {
            servePlain(fd);
        }
        connectionFd_ = -1;
        ::close(fd);
    }

    // False when the peer is being stopped.
    bool waitForRelease() {
        if (!options_.holdUntilReleased) return true;
        pollfd fds[2] = {{releaseFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        return ::poll(fds, 2, -1) > 0 && !(fds[1].revents & POLLIN);
    }

    void servePlain(int fd) {
        // The greeting goes out even when the peer is held; holding delays just the reading.
        if (!sendAll(fd, options_.greeting) || options_.closeAfterGreeting || !waitForRelease()) return;
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0 || !sendAll(fd, std::string(buffer, static_cast<std::size_t>(n)))) return;
        }
    }

    // send may take part of the bytes, so the loop goes on from where it stopped. Empty input
    // succeeds without a call, which lets servePlain pass an empty greeting.
    static bool sendAll(int fd, const std::string& bytes) {
        for (std::size_t sent = 0; sent < bytes.size();) {
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    void serveTls(int fd) {
        SSL_CTX* context = SSL_CTX_new(TLS_server_method());
        // A length of -1 makes OpenSSL stop at the terminating NUL. The BIO reads the string in
        // place, so options_ has to outlive it.
        BIO* certificateBio = BIO_new_mem_buf(options_.tls->certificatePem.data(), -1);
        BIO* keyBio = BIO_new_mem_buf(options_.tls->privateKeyPem.data(), -1);
        X509* certificate = PEM_read_bio_X509(certificateBio, nullptr, nullptr, nullptr);
        EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
        SSL_CTX_use_certificate(context, certificate);
        SSL_CTX_use_PrivateKey(context, key);
        if (options_.maxTlsVersion != 0) {
            // Old protocol versions need the lowest security level to be offered at all.
            SSL_CTX_set_security_level(context, 0);
            SSL_CTX_set_cipher_list(context, "DEFAULT:@SECLEVEL=0");
            SSL_CTX_set_min_proto_version(context, TLS1_VERSION);
            SSL_CTX_set_max_proto_version(context, options_.maxTlsVersion);
        }
        SSL* ssl = SSL_new(context);
        SSL_set_fd(ssl, fd);
        // A failed handshake skips the echo and still reaches the cleanup below.
        if (SSL_accept(ssl) == 1) echoTls(ssl);
        SSL_free(ssl);
        X509_free(certificate);
        EVP_PKEY_free(key);
        BIO_free(certificateBio);
        BIO_free(keyBio);
        SSL_CTX_free(context);
        ERR_clear_error();
    }

    void echoTls(SSL* ssl) {
        const std::string& greeting = options_.greeting;
        // An empty greeting skips the write, since a result of 0 would count as a failure and end
        // the connection.
        if (!greeting.empty() && SSL_write(ssl, greeting.data(), static_cast<int>(greeting.size())) <= 0) return;
        if (options_.closeAfterGreeting) {
            // Sends close_notify, so the client sees an orderly end and not a cut connection.
            SSL_shutdown(ssl);
            return;
        }
        if (!waitForRelease()) return;
        char buffer[16384];
        for (;;) {
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            // On a blocking socket with default modes SSL_write returns success after the whole
            // buffer has gone, so no loop like the one in sendAll is needed.
            if (n <= 0 || SSL_write(ssl, buffer, n) <= 0) return;
        }
    }

    StreamPeerOptions options_;
    int listenFd_ = -1;
    int stopFd_ = -1;
    int releaseFd_ = -1;
    int port_ = 0;
    // Written by the server thread and read by the destructor, hence atomic; -1 while there is no
    // connection.
    std::atomic<int> connectionFd_{-1};
    std::thread thread_;
};

inline std::vector<std::uint8_t> streamTestDer(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), -1);
    X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    // The first i2d_X509 call, given null, just returns the length. The second writes the bytes
    // and moves its pointer on, which is why it gets a copy of der.data().
    std::vector<std::uint8_t> der(static_cast<std::size_t>(i2d_X509(certificate, nullptr)));
    unsigned char* out = der.data();
    i2d_X509(certificate, &out);
    X509_free(certificate);
    BIO_free(bio);
    return der;
}

// Counts the calling thread alone, so neither the peer's work nor time asleep shows: a loop that
// sleeps through 0.3 s adds almost nothing, one that spins adds about 0.3.
inline double streamTestThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Drives a stream as its owner would: records every event, reads on HasBytesAvailable and writes
// what is left of `toSend` on HasSpaceAvailable, once per event.
class SocketStreamTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        certificates_ = new TestCertificates(TestCertificates::generate("localhost"));
    }
    static void TearDownTestSuite() {
        delete certificates_;
        certificates_ = nullptr;
    }

    void TearDown() override {
        // The handler holds this, so the stream is closed before the fixture's fields are
        // destroyed.
        if (stream) stream->close();
    }

    static const TestCertificates& certificates() { return *certificates_; }

    platform::TlsSettings trusting(const TestCertificates& certs) {
        const auto path = temp.path() / ("ca-" + std::to_string(++caFiles) + ".pem");
        // The unnamed ofstream closes at the end of the statement, so the file is complete before
        // its path is handed out. Each call gets its own file: ca-1.pem, ca-2.pem and so on.
        std::ofstream(path) << certs.caCertificatePem;
        return platform::TlsSettings{path.string(), true};
    }

    void open(const std::string& host, int port, std::optional<platform::TlsSettings> tls) {
        stream = SocketStream::create(host, port, std::move(tls));
        // Handler and loop are set before open(), so an early event has somewhere to go.
        stream->setHandler([this](Side side, Event event) { onEvent(side, event); });
        stream->scheduleInRunLoop(RunLoop::current());
        stream->open();
    }

    void onEvent(Side side, Event event) {
        events.emplace_back(side, event);
        if (event == Event::OpenCompleted && side == Side::Output && clientSocketBuffer > 0) {
            setsockopt(stream->nativeSocket(), SOL_SOCKET, SO_SNDBUF, &clientSocketBuffer, sizeof clientSocketBuffer);
        }
        if (event == Event::HasBytesAvailable) {
            std::uint8_t buffer[4096];
            // Reads until nothing is left, or once when readOncePerEvent is set. In that mode the
            // rest must be announced again: 12000 bytes at a readChunk of 100 take at least 120
            // events.
            do {
                const long n = stream->read(buffer, std::min(sizeof buffer, readChunk));
                if (n <= 0) break;
                received.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
            } while (!readOncePerEvent && stream->hasBytesAvailable());
        }
        if (event == Event::HasSpaceAvailable) {
            ++spaceEvents;
            if (sent < toSend.size()) {
                const std::size_t offered = toSend.size() - sent;
                const long n = stream->write(reinterpret_cast<const std::uint8_t*>(toSend.data()) + sent, offered);
                // Short means 0 to offered - 1 bytes; a negative result is an error and is not
                // counted. The callback runs before sent moves on, so it still sees the old count.
                if (n >= 0 && static_cast<std::size_t>(n) < offered) {
                    ++shortWrites;
                    if (onShortWrite) onShortWrite();
                }
                if (n > 0) sent += static_cast<std::size_t>(n);
            }
        }
    }

    std::string errorText() const { return stream->error() ? stream->error()->description() : "no error"; }
    bool ended() const {
        const Status status = stream->status();
        return status == Status::Error || status == Status::AtEnd || status == Status::Closed;
    }
    bool waitFor(const std::function<bool()>& condition) {
        return RunLoop::current().runUntil(condition, kStreamTestTimeout);
    }
    // Looks through everything in events, on either side, so an event recorded before the call
    // counts too.
    bool waitForEvent(Event event) {
        return waitFor([&] {
            for (const auto& seen : events) {
                if (seen.second == event) return true;
            }
            return false;
        });
    }
    std::vector<Event> eventsOf(Side side) const {
        std::vector<Event> result;
        for (const auto& seen : events) {
            if (seen.first == side) result.push_back(seen.second);
        }
        return result;
    }

    // inline gives one shared pointer across the source files that include this header.
    static inline TestCertificates* certificates_ = nullptr;
    testing_support::TempDir temp;
    int caFiles = 0;
    std::shared_ptr<SocketStream> stream;
    std::vector<std::pair<Side, Event>> events;
    std::string received;
    std::string toSend;
    std::size_t sent = 0;
    int shortWrites = 0;
    int spaceEvents = 0;
    // Values above 4096 change nothing, because onEvent's buffer is that large.
    std::size_t readChunk = 4096;
    bool readOncePerEvent = false;
    int clientSocketBuffer = 0;
    std::function<void()> onShortWrite;
};


}  // namespace socket_stream_test
