/*
 * Translates between the filter type a user picks, its label and the list of event types sent with
 * a query. The labels double as item codes, so a picked item's code can be turned back into its
 * type by text comparison. Both reverse lookups run the forward mapping over types 1 to 4 and fall
 * back to 0.
 */
#include "src/events/Model/F2EVTSEventFilter.h"

#include "src/events/Model/F2EVTSEventType.h"
#include "src/theme/core/ListItem/F2ListItem.h"

std::vector<std::shared_ptr<F2ListItem>> F2EVTSEventFilter::eventTypeItems() {
    std::vector<std::shared_ptr<F2ListItem>> items;
    // Relies on the filter constants being consecutive, as do the reverse lookups below; a new
    // type belongs inside this range and in both switches.
    for (int t = kAllEvents; t <= kOthers; ++t) {
        const auto label = filterToString(t);
        items.push_back(F2ListItem::itemWithName(label, label));
    }
    return items;
}

F2EVTSEventFilter::Filters F2EVTSEventFilter::filtersForFilterType(int filterType) {
    using T = F2EVTSEventType;
    switch (filterType) {
    case kEarningsReleases: return std::vector<int>{T::kEarningsRelease};
    case kEarningsCalls: return std::vector<int>{T::kEarningsCall};
    case kConferences: return std::vector<int>{T::kConference};
    case kOthers:
        // The order matters: the reverse lookup compares element by element, so the same types in
        // another order give 0 instead of 4.
        return std::vector<int>{T::kCashDividend, T::kGuidance, T::kMergerAcquisition, T::kStockDividend, T::kSalesResult, T::kUnknown};
    default: return std::nullopt;
    }
}

int F2EVTSEventFilter::filterTypeForFilters(const Filters& filters) {
    if (!filters) return kAllEvents;
    for (int t = kEarningsReleases; t <= kOthers; ++t) {
        if (filtersForFilterType(t) == filters) return t;
    }
    return kAllEvents;
}

std::string F2EVTSEventFilter::filterToString(int filterType) {
    switch (filterType) {
    case kAllEvents: return "All Events";
    case kEarningsReleases: return "Earnings Releases";
    case kEarningsCalls: return "Earnings Calls";
    case kConferences: return "Conferences & Presentations";
    case kOthers: return "Others";
    default: return "Unknown";
    }
}

int F2EVTSEventFilter::stringToFilter(const std::string& text) {
    for (int t = kEarningsReleases; t <= kOthers; ++t) {
        if (text == filterToString(t)) return t;
    }
    return kAllEvents;
}
