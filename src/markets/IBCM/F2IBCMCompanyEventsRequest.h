#pragma once

#include <memory>
#include <string>

#include "src/dataservices/Request/F2ServiceRequest.h"

// One covered company's developments (application 317):
// {"companySpecificEventsRequest": {"companyID": <unique id>}}; a success holds
// "companySpecificEventsResponse". The stored reply is always allowed.
class F2IBCMCompanyEventsRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kApplicationId = 317;
    static constexpr const char* kReplyKey = "companySpecificEventsResponse";

    static std::shared_ptr<F2IBCMCompanyEventsRequest> create();
    F2IBCMCompanyEventsRequest() : F2ServiceRequest(kApplicationId) {}

    void prepareCompanySpecificEventsRequestForSecurity(const std::string& uniqueId);
    bool isSuccessResponse(const platform::Value& response) const override { return response.contains(kReplyKey); }
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }
    bool canGetOfflineResponse() const override { return true; }
    std::string className() const override { return "F2IBCMCompanyEventsRequest"; }
};

// Also known by the name of the request it sends, "companySpecificEventsRequest".
using F2IBCMCompanySpecificEventsRequest = F2IBCMCompanyEventsRequest;
