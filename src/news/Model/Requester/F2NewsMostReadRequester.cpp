/*
 * Turns a time range and a headline limit into a request for the inherited request(). The null
 * check comes first because request() would otherwise report a refused range as a nil request.
 */
#include "src/news/Model/Requester/F2NewsMostReadRequester.h"

std::shared_ptr<F2AsyncTask> F2NewsMostReadRequester::requestWithTimeRange(MostReadNewsTimeRange timeRange,
                                                                           std::uint32_t headlineLimit, bool force,
                                                                           Success success, Failure fail) {
    auto mostRead = F2NewsMostReadRequest::create(timeRange, headlineLimit);
    if (!mostRead) return F2NewsRequestCycle::failAtOnce(platform::Error(kInvalidTimeRangeDomain, -1), fail);
    return request(mostRead, force, std::move(success), std::move(fail));
}
