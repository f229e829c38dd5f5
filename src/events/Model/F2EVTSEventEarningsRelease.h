#pragma once

#include <string>

// The earnings figures of an event; -999998.98 marks a figure that is not set, a missing one
// reads 0.0 (a set value).
struct F2EVTSEventEarningsRelease {
    int year = 0;
    double actual = 0;
    double estimate = 0;
    double surprise = 0;
    double guidance = 0;

    // "A: <actual>  E: <estimate>  S: <surprise>  G: <guidance>", each trimmed, "- -" when not set.
    std::string description() const;
};
