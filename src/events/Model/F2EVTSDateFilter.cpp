/*
 * Turns date-filter templates into labels, menu items and actual date ranges, and adjusts a range
 * to the device's time zone before it is sent. Template numbers double as indexes into one label
 * table, which the lookups in both directions share. Ranges are computed from the current day on
 * each call, so a stored template moves along with the calendar while a stored range does not.
 */
#include "src/events/Model/F2EVTSDateFilter.h"

#include <array>

#include "platform/text/TimeZone.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/theme/core/ListItem/F2ListItem.h"

namespace {

// The order must match the template numbers in the header, as the labels are indexed by them. The
// texts are also what filterTemplateFromString compares with, exactly, including the small "d" in
// "Last 30 days".
constexpr std::array<const char*, 8> kLabels{"+/- One Year", "Today",       "Now",          "Next 7 Days",
                                             "Next 30 Days", "Last 7 Days", "Last 30 days", "Custom"};

// Moves the current day by calendar parts; negative values go back, so (0, -7) is a week ago.
platform::Date todayMoved(int years, int days) {
    KXDateComponentsDelta delta;
    delta.years = years;
    delta.days = days;
    return NSDateKXAdditions::dateByAddingComponents(delta, NSDateKXAdditions::today());
}

}  // namespace

std::vector<std::shared_ptr<F2ListItem>> F2EVTSDateFilter::dateFilterItems() {
    std::vector<std::shared_ptr<F2ListItem>> items;
    // This is the order the items are offered in, not numeric order: the one-year template comes
    // last.
    for (int t : {kToday, kNow, kNext7Days, kNext30Days, kLast7Days, kLast30Days, kOneYear}) {
        const std::string label = stringFromFilterTemplate(t);
        items.push_back(F2ListItem::itemWithName(label, label));
    }
    return items;
}

std::string F2EVTSDateFilter::stringFromFilterTemplate(int filterTemplate) {
    // Guards the table index: 8 or -1 would read outside the array, so both give "Today".
    if (filterTemplate < kOneYear || filterTemplate > kCustom) return kLabels[kToday];
    return kLabels[static_cast<std::size_t>(filterTemplate)];
}

int F2EVTSDateFilter::filterTemplateFromString(const std::string& text) {
    for (int t : {kToday, kNow, kNext7Days, kNext30Days, kLast7Days, kLast30Days, kOneYear}) {
        if (text == kLabels[static_cast<std::size_t>(t)]) return t;
    }
    return kToday;
}

F2EVTSDateRange F2EVTSDateFilter::dateRangeFromFilterTemplate(int filterTemplate) {
    F2EVTSDateRange range;
    const auto today = NSDateKXAdditions::today();
    switch (filterTemplate) {
    case kOneYear:
    // A custom template carries no dates of its own here, so it starts from the one-year range.
    case kCustom:
        range.dateStart = yearAgoDate();
        range.dateEnd = yearFromNowDate();
        break;
    case kToday:
        range.dateStart = range.dateEnd = today;
        break;
    case kNow:
        range.dateStart = range.dateEnd = today;
        range.isNow = true;
        break;
    case kNext7Days:
        range.dateStart = today;
        // Both end days count, so a start on 1 March and an end on 8 March cover eight days.
        range.dateEnd = sevenDaysFromNowDate();
        break;
    case kNext30Days:
        range.dateStart = today;
        range.dateEnd = thirtyDaysFromNowDate();
        break;
    case kLast7Days:
        range.dateStart = sevenDaysAgoDate();
        range.dateEnd = today;
        break;
    case kLast30Days:
        range.dateStart = thirtyDaysAgoDate();
        range.dateEnd = today;
        break;
    // Both ends stay unset, which makes the range incomplete, and the list request then uses its
    // default year either way.
    default:
        break;
    }
    return range;
}

F2EVTSDateRange F2EVTSDateFilter::useDeviceTimeZoneToExpandRange(const F2EVTSDateRange& range) {
    F2EVTSDateRange widened = range;
    const int offset = platform::text::TimeZone::local().secondsFromGMT(platform::Date::now());
    KXDateComponentsDelta day;
    // At nine hours east, local midnight is 15:00 UTC of the day before, so the first day begins
    // in the earlier UTC day. At five hours west, the last local day ends at 05:00 UTC of the next
    // day, so the end moves instead. A missing end is left missing.
    if (offset > 0 && widened.dateStart) {
        day.days = -1;
        widened.dateStart = NSDateKXAdditions::dateByAddingComponents(day, *widened.dateStart);
    } else if (offset < 0 && widened.dateEnd) {
        day.days = 1;
        widened.dateEnd = NSDateKXAdditions::dateByAddingComponents(day, *widened.dateEnd);
    }
    return widened;
}

platform::Date F2EVTSDateFilter::yearAgoDate() { return todayMoved(-1, 0); }
platform::Date F2EVTSDateFilter::yearFromNowDate() { return todayMoved(1, 0); }
platform::Date F2EVTSDateFilter::sevenDaysFromNowDate() { return todayMoved(0, 7); }
platform::Date F2EVTSDateFilter::sevenDaysAgoDate() { return todayMoved(0, -7); }
platform::Date F2EVTSDateFilter::thirtyDaysFromNowDate() { return todayMoved(0, 30); }
platform::Date F2EVTSDateFilter::thirtyDaysAgoDate() { return todayMoved(0, -30); }
