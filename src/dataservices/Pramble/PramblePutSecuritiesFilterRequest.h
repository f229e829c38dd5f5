#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/dataservices/Request/F2ServiceRequest.h"

// The security-list service's request for the sources whose lists accept added securities: {"putSecuritiesFilterRequest": {...}} on application id
// 326; a success holds "putSecuritiesFilterResponse", kept for offline use.
class PramblePutSecuritiesFilterRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kApplicationId = 326;
    static constexpr const char* kReplyKey = "putSecuritiesFilterResponse";

    static std::shared_ptr<PramblePutSecuritiesFilterRequest> create();
    PramblePutSecuritiesFilterRequest() : F2ServiceRequest(kApplicationId) {}

    void preparePramblePutSecuritiesFilterRequest(const std::string& appName);

    bool isSuccessResponse(const platform::Value& response) const override;
    bool canStoreOfflineResponse(const platform::Value& response) const override;
    std::string className() const override { return "PramblePutSecuritiesFilterRequest"; }
};
