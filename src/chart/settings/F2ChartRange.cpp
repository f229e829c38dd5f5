/*
 * Answers what a bar fetch has to ask for when a chart shows a given range. Ranges 1 and 2 are
 * expressed as a day count, while 3 to 9 are expressed as a start and end in whole seconds, so a
 * caller needs both numberOfDays and earliestTick to tell which form applies. The relative windows
 * are worked out from the current time on each call, and only range 9 uses the dates and period
 * given at construction.
 */
#include "src/chart/settings/F2ChartRange.h"

#include "platform/text/Calendar.h"

namespace {

// The cast drops the fraction of a second.
long long Tick(platform::Date d) { return static_cast<long long>(d.secondsSince1970); }

}  // namespace

std::shared_ptr<F2ChartFetcherRange> F2ChartFetcherRange::rangeWithRange(int range) {
    // The final 0 is never returned by period(), which reads period_ for range 9 only.
    return std::make_shared<F2ChartFetcherRange>(range, std::nullopt, std::nullopt, 0);
}

std::shared_ptr<F2ChartFetcherRange> F2ChartFetcherRange::rangeWithFromDate(platform::Date from, platform::Date to,
                                                                             int period) {
    return std::make_shared<F2ChartFetcherRange>(F2ChartRangeCustom, from, to, period);
}

// The results are the codes named by F2ChartSettings::periodStringFromPeriod, not durations: 9 is
// "5 Minutes" and 3 is "Daily".
int F2ChartFetcherRange::period() const {
    switch (range_) {
        case 1: return 1;
        case 2: return 9;
        case 3: return 2;
        case 4: case 5: case 6: case 7: return 3;
        case 8: return 4;
        case 9: return period_;
        default: return 0;
    }
}

int F2ChartFetcherRange::numberOfDays() const {
    if (range_ == 1) return 1;
    if (range_ == 2) return 5;
    // -1 marks a range that is not counted in days.
    return -1;
}

long long F2ChartFetcherRange::earliestTick() const {
    switch (range_) {
        case 3: return Tick(dateFromTodayByAddingYears(0, -1, 0));
        case 4: return Tick(dateFromTodayByAddingYears(0, -3, 0));
        case 5: return Tick(dateFromTodayByAddingYears(0, -6, 0));
        // Zero keeps the current year, so this is 1 January at local midnight.
        case 6: return Tick(dateFromTodayReplacingYear(0, 1, 1));
        case 7: return Tick(dateFromTodayByAddingYears(-1, 0, 0));
        case 8: return Tick(dateFromTodayByAddingYears(-5, 0, 0));
        case 9: return from_ ? Tick(*from_) : 0;
        default: return 0;
    }
}

long long F2ChartFetcherRange::latestTick() const {
    if (range_ >= 1 && range_ <= 8) return Tick(platform::Date::now());
    if (range_ == 9) return to_ ? Tick(*to_) : 0;
    return 0;
}

platform::Date F2ChartFetcherRange::dateFromTodayByAddingYears(int years, int months, int days) {
    using platform::text::Calendar;
    const auto zone = platform::text::TimeZone::local();
    platform::Date d = Calendar::startOfDay(platform::Date::now(), zone);
    // The calendar's own addition of several amounts: the largest unit first, each step clamped to
    // its month's end (31 March less a month is the end of February).
    if (years) d = Calendar::adding(d, Calendar::Unit::Year, years, zone);
    if (months) d = Calendar::adding(d, Calendar::Unit::Month, months, zone);
    if (days) d = Calendar::adding(d, Calendar::Unit::Day, days, zone);
    return d;
}

platform::Date F2ChartFetcherRange::dateFromTodayReplacingYear(int year, int month, int day) {
    using platform::text::Calendar;
    const auto zone = platform::text::TimeZone::local();
    auto c = Calendar::components(platform::Date::now(), zone);
    // Only positive parts replace today's, hence 0 means "keep".
    if (year > 0) c.year = year;
    if (month > 0) c.month = month;
    if (day > 0) c.day = day;
    c.hour = c.minute = c.second = c.nanosecond = 0;
    return Calendar::date(c, zone);
}
