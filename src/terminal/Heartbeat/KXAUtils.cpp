/*
 * Works out how far a date lies from the next minute boundary in local time, and formats its clock
 * time.
 */
#include "src/terminal/Heartbeat/KXAUtils.h"

#include <cstdio>

#include "platform/text/Calendar.h"

int KXAUtils::secondsUntilNextMinuteInterval(int minutes, platform::Date date) {
    // Guards the modulo below against a zero divisor; roundDateUp then returns the date unchanged.
    if (minutes <= 0) return 0;
    const auto local = platform::text::Calendar::components(date);
    // With 5 minutes, 10:07:20 gives (5 - 2) * 60 - 20 = 160, which lands on 10:10:00.
    return (minutes - local.minute % minutes) * 60 - local.second;
}

platform::Date KXAUtils::roundDateUp(platform::Date date, int minutes) {
    return date.addingTimeInterval(secondsUntilNextMinuteInterval(minutes, date));
}

int KXAUtils::secondsUntilNextMinute(platform::Date date) { return 60 - platform::text::Calendar::components(date).second; }

std::string KXAUtils::hoursAndMinutes(platform::Date date, bool withSeconds) {
    const auto local = platform::text::Calendar::components(date);
    char text[16];
    if (withSeconds) std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.hour, local.minute, local.second);
    else std::snprintf(text, sizeof text, "%02d:%02d", local.hour, local.minute);
    return text;
}
