/*
 * Builds the request body for an event list query from the caller's parameters and judges whether
 * a reply is good. The security filter, dates and event types vary with the query; the remaining
 * members are fixed. Since replies are kept under the body's text, the building steps aim at the
 * same text for equal queries.
 */
#include "src/events/API/F2EVTSGetEventsListRequest.h"

#include <set>

#include "src/events/Model/F2EVTSDateFilter.h"
#include "src/events/Model/F2EVTSEventListParameters.h"
#include "src/events/Model/F2EVTSEventType.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"

F2EVTSGetEventsListRequest::F2EVTSGetEventsListRequest() : F2ServiceRequest(kAppId) {}

std::vector<std::string> F2EVTSGetEventsListRequest::filtersFromFilters(const std::optional<std::vector<int>>& eventTypes) {
    // The set removes duplicates and sorts, so types given as 3, 1, 3 produce the same codes as 1,
    // 3 and the body's text does not depend on their order.
    std::set<std::string> codes;
    if (eventTypes) {
        for (int type : *eventTypes) codes.insert(F2EVTSEventType::stringFromEventType(type));
    }
    return {codes.begin(), codes.end()};
}

std::shared_ptr<F2EVTSGetEventsListRequest> F2EVTSGetEventsListRequest::initWithParameters(const F2EVTSEventListParameters& parameters) {
    auto request = std::make_shared<F2EVTSGetEventsListRequest>();
    platform::Value body = platform::Value::dictionary();
    if (const auto& filter = parameters.securityFilter) {
        // At most one kind of filter is sent: single wins when both are set, and with neither the
        // member is left out. The language member goes only with the second kind.
        if (filter->single) {
            body["SecurityFilter"] = platform::Value::dictionary({{"Single", *filter->single}});
        } else if (filter->pramble) {
            body["SecurityFilter"] = platform::Value::dictionary({{"Pramble", *filter->pramble}});
            body["CompanyNameLang"] = std::int64_t{1};
        }
    }
    // A range with just one end is treated like no range at all. Widening moves the ends but does
    // not clear them, so both can be dereferenced below.
    if (parameters.dateRange && parameters.dateRange->isComplete()) {
        const auto widened = F2EVTSDateFilter::useDeviceTimeZoneToExpandRange(*parameters.dateRange);
        body["DateStart"] = NSDateKXAdditions::rfc3339DateString(*widened.dateStart);
        body["DateEnd"] = NSDateKXAdditions::rfc3339DateString(*widened.dateEnd);
        body["IsNow"] = widened.isNow;
    } else {
        // Start-of-day based, so that default queries of one day share a kept copy.
        body["DateStart"] = NSDateKXAdditions::rfc3339DateString(F2EVTSDateFilter::yearAgoDate());
        body["DateEnd"] = NSDateKXAdditions::rfc3339DateString(F2EVTSDateFilter::yearFromNowDate());
    }
    const auto codes = filtersFromFilters(parameters.eventTypes);
    // With no types chosen the member is omitted instead of being sent as an empty array.
    if (!codes.empty()) {
        platform::Value filters = platform::Value::array();
        for (const auto& code : codes) filters.append(code);
        body["EventFilters"] = std::move(filters);
    }
    body["PwhoId"] = std::int64_t{1407670};
    // One request asks for a single run of rows from the start, up to kRecordCount; no later page
    // is asked for here.
    body["SkipCount"] = std::int64_t{0};
    body["RecordCount"] = std::int64_t{kRecordCount};
    body["DescriptionType"] = "Full";
    body["SortOrder"] = "Ascending";
    body["Transcribed"] = false;
    body["Consolidation"] = "Both";
    body["Confirmation"] = "All";
    body["IndustryClass"] = "ICB";
    body["IndustryCode"] = std::int64_t{0};
    body["Region"] = "Global";
    body["Country"] = std::int64_t{0};
    body["MeasurementType"] = "EPS";
    body["Periodicity"] = "ER";
    body["UserTimeZone"] = std::int64_t{23};
    body["SortBy"] = "Time";
    platform::Value whole = platform::Value::dictionary();
    // The body is moved into its wrapper, so its members must all be set before this point.
    whole["GetEventListVX"] = std::move(body);
    request->setRequestDictionary(std::move(whole));
    return request;
}

// This also decides what is kept for offline use, because canStoreOfflineResponse calls it;
// loosening it would let error replies be stored.
bool F2EVTSGetEventsListRequest::isSuccessResponse(const platform::Value& response) const {
    return F2ServiceRequest::isSuccessResponse(response) && !response.contains("ErrorResponse");
}
