#pragma once

#include <memory>

#include "src/industryresearch/API/F2QJRequest.h"

class F2QJSuidMetaQuery;

// Reads "suidMetaResponse"."chapter". A reply without a chapter (a story of no chapter) is told as
// no chapter and not stored: the reader asking for the story's chapter would otherwise wait forever.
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
