#pragma once

#include <string>

#include "platform/foundation/Date.h"

// Date steps of the round-trip graph's time lines, in the device's calendar (local time).
class KXAUtils {
public:
    KXAUtils() = delete;
    // The next multiple of `minutes` after `date` (a date on such a boundary moves to the next).
    static platform::Date roundDateUp(platform::Date date, int minutes);
    // Seconds from `date` to that boundary: (n − (minute mod n)) × 60 − second.
    static int secondsUntilNextMinuteInterval(int minutes, platform::Date date);
    // 60 − second.
    static int secondsUntilNextMinute(platform::Date date);
    // "HH:mm" (and with seconds "HH:mm:ss") in local time.
    static std::string hoursAndMinutes(platform::Date date, bool withSeconds = false);
};
