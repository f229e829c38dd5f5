#pragma once

#include <memory>

#include "src/industryresearch/API/F2QJRequest.h"

class F2QJChapterQuery;

// Reads "chaptersResponse"."chapters" with their bits.
class F2QJChapterRequest : public F2QJRequest {
public:
    static std::shared_ptr<F2QJChapterRequest> initWithQuery(std::shared_ptr<F2QJChapterQuery> query,
                                                 std::weak_ptr<F2QJDataServiceDelegate> delegate,
                                                 std::shared_ptr<Tarvo::Sender> sender);
    F2QJChapterRequest(std::shared_ptr<F2QJQuery> query, std::weak_ptr<F2QJDataServiceDelegate> delegate,
                 std::shared_ptr<Tarvo::Sender> sender)
        : F2QJRequest(std::move(query), std::move(delegate), std::move(sender)) {}

protected:
    void responseData(const Json::Value& root, bool isOfflineData) override;
};
