#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/dataservices/Request/F2ServiceRequest.h"

// The security-list service's request for the sources of an application: {"getSourcesRequest": {...}} on application id
// 326; a success holds "getSourcesResponse", kept for offline use.
class PrambleSourcesRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kApplicationId = 326;
    static constexpr const char* kReplyKey = "getSourcesResponse";

    static std::shared_ptr<PrambleSourcesRequest> create();
    PrambleSourcesRequest() : F2ServiceRequest(kApplicationId) {}

    void prepareSourcesRequest(const std::string& appName);

    bool isSuccessResponse(const platform::Value& response) const override;
    bool canStoreOfflineResponse(const platform::Value& response) const override;
    std::string className() const override { return "PrambleSourcesRequest"; }
};
