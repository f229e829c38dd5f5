#include "src/news/API/F2NewsTopCategoriesRequest.h"

#include "src/news/API/F2NewsAppIds.h"

F2NewsTopCategoriesRequest::F2NewsTopCategoriesRequest(bool allowSelectableParentNodes)
    : F2ServiceRequest(F2NewsAppIds::tarvoNews()), allowSelectableParentNodes_(allowSelectableParentNodes) {
    setCanGetLiveResponse(true);
    setCanGetOfflineResponse(true);
    setRequestDictionary(platform::Value::dictionary(
        {{"TopCategoriesRequest", platform::Value::dictionary({{"allowSelectableParentNodes", allowSelectableParentNodes}})}}));
}

// Out of line, one literal and the flag's digit: inlined into a caller, the copy of one of two
// literals chosen at run time drew g++ 12's -Wstringop-overread in optimised builds.
std::string F2NewsTopCategoriesRequest::requestKey() const {
    std::string key = "F2NewsTopCategoriesRequest_";
    key += allowSelectableParentNodes_ ? '1' : '0';
    return key;
}
