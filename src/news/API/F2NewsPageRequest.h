#pragma once

#include <memory>
#include <string>

#include "src/dataservices/Request/F2ServiceRequest.h"

// "TopPageRequest" of one news page on the news service. The key leaves the auto-download flag
// out, so the scheduled download and the screens share one stored reply (kept one day).
class F2NewsPageRequest : public F2ServiceRequest {
public:
    static constexpr double kResponseCacheExpirySeconds = 86400.0;

    static std::shared_ptr<F2NewsPageRequest> create(const std::string& ticl, bool isCustomPage, bool isAutoDownload);
    F2NewsPageRequest(std::string ticl, bool isCustomPage, bool isAutoDownload);

    const std::string& ticl() const { return ticl_; }
    bool isCustomPage() const { return isCustomPage_; }

    // "<ticl>_<0|1>".
    std::string requestKey() const override;
    std::optional<double> responseCacheExpiryTimeInSeconds() const override { return kResponseCacheExpirySeconds; }
    // No "ErrorResponse" (and an object).
    bool isSuccessResponse(const platform::Value& response) const override;
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }
    std::string className() const override { return "F2NewsPageRequest"; }

private:
    const std::string ticl_;
    const bool isCustomPage_;
};
