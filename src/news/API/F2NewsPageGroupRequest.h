/*
 * Declares the page group request together with its storage rules: which key a reply is kept
 * under, for how long, and which replies qualify.
 */
#pragma once

#include <memory>
#include <string>

#include "src/dataservices/Request/F2ServiceRequest.h"

// "PageGroupRequest" of a named group of news pages ("MY_PAGES": the user's own), kept one day
// under a key without the auto-download flag.
class F2NewsPageGroupRequest : public F2ServiceRequest {
public:
    // One day: 24 * 60 * 60 = 86400 seconds.
    static constexpr double kResponseCacheExpirySeconds = 86400.0;

    static std::shared_ptr<F2NewsPageGroupRequest> create(std::string group, bool isAutoDownload) {
        return std::make_shared<F2NewsPageGroupRequest>(std::move(group), isAutoDownload);
    }
    F2NewsPageGroupRequest(std::string group, bool isAutoDownload);

    const std::string& group() const { return group_; }
    // "F2NewsPageGroupRequest-<group>".
    std::string requestKey() const override { return "F2NewsPageGroupRequest-" + group_; }
    std::optional<double> responseCacheExpiryTimeInSeconds() const override { return kResponseCacheExpirySeconds; }
    // Success depends on the expected name being there, so a reply that lacks it fails even if it
    // reports no error.
    bool isSuccessResponse(const platform::Value& response) const override { return response.contains("PageGroupResponse"); }
    // Tied to the success test, so a failed reply is not kept for a day in place of a good one.
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }
    std::string className() const override { return "F2NewsPageGroupRequest"; }

private:
    const std::string group_;
};
