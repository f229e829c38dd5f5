/*
 * Wraps the count and offset in a request and passes it to the inherited request(); make_shared
 * never yields null, so the nil-request failure can't arise from here.
 */
#include "src/news/Model/Requester/F2NewsMissedHeadlineListRequester.h"

#include "src/news/API/F2NewsMissedHeadlineListRequest.h"

std::shared_ptr<F2AsyncTask> F2NewsMissedHeadlineListRequester::requestNewsMissedWithNumResultsWanted(
    std::uint32_t numResultsWanted, std::uint32_t offset, bool force, Success success, Failure fail) {
    return request(std::make_shared<F2NewsMissedHeadlineListRequest>(numResultsWanted, offset), force, std::move(success),
                   std::move(fail));
}
