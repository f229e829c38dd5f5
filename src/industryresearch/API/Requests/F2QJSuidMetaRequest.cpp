/*
 * Turns the reply to a story meta data query into one delegate call: an error, no chapter, or a
 * chapter. The checks run in that order and each one returns, so only a reply with a chapter gets
 * as far as being stored for offline use.
 */
#include "src/industryresearch/API/Requests/F2QJSuidMetaRequest.h"

#include <json/value.h>

#include "src/foundation/logging/KXConsole.h"
#include "src/industryresearch/API/F2QJDataServiceDelegate.h"
#include "src/industryresearch/API/F2QJJsonReads.h"
#include "src/industryresearch/API/Requests/F2QJContentReads.h"
#include "src/industryresearch/API/Requests/F2QJSuidMetaQuery.h"
#include "src/industryresearch/Model/F2QJChapter.h"

namespace R = F2QJJsonReads;

std::shared_ptr<F2QJSuidMetaRequest> F2QJSuidMetaRequest::initWithQuery(std::shared_ptr<F2QJSuidMetaQuery> query,
                                                         std::weak_ptr<F2QJDataServiceDelegate> delegate,
                                                         std::shared_ptr<Tarvo::Sender> sender) {
    return std::make_shared<F2QJSuidMetaRequest>(std::move(query), std::move(delegate), std::move(sender));
}

void F2QJSuidMetaRequest::responseData(const Json::Value& root, bool isOfflineData) {
    if (const auto error = responseErrorFromJson(root)) {
        failedWithError(*error);
        return;
    }
    const Json::Value& response = R::member(root, "suidMetaResponse");
    if (const std::int32_t code = R::integer(response, "returnCode"); code != 0) {
        failedWithError(errorWithMessage(code, "suidMetaResponse Error"));
        return;
    }
    // The lambdas below capture this shared pointer by value, so the delegate gets the query that
    // was asked, story id included, even when there is no chapter to take an id from.
    const auto query = this->query();
    if (!R::has(response, "chapter")) {
        call([query](F2QJDataServiceDelegate& delegate) { delegate.didGetChapter(nullptr, query); });
        return;
    }
    auto chapter = F2QJContentReads::chapterFromJson(R::member(response, "chapter"));
    call([chapter, query](F2QJDataServiceDelegate& delegate) { delegate.didGetChapter(chapter, query); });
    // A reply that itself came from the offline store is not written back.
    if (!isOfflineData) storeOfflineResponse(root);
}
