/*
 * Declares a request without parameters, whose prepare method sets the body and whose overrides
 * judge the reply by one key. Create it and prepare it before it is executed, since the
 * constructor passes on just the application id.
 */
#pragma once

#include <memory>

#include "src/dataservices/Request/F2ServiceRequest.h"

// The user's groups (application 317): {"userGroupsRequest": {}}; a success holds
// "userGroupsResponse". The stored reply is always allowed.
class F2IBCMUserGroupsServiceRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kApplicationId = 317;
    static constexpr const char* kReplyKey = "userGroupsResponse";

    static std::shared_ptr<F2IBCMUserGroupsServiceRequest> create();
    F2IBCMUserGroupsServiceRequest() : F2ServiceRequest(kApplicationId) {}

    void prepareUserGroupsServiceRequest();
    // The key's presence alone decides; what it holds is not looked at, and the offline test below
    // follows the same answer.
    bool isSuccessResponse(const platform::Value& response) const override { return response.contains(kReplyKey); }
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }
    bool canGetOfflineResponse() const override { return true; }
    std::string className() const override { return "F2IBCMUserGroupsServiceRequest"; }
};
