/*
 * Tells the shared request base which application to address, which replies are successes and when
 * stored replies may be used. The presence of kReplyKey decides both success and storing, so a
 * reply without it is not kept for offline use.
 */
#pragma once

#include <memory>

#include "src/dataservices/Request/F2ServiceRequest.h"

// The covered companies (application 317): {"companyDetailsRequest": {}}; a success holds
// "companyDetailsResponse". The stored reply is always allowed.
class F2IBCMCompanyDetailsServiceRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kApplicationId = 317;
    static constexpr const char* kReplyKey = "companyDetailsResponse";

    static std::shared_ptr<F2IBCMCompanyDetailsServiceRequest> create();
    F2IBCMCompanyDetailsServiceRequest() : F2ServiceRequest(kApplicationId) {}

    void prepareCompanyDetailsServiceRequest();
    // Tests the key alone, not its content, so an empty company list is still a success.
    bool isSuccessResponse(const platform::Value& response) const override { return response.contains(kReplyKey); }
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }
    bool canGetOfflineResponse() const override { return true; }
    std::string className() const override { return "F2IBCMCompanyDetailsServiceRequest"; }
};
