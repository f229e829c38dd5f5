#pragma once

#include <cstdint>
#include <map>

#include "src/contacts/people/PersonPresence.h"

class F2PeoplePresenceService;

// Hears of presence from the people feature; both calls are optional and come on the main thread.
class F2PeoplePresenceSubscriber {
public:
    using PresenceMap = std::map<std::uint32_t, PersonPresence>;
    virtual ~F2PeoplePresenceSubscriber() = default;

    // The whole presence map, after a refresh or at once when every subscribed id was known.
    virtual void gotPresence(F2PeoplePresenceService& /*service*/, const PresenceMap& /*presence*/) {}
    // One id's still valid presence, sent through the main queue after subscribing.
    virtual void gotPresenceForUuid(F2PeoplePresenceService& /*service*/, const PersonPresence& /*presence*/,
                                    std::uint32_t /*uuid*/) {}
};
