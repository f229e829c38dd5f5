#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"

class F2NewsArticleListArticleInfo;

// What the scheduled download needs of the research app: the headlines of a research search. The
// research app hands its fetcher to the downloader of a news app set up before it, and offers it
// through the interface manager (F2NewsResearchFetcherOffer) to a news app set up later. Without one
// the run has no research lists.
class F2NewsResearchFetcher {
public:
    using Articles = std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>;
    using Success = std::function<void(const Articles& headlineList)>;
    using Failure = std::function<void(const platform::Error& error)>;

    virtual ~F2NewsResearchFetcher() = default;
    // `parameters` are the research search parameters the selection holds; answers on the main
    // thread.
    virtual void fetchNewsResearchHeadlinesForSearchParameters(const std::shared_ptr<platform::Object>& parameters,
                                                               std::uint32_t numResultsWanted, bool force, Success success,
                                                               Failure fail) = 0;
};
