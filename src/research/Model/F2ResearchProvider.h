#pragma once

#include <memory>

#include "src/research/Model/F2ResearchHeadlineListRequester.h"

class F2NewsConfigurationProtocol;
class F2ResearchHeadlineListFetcher;

// The research search as the research list and widgets ask for it: as many reports as the news
// configuration shows in a headline list. Failures always arrive on the main thread.
class F2ResearchProvider {
public:
    static std::shared_ptr<F2ResearchProvider> initWithNewsConfiguration(std::shared_ptr<F2NewsConfigurationProtocol> configuration,
                                                                         std::shared_ptr<F2ResearchHeadlineListFetcher> fetcher);
    F2ResearchProvider(std::shared_ptr<F2NewsConfigurationProtocol> configuration,
                       std::shared_ptr<F2ResearchHeadlineListFetcher> fetcher)
        : newsConfiguration_(std::move(configuration)), researchFetcher_(std::move(fetcher)) {}

    std::shared_ptr<F2AsyncTaskBlock> getHeadlineListForResearchWithSearchParameters(
        const F2NewsSearchParameters& parameters, bool force, F2ResearchHeadlineListRequester::Success success,
        F2ResearchHeadlineListRequester::Failure fail);

    const std::shared_ptr<F2ResearchHeadlineListFetcher>& researchFetcher() const { return researchFetcher_; }

private:
    std::shared_ptr<F2NewsConfigurationProtocol> newsConfiguration_;
    std::shared_ptr<F2ResearchHeadlineListFetcher> researchFetcher_;
};
