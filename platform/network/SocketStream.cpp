#include "platform/network/SocketStream.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"

namespace platform {

// Only this file makes streams, so every one comes from create().
struct SocketStream::Passkey {};

// What the TLS layer's socket BIO needs: the descriptor, and what the last read or write saw.
// (Outside the anonymous namespace: SocketStream::Impl holds one.)
struct SocketStreamBioState {
    int fd = -1;
    bool eof = false;      // a read returned 0: the peer closed its side
    int lastErrno = 0;     // errno of the last failed read or write
};

namespace {

// A socket BIO that writes with MSG_NOSIGNAL, so a peer that has gone away gives EPIPE instead of
// a SIGPIPE that would end the process. (OpenSSL's own socket BIO writes with write().)
int socketStreamBioWrite(BIO* bio, const char* data, int length) {
    auto* state = static_cast<SocketStreamBioState*>(BIO_get_data(bio));
    BIO_clear_retry_flags(bio);
    for (;;) {
        const ssize_t n = ::send(state->fd, data, static_cast<std::size_t>(length), MSG_NOSIGNAL);
        if (n >= 0) return static_cast<int>(n);
        if (errno == EINTR) continue;
        state->lastErrno = errno;
        if (errno == EAGAIN || errno == EWOULDBLOCK) BIO_set_retry_write(bio);
        return -1;
    }
}

int socketStreamBioRead(BIO* bio, char* out, int length) {
    auto* state = static_cast<SocketStreamBioState*>(BIO_get_data(bio));
    BIO_clear_retry_flags(bio);
    for (;;) {
        const ssize_t n = ::recv(state->fd, out, static_cast<std::size_t>(length), 0);
        if (n > 0) return static_cast<int>(n);
        if (n == 0) {
            state->eof = true;
            return 0;
        }
        if (errno == EINTR) continue;
        state->lastErrno = errno;
        if (errno == EAGAIN || errno == EWOULDBLOCK) BIO_set_retry_read(bio);
        return -1;
    }
}

long socketStreamBioCtrl(BIO* bio, int command, long, void*) {
    switch (command) {
    case BIO_CTRL_FLUSH:
        return 1;
    case BIO_CTRL_EOF:
        return static_cast<SocketStreamBioState*>(BIO_get_data(bio))->eof ? 1 : 0;
    default:
        return 0;
    }
}

BIO_METHOD* socketStreamBioMethod() {
    static BIO_METHOD* const method = [] {
        BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "socket stream");
        BIO_meth_set_write(m, socketStreamBioWrite);
        BIO_meth_set_read(m, socketStreamBioRead);
        BIO_meth_set_ctrl(m, socketStreamBioCtrl);
        return m;
    }();
    return method;
}

// One record at most per SSL_write, so what OpenSSL holds back for a retry is at most this much.
constexpr std::size_t kSocketStreamTlsChunk = 16384;

bool socketStreamIsIpLiteral(const std::string& host) {
    in6_addr buffer{};
    return inet_pton(AF_INET, host.c_str(), &buffer) == 1 || inet_pton(AF_INET6, host.c_str(), &buffer) == 1;
}

Error socketStreamError(int code, const std::string& description) {
    return Error(SocketStream::kErrorDomain, code,
                 Value::dictionary({{std::string(Error::kLocalizedDescriptionKey), Value(description)}}));
}

Error socketStreamErrnoError(int err) {
    return socketStreamError(err, std::strerror(err));
}

// The thread's OpenSSL error queue as one line (and empties it), or `fallback` when it is empty.
std::string socketStreamTakeOpenSslErrors(const std::string& fallback) {
    std::string text;
    while (const unsigned long code = ERR_get_error()) {
        char line[256];
        ERR_error_string_n(code, line, sizeof line);
        if (!text.empty()) text += "; ";
        text += line;
    }
    return text.empty() ? fallback : text;
}

std::vector<std::uint8_t> socketStreamDer(X509* certificate) {
    const int length = i2d_X509(certificate, nullptr);
    if (length <= 0) return {};
    std::vector<std::uint8_t> der(static_cast<std::size_t>(length));
    unsigned char* out = der.data();
    i2d_X509(certificate, &out);
    return der;
}

}  // namespace

