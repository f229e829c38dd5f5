#include "src/dataservices/Pramble/PrambleHeadersRequest.h"

std::shared_ptr<PrambleHeadersRequest> PrambleHeadersRequest::create() { return std::make_shared<PrambleHeadersRequest>(); }

void PrambleHeadersRequest::prepareHeadersRequest(const std::string& appName, const std::string& source) {
    setRequestDictionary(platform::Value::dictionary({{"getHeadersRequest", platform::Value::dictionary({{"appName", appName}, {"source", source}})}}));
    setCanGetOfflineResponse(true);
}

bool PrambleHeadersRequest::isSuccessResponse(const platform::Value& response) const { return response.contains(kReplyKey) && !response.contains("error"); }

bool PrambleHeadersRequest::canStoreOfflineResponse(const platform::Value& response) const { return isSuccessResponse(response); }
