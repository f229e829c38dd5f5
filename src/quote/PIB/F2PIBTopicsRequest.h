#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/dataservices/Request/F2ServiceRequest.h"

// {"topicsRequest":{"parseKey":K,"fetchUserTemplate":"true"|"false"}} on the report-topics
// service; a kept reply may answer first. A success holds "topicsResponse"; only successes are kept.
class F2PIBTopicsRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kApplicationId = 346;
    static constexpr const char* kRequestKey = "topicsRequest";
    static constexpr const char* kReplyKey = "topicsResponse";

    static std::shared_ptr<F2PIBTopicsRequest> create();
    F2PIBTopicsRequest();

    void prepareF2PIBTopicsRequest(const std::string& parseKey, bool fetchUserTemplate);

    bool isSuccessResponse(const platform::Value& response) const override;
    bool canStoreOfflineResponse(const platform::Value& response) const override;
    std::string className() const override { return "F2PIBTopicsRequest"; }
};
