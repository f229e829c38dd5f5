#pragma once

#include <cstdint>
#include <optional>

#include "platform/foundation/Date.h"

// The range of one release-history fetch: its first and last days and the chart interval (1 asks
// for one point a year, anything else for one a month).
struct F2ECOChartParameters {
    std::optional<platform::Date> from;
    std::optional<platform::Date> to;
    std::int32_t interval = 0;
};
