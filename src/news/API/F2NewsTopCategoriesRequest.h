/*
 * Declares a request whose single flag goes into both the body and the cache key, so replies for
 * the two settings never replace each other.
 */
#pragma once

#include <memory>
#include <string>

#include "src/dataservices/Request/F2ServiceRequest.h"

// "TopCategoriesRequest": the service's category tree, kept one day per flag.
class F2NewsTopCategoriesRequest : public F2ServiceRequest {
public:
    static constexpr double kResponseCacheExpirySeconds = 86400.0;

    static std::shared_ptr<F2NewsTopCategoriesRequest> create(bool allowSelectableParentNodes) {
        return std::make_shared<F2NewsTopCategoriesRequest>(allowSelectableParentNodes);
    }
    explicit F2NewsTopCategoriesRequest(bool allowSelectableParentNodes);

    bool allowSelectableParentNodes() const { return allowSelectableParentNodes_; }
    // "F2NewsTopCategoriesRequest_<0|1>".
    std::string requestKey() const override;
    std::optional<double> responseCacheExpiryTimeInSeconds() const override { return kResponseCacheExpirySeconds; }
    // Success is the absence of "ErrorResponse", and the offline rule below reuses this test, so
    // tightening it also narrows what is kept.
    bool isSuccessResponse(const platform::Value& response) const override { return !response.contains("ErrorResponse"); }
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }
    std::string className() const override { return "F2NewsTopCategoriesRequest"; }

private:
    // Const because the constructor has already written the flag into the body; a later change
    // would file the reply under the other setting's key.
    const bool allowSelectableParentNodes_;
};
