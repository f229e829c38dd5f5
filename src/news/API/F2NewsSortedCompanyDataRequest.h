#pragma once

#include <memory>
#include <string>

#include "src/dataservices/Request/F2ServiceRequest.h"

// "SortedCompanyDataRequest": the companies of one ticker list in a sort order. Only replies that
// carry prices (the user holds the market-data lock) are kept offline.
class F2NewsSortedCompanyDataRequest : public F2ServiceRequest {
public:
    static std::shared_ptr<F2NewsSortedCompanyDataRequest> create(const std::string& prambleId, int sortType);
    F2NewsSortedCompanyDataRequest(const std::string& prambleId, int sortType);

    bool isSuccessResponse(const platform::Value& response) const override;
    bool canStoreOfflineResponse(const platform::Value& response) const override;
    std::string className() const override { return "F2NewsSortedCompanyDataRequest"; }
};
