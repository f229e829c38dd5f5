#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"

namespace platform {

class RunLoop;

// How a stream secures itself. The peer's chain is verified against `caFile` (PEM; empty: the
// system's trust store) and its name against the host connected to; TLS 1.2 at least.
struct TlsSettings {
    std::string caFile;
    bool verifyPeer = true;
};

// A TCP connection to host:port, optionally over TLS, as a pair of streams (input and output)
// whose events are delivered on the run loop it is scheduled on. Non-blocking throughout: open()
// returns at once; the connection, the TLS handshake, reads and writes advance as the socket is
// ready. The host name is resolved inside open() (getaddrinfo, blocking the loop's thread for as
// long as the resolver takes); each address is tried in turn until one connects.
//
// Events, each for one side:
// - OpenCompleted: input, then output: the socket is connected (and the TLS handshake done).
// - HasBytesAvailable (input): armed at open and by every read() call; fires once when the socket
//   becomes readable, then waits for the owner to read() again. Bytes OpenSSL already holds
//   (which poll() cannot see) are announced by a further event from the loop after a read() that
//   left some, and hasBytesAvailable() is true while they remain. An owner that does not read on
//   this event hears nothing more (and so does not spin) until it reads.
// - HasSpaceAvailable (output): armed at open and by every write() call that did not fail; fires
//   once as soon as the socket can take bytes again (at once when the last write took everything
//   offered, after the socket drained when it came up short or took nothing). An owner that
//   writes nothing on this event hears nothing more until it writes again; it may write whenever
//   hasSpaceAvailable() is true.
// - ErrorOccurred (error() tells), EndEncountered (the peer closed, with or without a TLS
//   close_notify; found by the read() that meets it, which returns 0): both come from the loop, never from inside a call of
//   the owner, to the input side and then to the output side unless the owner closed the stream
//   in between. After them no more events come, read() gives 0 (at end) or -1, write() gives -1.
//
// A write() over TLS may keep up to one TLS record (16 KiB) of what it reports taken until the
// socket drains, as a kernel buffer would. Writes never raise SIGPIPE (MSG_NOSIGNAL, also under
// TLS). A TLS peer that closes without close_notify ends the stream like one that sends it.
//
// Only the thread of the run loop it is scheduled on may call it, except close() from the
// destructor and writeConcurrently(), hasSpaceAvailable(), status() from any thread: the stream
// locks its TLS session (OpenSSL lets one thread at a time use it) around every read, write and
// event, never while its handler runs. close() frees the TLS session and the socket, removes the
// loop source and drops the handler (so a handler may hold its owner strongly until then).
class SocketStream : public std::enable_shared_from_this<SocketStream> {
public:
    enum class Side { Input, Output };
    enum class Event { OpenCompleted, HasBytesAvailable, HasSpaceAvailable, ErrorOccurred, EndEncountered };
    enum class Status { NotOpen, Opening, Open, AtEnd, Closed, Error };
    using Handler = std::function<void(Side side, Event event)>;

    // Error domain of stream errors: codes are errno values (ECONNREFUSED...), or kTlsError (the
    // handshake or the session failed), kCertificateError (the peer's chain or name was refused;
    // the verifier's reason, e.g. "hostname mismatch", is the localized description), kResolveError.
    static constexpr const char* kErrorDomain = "SocketStreamErrorDomain";
    static constexpr int kTlsError = -1;
    static constexpr int kCertificateError = -2;
    static constexpr int kResolveError = -3;

    static std::shared_ptr<SocketStream> create(std::string host, int port, std::optional<TlsSettings> tls);
    ~SocketStream();

    void setHandler(Handler handler);
    // Delivers events on `loop` (the calling thread's loop). Must precede open().
    void scheduleInRunLoop(RunLoop& loop);
    void open();
    void close();

    Status status() const;
    std::optional<Error> error() const;
    bool hasBytesAvailable() const;
    bool hasSpaceAvailable() const;
    // Up to `max` bytes; 0 when nothing is ready now, while opening, and at the end (the read that
    // finds the end makes an EndEncountered follow); -1 on failure (an ErrorOccurred event follows,
    // unless the stream had already failed or was closed).
    long read(std::uint8_t* buffer, std::size_t max);
    // The count taken (0 when the socket is full, or while opening), -1 on failure (an
    // ErrorOccurred event follows, unless the stream had already ended, failed or was closed).
    long write(const std::uint8_t* bytes, std::size_t length);
    // write() for any thread, for an owner that serialises its writers itself (their bytes must
    // not interleave) while the loop's thread reads. It writes only while the output side is free
    // (as hasSpaceAvailable() tells) and answers 0 otherwise. A write that takes everything and
    // leaves the side free arms nothing, so the loop's thread is not woken for it; one that comes
    // up short or cannot begin arms HasSpaceAvailable as write() does.
    long writeConcurrently(const std::uint8_t* bytes, std::size_t length);

    // After OpenCompleted with TLS: the peer's chain as presented, leaf first, each in DER.
    std::vector<std::vector<std::uint8_t>> peerCertificates() const;
    // The one-line subject summary of a DER certificate ("CN=localhost, O=...").
    static std::string certificateSubjectSummary(const std::vector<std::uint8_t>& der);
    // The native socket, -1 when none.
    int nativeSocket() const;

    struct Passkey;
    SocketStream(const Passkey&, std::string host, int port, std::optional<TlsSettings> tls);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
