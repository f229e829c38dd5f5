#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class F2ListItem;

// The event filter types of an event list: 0 "All Events" (no restriction), 1 "Earnings
// Releases", 2 "Earnings Calls", 3 "Conferences & Presentations", 4 "Others". Each maps to an
// ordered list of event type values; the reverse mapping compares whole lists.
class F2EVTSEventFilter {
public:
    F2EVTSEventFilter() = delete;

    using Filters = std::optional<std::vector<int>>;

    enum : int { kAllEvents = 0, kEarningsReleases = 1, kEarningsCalls = 2, kConferences = 3, kOthers = 4 };

    // Types 0..4, each with its label as name and code.
    static std::vector<std::shared_ptr<F2ListItem>> eventTypeItems();
    // nullopt for 0 and any other type.
    static Filters filtersForFilterType(int filterType);
    // The first of 1..4 whose list equals the given one (order counts), else 0.
    static int filterTypeForFilters(const Filters& filters);
    static std::string filterToString(int filterType);
    // 1..4 for an exact label, anything else (also "All Events") 0.
    static int stringToFilter(const std::string& text);
};
