#include "src/news/API/F2NewsTopCategoriesRequest.h"

#include "src/news/API/F2NewsAppIds.h"

F2NewsTopCategoriesRequest::F2NewsTopCategoriesRequest(bool allowSelectableParentNodes)
    : F2ServiceRequest(F2NewsAppIds::tarvoNews()), allowSelectableParentNodes_(allowSelectableParentNodes) {
    setCanGetLiveResponse(true);
    setCanGetOfflineResponse(true);
    setRequestDictionary(platform::Value::dictionary(
        {{"TopCategoriesRequest", platform::Value::dictionary({{"allowSelectableParentNodes", allowSelectableParentNodes}})}}));
}
