#pragma once

#include <optional>

// The three values of one date; none where the date has no value of that field.
struct F2ECODataPoints {
    std::optional<double> survey;
    std::optional<double> actual;
    std::optional<double> revised;
};
