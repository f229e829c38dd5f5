#include "src/chart/formatters/DateTime.h"

#include <cmath>

#include "platform/foundation/Date.h"
#include "platform/text/TimeZone.h"

namespace Kestrolan::Mobile::Util {

DateTime::DateTime(double seconds) {
    // 64 bits: bars past January 2038 must not wrap to 1901. A time beyond what a 64-bit count
    // holds (or not a number) cannot come from real bars and reads as 1970.
    time = std::isfinite(seconds) && std::fabs(seconds) < 9.2e18 ? static_cast<std::int64_t>(seconds) : 0;
    const auto zone = platform::text::TimeZone::local();
    const platform::Date date{static_cast<double>(time)};
    const int offset = zone.secondsFromGMT(date);
    const std::time_t local = static_cast<std::time_t>(time) + offset;
    gmtime_r(&local, &fields);
    fields.tm_isdst = zone.isDaylightSavingTime(date) ? 1 : 0;
    fields.tm_gmtoff = offset;
    fields.tm_zone = nullptr;
}

}  // namespace Kestrolan::Mobile::Util