class SocketStream::Impl {
public:
    enum class Phase { Idle, Connecting, Handshaking, Streaming, Done };

    Impl(std::string host, int port, std::optional<TlsSettings> tls)
        : host(std::move(host)), port(port), tls(std::move(tls)) {}
    ~Impl() { release(); }

    // --- opening -----------------------------------------------------------------------------

    void open(const std::shared_ptr<SocketStream>& self) {
        if (status != Status::NotOpen) return;
        owner = self;
        if (loop.expired()) loop = RunLoop::current().weak_from_this();
        status = Status::Opening;
        phase = Phase::Connecting;

        // Resolving blocks the loop's thread for as long as the resolver takes; the gateway's name
        // is usually cached or a literal, and the connection's thread has nothing else to do.
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_protocol = IPPROTO_TCP;
        const std::string service = std::to_string(port);
        const int resolved = getaddrinfo(host.c_str(), service.c_str(), &hints, &addresses);
        if (resolved != 0) {
            addresses = nullptr;
            fail(socketStreamError(kResolveError, gai_strerror(resolved)));
            return;
        }
        nextAddress = addresses;
        connectNext();
    }

    // Tries the addresses in turn ("localhost" may give ::1 before 127.0.0.1); the connection's
    // outcome is seen on the socket's POLLOUT.
    void connectNext() {
        closeSocket();
        while (nextAddress) {
            const addrinfo* address = nextAddress;
            nextAddress = nextAddress->ai_next;
            const int candidate =
                ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address->ai_protocol);
            if (candidate < 0) {
                lastConnectErrno = errno;
                continue;
            }
            const int one = 1;
            setsockopt(candidate, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            if (::connect(candidate, address->ai_addr, address->ai_addrlen) == 0 || errno == EINPROGRESS) {
                fd = candidate;
                bio.fd = fd;
                addSource(POLLOUT);
                return;
            }
            lastConnectErrno = errno;
            ::close(candidate);
        }
        fail(socketStreamErrnoError(lastConnectErrno ? lastConnectErrno : ECONNREFUSED));
    }

