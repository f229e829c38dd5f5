#pragma once

#include <optional>
#include <string>

// Short texts for timestamps: the time of day for today, else day and month in the order of the
// device's short date format. `initializeOnce` reads that order (and the time zone) once; the
// formatting calls run it when nobody has. Any thread.
class KXUTimeFormatter {
public:
    KXUTimeFormatter() = delete;

    static void initializeOnce();
    // With precision 1 "%2d:%02d"; with any other precision "%2d:%02d:%02d"; other days "MM/dd"
    // or "dd/MM".
    static std::string formatUTCTimestampSeconds(double seconds, int withPrecision = 1);
    static bool isMonthBeforeDateInFormatString();
    // The flag for a given short date format (what initializeOnce applies to the device's own).
    static bool monthBeforeDayInFormat(const std::optional<std::string>& format);
    // Forget the set-up (tests that change the locale or time zone).
    static void resetForTesting();
};
