#include "src/dataservices/Pramble/PrambleSourcesRequest.h"

std::shared_ptr<PrambleSourcesRequest> PrambleSourcesRequest::create() { return std::make_shared<PrambleSourcesRequest>(); }

void PrambleSourcesRequest::prepareSourcesRequest(const std::string& appName) {
    setRequestDictionary(platform::Value::dictionary({{"getSourcesRequest", platform::Value::dictionary({{"appName", appName}})}}));
    setCanGetOfflineResponse(true);
}

bool PrambleSourcesRequest::isSuccessResponse(const platform::Value& response) const { return response.contains(kReplyKey) && !response.contains("error"); }

bool PrambleSourcesRequest::canStoreOfflineResponse(const platform::Value& response) const { return isSuccessResponse(response); }