    void onConnectReady() {
        int err = 0;
        socklen_t length = sizeof err;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &length) != 0) err = errno;
        if (err != 0) {
            lastConnectErrno = err;
            connectNext();
            return;
        }
        freeaddrinfo(addresses);
        addresses = nextAddress = nullptr;
        if (!tls) {
            finishOpen();
            return;
        }
        if (!setUpTls()) return;
        phase = Phase::Handshaking;
        driveHandshake();
    }

    bool setUpTls() {
        ERR_clear_error();
        context = SSL_CTX_new(TLS_client_method());
        if (!context) return failTls("cannot create a TLS context");
        SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
        // Partial writes keep a retry to one record; a moving buffer lets the retry come from our copy.
        SSL_CTX_set_mode(context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        // A peer that closes without close_notify ends the stream like one that sends it: the
        // protocol carried here frames its own messages, so a cut is seen there.
        SSL_CTX_set_options(context, SSL_OP_IGNORE_UNEXPECTED_EOF);
        // Take whatever the socket holds in one receive, not a header and a body per record: a
        // peer answering many small frames sends many small records.
        SSL_CTX_set_read_ahead(context, 1);
        if (tls->verifyPeer) {
            SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
            const bool trusted = tls->caFile.empty()
                                     ? SSL_CTX_set_default_verify_paths(context) == 1
                                     : SSL_CTX_load_verify_locations(context, tls->caFile.c_str(), nullptr) == 1;
            if (!trusted) return failTls("cannot load the trusted certificates from \"" + tls->caFile + "\"");
        } else {
            SSL_CTX_set_verify(context, SSL_VERIFY_NONE, nullptr);
        }
        ssl = SSL_new(context);
        if (!ssl) return failTls("cannot create a TLS session");
        BIO* socketBio = BIO_new(socketStreamBioMethod());
        if (!socketBio) return failTls("cannot create the socket BIO");
        BIO_set_data(socketBio, &bio);
        BIO_set_init(socketBio, 1);
        SSL_set_bio(ssl, socketBio, socketBio);
        SSL_set_connect_state(ssl);
        if (socketStreamIsIpLiteral(host)) {
            // No name indication for an address (RFC 6066); the certificate must name the address.
            if (tls->verifyPeer && X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str()) != 1) {
                return failTls("cannot set the address to verify");
            }
        } else {
            if (SSL_set_tlsext_host_name(ssl, host.c_str()) != 1) return failTls("cannot set the server name");
            if (tls->verifyPeer && SSL_set1_host(ssl, host.c_str()) != 1) return failTls("cannot set the host name to verify");
        }
        return true;
    }

    void driveHandshake() {
        ERR_clear_error();
        const int result = SSL_do_handshake(ssl);
        if (result == 1) {
            finishOpen();
            return;
        }
        switch (SSL_get_error(ssl, result)) {
        case SSL_ERROR_WANT_READ:
            setInterest(POLLIN);
            return;
        case SSL_ERROR_WANT_WRITE:
            setInterest(POLLOUT);
            return;
        default:
            break;
        }
        const long verify = SSL_get_verify_result(ssl);
        if (verify != X509_V_OK) {
            ERR_clear_error();
            fail(socketStreamError(kCertificateError, X509_verify_cert_error_string(verify)));
            return;
        }
        std::string fallback = "the connection closed during the TLS handshake";
        if (!bio.eof && bio.lastErrno != 0) fallback = std::strerror(bio.lastErrno);
        fail(socketStreamError(kTlsError, socketStreamTakeOpenSslErrors(fallback)));
    }

    void finishOpen() {
        phase = Phase::Streaming;
        status = Status::Open;
        inputArmed = true;
        spaceArmed = true;
        writeBlocked = false;
        updateInterest();
        deliver(Side::Input, Event::OpenCompleted);
        if (status == Status::Open) deliver(Side::Output, Event::OpenCompleted);
    }

    // --- the socket's readiness --------------------------------------------------------------

    void onReady(short revents) {
        std::unique_lock lock(sessionMutex);
        switch (phase) {
        case Phase::Connecting:
            onConnectReady();
            return;
        case Phase::Handshaking:
            driveHandshake();
            return;
        case Phase::Streaming:
            onStreamReady(revents);
            return;
        default:
            return;
        }
    }

    void onStreamReady(short revents) {
        if (revents & POLLNVAL) {
            fail(socketStreamErrnoError(EBADF));
            return;
        }
        if (revents & POLLERR) {
            int err = 0;
            socklen_t length = sizeof err;
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &length);
            if (err != 0) {
                fail(socketStreamErrnoError(err));
                return;
            }
        }
        const short hangup = POLLHUP | POLLERR;
        if (!retry.empty() && (revents & (retryWants | hangup))) {
            if (!flushRetry()) return;
        }
        if (revents & POLLOUT) writeBlocked = false;
        if (readWants != 0 && (revents & (readWants | hangup))) {
            // A read that had to wait for the socket to take bytes may go on now.
            readWants = 0;
            inputArmed = true;
        }
        if (inputArmed && (revents & (POLLIN | hangup))) {
            inputArmed = false;
            readable = true;
            updateInterest();
            deliver(Side::Input, Event::HasBytesAvailable);
            if (status != Status::Open) return;
        }
        if (spaceArmed && retry.empty() && (revents & (POLLOUT | hangup))) {
            spaceArmed = false;
            writeBlocked = false;
            updateInterest();
            deliver(Side::Output, Event::HasSpaceAvailable);
            if (status != Status::Open) return;
        }
        // A hang-up nobody is waiting for pauses the source until the owner reads or writes again.
        updateInterest();
    }

    // --- reading and writing -----------------------------------------------------------------

    long read(std::uint8_t* buffer, std::size_t max) {
        if (status != Status::Open) return status == Status::Opening || status == Status::AtEnd ? 0 : -1;
        if (max == 0) return 0;
        inputArmed = true;
        const long result = ssl ? readTls(buffer, max) : readPlain(buffer, max);
        if (status == Status::Open) updateInterest();
        return result;
    }

    long readPlain(std::uint8_t* buffer, std::size_t max) {
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, max, 0);
            if (n > 0) {
                readable = static_cast<std::size_t>(n) == max;
                return static_cast<long>(n);
            }
            if (n == 0) {
                end();
                return 0;
            }
            if (errno == EINTR) continue;
            readable = false;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
            fail(socketStreamErrnoError(errno));
            return -1;
        }
    }

    long readTls(std::uint8_t* buffer, std::size_t max) {
        ERR_clear_error();
        const int n = SSL_read(ssl, buffer, static_cast<int>(std::min<std::size_t>(max, INT_MAX)));
        if (n > 0) {
            // Bytes OpenSSL already holds (the rest of this record, or records read ahead) never
            // show on the socket: announce them from the loop.
            readable = SSL_has_pending(ssl) == 1;
            if (readable) announceBufferedBytes();
            return n;
        }
        readable = false;
        switch (SSL_get_error(ssl, n)) {
        case SSL_ERROR_WANT_READ:
            return 0;
        case SSL_ERROR_WANT_WRITE:
            readWants = POLLOUT;
            return 0;
        case SSL_ERROR_ZERO_RETURN:
            end();
            return 0;
        case SSL_ERROR_SYSCALL:
            if (bio.eof || bio.lastErrno == 0) {
                end();
                return 0;
            }
            fail(socketStreamErrnoError(bio.lastErrno));
            return -1;
        default:
            fail(socketStreamError(kTlsError, socketStreamTakeOpenSslErrors("TLS read failed")));
            return -1;
        }
    }

    void announceBufferedBytes() {
        if (bufferedAnnouncementQueued) return;
        auto runLoop = loop.lock();
        if (!runLoop) return;
        bufferedAnnouncementQueued = true;
        runLoop->perform([weakOwner = owner] {
            const auto self = weakOwner.lock();
            if (!self) return;
            Impl& impl = *self->impl_;
            std::unique_lock lock(impl.sessionMutex);
            impl.bufferedAnnouncementQueued = false;
            if (impl.status != Status::Open || !impl.ssl || SSL_has_pending(impl.ssl) != 1) return;
            impl.readable = true;
            impl.inputArmed = false;
            impl.updateInterest();
            impl.deliver(Side::Input, Event::HasBytesAvailable);
        });
    }

    long write(const std::uint8_t* bytes, std::size_t length) {
        if (status != Status::Open) return status == Status::Opening ? 0 : -1;
        if (length == 0) return 0;
        spaceArmed = true;
        const long result = ssl ? writeTls(bytes, length) : writePlain(bytes, length);
        if (status == Status::Open) updateInterest();
        return result;
    }

    long writeConcurrently(const std::uint8_t* bytes, std::size_t length) {
        if (status != Status::Open) return status == Status::Opening ? 0 : -1;
        if (length == 0) return 0;
        long result = 0;
        if (!writeBlocked && retry.empty()) result = ssl ? writeTls(bytes, length) : writePlain(bytes, length);
        if (status != Status::Open) return result;
        // A write that left the side free says nothing to the loop's thread (it would only wake
        // it); one that came up short, or could not begin, has the loop tell when there is room.
        if (result < 0 || static_cast<std::size_t>(result) < length || writeBlocked || !retry.empty()) spaceArmed = true;
        updateInterest();
        return result;
    }

    long writePlain(const std::uint8_t* bytes, std::size_t length) {
        for (;;) {
            const ssize_t n = ::send(fd, bytes, length, MSG_NOSIGNAL);
            if (n >= 0) {
                if (static_cast<std::size_t>(n) < length) writeBlocked = true;
                return static_cast<long>(n);
            }
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                writeBlocked = true;
                return 0;
            }
            fail(socketStreamErrnoError(errno));
            return -1;
        }
    }

    long writeTls(const std::uint8_t* bytes, std::size_t length) {
        if (!retry.empty()) {
            if (!flushRetry()) return -1;
            if (!retry.empty()) return 0;
        }
        std::size_t taken = 0;
        while (taken < length) {
            const std::size_t chunk = std::min(length - taken, kSocketStreamTlsChunk);
            ERR_clear_error();
            const int n = SSL_write(ssl, bytes + taken, static_cast<int>(chunk));
            if (n > 0) {
                taken += static_cast<std::size_t>(n);
                continue;
            }
            const int err = SSL_get_error(ssl, n);
            if (err == SSL_ERROR_WANT_WRITE || err == SSL_ERROR_WANT_READ) {
                // OpenSSL has sealed (part of) this chunk and must be called again with the same
                // bytes: keep a copy and count the chunk as taken, so the owner's buffer is free.
                retry.assign(bytes + taken, bytes + taken + chunk);
                retryWants = err == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN;
                writeBlocked = true;
                return static_cast<long>(taken + chunk);
            }
            failWrite(err);
            return -1;
        }
        return static_cast<long>(taken);
    }

    // Pushes the held-back chunk on. False when the stream failed.
    bool flushRetry() {
        while (!retry.empty()) {
            ERR_clear_error();
            const int n = SSL_write(ssl, retry.data(), static_cast<int>(retry.size()));
            if (n > 0) {
                retry.erase(retry.begin(), retry.begin() + n);
                continue;
            }
            const int err = SSL_get_error(ssl, n);
            if (err == SSL_ERROR_WANT_WRITE || err == SSL_ERROR_WANT_READ) {
                retryWants = err == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN;
                writeBlocked = true;
                updateInterest();
                return true;
            }
            failWrite(err);
            return false;
        }
        retryWants = 0;
        return true;
    }

    void failWrite(int sslError) {
        if (sslError == SSL_ERROR_SYSCALL && bio.lastErrno != 0) {
            fail(socketStreamErrnoError(bio.lastErrno));
        } else {
            fail(socketStreamError(kTlsError, socketStreamTakeOpenSslErrors("TLS write failed")));
        }
    }

    bool hasBytesAvailable() const {
        return status == Status::Open && (readable || (ssl && SSL_has_pending(ssl) == 1));
    }

    bool hasSpaceAvailable() const { return status == Status::Open && !writeBlocked && retry.empty(); }

    // --- interest set ------------------------------------------------------------------------

    void addSource(short events) {
        auto runLoop = loop.lock();
        if (!runLoop) return;
        interest = events;
        sourceId = runLoop->addSource(fd, events, [weakOwner = owner](short revents) {
            if (const auto self = weakOwner.lock()) self->impl_->onReady(revents);
        });
    }

    void removeSource() {
        if (sourceId == 0) return;
        if (auto runLoop = loop.lock()) runLoop->removeSource(sourceId);
        sourceId = 0;
        interest = 0;
    }

    void setInterest(short events) {
        if (sourceId == 0 || events == interest) return;
        interest = events;
        if (auto runLoop = loop.lock()) runLoop->updateSource(sourceId, events);
    }

    // While open: POLLIN while a HasBytesAvailable is armed, POLLOUT while a HasSpaceAvailable is
    // armed, plus whatever a held-back write or a blocked read waits for. Nothing armed: paused.
    void updateInterest() {
        if (phase != Phase::Streaming) return;
        short events = static_cast<short>(retryWants | readWants);
        if (inputArmed) events |= POLLIN;
        if (spaceArmed && retry.empty()) events |= POLLOUT;
        setInterest(events);
    }

    // --- the end -----------------------------------------------------------------------------

    // Events that end the stream go to the input side, then to the output side unless the owner
    // closed the stream meanwhile. They always come from the loop, never from inside a call of
    // the owner.
    void finishWith(Status finalStatus, Event event) {
        if (status == Status::Closed || status == Status::Error || status == Status::AtEnd) return;
        status = finalStatus;
        phase = Phase::Done;
        readable = false;
        removeSource();
        auto runLoop = loop.lock();
        if (!runLoop) return;
        runLoop->perform([weakOwner = owner, event] {
            const auto self = weakOwner.lock();
            if (!self) return;
            Impl& impl = *self->impl_;
            std::unique_lock lock(impl.sessionMutex);
            if (impl.status == Status::Closed) return;
            impl.deliver(Side::Input, event);
            if (impl.status != Status::Closed) impl.deliver(Side::Output, event);
        });
    }

    void fail(Error failure) {
        if (status == Status::Closed || status == Status::Error || status == Status::AtEnd) return;
        error = std::move(failure);
        finishWith(Status::Error, Event::ErrorOccurred);
    }

    bool failTls(const std::string& what) {
        fail(socketStreamError(kTlsError, socketStreamTakeOpenSslErrors(what)));
        return false;
    }

    void end() { finishWith(Status::AtEnd, Event::EndEncountered); }

    void close() {
        if (status == Status::Closed) return;
        // A polite close_notify when the session is healthy; never waits for the peer's.
        if (ssl && status == Status::Open && phase == Phase::Streaming && retry.empty()) {
            ERR_clear_error();
            SSL_shutdown(ssl);
            ERR_clear_error();
        }
        status = Status::Closed;
        phase = Phase::Done;
        readable = false;
        handler = nullptr;
        release();
    }

    void release() {
        removeSource();
        if (ssl) SSL_free(ssl);  // frees the socket BIO too
        ssl = nullptr;
        if (context) SSL_CTX_free(context);
        context = nullptr;
        closeSocket();
        if (addresses) freeaddrinfo(addresses);
        addresses = nextAddress = nullptr;
        retry.clear();
    }

    void closeSocket() {
        removeSource();
        if (fd >= 0) ::close(fd);
        fd = -1;
        bio = SocketStreamBioState{};
    }

    // Called with sessionMutex held (by the entry point's lock); the handler runs without it, so
    // that it may read, write or close.
    void deliver(Side side, Event event) {
        const Handler copy = handler;  // the owner may replace the handler or close from inside
        if (!copy) return;
        sessionMutex.unlock();
        copy(side, event);
        sessionMutex.lock();
    }

    const std::string host;
    const int port;
    const std::optional<TlsSettings> tls;

    // Guards the TLS session and everything below: a writer on another thread (writeConcurrently)
    // and the loop's thread (events, reads, writes) take turns on the session, which OpenSSL
    // allows only one thread at a time to use. Never held while the handler runs.
    mutable std::mutex sessionMutex;
    Handler handler;
    std::weak_ptr<RunLoop> loop;
    std::weak_ptr<SocketStream> owner;
    Status status = Status::NotOpen;
    Phase phase = Phase::Idle;
    std::optional<Error> error;

    addrinfo* addresses = nullptr;
    addrinfo* nextAddress = nullptr;
    int lastConnectErrno = 0;
    int fd = -1;
    RunLoop::SourceId sourceId = 0;
    short interest = 0;

    SSL_CTX* context = nullptr;
    SSL* ssl = nullptr;
    SocketStreamBioState bio;

    bool inputArmed = false;    // a HasBytesAvailable is due when the socket becomes readable
    bool spaceArmed = false;    // a HasSpaceAvailable is due when the socket becomes writable
    bool readable = false;      // what hasBytesAvailable() reports of the socket itself
    bool writeBlocked = false;  // the last write found the socket full
    bool bufferedAnnouncementQueued = false;
    short readWants = 0;                // a TLS read waits for the socket to take bytes
    std::vector<std::uint8_t> retry;    // a sealed chunk OpenSSL must be given again
    short retryWants = 0;
};

