#pragma once

#include <memory>

class TarvoTransport;

// Keeps the gateway transport working for a while after the application goes to the background.
//
// When the application enters the background the keep-alive begins its background task: a
// one-shot timer of the main run loop of `maxKeepAlive` seconds. The transport runs on meanwhile;
// coming back to the foreground (or `resetBackgroundTask`) ends the task and nothing else happens.
// When the time runs out the task ends and the transport is let stop as a suspended application's
// would: its gateway connection is stopped (its thread, ticks and reconnection attempts with it),
// and the transport reconnects by itself when the application becomes active again.
//
// The transport is held weakly. Thread-safe; the task's timer and the application's
// notifications are handled on the main thread.
class F2TransportKeepAlive : public std::enable_shared_from_this<F2TransportKeepAlive> {
public:
    static std::shared_ptr<F2TransportKeepAlive> create(const std::shared_ptr<TarvoTransport>& transport,
                                                        double maxKeepAlive);
    // The same as `create`.
    static std::shared_ptr<F2TransportKeepAlive> initWithTransport(const std::shared_ptr<TarvoTransport>& transport,
                                                                   double maxKeepAlive) {
        return create(transport, maxKeepAlive);
    }

    struct Passkey;
    F2TransportKeepAlive(const Passkey&, const std::shared_ptr<TarvoTransport>& transport, double maxKeepAlive);
    ~F2TransportKeepAlive();
    F2TransportKeepAlive(const F2TransportKeepAlive&) = delete;
    F2TransportKeepAlive& operator=(const F2TransportKeepAlive&) = delete;

    // Ends the background task, if one runs, without touching the transport.
    void resetBackgroundTask();
    // A background task runs (the application is in the background and its time has not run out).
    bool hasBackgroundTask() const;
    double maxKeepAlive() const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

struct F2TransportKeepAlive::Passkey {
private:
    Passkey() = default;
    friend class F2TransportKeepAlive;
};
