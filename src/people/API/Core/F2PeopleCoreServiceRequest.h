#pragma once

#include <cstdint>
#include <string>

#include "src/dataservices/Request/F2ServiceRequest.h"

// The common ground of the People core's requests on application 321: a reply is a success, and is
// kept for offline use, exactly when it holds the request's reply member; stored replies are
// allowed and never expire.
class F2PeopleCoreServiceRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kAppId = 321;
    explicit F2PeopleCoreServiceRequest(std::string replyMember);

    bool isSuccessResponse(const platform::Value& response) const override;
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }

private:
    const std::string replyMember_;
};