SocketStream::SocketStream(const Passkey&, std::string host, int port, std::optional<TlsSettings> tls)
    : impl_(std::make_unique<Impl>(std::move(host), port, std::move(tls))) {}

SocketStream::~SocketStream() { close(); }

std::shared_ptr<SocketStream> SocketStream::create(std::string host, int port, std::optional<TlsSettings> tls) {
    return std::make_shared<SocketStream>(Passkey{}, std::move(host), port, std::move(tls));
}

void SocketStream::setHandler(Handler handler) {
    std::lock_guard lock(impl_->sessionMutex);
    if (impl_->status != Status::Closed) impl_->handler = std::move(handler);
}

void SocketStream::scheduleInRunLoop(RunLoop& loop) {
    std::lock_guard lock(impl_->sessionMutex);
    if (impl_->status == Status::NotOpen) impl_->loop = loop.weak_from_this();
}

void SocketStream::open() {
    const auto self = shared_from_this();
    std::lock_guard lock(impl_->sessionMutex);
    impl_->open(self);
}

void SocketStream::close() {
    Handler dropped;  // released after the lock: it may hold the owner, whose release may close again
    std::lock_guard lock(impl_->sessionMutex);
    dropped = std::move(impl_->handler);
    impl_->close();
}

SocketStream::Status SocketStream::status() const {
    std::lock_guard lock(impl_->sessionMutex);
    return impl_->status;
}

