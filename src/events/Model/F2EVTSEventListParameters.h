#pragma once

#include <optional>
#include <string>
#include <vector>

#include "src/events/Model/F2EVTSDateRange.h"
#include "src/events/Model/F2EVTSEventListSecurityFilter.h"

// The query that selects an event list: a date range built from a template, a type filter,
// which securities, and where the pad list's back action leads. A plain value: copies are equal
// to their source.
class F2EVTSEventListParameters {
public:
    // Back targets of the pad list.
    enum : int { kBackToQuote = 0, kBackToMonitors = 1, kBackToPortfolios = 2 };

    // Today's events of every type, without a security filter, back to the quote.
    F2EVTSEventListParameters();

    // One security, a year back to a year ahead.
    void setSingleTicker(const std::string& ticker);
    // One security list, the next seven days.
    void setPrambleList(const std::string& list);
    // The filter type's list of event types (none for all events).
    void setEventFilterToFilterType(int filterType);
    // The template and the range it gives today.
    void setDateRangeTo(int dateFilterTemplate);

    int dateRangeType = 0;
    std::optional<F2EVTSDateRange> dateRange;
    std::optional<std::vector<int>> eventTypes;
    std::optional<F2EVTSEventListSecurityFilter> securityFilter;
    int backGoesTo = kBackToQuote;

    // The single ticker, when the filter has one.
    std::optional<std::string> singleTicker() const;

    bool operator==(const F2EVTSEventListParameters&) const = default;
};
