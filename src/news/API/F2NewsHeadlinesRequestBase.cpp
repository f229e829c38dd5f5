/*
 * Sets up what the headline-list requests share: the news application id, leave to answer both
 * live and from storage, and the test for a good reply.
 */
#include "src/news/API/F2NewsHeadlinesRequestBase.h"

#include "src/news/API/F2NewsAppIds.h"

F2NewsHeadlinesRequestBase::F2NewsHeadlinesRequestBase() : F2ServiceRequest(F2NewsAppIds::tarvoNews()) {
    setCanGetLiveResponse(true);
    setCanGetOfflineResponse(true);
}

bool F2NewsHeadlinesRequestBase::isSuccessResponse(const platform::Value& response) const {
    return response.isDictionary() && response.contains("HeadlineListResponse");
}
