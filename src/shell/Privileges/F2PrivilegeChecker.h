#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

namespace platform::dispatch {
class Queue;
}
class F2KeyValueStore;
class F2UserContext;
class TarvoTransport;

// Keeps the answer to whether this user may use a function of a feature app. The request that
// asks the server belongs to the subclass (startPrivCheckRequest, run on a global queue, ended by
// exactly one onResult or onError from any thread); the base decides when to ask, caches the
// answer in memory and in the user's key-value store, and hands out the last answer (or a
// default) at once, never waiting for the server.
//
// A check is due when the last answer is strictly older than the interval; checks start at
// creation (start()), whenever the transport starts running and at every query. A request that
// never answers stops counting as outstanding after kRequestExpirySeconds, so checks resume.
class F2PrivilegeChecker : public platform::Object, public TarvoTransportStateRunningObserver {
public:
    static constexpr std::int32_t kDefaultIntervalInSeconds = 43200;
    static constexpr double kRequestExpirySeconds = 120;

    // Makes a checker (or subclass) and starts it: the way to create one.
    template <typename T, typename... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        auto checker = std::make_shared<T>(std::forward<Args>(args)...);
        checker->start();
        return checker;
    }

    // Over the user context's key-value store and transport.
    F2PrivilegeChecker(const std::shared_ptr<F2UserContext>& userContext, const std::string& prefix,
                       std::int32_t intervalInSeconds = kDefaultIntervalInSeconds);
    // The key-value store and transport are the user's (the user context's members).
    F2PrivilegeChecker(std::weak_ptr<F2UserContext> userContext, std::shared_ptr<F2KeyValueStore> keyValueStore,
                       std::shared_ptr<TarvoTransport> transport, const std::string& prefix,
                       std::int32_t intervalInSeconds = kDefaultIntervalInSeconds);
    ~F2PrivilegeChecker() override;

    // Registers with the transport as a state observer and starts the first check.
    void start();

    bool enabled() { return enabled(false, false); }
    bool enabledWithDefault(bool defaultValue) { return enabled(false, defaultValue); }
    bool enabled(bool immediately) { return enabled(immediately, false); }
    bool enabled(bool immediately, bool defaultValue);

    void startCheck() { startCheckImmediately(false); }
    // On the main thread (queued there when called elsewhere): when a check is due, or forced,
    // queues startPrivCheckRequest on the default global queue.
    void startCheckImmediately(bool force);

    // Sends the subclass's request; nothing in the base.
    virtual void startPrivCheckRequest() {}
    // Where startPrivCheckRequest runs: the default global queue.
    virtual std::shared_ptr<platform::dispatch::Queue> requestQueue() const;
    void onResult(bool enabled);
    void onError();

    bool settingsEnabled(bool defaultValue);
    platform::Date lastCheck();
    // The due test: sets the outstanding flag and answers true when a check is due.
    bool shouldCheckAndSet();

    void runningStateDidStart() override;
    void runningStateDidStop() override {}

    std::shared_ptr<F2UserContext> userContext() const { return userContext_.lock(); }
    const std::string& enabledKey() const { return enabledKey_; }
    const std::string& keyValueContext() const { return keyValueContext_; }
    const std::string& lastCheckTimeKey() const { return lastCheckTimeKey_; }

private:
    bool requestOutstandingLocked() const;
    platform::Date lastCheckLocked();
    void writeCacheToStore();

    mutable std::mutex requestOutStandingMutex_;  // guards the two request fields and the due test
    bool requestOutStanding_ = false;
    platform::Date requestStartedAt_;
    std::string enabledKey_;
    std::string keyValueContext_;
    std::string lastCheckTimeKey_;
    std::mutex cacheMutex_;  // guards the two cached values and their first read from the store
    std::optional<bool> enabledCache_;
    std::optional<platform::Date> lastCheckCache_;
    std::int32_t intervalInSeconds_;
    std::weak_ptr<F2UserContext> userContext_;
    std::shared_ptr<F2KeyValueStore> keyValueStore_;
    std::weak_ptr<TarvoTransport> transport_;
};