std::optional<Error> SocketStream::error() const {
    std::lock_guard lock(impl_->sessionMutex);
    return impl_->error;
}

bool SocketStream::hasBytesAvailable() const {
    std::lock_guard lock(impl_->sessionMutex);
    return impl_->hasBytesAvailable();
}

bool SocketStream::hasSpaceAvailable() const {
    std::lock_guard lock(impl_->sessionMutex);
    return impl_->hasSpaceAvailable();
}

long SocketStream::read(std::uint8_t* buffer, std::size_t max) {
    std::lock_guard lock(impl_->sessionMutex);
    return impl_->read(buffer, max);
}

long SocketStream::write(const std::uint8_t* bytes, std::size_t length) {
    std::lock_guard lock(impl_->sessionMutex);
    return impl_->write(bytes, length);
}

long SocketStream::writeConcurrently(const std::uint8_t* bytes, std::size_t length) {
    std::lock_guard lock(impl_->sessionMutex);
    return impl_->writeConcurrently(bytes, length);
}

std::vector<std::vector<std::uint8_t>> SocketStream::peerCertificates() const {
    std::vector<std::vector<std::uint8_t>> chain;
    std::lock_guard lock(impl_->sessionMutex);
    if (!impl_->ssl) return chain;
    STACK_OF(X509)* presented = SSL_get_peer_cert_chain(impl_->ssl);
    if (!presented) return chain;
    for (int i = 0; i < sk_X509_num(presented); ++i) chain.push_back(socketStreamDer(sk_X509_value(presented, i)));
    return chain;
}

