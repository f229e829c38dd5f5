#include "src/chart/formatters/DateTime.h"

#include "platform/foundation/Date.h"
#include "platform/text/TimeZone.h"

namespace Kestrolan::Mobile::Util {

DateTime::DateTime(double seconds) {
    time = static_cast<int>(seconds);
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
