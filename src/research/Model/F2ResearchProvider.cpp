/*
 * Chooses how many reports a research search asks for and brings its failures to the main thread,
 * then leaves the search to the fetcher. The success handler passes through untouched.
 */
#include "src/research/Model/F2ResearchProvider.h"

#include "platform/dispatch/Queue.h"
#include "src/news/Model/Store/F2NewsConfigurationProtocol.h"
#include "src/research/Model/F2ResearchHeadlineListFetcher.h"

namespace {
// Used when there is no news configuration, as when the research app is set up without a news app.
constexpr std::uint32_t kDefaultHeadlineCount = 50;
}

std::shared_ptr<F2ResearchProvider> F2ResearchProvider::initWithNewsConfiguration(
    std::shared_ptr<F2NewsConfigurationProtocol> configuration, std::shared_ptr<F2ResearchHeadlineListFetcher> fetcher) {
    return std::make_shared<F2ResearchProvider>(std::move(configuration), std::move(fetcher));
}

std::shared_ptr<F2AsyncTaskBlock> F2ResearchProvider::getHeadlineListForResearchWithSearchParameters(
    const F2NewsSearchParameters& parameters, bool force, F2ResearchHeadlineListRequester::Success success,
    F2ResearchHeadlineListRequester::Failure fail) {
    // Wraps the caller's failure handler, which may be empty. On the main thread it runs at once;
    // elsewhere the handler and the error are copied into the queued block, because the error
    // reference may not last that long.
    auto onMain = [fail](const platform::Error& error) {
        if (!fail) return;
        if (platform::dispatch::Queue::main()->isCurrent())
            fail(error);
        else
            platform::dispatch::Queue::main()->async([fail, error] { fail(error); });
    };
    // Read anew for each search, so a changed limit applies from the next one.
    const std::uint32_t count = newsConfiguration_ ? newsConfiguration_->maxHeadlineCount() : kDefaultHeadlineCount;
    return researchFetcher_->fetchNewsResearchHeadlinesForSearchParameters(parameters, count, force, std::move(success),
                                                                           std::move(onMain));
}
