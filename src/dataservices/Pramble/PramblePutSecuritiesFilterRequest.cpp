#include "src/dataservices/Pramble/PramblePutSecuritiesFilterRequest.h"

std::shared_ptr<PramblePutSecuritiesFilterRequest> PramblePutSecuritiesFilterRequest::create() { return std::make_shared<PramblePutSecuritiesFilterRequest>(); }

void PramblePutSecuritiesFilterRequest::preparePramblePutSecuritiesFilterRequest(const std::string& appName) {
    setRequestDictionary(platform::Value::dictionary({{"putSecuritiesFilterRequest", platform::Value::dictionary({{"appName", appName}})}}));
    setCanGetOfflineResponse(true);
}

bool PramblePutSecuritiesFilterRequest::isSuccessResponse(const platform::Value& response) const { return response.contains(kReplyKey) && !response.contains("error"); }

bool PramblePutSecuritiesFilterRequest::canStoreOfflineResponse(const platform::Value& response) const { return isSuccessResponse(response); }
