#pragma once

#include <cstdint>
#include <string>

namespace Tarvo::Tick {

// One trading day of a security: its date ("YYYY-MM-DD"), the day's bounds and the trading
// session's bounds, in seconds since 1970 (both ends inclusive).
struct Session {
    std::string date;
    std::int64_t dayStart = 0;
    std::int64_t dayEnd = 0;
    std::int64_t sessionStart = 0;
    std::int64_t sessionEnd = 0;

    friend bool operator==(const Session&, const Session&) = default;
};

}  // namespace Tarvo::Tick
