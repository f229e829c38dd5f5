#pragma once

#include <memory>

#include "src/industryresearch/API/F2QJRequest.h"

class F2QJIndustryListQuery;

// Reads "industryListResponse"."industries" into industries with their known regions.
class F2QJIndustryListRequest : public F2QJRequest {
public:
    static std::shared_ptr<F2QJIndustryListRequest> initWithQuery(std::shared_ptr<F2QJIndustryListQuery> query,
                                                 std::weak_ptr<F2QJDataServiceDelegate> delegate,
                                                 std::shared_ptr<Tarvo::Sender> sender);
    F2QJIndustryListRequest(std::shared_ptr<F2QJQuery> query, std::weak_ptr<F2QJDataServiceDelegate> delegate,
                 std::shared_ptr<Tarvo::Sender> sender)
        : F2QJRequest(std::move(query), std::move(delegate), std::move(sender)) {}

protected:
    void responseData(const Json::Value& root, bool isOfflineData) override;
};
