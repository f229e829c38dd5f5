#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "src/shell/Interfaces/F2Interface.h"

class F2NewsArticleListArticleInfo;

// What the scheduled download needs of the research app: the headlines of a research search. The
// research app offers its fetcher through the interface manager and hands it to the downloader of
// a news app set up before it; a news app set up later takes it from the manager at its own setup.
// Without one the run has no research lists.
class F2NewsResearchFetcher : public virtual F2Interface {
public:
    static constexpr const char* kInterfaceName = "F2NewsResearchFetcher";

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
