#include "src/industryresearch/API/Requests/F2QJChapterRequest.h"

#include <json/value.h>

#include "src/foundation/logging/KXConsole.h"
#include "src/industryresearch/API/F2QJDataServiceDelegate.h"
#include "src/industryresearch/API/F2QJJsonReads.h"
#include "src/industryresearch/API/Requests/F2QJChapterQuery.h"
#include "src/industryresearch/API/Requests/F2QJContentReads.h"
#include "src/industryresearch/Model/F2QJChapter.h"

namespace R = F2QJJsonReads;

std::shared_ptr<F2QJChapterRequest> F2QJChapterRequest::initWithQuery(std::shared_ptr<F2QJChapterQuery> query,
                                                         std::weak_ptr<F2QJDataServiceDelegate> delegate,
                                                         std::shared_ptr<Tarvo::Sender> sender) {
    return std::make_shared<F2QJChapterRequest>(std::move(query), std::move(delegate), std::move(sender));
}

void F2QJChapterRequest::responseData(const Json::Value& root, bool isOfflineData) {
    if (const auto error = responseErrorFromJson(root)) {
        failedWithError(*error);
        return;
    }
    const Json::Value& response = R::member(root, "chaptersResponse");
    if (const std::int32_t code = R::integer(response, "returnCode"); code != 0) {
        failedWithError(errorWithMessage(code, "chaptersResponse Error"));
        return;
    }
    F2QJDataServiceDelegate::List<F2QJChapter> chapters;
    for (const Json::Value& object : R::array(response, "chapters")) chapters.push_back(F2QJContentReads::chapterFromJson(object));
    const auto query = this->query();
    call([chapters, query](F2QJDataServiceDelegate& delegate) { delegate.didGetChapters(chapters, query); });
    if (!isOfflineData) storeOfflineResponse(root);
}
