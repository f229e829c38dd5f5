#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/dataservices/Request/F2ServiceRequest.h"

// One layout's details: {"layoutDetailsRequest": {"componentId", "layoutId", "gridFormat", "security" (whenever given)}}.
// Its key is the body's JSON text; a success holds "layoutDetailsResponse", and only successes are kept offline.
class F2MonSvLayoutDetailsRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kApplicationId = 338;
    static constexpr const char* kReplyKey = "layoutDetailsResponse";

    static std::shared_ptr<F2MonSvLayoutDetailsRequest> create() { return std::make_shared<F2MonSvLayoutDetailsRequest>(); }
    F2MonSvLayoutDetailsRequest() : F2ServiceRequest(kApplicationId) {}

    // Sets the body and allows the offline answer. Call once, before the request is executed.
    void prepareLayoutDetailsRequest(const std::string& componentID, const std::string& layoutID, const std::optional<std::string>& security);

    bool isSuccessResponse(const platform::Value& response) const override { return response.contains(kReplyKey); }
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }
    std::string className() const override { return "F2MonSvLayoutDetailsRequest"; }
};
