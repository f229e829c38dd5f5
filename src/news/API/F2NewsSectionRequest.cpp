/*
 * Builds the request for one news section from a criterion, which it keeps as a member. The same
 * three criterion values feed both the body and the key, so a value added to one that changes the
 * reply belongs in the other as well.
 */
#include "src/news/API/F2NewsSectionRequest.h"

#include "src/news/API/F2NewsAppIds.h"

std::shared_ptr<F2NewsSectionRequest> F2NewsSectionRequest::create(const F2NewsSectionCriterion& criterion,
                                                                   bool isAutoDownload) {
    return std::make_shared<F2NewsSectionRequest>(criterion, isAutoDownload);
}

F2NewsSectionRequest::F2NewsSectionRequest(F2NewsSectionCriterion criterion, bool isAutoDownload)
    : F2ServiceRequest(F2NewsAppIds::tarvoNews()), criterion_(std::move(criterion)) {
    setCanGetLiveResponse(true);
    setCanGetOfflineResponse(true);
    auto criterionObject = platform::Value::dictionary({
        {"ticl", criterion_.ticl},
        {"contentType", criterion_.contentType},
        {"numRecords", static_cast<std::int64_t>(criterion_.numRecords)},
    });
    setRequestDictionary(platform::Value::dictionary({{"SectionRequest", platform::Value::dictionary({
                                                                             {"criteria", platform::Value::array({criterionObject})},
                                                                             {"isAutoDownload", isAutoDownload},
                                                                         })}}));
}

std::string F2NewsSectionRequest::requestKey() const {
    // The record count is part of the key, so asking for 5 and for 10 records stores two replies:
    // "F2NewsSectionRequest-ABC-NEWS-5" and "F2NewsSectionRequest-ABC-NEWS-10".
    return "F2NewsSectionRequest-" + criterion_.ticl + "-" + criterion_.contentType + "-" +
           std::to_string(criterion_.numRecords);
}

bool F2NewsSectionRequest::isSuccessResponse(const platform::Value& response) const {
    // A dictionary counts as good unless it carries the error entry; other kinds of value fail.
    return response.isDictionary() && !response.contains("ErrorResponse");
}
