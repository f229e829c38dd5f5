/*
 * Wraps a ticker in the versioned request dictionary and classifies replies purely by their
 * top-level keys.
 */
#include "src/quote/API/F2QuoteLineDataServiceRequest.h"

std::shared_ptr<F2QuoteLineDataServiceRequest> F2QuoteLineDataServiceRequest::create() {
    return std::make_shared<F2QuoteLineDataServiceRequest>();
}

F2QuoteLineDataServiceRequest::F2QuoteLineDataServiceRequest() : F2ServiceRequest(kApplicationId) {
    setCanGetOfflineResponse(true);
}

void F2QuoteLineDataServiceRequest::prepareServiceRequestForTickerString(const std::string& ticker) {
    setRequestDictionary(platform::Value::dictionary(
        {{kRequestKey, platform::Value::dictionary({{"protocolVersion", kProtocolVersion}, {"parseKey", ticker}})}}));
}

// A reply with both the reply key and "error" counts as failed. What lies under the reply key is
// not examined, so its content has to be judged separately.
bool F2QuoteLineDataServiceRequest::isSuccessResponse(const platform::Value& response) const {
    return response.contains(kReplyKey) && !response.contains("error");
}

bool F2QuoteLineDataServiceRequest::canStoreOfflineResponse(const platform::Value& response) const {
    return isSuccessResponse(response);
}
