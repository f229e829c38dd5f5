#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/dataservices/Request/F2ServiceRequest.h"

// The market view data service's request for one view (its "viewSpec") (application id 324):
// {"viewDataRequest": {"caller", "viewSpec", "callState"}}. Its key is made of the view-spec key
// and the group alone, so requests that differ only in period or in the rest of the view are one request.
// A success holds "viewDataResponse"; only successes are kept offline. docs/markets.md.
class F2MarketDataViewServiceRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kApplicationId = 324;
    static constexpr const char* kReplyKey = "viewDataResponse";

    static std::shared_ptr<F2MarketDataViewServiceRequest> create();
    F2MarketDataViewServiceRequest() : F2ServiceRequest(kApplicationId) {}

    // Call once, before the request is executed. A non-empty group replaces the view's
    // "groups" with [{"criteria": group, "headers": [{"type": "BLANK"}]}]; the period is kept but
    // never sent.
    void prepareViewRequest(const platform::Value& viewSpec, const std::string& viewSpecKey, std::int32_t period,
                            const std::string& group, const std::string& caller);

    const std::string& viewSpecKey() const { return viewSpecKey_; }
    const std::string& group() const { return group_; }
    std::int32_t period() const { return period_; }

    std::string requestKey() const override;
    bool isSuccessResponse(const platform::Value& response) const override;
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }
    std::string className() const override { return "F2MarketDataViewServiceRequest"; }

private:
    std::string viewSpecKey_;
    std::string group_;
    std::int32_t period_ = 0;
};
