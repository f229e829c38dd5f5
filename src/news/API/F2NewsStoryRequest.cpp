/*
 * Fetches one story by its suid and accepts a dictionary reply that has no "error" key, which is
 * also the whole condition for keeping it offline. The suid and the flag are fixed at
 * construction, so the body and the key built from them cannot drift apart.
 */
#include "src/news/API/F2NewsStoryRequest.h"

#include "src/news/API/F2NewsAppIds.h"

std::shared_ptr<F2NewsStoryRequest> F2NewsStoryRequest::create(std::string suid, bool isAutoDownload) {
    return std::make_shared<F2NewsStoryRequest>(std::move(suid), isAutoDownload);
}

F2NewsStoryRequest::F2NewsStoryRequest(std::string suid, bool isAutoDownload)
    : F2ServiceRequest(F2NewsAppIds::mobnview()), suid_(std::move(suid)), isAutoDownload_(isAutoDownload) {
    setCanGetLiveResponse(true);
    setCanGetOfflineResponse(true);
    // Reads the members and not the arguments: suid was already moved from in the initialiser list
    // and no longer holds the text.
    setRequestDictionary(platform::Value::dictionary({{"getStoryRequest", platform::Value::dictionary({
                                                                              {"suid", suid_},
                                                                              {"isAutoDownload", isAutoDownload_},
                                                                              {"getImageCaptions", false},
                                                                          })}}));
}

std::string F2NewsStoryRequest::requestKey() const { return "F2GetStoryRequest-mobnview-" + suid_; }

bool F2NewsStoryRequest::isSuccessResponse(const platform::Value& response) const {
    return response.isDictionary() && !response.contains("error");
}

bool F2NewsStoryRequest::canStoreOfflineResponse(const platform::Value& response) const {
    return isSuccessResponse(response);
}
