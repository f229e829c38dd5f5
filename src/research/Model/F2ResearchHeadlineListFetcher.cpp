/*
 * Passes research searches on to a shared requester and adapts them to the news downloader's
 * looser interface. The typed overload hands its arguments straight through and returns the
 * requester's task. The override takes an untyped object, checks its type and goes through the
 * typed overload with a success handler cut down to the headline list.
 */
#include "src/research/Model/F2ResearchHeadlineListFetcher.h"

#include "platform/dispatch/Queue.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListResponse.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"

std::shared_ptr<F2ResearchHeadlineListFetcher> F2ResearchHeadlineListFetcher::initWithResearchRequester(
    std::shared_ptr<F2ResearchHeadlineListRequester> requester) {
    return std::make_shared<F2ResearchHeadlineListFetcher>(std::move(requester));
}

std::shared_ptr<F2AsyncTaskBlock> F2ResearchHeadlineListFetcher::fetchNewsResearchHeadlinesForSearchParameters(
    const F2NewsSearchParameters& parameters, std::uint32_t numResultsWanted, bool force,
    F2ResearchHeadlineListRequester::Success success, F2ResearchHeadlineListRequester::Failure fail) {
    return researchRequester_->requestNewsResearchWithSearchParameters(parameters, numResultsWanted, force, std::move(success),
                                                                       std::move(fail));
}

void F2ResearchHeadlineListFetcher::fetchNewsResearchHeadlinesForSearchParameters(
    const std::shared_ptr<platform::Object>& parameters, std::uint32_t numResultsWanted, bool force, Success success,
    Failure fail) {
    // A null pointer fails this cast just as an object of another type does, so both end in the
    // failure below.
    const auto research = std::dynamic_pointer_cast<F2NewsSearchParameters>(parameters);
    if (!research) {
        // Queued even when already on the main thread, so the failure never runs inside this call.
        // The error is the requester's own, so callers handle one kind of failure.
        platform::dispatch::Queue::main()->async([fail] {
            if (fail) fail(F2ResearchHeadlineListRequester::failureError());
        });
        return;
    }
    fetchNewsResearchHeadlinesForSearchParameters(
        *research, numResultsWanted, force,
        [success](const std::shared_ptr<F2NewsHeadlineListResponse>& response, platform::Date, bool) {
            if (success) success(response->headlineList);
        },
        std::move(fail));
}
