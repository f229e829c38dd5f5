#pragma once

#include <cstdint>
#include <memory>

#include "platform/foundation/Date.h"
#include "src/dataservices/Request/F2ServiceRequest.h"

struct F2CFDocumentListParameters;

// The filings search on the company-filings service: {"searchRequest": {"parsekeys", "keywords",
// "pageOffset", "pageSize", "startDate", "endDate", "formFilters"}} (docs/company.md). Live and
// offline replies are allowed; only successes (no "error") are kept, for one day.
class F2CFDocumentListRequest : public F2ServiceRequest {
public:
    static constexpr std::int32_t kApplicationId = 351;
    static constexpr double kExpirySeconds = 86400;

    // `endDate` is the end of the period of a date filter: the moment the request is built.
    static std::shared_ptr<F2CFDocumentListRequest> create(const F2CFDocumentListParameters& parameters,
                                                           platform::Date endDate = platform::Date::now());
    F2CFDocumentListRequest();

    // The search object (without the "searchRequest" wrapper).
    static platform::Value searchObject(const F2CFDocumentListParameters& parameters, platform::Date endDate);

    bool isSuccessResponse(const platform::Value& response) const override;
    bool canStoreOfflineResponse(const platform::Value& response) const override;
    std::optional<double> responseCacheExpiryTimeInSeconds() const override { return kExpirySeconds; }
    std::string className() const override { return "F2CFDocumentListRequest"; }
};