std::string SocketStream::certificateSubjectSummary(const std::vector<std::uint8_t>& der) {
    const unsigned char* in = der.data();
    X509* certificate = d2i_X509(nullptr, &in, static_cast<long>(der.size()));
    if (!certificate) {
        ERR_clear_error();
        return {};
    }
    std::string summary;
    if (BIO* out = BIO_new(BIO_s_mem())) {
        // RFC 2253 order (most specific first) with ", " between, UTF-8 kept as is.
        const unsigned long flags = XN_FLAG_DN_REV | XN_FLAG_SEP_CPLUS_SPC | XN_FLAG_FN_SN | ASN1_STRFLGS_ESC_2253 |
                                    ASN1_STRFLGS_ESC_CTRL | ASN1_STRFLGS_UTF8_CONVERT | ASN1_STRFLGS_DUMP_UNKNOWN |
                                    ASN1_STRFLGS_DUMP_DER;
        if (X509_NAME_print_ex(out, X509_get_subject_name(certificate), 0, flags) >= 0) {
            char* data = nullptr;
            const long length = BIO_get_mem_data(out, &data);
            if (length > 0) summary.assign(data, static_cast<std::size_t>(length));
        }
        BIO_free(out);
    }
    X509_free(certificate);
    return summary;
}

int SocketStream::nativeSocket() const {
    std::lock_guard lock(impl_->sessionMutex);
    return impl_->fd;
}

}  // namespace platform
