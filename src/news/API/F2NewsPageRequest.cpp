/*
 * Builds the request for one news page, along with its storage key and its success test.
 */
#include "src/news/API/F2NewsPageRequest.h"

#include "src/news/API/F2NewsAppIds.h"

std::shared_ptr<F2NewsPageRequest> F2NewsPageRequest::create(const std::string& ticl, bool isCustomPage, bool isAutoDownload) {
    return std::make_shared<F2NewsPageRequest>(ticl, isCustomPage, isAutoDownload);
}

// The body below must read ticl_, not the parameter, which is empty or unspecified after the move.
F2NewsPageRequest::F2NewsPageRequest(std::string ticl, bool isCustomPage, bool isAutoDownload)
    : F2ServiceRequest(F2NewsAppIds::tarvoNews()), ticl_(std::move(ticl)), isCustomPage_(isCustomPage) {
    setCanGetLiveResponse(true);
    setCanGetOfflineResponse(true);
    setRequestDictionary(platform::Value::dictionary({{"TopPageRequest", platform::Value::dictionary({
                                                                             {"ticl", ticl_},
                                                                             {"isCustomPage", isCustomPage_},
                                                                             {"isAutoDownload", isAutoDownload},
                                                                         })}}));
}

// The custom flag is part of the key, so a custom page and a standard page with the same ticl
// don't share a reply: "ABC" gives "ABC_1" and "ABC_0".
std::string F2NewsPageRequest::requestKey() const { return ticl_ + "_" + (isCustomPage_ ? "1" : "0"); }

bool F2NewsPageRequest::isSuccessResponse(const platform::Value& response) const {
    // Success means the absence of an error, so an empty dictionary passes too.
    return response.isDictionary() && !response.contains("ErrorResponse");
}
