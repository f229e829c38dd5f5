/*
 * Builds the request for one list's companies in a chosen sort order and judges what comes back.
 * The constructor fixes the whole body, so nothing is added later; isSuccessResponse looks for the
 * reply's top-level key, and canStoreOfflineResponse puts the market-data flag on top of that
 * test.
 */
#include "src/news/API/F2NewsSortedCompanyDataRequest.h"

#include "src/news/API/F2NewsAppIds.h"

std::shared_ptr<F2NewsSortedCompanyDataRequest> F2NewsSortedCompanyDataRequest::create(const std::string& prambleId,
                                                                                       int sortType) {
    return std::make_shared<F2NewsSortedCompanyDataRequest>(prambleId, sortType);
}

F2NewsSortedCompanyDataRequest::F2NewsSortedCompanyDataRequest(const std::string& prambleId, int sortType)
    : F2ServiceRequest(F2NewsAppIds::tarvoNews()) {
    setCanGetLiveResponse(true);
    setCanGetOfflineResponse(true);
    static const struct {
        const char* sortBy;
        bool ascending;
    } sorts[] = {{"BEST_PERFORMER", false}, {"BEST_PERFORMER", true}, {"PERCENT_CHANGE", false},
                 {"ALPHABETICAL", true},    {"STORY_FLOW", false},    {"USER_ACTIVITY", false}};
    auto body = platform::Value::dictionary({{"prambleId", platform::Value::array({prambleId})}});
    // Sort codes count from one: 1 gives BEST_PERFORMER descending, 2 the same text ascending, 4
    // ALPHABETICAL ascending. Codes such as 0 or 7 send neither sort key, and the check keeps the
    // index inside the six rows.
    if (sortType >= 1 && sortType <= 6) {
        body["sortBy"] = sorts[sortType - 1].sortBy;
        body["sortAscending"] = sorts[sortType - 1].ascending;
    }
    setRequestDictionary(platform::Value::dictionary({{"SortedCompanyDataRequest", body}}));
}

bool F2NewsSortedCompanyDataRequest::isSuccessResponse(const platform::Value& response) const {
    return response.isDictionary() && response.contains("SortedCompanyDataResponse");
}

bool F2NewsSortedCompanyDataRequest::canStoreOfflineResponse(const platform::Value& response) const {
    const platform::Value& lock = response["SortedCompanyDataResponse"]["hasMarketDataLock"];
    return isSuccessResponse(response) && lock.isBool() && lock.boolValue();
}
