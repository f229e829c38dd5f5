#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "src/transport/TarvoTransport/TarvoConnectionState.h"

class TarvoConnectionDelegate;
class TarvoTransaction;

namespace platform {
class Reachability;
}

// Domain of the errors the connection reports to its delegate.
inline constexpr const char TarvoTransportErrorDomain[] = "com.kestrolan.mobile.everplace.transport";
// User-info key of those errors: "input" or "output" (code 1), "certificate" (code 2).
inline constexpr const char TarvoConnectionErrorStreamKey[] = "com.kestrolan.mobile.everplace.error.stream";
// User-info key of a stream error's own error: a dictionary {"domain", "code", "description"}.
inline constexpr const char TarvoConnectionErrorUnderlyingKey[] = "NSUnderlyingError";
// User-info key of every connection error: why the gateway could not be reached, for a person to
// read ("gateway certificate refused (certificate has expired)", "the gateway did not complete a
// TLS handshake", "the gateway cannot be reached (Connection refused)").
inline constexpr const char TarvoConnectionErrorReasonKey[] = "reason";

// The one TLS connection to the gateway. It runs a thread of its own with its own run loop, opens
// the socket streams, writes the announcement, turns queued transactions into frames and
// incoming bytes into transactions, watches the host's reachability and reports everything to its
// delegate. It has no reconnection policy: its owner decides when to connect and disconnect.
//
// Every public operation may be called from any thread. connect, disconnect and enqueue hand
// their work to the connection's thread without waiting; stop waits for the thread to end (unless
// called on that thread, when it only asks it to end).
class TarvoConnection : public std::enable_shared_from_this<TarvoConnection> {
public:
    // Error codes of the delegate's tarvoConnectionErrorOccurred.
    static constexpr int kErrorStream = 1;
    static constexpr int kErrorDeniedCertificate = 2;
    // Send-failure code: the frame was not sent because the connection is not (or no longer)
    // connected.
    static constexpr int kSendFailedNotConnected = 1;

    // State DISCONNECTED, an empty send queue, a reachability object for `hostname` whose change
    // notifications the connection follows while its thread runs.
    static std::shared_ptr<TarvoConnection> create(std::string deviceId, std::string hostname, int port);
    ~TarvoConnection();
    TarvoConnection(const TarvoConnection&) = delete;
    TarvoConnection& operator=(const TarvoConnection&) = delete;

    // Starts the connection's thread unless one runs. Returns once the thread's run loop is ready.
    void start();
    // Ends the thread and waits for it. Streams still open are closed through the disconnect
    // algorithm on the way out (queued frames fail with code 1, DISCONNECTED is reported). A
    // second stop returns at once; start after stop starts a new thread.
    void stop();
    // A thread exists and is not stopping.
    bool isRunning() const;
    // A thread was asked to stop and has not been joined yet: it may still report to the delegate.
    bool isStopping() const;
    // The caller runs on the connection's own thread (in one of its reports, say).
    bool isOnItsThread() const;

    // When DISCONNECTED: opens the streams on the connection's thread.
    void connect();
    // When not DISCONNECTED: closes the streams on the connection's thread.
    void disconnect();

    // Queues a frame (heartbeats ahead of every frame not yet begun). When not connected the
    // delegate hears tarvoConnectionDidFailSending with code 1 at once, on this thread, and the
    // frame is dropped. Null is ignored. From a thread other than the connection's, a frame of at
    // most 64 KiB that finds nothing queued or being written and room on the socket is written at
    // once, and the delegate hears tarvoConnectionDidSend on this thread before enqueue returns.
    void enqueue(std::shared_ptr<TarvoTransaction> transaction);

    TarvoConnectionState state() const;
    bool isConnected() const;  // CONNECTED or AUTHENTICATED
    bool isDisconnected() const;
    bool isAuthenticated() const;
    // CONNECTED becomes AUTHENTICATED; then the delegate hears the state it now has (whatever it is).
    void setAuthenticated();

    // The socket's local address is the IPv4 address of the interface "en0".
    bool isProbablyWifi() const;
    // Wall-clock second of the last read that returned data (bytes of a frame still incomplete
    // included), or of the input stream's opening; neverRead() after a disconnect.
    std::time_t lastReadTime() const;
    static constexpr std::time_t neverRead() { return 0; }
    // Bytes read of a frame not yet complete; 0 while no part of a frame waits.
    std::size_t unfinishedFrameBytes() const;
    // Whether nothing is under way on the connection: no attempt to connect going on, nothing
    // queued or half written, nothing unread on the socket and no part of a frame waiting. Asked
    // of the connection's thread, between two of its events; true when no thread runs, false when
    // the thread does not answer within `timeoutSeconds` of real time. `activity`, when given,
    // receives a count that moves with every event the connection handles. For tests, which let
    // virtual time pass only while nothing is on its way.
    bool isQuiet(std::uint64_t* activity = nullptr, double timeoutSeconds = 10);

    const std::string& deviceId() const;
    std::string hostname() const;
    void setHostname(std::string hostname);
    int port() const;
    void setPort(int port);
    bool useSsl() const;
    void setUseSsl(bool useSsl);
    // The session secret that signs outbound frames and checks inbound ones; cleared at every
    // disconnect.
    std::optional<std::string> signWithSecret() const;
    void setSignWithSecret(std::optional<std::string> secret);
    std::shared_ptr<TarvoConnectionDelegate> delegate() const;
    void setDelegate(std::weak_ptr<TarvoConnectionDelegate> delegate);
    const std::shared_ptr<platform::Reachability>& reachability() const;

    struct Passkey;
    TarvoConnection(const Passkey&, std::string deviceId, std::string hostname, int port);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
