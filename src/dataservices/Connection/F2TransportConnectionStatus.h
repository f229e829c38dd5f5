#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Object.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class TarvoTransport;

// The connection state of the gateway transport as the screens show it: a status number, the
// status bar's text and a poor-quality flag. It follows the transport as a state observer (the
// running state, the connection's states and the heartbeats); the transport reports on its own
// threads and every change is made on the main thread, where the key-value observers of the
// three keys hear of it. Reads are thread-safe.
//
// Status: 3 while the running state is up; 0 while the connection is down; while the connection
// is being made or the session authenticated, 2 with a text when the application became active
// at most 15 s ago, else 1 without one (a quiet reconnection). Poor quality: a heartbeat that has
// waited, or came back after, more than 10 s, or failed; a timely heartbeat clears it, and so does
// the end of the running state. See docs/dataservices.md.
class F2TransportConnectionStatus : public platform::Object,
                                    public TarvoTransportStateRunningObserver,
                                    public TarvoTransportConnectionStateObserver,
                                    public TarvoTransportRequestManagerObserver {
public:
    enum Status : int { Disconnected = 0, ReconnectingQuietly = 1, Connecting = 2, Connected = 3 };

    static constexpr const char* kConnectionStatusKey = "connectionStatus";
    static constexpr const char* kConnectionStatusTextKey = "connectionStatusText";
    static constexpr const char* kConnectionPoorQualityKey = "connectionPoorQuality";
    // A connection made later than this after the application became active is made quietly.
    static constexpr double kQuietReconnectionAfter = 15;
    // A heartbeat slower than this marks the connection as poor.
    static constexpr double kLateHeartbeat = 10;

    static constexpr const char* kConnectingText = "Connecting...";
    // Asks for the network-activity indicator while the transport connects.
    static constexpr const char* kNetworkActivityRequester = "F2Authentication.connecting";
    static constexpr const char* kLoggingInText = "Logging in...";

    static std::shared_ptr<F2TransportConnectionStatus> create();
    // The same as `create`.
    static std::shared_ptr<F2TransportConnectionStatus> init() { return create(); }

    struct Passkey;
    explicit F2TransportConnectionStatus(const Passkey&);
    ~F2TransportConnectionStatus() override;

    // Registers as a state observer of `transport` and, when it is running already, takes status 3
    // (on the main thread). Registering through the transport's addStateObserver works as well.
    void followTransport(const std::shared_ptr<TarvoTransport>& transport);

    int connectionStatus() const;
    // The status bar's text, or none.
    std::optional<std::string> connectionStatusText() const;
    bool connectionPoorQuality() const;

    // Key-value observing of the three keys above: `handler` runs on the main thread after the
    // value changed, until the token goes. An unknown key throws std::invalid_argument.
    [[nodiscard]] platform::ObserverToken addObserverForKeyPath(const std::string& keyPath,
                                                                std::function<void()> handler);

    // Transport observer protocols (any thread).
    void runningStateDidStart() override;
    void runningStateDidStop() override;
    void tarvoTransportConnectionDidChangeState(int connectionState, int reachability) override;
    void tarvoTransportRequestManagerHeartbeatWillBeLater(TarvoTransportRequestManager& manager,
                                                          double secondsWaited) override;
    void tarvoTransportRequestManagerHeartbeatDidArrive(TarvoTransportRequestManager& manager,
                                                        double roundTrip) override;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

struct F2TransportConnectionStatus::Passkey {
private:
    Passkey() = default;
    friend class F2TransportConnectionStatus;
};
