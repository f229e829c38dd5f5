#pragma once

#include <algorithm>

// A bounded retry schedule: the first delay, multiplied by `factor` after each failure up to
// `maximum`, for at most `attempts` failures. Value type; the caller keeps the count.
struct F2RetryBackoff {
    double initial = 2.0;
    double factor = 2.0;
    double maximum = 60.0;
    int attempts = 5;

    // The delay before retry number `failures` (1 after the first failure).
    double delayAfter(int failures) const {
        double delay = initial;
        for (int i = 1; i < failures && delay < maximum; ++i) delay *= factor;
        return std::min(delay, maximum);
    }
    bool exhausted(int failures) const { return failures >= attempts; }
};
