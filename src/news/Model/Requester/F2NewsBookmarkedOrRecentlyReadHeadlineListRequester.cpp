/*
 * Builds a list request for the given type and hands it to the inherited request(), which does the
 * parsing, error mapping and main-thread delivery; a null from create() is answered here, so it
 * gets this class's own error domain.
 */
#include "src/news/Model/Requester/F2NewsBookmarkedOrRecentlyReadHeadlineListRequester.h"

std::shared_ptr<F2AsyncTask> F2NewsBookmarkedOrRecentlyReadHeadlineListRequester::requestNewsHeadlinesWithType(
    F2NewsBookmarkedOrRecentlyReadType type, std::int32_t numResultsWanted, std::uint32_t offset, bool force, Success success,
    Failure fail) {
    auto listRequest = F2NewsBookmarkedOrRecentlyReadHeadlineListRequest::create(type, numResultsWanted, offset);
    if (!listRequest) return F2NewsRequestCycle::failAtOnce(platform::Error(kInvalidTypeDomain, -1), fail);
    return request(listRequest, force, std::move(success), std::move(fail));
}
