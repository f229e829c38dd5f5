#pragma once

// Presence as the people feature gives it, answered by the test: the last subscriber and the
// users it asked for are kept, and `answer` hands it a presence map.

#include <cstdint>
#include <memory>
#include <vector>

#include "src/people/API/F2PeoplePresenceService.h"
#include "src/people/API/F2PeoplePresenceSubscriber.h"

namespace people_test {

class PresenceByHand : public F2PeoplePresenceService {
public:
    void subscribe(const std::shared_ptr<F2PeoplePresenceSubscriber>& subscriber, const std::vector<std::uint32_t>& uuids) override {
        subscriber_ = subscriber;
        subscribed = uuids;
    }
    void unsubscribe(const F2PeoplePresenceSubscriber*) override { subscribed.clear(); }
    void answer(const F2PeoplePresenceSubscriber::PresenceMap& map) {
        if (auto s = subscriber_.lock()) s->gotPresence(*this, map);
    }
    std::vector<std::uint32_t> subscribed;

private:
    std::weak_ptr<F2PeoplePresenceSubscriber> subscriber_;
};

}  // namespace people_test
