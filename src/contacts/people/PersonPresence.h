#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Date.h"

// One user's presence as the people feature reports it: the status (the chat presence values),
// an optional status note ("OUT: ..." or "IN: ...") and how long the answer holds.
struct PersonPresence {
    int presence = 0;
    std::optional<std::string> badge;
    platform::Date validUntil;

    bool isValidAt(platform::Date now) const { return validUntil > now; }
};
