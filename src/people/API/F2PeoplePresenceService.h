#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "src/people/Model/PersonPresence.h"

namespace MSG {
struct cPersonage;
}
namespace Tarvo {
class Sender;
}
namespace platform {
class Timer;
}
class F2PeoplePresenceSubscriber;

// The user's presence service: keeps the presence of every user some screen follows and tells
// the screens when it changes. One look-up ("lookupUser" on 203) serves all subscribed users;
// while anybody is subscribed it repeats every 60 seconds, and a fetched presence holds 300
// seconds. At most one look-up is in flight and one refresh scheduled (on the main run loop,
// whoever subscribes). Users whose subscribers are all gone are left out and forgotten; with
// nobody left nothing is sent and nothing scheduled. Subscribers are held weakly and told on the
// main thread, always with a copy of the table. Subscribe from the main thread.
class F2PeoplePresenceService : public std::enable_shared_from_this<F2PeoplePresenceService> {
public:
    using PresenceMap = std::map<std::uint32_t, PersonPresence>;
    using Persons = std::shared_ptr<std::vector<MSG::cPersonage>>;
    // Starts one look-up of `uuids`; `done` gets the persons found (null on failure) on any
    // thread. The handle is kept until then (dropping it may cancel the look-up).
    using Lookup = std::function<std::shared_ptr<void>(const std::vector<std::int32_t>& uuids,
                                                       std::function<void(const Persons&)> done)>;
    static constexpr double kRefreshSeconds = 60;

    // Over the user's sender, through the mail engine's user look-up.
    static std::shared_ptr<F2PeoplePresenceService> create(const std::shared_ptr<Tarvo::Sender>& sender);
    static std::shared_ptr<F2PeoplePresenceService> create(Lookup lookup);
    virtual ~F2PeoplePresenceService();

    virtual void subscribe(const std::shared_ptr<F2PeoplePresenceSubscriber>& subscriber,
                           const std::vector<std::uint32_t>& uuids);
    void subscribe(const std::shared_ptr<F2PeoplePresenceSubscriber>& subscriber, std::uint32_t uuid) {
        subscribe(subscriber, std::vector<std::uint32_t>{uuid});
    }
    virtual void unsubscribe(const F2PeoplePresenceSubscriber* subscriber);
    virtual void unsubscribeFrom(const F2PeoplePresenceSubscriber* subscriber, std::uint32_t uuid);
    // Starts a look-up of every followed user (normally the service's own schedule runs it).
    virtual void refresh();
    // Cancels the scheduled refresh; a look-up in flight still lands.
    virtual void teardown();

    PresenceMap presence() const;
    bool isLookupInFlight() const;
    bool hasScheduledRefresh() const;

protected:
    // For stand-ins in tests: no look-up.
    F2PeoplePresenceService();

private:
    using Subscribers = std::vector<std::weak_ptr<F2PeoplePresenceSubscriber>>;  // newest first
    void scheduleRefreshLocked(double delay);
    void handlePresenceResponse(const Persons& persons);

    Lookup lookup_;
    mutable std::recursive_mutex presenceMutex_;  // guards every member below
    std::map<std::uint32_t, Subscribers> subscribers_;
    PresenceMap presence_;
    bool needsImmediateRefresh_ = false;
    std::shared_ptr<void> lookupInFlight_;
    bool lookupStarted_ = false;
    std::shared_ptr<platform::Timer> refreshTimer_;
};
