#pragma once

#include <cstdint>
#include <memory>

#include "src/news/Model/AutoDownload/F2NewsResearchFetcher.h"
#include "src/research/Model/F2ResearchHeadlineListRequester.h"

// The research search as the news offline downloader and the provider ask for it: passed on to
// the requester unchanged.
class F2ResearchHeadlineListFetcher : public F2NewsResearchFetcher {
public:
    static std::shared_ptr<F2ResearchHeadlineListFetcher> initWithResearchRequester(
        std::shared_ptr<F2ResearchHeadlineListRequester> requester);
    explicit F2ResearchHeadlineListFetcher(std::shared_ptr<F2ResearchHeadlineListRequester> requester)
        : researchRequester_(std::move(requester)) {}

    std::shared_ptr<F2AsyncTaskBlock> fetchNewsResearchHeadlinesForSearchParameters(
        const F2NewsSearchParameters& parameters, std::uint32_t numResultsWanted, bool force,
        F2ResearchHeadlineListRequester::Success success, F2ResearchHeadlineListRequester::Failure fail);

    // The news downloader's form: the parameters are research search parameters (anything else
    // fails at once), and success gets the reports alone.
    void fetchNewsResearchHeadlinesForSearchParameters(const std::shared_ptr<platform::Object>& parameters,
                                                       std::uint32_t numResultsWanted, bool force, Success success,
                                                       Failure fail) override;

    const std::shared_ptr<F2ResearchHeadlineListRequester>& researchRequester() const { return researchRequester_; }

private:
    std::shared_ptr<F2ResearchHeadlineListRequester> researchRequester_;
};
