#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/events/Model/F2EVTSDateRange.h"

class F2ListItem;

// The date-filter templates of an event list: 0 "+/- One Year", 1 "Today", 2 "Now", 3 "Next 7
// Days", 4 "Next 30 Days", 5 "Last 7 Days", 6 "Last 30 days", 7 "Custom". Dates are whole days
// of the device's time zone, computed when a template is applied.
class F2EVTSDateFilter {
public:
    F2EVTSDateFilter() = delete;

    enum : int {
        kOneYear = 0,
        kToday = 1,
        kNow = 2,
        kNext7Days = 3,
        kNext30Days = 4,
        kLast7Days = 5,
        kLast30Days = 6,
        kCustom = 7,
    };

    // Templates 1, 2, 3, 4, 5, 6, 0 (7 is not offered), each with its label as name and code.
    static std::vector<std::shared_ptr<F2ListItem>> dateFilterItems();
    // The label; any other template reads "Today".
    static std::string stringFromFilterTemplate(int filterTemplate);
    // 1..6 or 0 for an exact label; any other text (also "Custom") gives 1.
    static int filterTemplateFromString(const std::string& text);
    // Templates outside 0..7 give a range without dates.
    static F2EVTSDateRange dateRangeFromFilterTemplate(int filterTemplate);
    // A copy moved for the service: east of UTC the start one day back, west of it the end one
    // day forward, at UTC unchanged.
    static F2EVTSDateRange useDeviceTimeZoneToExpandRange(const F2EVTSDateRange& range);

    static platform::Date yearAgoDate();
    static platform::Date yearFromNowDate();
    static platform::Date sevenDaysFromNowDate();
    static platform::Date sevenDaysAgoDate();
    static platform::Date thirtyDaysFromNowDate();
    static platform::Date thirtyDaysAgoDate();
};
