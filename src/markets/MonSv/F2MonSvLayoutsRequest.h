#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/dataservices/Request/F2ServiceRequest.h"

// A component's layouts: {"layoutsRequest": {"componentId", "security" (whenever given), "gridFormat"}}.
// Its key is the body's JSON text; a success holds "layoutsResponse", and only successes are kept offline.
class F2MonSvLayoutsRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kApplicationId = 338;
    static constexpr const char* kReplyKey = "layoutsResponse";

    static std::shared_ptr<F2MonSvLayoutsRequest> create() { return std::make_shared<F2MonSvLayoutsRequest>(); }
    F2MonSvLayoutsRequest() : F2ServiceRequest(kApplicationId) {}

    // Sets the body and allows the offline answer. Call once, before the request is executed.
    void prepareLayoutsRequest(const std::string& componentID, const std::optional<std::string>& security);

    bool isSuccessResponse(const platform::Value& response) const override { return response.contains(kReplyKey); }
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }
    std::string className() const override { return "F2MonSvLayoutsRequest"; }
};
