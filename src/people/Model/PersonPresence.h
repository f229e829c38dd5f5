#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Date.h"

// One user's presence as the people feature reports it: the status (the chat presence values:
// 1 offline, 2 online, 3 away, 4 idle, 5 mobile, 6 private, 0 not known), an optional status note
// ("OUT: ..." or "IN: ...") and how long the answer holds.
struct PersonPresence {
    static constexpr double kValidSeconds = 300;
    int presence = 0;
    std::optional<std::string> badge;
    platform::Date validUntil;

    bool isValidAt(platform::Date now) const { return validUntil > now; }
    // A fetched presence, good for 300 seconds from `now`.
    static PersonPresence withStatus(int presence, std::optional<std::string> badge, platform::Date now) {
        return PersonPresence{presence, std::move(badge), now.addingTimeInterval(kValidSeconds)};
    }
};
