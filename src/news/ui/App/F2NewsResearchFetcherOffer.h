#pragma once

#include <memory>
#include <utility>

#include "src/news/Model/AutoDownload/F2NewsResearchFetcher.h"
#include "src/shell/Interfaces/F2Interface.h"

// What the research app leaves with the interface manager: its fetcher, for the downloader of a
// news app set up after it.
class F2NewsResearchFetcherOffer : public virtual F2Interface {
public:
    static constexpr const char* kInterfaceName = "F2NewsResearchFetcherOffer";

    explicit F2NewsResearchFetcherOffer(std::shared_ptr<F2NewsResearchFetcher> fetcher) : fetcher_(std::move(fetcher)) {}
    const std::shared_ptr<F2NewsResearchFetcher>& fetcher() const { return fetcher_; }

private:
    std::shared_ptr<F2NewsResearchFetcher> fetcher_;
};
