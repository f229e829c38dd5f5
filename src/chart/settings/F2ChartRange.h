#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Date.h"

// Chart ranges; stored in the chart settings under "period", so never renumbered.
enum F2ChartRange : int {
    F2ChartRangeNone = 0,
    F2ChartRangeOneDay = 1,
    F2ChartRangeFiveDays = 2,
    F2ChartRangeOneMonth = 3,
    F2ChartRangeThreeMonths = 4,
    F2ChartRangeSixMonths = 5,
    F2ChartRangeYearToDate = 6,
    F2ChartRangeOneYear = 7,
    F2ChartRangeFiveYears = 8,
    F2ChartRangeCustom = 9,
};

// What a bar fetch needs for a range: the tick period, a day count or a time window. Immutable;
// window starts are computed in the device's time zone at each question.
class F2ChartFetcherRange {
public:
    static std::shared_ptr<F2ChartFetcherRange> rangeWithRange(int range);
    static std::shared_ptr<F2ChartFetcherRange> rangeWithFromDate(platform::Date from, platform::Date to, int period);

    int range() const { return range_; }
    int period() const;
    int numberOfDays() const;
    long long earliestTick() const;
    long long latestTick() const;

    static platform::Date dateFromTodayByAddingYears(int years, int months, int days);
    static platform::Date dateFromTodayReplacingYear(int year, int month, int day);

    F2ChartFetcherRange(int range, std::optional<platform::Date> from, std::optional<platform::Date> to, int period)
        : range_(range), from_(from), to_(to), period_(period) {}

private:
    int range_;
    std::optional<platform::Date> from_;
    std::optional<platform::Date> to_;
    int period_;
};
