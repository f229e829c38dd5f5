/*
 * Builds the page group body and allows live and stored answers; the body reads group_ because the
 * parameter has already been moved from.
 */
#include "src/news/API/F2NewsPageGroupRequest.h"

#include "src/news/API/F2NewsAppIds.h"

F2NewsPageGroupRequest::F2NewsPageGroupRequest(std::string group, bool isAutoDownload)
    : F2ServiceRequest(F2NewsAppIds::tarvoNews()), group_(std::move(group)) {
    setCanGetLiveResponse(true);
    setCanGetOfflineResponse(true);
    setRequestDictionary(platform::Value::dictionary(
        {{"PageGroupRequest", platform::Value::dictionary({{"pageGroup", group_}, {"isAutoDownload", isAutoDownload}})}}));
}
