#pragma once

#include <memory>

#include "src/industryresearch/API/F2QJRequest.h"

class F2QJSuidMetaQuery;

// Reads "suidMetaResponse"."chapter"; a reply without a chapter tells nothing.
class F2QJSuidMetaRequest : public F2QJRequest {
public:
    static std::shared_ptr<F2QJSuidMetaRequest> initWithQuery(std::shared_ptr<F2QJSuidMetaQuery> query,
                                                 std::weak_ptr<F2QJDataServiceDelegate> delegate,
                                                 std::shared_ptr<Tarvo::Sender> sender);
    F2QJSuidMetaRequest(std::shared_ptr<F2QJQuery> query, std::weak_ptr<F2QJDataServiceDelegate> delegate,
                 std::shared_ptr<Tarvo::Sender> sender)
        : F2QJRequest(std::move(query), std::move(delegate), std::move(sender)) {}

protected:
    void responseData(const Json::Value& root, bool isOfflineData) override;
};
