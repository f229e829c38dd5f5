/*
 * Formats a timestamp as a time of day when it falls on today's date and as a two-number date
 * otherwise. The order of month and day comes from the system's short date style, which is read
 * once together with the local time zone and then kept in file-level values under a mutex.
 * Formatting does that set-up itself if it has not happened yet.
 */
#include "src/uihelpers/core/multimedia/KXUTimeFormatter.h"

#include <cctype>
#include <cstdio>
#include <mutex>

#include "platform/foundation/Clock.h"
#include "platform/text/Calendar.h"
#include "platform/text/DateFormatter.h"
#include "platform/text/TimeZone.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

std::mutex formatterMutex;  // guards the two values below
bool initialized = false;
bool monthBeforeDay = true;
std::optional<platform::text::TimeZone> zone;

std::size_t findIgnoringCase(const std::string& text, char letter) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) == letter) return i;
    }
    return std::string::npos;
}

// The caller must hold `formatterMutex`, which is not recursive. `zone` has a value whenever
// `initialized` is true, and formatting relies on that.
void setUpLocked() {
    if (initialized) return;
    zone = platform::text::TimeZone::local();
    auto formatter = platform::text::DateFormatter::create();
    formatter->setDateStyle(platform::text::DateFormatter::Style::Short);
    const std::string format = formatter->dateFormat();
    kxConsole_process_cpp(__FILE__, __LINE__, __func__, KXConsoleCategory::FRAMEWORK, LogLevelType::DEBUG, 1,
                          "Short style date format string = '%s'", format.c_str());
    // May be called with the lock held because it takes none itself and works only on its
    // argument.
    monthBeforeDay = KXUTimeFormatter::monthBeforeDayInFormat(format);
    initialized = true;
}

}  // namespace

// Compares the first "m" with the first "d", in either case: "M/d/yy" gives 0 < 2, true;
// "dd.MM.yy" gives 3 < 0, false. If either letter is missing, the answer is month first.
bool KXUTimeFormatter::monthBeforeDayInFormat(const std::optional<std::string>& format) {
    const std::string text = format.value_or("");
    const std::size_t month = findIgnoringCase(text, 'm');
    if (!format || month == std::string::npos) {
        kxConsole_process_cpp(__FILE__, __LINE__, __func__, KXConsoleCategory::FRAMEWORK, LogLevelType::ERROR, 1,
                              "Couldn't find month in format string: '%s'", text.c_str());
        return true;
    }
    const std::size_t day = findIgnoringCase(text, 'd');
    if (day == std::string::npos) {
        kxConsole_process_cpp(__FILE__, __LINE__, __func__, KXConsoleCategory::FRAMEWORK, LogLevelType::ERROR, 1,
                              "Couldn't find day in format string: '%s'", text.c_str());
        return true;
    }
    return month < day;
}

void KXUTimeFormatter::initializeOnce() {
    std::lock_guard lock(formatterMutex);
    setUpLocked();
}

void KXUTimeFormatter::resetForTesting() {
    std::lock_guard lock(formatterMutex);
    initialized = false;
    monthBeforeDay = true;
    zone.reset();
}

// Does not run the set-up, so until that has happened the answer is the default, true.
bool KXUTimeFormatter::isMonthBeforeDateInFormatString() {
    std::lock_guard lock(formatterMutex);
    return monthBeforeDay;
}

std::string KXUTimeFormatter::formatUTCTimestampSeconds(double seconds, int withPrecision) {
    bool monthFirst;
    // Only a starting value; the cached local zone replaces it under the lock.
    platform::text::TimeZone tz = platform::text::TimeZone::utc();
    {
        std::lock_guard lock(formatterMutex);
        setUpLocked();
        monthFirst = monthBeforeDay;
        // Copied so that the calendar work and formatting below run without the lock.
        tz = *zone;
    }
    const auto when = platform::text::Calendar::components(platform::Date{seconds}, tz);
    // Both moments are split in the same zone, so "today" means the calendar day there, not the
    // last 24 hours: 23:59 seen two minutes later already shows as a date.
    const auto now = platform::text::Calendar::components(platform::Clock::now(), tz);
    char text[32];
    if (when.year == now.year && when.month == now.month && when.day == now.day) {
        if (withPrecision == 1) {
            // The hour is padded with a space, not a zero: five past nine gives " 9:05". Any
            // precision other than 1 adds the seconds.
            std::snprintf(text, sizeof text, "%2d:%02d", when.hour, when.minute);
        } else {
            std::snprintf(text, sizeof text, "%2d:%02d:%02d", when.hour, when.minute, when.second);
        }
    } else if (monthFirst) {
        // 4 March gives "03/04" here and "04/03" in the other branch; the year is not shown.
        std::snprintf(text, sizeof text, "%02d/%02d", when.month, when.day);
    } else {
        std::snprintf(text, sizeof text, "%02d/%02d", when.day, when.month);
    }
    return text;
}
