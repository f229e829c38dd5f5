#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/dataservices/Request/F2ServiceRequest.h"

// The security-list service's request for the list headers of one source: {"getHeadersRequest": {...}} on application id
// 326; a success holds "getHeadersResponse", kept for offline use.
class PrambleHeadersRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kApplicationId = 326;
    static constexpr const char* kReplyKey = "getHeadersResponse";

    static std::shared_ptr<PrambleHeadersRequest> create();
    PrambleHeadersRequest() : F2ServiceRequest(kApplicationId) {}

    void prepareHeadersRequest(const std::string& appName, const std::string& source);

    bool isSuccessResponse(const platform::Value& response) const override;
    bool canStoreOfflineResponse(const platform::Value& response) const override;
    std::string className() const override { return "PrambleHeadersRequest"; }
};
