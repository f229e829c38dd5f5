#pragma once

#include <string>

// Text helpers of the service-desk screens.
class F2SdskCommon {
public:
    F2SdskCommon() = delete;

    // A service time stamp ("2014-03-05T09:30:00.000-05:00", 29 characters) for display: the short
    // date and time of the device's locale, in its time zone (on two lines when asked). An empty
    // text gives "", one of 28 characters or fewer comes back unchanged, one that does not read
    // comes back with its 27th character removed.
    static std::string formatTimestampString(const std::string& text, bool onTwoLines);
    // "%0A", "%09", "%22" and "%5C" back to line feed, tab, double quote and backslash, in that order.
    static std::string unescapeString(const std::string& text);
};
