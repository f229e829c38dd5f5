#pragma once

#include <cstdint>

namespace Tarvo::Tick {

// The bar sizes of the chart-bar cache. 3 to 8 are historical (one bar per calendar span),
// the others intraday.
enum Period : int {
    PeriodSecond = 0,
    PeriodMinute = 1,
    PeriodHourly = 2,
    PeriodDaily = 3,
    PeriodWeekly = 4,
    PeriodMonthly = 5,
    PeriodQuarterly = 6,
    PeriodHalfYearly = 7,
    PeriodYearly = 8,
    Period5Minutes = 9,
    Period15Minutes = 10,
    Period30Minutes = 11,
    Period2Hourly = 12,
    Period4Hourly = 13,
};

// Whether the value is one of the periods above.
bool isValidPeriod(int period);
// The longest span one bar of the period can cover, in seconds: a month is 31 days
// (2,678,400 s), a quarter 92, half a year 184 and a year 366. The cache's freshness rule uses it.
// Any other value raises BackendErrorException with code -1.
std::int32_t periodInterval(Period period);
// True for the periods 3 to 8; any other value raises BackendErrorException with code -1.
bool periodIsHistorical(Period period);

}  // namespace Tarvo::Tick
