#pragma once

#include <cstdint>
#include <string>

#include "src/dataservices/TarvoTick/Period.h"

namespace Tarvo::Tick {

// One bar: its start time (seconds since 1970), its period, its trading date ("YYYY-MM-DD") and
// its prices and volume.
struct Tick {
    std::int64_t time = 0;
    Period period = PeriodSecond;
    std::string date;
    double high = 0;
    double low = 0;
    double open = 0;
    double close = 0;
    std::int64_t volume = 0;

    friend bool operator==(const Tick&, const Tick&) = default;
};

}  // namespace Tarvo::Tick
