#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/dataservices/Request/F2ServiceRequest.h"

class F2MonSvOption;
// A grid's data: {"gridDetailsRequest": {"gridFormat", "componentId", "layoutId", "gridInfo": [{"gridId", "subscriptionId"?}], "fromAutoRefresh", "optionList": {"options": [...]}, "security"?}}. An option without an id or a value type has no entry form and is left out (logged once).
// Its key is the body's JSON text; a success holds "gridDetailsResponse", and only successes are kept offline.
class F2MonSvGridDetailsRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kApplicationId = 338;
    static constexpr const char* kReplyKey = "gridDetailsResponse";

    static std::shared_ptr<F2MonSvGridDetailsRequest> create() { return std::make_shared<F2MonSvGridDetailsRequest>(); }
    F2MonSvGridDetailsRequest() : F2ServiceRequest(kApplicationId) {}

    // Sets the body and allows the offline answer. Call once, before the request is executed.
    void prepareGridDetailsRequest(const std::string& componentID, const std::string& layoutID, const std::string& gridID, const std::vector<F2MonSvOption>& options, const std::optional<std::string>& subscriptionID, const std::optional<std::string>& security, bool isAutoRefresh);

    bool isSuccessResponse(const platform::Value& response) const override { return response.contains(kReplyKey); }
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }
    std::string className() const override { return "F2MonSvGridDetailsRequest"; }
};
