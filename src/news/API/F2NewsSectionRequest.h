/*
 * Declares the section request with its storage rules: one day's life, a key drawn from the
 * criterion, and storage of successful replies only.
 */
#pragma once

#include <memory>
#include <string>

#include "src/dataservices/Request/F2ServiceRequest.h"
#include "src/news/Model/NewsEntities/F2NewsSectionCriterion.h"

// "SectionRequest" of one section (one criterion) on the news service, kept one day under a key
// without the auto-download flag.
class F2NewsSectionRequest : public F2ServiceRequest {
public:
    static constexpr double kResponseCacheExpirySeconds = 86400.0;

    static std::shared_ptr<F2NewsSectionRequest> create(const F2NewsSectionCriterion& criterion, bool isAutoDownload);
    F2NewsSectionRequest(F2NewsSectionCriterion criterion, bool isAutoDownload);

    const F2NewsSectionCriterion& criterion() const { return criterion_; }

    // "F2NewsSectionRequest-<ticl>-<content type>-<count>".
    std::string requestKey() const override;
    // The expiry is the same for every section, whatever its criterion.
    std::optional<double> responseCacheExpiryTimeInSeconds() const override { return kResponseCacheExpirySeconds; }
    bool isSuccessResponse(const platform::Value& response) const override;
    // Follows the success test, so a change to isSuccessResponse also changes what is stored.
    bool canStoreOfflineResponse(const platform::Value& response) const override { return isSuccessResponse(response); }
    std::string className() const override { return "F2NewsSectionRequest"; }

private:
    // Const because requestKey reads it at each call: a later change would part the key from the
    // body built in the constructor.
    const F2NewsSectionCriterion criterion_;
};
