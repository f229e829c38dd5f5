#pragma once

#include <ctime>
#include <memory>
#include <set>
#include <string>

#include "src/chat/core/session/IHeartbeatListener.h"
#include "src/foundation/kxcpplib/threading/CManualResetEvent.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"

class IZQSessionRequester;

namespace Kestrolan::Threading {
class FunctorThread;
}

// The heartbeat clock of one chat session: a thread of its own sends a heartbeat when one is due
// (the interval after the last success, 10 s after a failure), never more than one at a time, and
// the outcome, which the requester delivers on the main thread, is told to the listeners. Waits
// read the platform clock, so tests move virtual time. The owner stops and joins it before it
// goes; once stopped, it sends nothing more.
class HeartbeatManager : public std::enable_shared_from_this<HeartbeatManager> {
public:
    static constexpr unsigned int kRetryAfterFailureSeconds = 10;

    static std::shared_ptr<HeartbeatManager> create(std::shared_ptr<IZQSessionRequester> requester,
                                                    unsigned int intervalSeconds);
    HeartbeatManager(std::shared_ptr<IZQSessionRequester> requester, unsigned int intervalSeconds);
    ~HeartbeatManager();
    HeartbeatManager(const HeartbeatManager&) = delete;
    HeartbeatManager& operator=(const HeartbeatManager&) = delete;

    void start();
    void stop();
    void join();
    // Sends one heartbeat now unless one is in flight (any thread).
    void sendHeartbeat();

    std::time_t nextHeartbeatDueTime() const;
    std::time_t lastSuccessfulHeartbeatTime() const { return lastSuccessfulHeartbeat_; }
    bool isHeartbeatInProgress() const;

    // Main thread.
    void addHeartbeatListener(const std::shared_ptr<IHeartbeatListener>& listener) { listeners_.insert(listener); }
    void removeHeartbeatListener(const std::shared_ptr<IHeartbeatListener>& listener) { listeners_.erase(listener); }
    void onHeartbeatSuccessful(HeartbeatAction::Value action);
    void onHeartbeatFailed(int code, const std::string& message);

    // What the requester is handed with each heartbeat: passes the outcome on while the manager exists.
    class HeartbeatListener : public IHeartbeatListener {
    public:
        explicit HeartbeatListener(std::weak_ptr<HeartbeatManager> manager) : manager_(std::move(manager)) {}
        void onHeartbeatSuccessful(HeartbeatAction::Value action) override;
        void onHeartbeatFailed(int code, const std::string& message) override;

    private:
        std::weak_ptr<HeartbeatManager> manager_;
    };

private:
    enum class Wake { Ready, Stopped };

    void run();
    Wake waitUntilReadyForHeartbeatOrStopped();
    bool testAndSetHeartbeatInProgress(bool value);

    std::unique_ptr<Kestrolan::Threading::FunctorThread> thread_;
    std::shared_ptr<IZQSessionRequester> requester_;
    unsigned int interval_;
    std::time_t nextHeartbeatDue_;
    std::time_t lastSuccessfulHeartbeat_;
    mutable CMutex mutex_{true};  // guards nextHeartbeatDue_, inProgress_ and stopped_
    CManualResetEvent stopEvent_{false};
    CManualResetEvent readyEvent_{false};
    bool inProgress_ = false;
    bool stopped_ = false;
    std::set<std::shared_ptr<IHeartbeatListener>> listeners_;
};
