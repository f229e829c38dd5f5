#include "src/dataservices/Pramble/PramblePutSecuritiesRequest.h"

std::shared_ptr<PramblePutSecuritiesRequest> PramblePutSecuritiesRequest::create() { return std::make_shared<PramblePutSecuritiesRequest>(); }

void PramblePutSecuritiesRequest::preparePutSecuritiesRequest(const std::string& appName, const std::vector<std::string>& parseKeys, const std::string& lid) {
    platform::Value::Array keys;
    for (const auto& key : parseKeys) keys.emplace_back(key);
    setRequestDictionary(platform::Value::dictionary(
        {{"putSecuritiesRequest", platform::Value::dictionary({{"appName", appName}, {"parseKey", platform::Value(std::move(keys))}, {"lid", lid}})}}));
    setCanGetOfflineResponse(false);
}

bool PramblePutSecuritiesRequest::isSuccessResponse(const platform::Value& response) const { return response.contains(kReplyKey) && !response.contains("error"); }

bool PramblePutSecuritiesRequest::canStoreOfflineResponse(const platform::Value&) const { return false; }
