#pragma once

#include <memory>
#include <string>

#include "src/dataservices/Request/F2ServiceRequest.h"

// "getStoryRequest" of one story on the story service. The scheduled download and the user's
// fetch share one offline copy: the key leaves the auto-download flag out.
class F2NewsStoryRequest : public F2ServiceRequest {
public:
    static constexpr double kResponseCacheExpirySeconds = 604800.0;

    static std::shared_ptr<F2NewsStoryRequest> create(std::string suid, bool isAutoDownload);
    F2NewsStoryRequest(std::string suid, bool isAutoDownload);

    const std::string& suid() const { return suid_; }
    bool isAutoDownload() const { return isAutoDownload_; }

    // "F2GetStoryRequest-mobnview-<suid>".
    std::string requestKey() const override;
    std::optional<double> responseCacheExpiryTimeInSeconds() const override { return kResponseCacheExpirySeconds; }
    bool isSuccessResponse(const platform::Value& response) const override;
    bool canStoreOfflineResponse(const platform::Value& response) const override;
    std::string className() const override { return "F2NewsStoryRequest"; }

private:
    const std::string suid_;
    const bool isAutoDownload_;
};
