/*
 * Keeps a query's parts in step through setters that replace whole groups of fields. Choosing a
 * ticker or a list also resets the date range, so a caller wanting another range must set it
 * afterwards. Type filter and back target are left alone by both.
 */
#include "src/events/Model/F2EVTSEventListParameters.h"

#include "src/events/Model/F2EVTSDateFilter.h"
#include "src/events/Model/F2EVTSEventFilter.h"

F2EVTSEventListParameters::F2EVTSEventListParameters() {
    setDateRangeTo(F2EVTSDateFilter::kToday);
    setEventFilterToFilterType(F2EVTSEventFilter::kAllEvents);
}

void F2EVTSEventListParameters::setSingleTicker(const std::string& ticker) {
    securityFilter = F2EVTSEventListSecurityFilter::securityFilterWithSingleTicker(ticker);
    setDateRangeTo(F2EVTSDateFilter::kOneYear);
}

void F2EVTSEventListParameters::setPrambleList(const std::string& list) {
    securityFilter = F2EVTSEventListSecurityFilter::securityFilterWithPrambleList(list);
    setDateRangeTo(F2EVTSDateFilter::kNext7Days);
}

void F2EVTSEventListParameters::setEventFilterToFilterType(int filterType) {
    eventTypes = F2EVTSEventFilter::filtersForFilterType(filterType);
}

void F2EVTSEventListParameters::setDateRangeTo(int dateFilterTemplate) {
    dateRangeType = dateFilterTemplate;
    // Worked out when called and then stored, so a kept query does not move on with the day until
    // this is called again.
    dateRange = F2EVTSDateFilter::dateRangeFromFilterTemplate(dateFilterTemplate);
}

std::optional<std::string> F2EVTSEventListParameters::singleTicker() const {
    if (securityFilter && securityFilter->single) return securityFilter->single;
    return std::nullopt;
}
