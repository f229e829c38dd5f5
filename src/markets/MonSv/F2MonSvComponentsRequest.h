#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/dataservices/Request/F2ServiceRequest.h"

// The components the user can open: {"componentsRequest": {"security" (only when not empty), "capabilities": ["SOVR"]}}.
// Its key is the body's JSON text; a success holds "componentsResponse", and only successes are kept offline.
class F2MonSvComponentsRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kApplicationId = 338;
    static constexpr const char* kReplyKey = "componentsResponse";

    static std::shared_ptr<F2MonSvComponentsRequest> create() { return std::make_shared<F2MonSvComponentsRequest>(); }
    F2MonSvComponentsRequest() : F2ServiceRequest(kApplicationId) {}

    // Sets the body and allows the offline answer. Call once, before the request is executed.
    void prepareLayoutsRequestWithSecurity(const std::optional<std::string>& security);

    bool isSuccessResponse(const platform::Value& response) const override { return response.contains(kReplyKey); }
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }
    std::string className() const override { return "F2MonSvComponentsRequest"; }
};
