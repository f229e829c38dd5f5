#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "src/transport/TarvoTransport/TarvoTransportCallbacks.h"

class TarvoTransaction;
class TarvoTransportState;

// The bookkeeping of a logged-in session: turns requests into frames and keeps one entry per frame
// that awaits an answer, matches replies by message id, times out unanswered frames (checked every
// 5 s), grades the connection from heartbeat round trips, acknowledges pushes and hands them to
// the push observers, drives the two-step terminal lock and counts foreground requests. Every call
// from the owning state answers a frame for the state to send, or null.
//
// The entry table has its own recursive lock, never held while a callback or observer is called.
// Response, error and terminal-lock callbacks run on the global default-priority queue.
class TarvoTransportRequestManager : public platform::Object {
public:
    using Transaction = std::shared_ptr<TarvoTransaction>;

    // An empty table for the owning state (held weakly: the state owns the manager).
    static std::shared_ptr<TarvoTransportRequestManager> create(const std::shared_ptr<TarvoTransportState>& state);
    ~TarvoTransportRequestManager() override;

    // Creates the repeating five-second time-out check on the calling thread's run loop, once.
    void start();
    // Stops the check and fails every entry with code 1, in table order.
    void stop();

    std::shared_ptr<TarvoTransportState> state() const;
    void setState(const std::shared_ptr<TarvoTransportState>& state);
    int heartbeatState() const;
    double heartbeatLastRoundTripTime() const;

    Transaction requestForAppId(std::int32_t applicationId, std::int32_t flags, std::int32_t localFlags,
                                platform::Data data, TarvoResponseCallback responseCallback,
                                TarvoErrorCallback errorCallback);
    Transaction requestForHeartbeat();
    Transaction requestForTerminalLock(const std::string& username, const std::string& password,
                                       const std::string& key, TarvoTerminalLockCallback callback);
    // Null (nothing registered) when the parameters cannot be encoded.
    Transaction requestForCitrixLogin(const platform::Value& params, TarvoResponseCallback responseCallback,
                                      TarvoErrorCallback errorCallback);

    Transaction connectionDidSend(const Transaction& transaction);
    Transaction connectionDidFailSending(const Transaction& transaction, int code);
    // Pushes (types 2, 7, 10) are acknowledged and delivered; anything else is a reply.
    Transaction connectionDidReceive(const Transaction& transaction);

    // The five-second check (also callable by tests).
    void handleTimer();

    struct Passkey;
    TarvoTransportRequestManager(const Passkey&, const std::shared_ptr<TarvoTransportState>& state);

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
