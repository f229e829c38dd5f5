/*
 * Turns search parameters into the nested dictionary that the service request carries, and judges
 * a reply by whether it has an "error" key. Page values and parse keys are written in every case,
 * while keywords, dates and form filters appear only when the parameters supply them.
 */
#include "src/company/API/F2CFDocumentListRequest.h"

#include "src/company/Model/F2CFDocumentListParameters.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"

std::shared_ptr<F2CFDocumentListRequest> F2CFDocumentListRequest::create(const F2CFDocumentListParameters& parameters,
                                                                         platform::Date endDate) {
    auto request = std::make_shared<F2CFDocumentListRequest>();
    request->setRequestDictionary(platform::Value::dictionary({{"searchRequest", searchObject(parameters, endDate)}}));
    return request;
}

F2CFDocumentListRequest::F2CFDocumentListRequest() : F2ServiceRequest(kApplicationId) {}

platform::Value F2CFDocumentListRequest::searchObject(const F2CFDocumentListParameters& parameters, platform::Date endDate) {
    platform::Value search = platform::Value::dictionary();
    platform::Value keys = platform::Value::array();
    for (const auto& key : parameters.parseKeys) keys.append(key);
    search["parsekeys"] = std::move(keys);
    // Only absent keywords drop the key: a list that is present but empty is sent as an empty
    // array, unlike empty form filters, which are left out.
    if (parameters.keywords) {
        platform::Value words = platform::Value::array();
        for (const auto& word : *parameters.keywords) words.append(word);
        search["keywords"] = std::move(words);
    }
    search["pageOffset"] = static_cast<std::int64_t>(parameters.pageOffset);
    search["pageSize"] = static_cast<std::int64_t>(parameters.pageSize);
    // The two dates are written as a pair or not at all. A filter set to all dates, or one that
    // yields no start, leaves both out. The start is derived from the same end date that is sent,
    // so the period is consistent.
    if (parameters.dateFilter && parameters.dateFilter->filterType() != F2CFDateFilter::AllDates) {
        if (auto start = parameters.dateFilter->startDateFromEndDate(endDate)) {
            search["startDate"] = NSDateKXAdditions::rfc3339DateString(*start);
            search["endDate"] = NSDateKXAdditions::rfc3339DateString(endDate);
        }
    }
    if (parameters.formFilters && !parameters.formFilters->empty()) {
        platform::Value codes = platform::Value::array();
        for (const auto& filter : *parameters.formFilters) codes.append(filter.code());
        search["formFilters"] = std::move(codes);
    }
    return search;
}

// Only the key counts, so a reply without documents is still a success.
bool F2CFDocumentListRequest::isSuccessResponse(const platform::Value& response) const { return !response.contains("error"); }

// Uses the same test as success, so a reply with an error is not stored as an offline copy.
bool F2CFDocumentListRequest::canStoreOfflineResponse(const platform::Value& response) const {
    return isSuccessResponse(response);
}
