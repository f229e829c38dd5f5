#pragma once

#include <functional>
#include <memory>

#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"
#include "src/news/ui/HeadlineList/Views/F2NewsCompanyDataHeader.h"

class F2MarketDataLockManager;
class F2NewsCompanyData;

// Runs its block when its company header is tapped; attached to the header, it lives as long.
class F2NewsCompanyDataHeaderBlockDelegate : public F2NewsCompanyNewsDataHeaderDelegate {
public:
    std::function<void()> block;
    void didTapCompanyDataHeader(F2NewsCompanyDataHeader&) override {
        if (block) block();
    }
};

// Company headers with market data over the sections of a ticker-list list (none over an empty
// company). A tap asks to reclaim market data when it was locked as the header was made, and opens
// the company's quote otherwise.
class F2NewsCompanyDataHeadlineListSectionFactory
    : public F2NewsHeadlineListSectionFactoryProtocol,
      public std::enable_shared_from_this<F2NewsCompanyDataHeadlineListSectionFactory> {
public:
    F2NewsCompanyDataHeadlineListSectionFactory(std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer,
                                                std::weak_ptr<F2MarketDataLockManager> marketDataLockManager)
        : m_seguePerformer(std::move(seguePerformer)), m_marketDataLockManager(std::move(marketDataLockManager)) {}

    std::shared_ptr<platform::ui::View> viewForSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                                       std::size_t index, platform::ui::TableView& tableView) override;
    double heightOfViewForSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, std::size_t index,
                                  platform::ui::TableView& tableView) override;
    std::shared_ptr<F2NewsCompanyDataHeader> createHeaderViewForCompanyData(const std::shared_ptr<F2NewsCompanyData>& company,
                                                                           std::size_t index);

private:
    std::weak_ptr<F2NewsActionItemSeguePerformer> m_seguePerformer;
    std::weak_ptr<F2MarketDataLockManager> m_marketDataLockManager;
};
