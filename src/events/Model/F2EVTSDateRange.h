#pragma once

#include <optional>

#include "platform/foundation/Date.h"

// The days an event list covers: both end days count, each the start of its day. A range
// without both ends stands for the default range (a year back to a year ahead).
struct F2EVTSDateRange {
    std::optional<platform::Date> dateStart;
    std::optional<platform::Date> dateEnd;
    bool isNow = false;  // the "Now" template, passed to the service

    bool isComplete() const { return dateStart && dateEnd; }
    bool operator==(const F2EVTSDateRange&) const = default;
};
