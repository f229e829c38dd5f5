#pragma once

#include <cstdint>
#include <map>

#include "src/people/Model/PersonPresence.h"

class F2PeoplePresenceService;

// Hears of presence from the people feature, on the main thread. A subscriber answers one user at
// a time (`answersPresenceForUuid`) or the whole map once per update (`answersPresence`); the
// service calls only what it answers.
class F2PeoplePresenceSubscriber {
public:
    using PresenceMap = std::map<std::uint32_t, PersonPresence>;
    virtual ~F2PeoplePresenceSubscriber() = default;

    virtual bool answersPresenceForUuid() const { return false; }
    virtual bool answersPresence() const { return true; }

    // The whole presence map (a copy), after a refresh or at once when every subscribed id was known.
    virtual void gotPresence(F2PeoplePresenceService& /*service*/, const PresenceMap& /*presence*/) {}
    // One id's presence: after subscribing when it is still valid, and after every refresh.
    virtual void gotPresenceForUuid(F2PeoplePresenceService& /*service*/, const PersonPresence& /*presence*/,
                                    std::uint32_t /*uuid*/) {}
};
