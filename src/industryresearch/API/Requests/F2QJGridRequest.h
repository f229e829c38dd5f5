#pragma once

#include <memory>

#include "src/industryresearch/API/F2QJRequest.h"

class F2QJGridQuery;

// Reads "viewDataResponse" into grid view data; "returnCode" -5 is the market-data lock, told to
// the delegate and never stored.
class F2QJGridRequest : public F2QJRequest {
public:
    static std::shared_ptr<F2QJGridRequest> initWithQuery(std::shared_ptr<F2QJGridQuery> query,
                                                 std::weak_ptr<F2QJDataServiceDelegate> delegate,
                                                 std::shared_ptr<Tarvo::Sender> sender);
    F2QJGridRequest(std::shared_ptr<F2QJQuery> query, std::weak_ptr<F2QJDataServiceDelegate> delegate,
                 std::shared_ptr<Tarvo::Sender> sender)
        : F2QJRequest(std::move(query), std::move(delegate), std::move(sender)) {}
    static constexpr int kMarketDataLockCode = -5;

protected:
    void responseData(const Json::Value& root, bool isOfflineData) override;
};
