/*
 * Answers questions about a bar size from its enum number, raising one shared exception where a
 * number outside the enum would have no answer.
 */
#include "src/dataservices/TarvoTick/Period.h"

#include <string>

#include "src/foundation/kxcpplib/BackendErrorException.h"

namespace Tarvo::Tick {

namespace {

[[noreturn]] void tickPeriodUnknown(Period period) {
    throw BackendErrorException(-1, "Unknown tick period " + std::to_string(static_cast<int>(period)));
}

}  // namespace

// Relies on the enum running from 0 to 13 without gaps, so a period added after Period4Hourly
// needs this upper bound moved too.
bool isValidPeriod(int period) { return period >= PeriodSecond && period <= Period4Hourly; }

std::int32_t periodInterval(Period period) {
    constexpr std::int32_t kDay = 86400;
    switch (period) {
        case PeriodSecond: return 1;
        case PeriodMinute: return 60;
        case PeriodHourly: return 3600;
        case PeriodDaily: return kDay;
        case PeriodWeekly: return 7 * kDay;
        case PeriodMonthly: return 31 * kDay;
        case PeriodQuarterly: return 92 * kDay;
        case PeriodHalfYearly: return 184 * kDay;
        case PeriodYearly: return 366 * kDay;
        case Period5Minutes: return 300;
        case Period15Minutes: return 900;
        case Period30Minutes: return 1800;
        case Period2Hourly: return 7200;
        case Period4Hourly: return 14400;
    }
    // Reached by a value cast from outside the enum, such as 14, since each enumerator returns
    // above.
    tickPeriodUnknown(period);
}

bool periodIsHistorical(Period period) {
    if (!isValidPeriod(period)) tickPeriodUnknown(period);
    return period >= PeriodDaily && period <= PeriodYearly;
}

}  // namespace Tarvo::Tick
