#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/dataservices/Request/F2ServiceRequest.h"

// The security-list service's request for adding securities to one list: {"putSecuritiesRequest": {...}} on application id
// 326; a success holds "putSecuritiesResponse", never kept.
class PramblePutSecuritiesRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kApplicationId = 326;
    static constexpr const char* kReplyKey = "putSecuritiesResponse";

    static std::shared_ptr<PramblePutSecuritiesRequest> create();
    PramblePutSecuritiesRequest() : F2ServiceRequest(kApplicationId) {}

    void preparePutSecuritiesRequest(const std::string& appName, const std::vector<std::string>& parseKeys, const std::string& lid);

    bool isSuccessResponse(const platform::Value& response) const override;
    bool canStoreOfflineResponse(const platform::Value& response) const override;
    std::string className() const override { return "PramblePutSecuritiesRequest"; }
};
