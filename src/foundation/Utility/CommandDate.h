#pragma once

#include <cstdint>

// The date argument of a terminal-style command, as CommandParserUtils::parseMmDdYy reads it.
struct CommandDate {
    enum Kind : std::int32_t {
        DateAbsolute = 0,   // value: seconds since 1970 of local midnight of the date
        DateBack = 1,       // value: milliseconds back
        DateForward = 2,    // value: milliseconds forward
        DateToday = 3,
        DateYesterday = 4,
        DateClose = 5,
        DateInvalid = 6,
    };

    std::int32_t kind = DateInvalid;
    // 64 bits: midnights before 1902 or after 2038 and counts of more than 24 days in
    // milliseconds do not fit in 32.
    std::int64_t value = 0;

    bool operator==(const CommandDate&) const = default;
};
