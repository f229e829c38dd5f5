#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/dataservices/Request/F2ServiceRequest.h"

// The quote-line service's request for one security:
//     {"getQuoteLineDataRequest":{"parseKey":<ticker>,"protocolVersion":4}}
// on application id 337, live and offline replies allowed. A success holds
// "getQuoteLineDataResponse" (and no "error"); exactly the successes are kept for offline use.
class F2QuoteLineDataServiceRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kApplicationId = 337;
    static constexpr std::int64_t kProtocolVersion = 4;
    static constexpr const char* kRequestKey = "getQuoteLineDataRequest";
    static constexpr const char* kReplyKey = "getQuoteLineDataResponse";

    static std::shared_ptr<F2QuoteLineDataServiceRequest> create();
    F2QuoteLineDataServiceRequest();

    void prepareServiceRequestForTickerString(const std::string& ticker);

    bool isSuccessResponse(const platform::Value& response) const override;
    bool canStoreOfflineResponse(const platform::Value& response) const override;
    std::string className() const override { return "F2QuoteLineDataServiceRequest"; }
};
