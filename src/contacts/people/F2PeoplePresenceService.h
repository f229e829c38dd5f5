#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class F2PeoplePresenceSubscriber;

// The user context's presence service, implemented by the people feature. Subscribers are held
// weakly; every answer reaches them on the main thread.
class F2PeoplePresenceService {
public:
    virtual ~F2PeoplePresenceService() = default;

    virtual void subscribe(const std::shared_ptr<F2PeoplePresenceSubscriber>& subscriber,
                           const std::vector<std::uint32_t>& uuids) = 0;
    void subscribe(const std::shared_ptr<F2PeoplePresenceSubscriber>& subscriber, std::uint32_t uuid) {
        subscribe(subscriber, std::vector<std::uint32_t>{uuid});
    }
    virtual void unsubscribe(const F2PeoplePresenceSubscriber* subscriber) = 0;
};
