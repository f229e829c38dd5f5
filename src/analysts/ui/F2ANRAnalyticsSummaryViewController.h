#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "src/analysts/ui/F2ANRMonSvViewController.h"
#include "src/quote/ui/ViewControllers/F2QuoteViewControllerDelegate.h"

class F2ANRAnalyticsSummaryProtocol;

// The pad quote panel's recommendation summary: a short grid that takes no taps (no header row,
// no sorting, no tooltip, no row commands). It asks for its grid only when the quote column first
// reports the panel in view, follows the as-of date the panel hands it, and tells the panel the
// options of each layout. Main thread only.
class F2ANRAnalyticsSummaryViewController : public F2ANRMonSvViewController, public F2QuoteViewControllerScrollDelegate {
public:
    static constexpr double kGridTop = 32;

    static std::shared_ptr<F2ANRAnalyticsSummaryViewController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const std::string& layoutID, const std::string& gridID,
        bool requestGridData, const std::string& security);
    using F2ANRMonSvViewController::F2ANRMonSvViewController;

    void onScrollViewAppear() override;
    void viewDidLayoutSubviews() override;
    void showLoadingView() override;
    // A refresh unless the first current option already is this date (no current option: refresh).
    void setAsOfDateOption(platform::Date date);
    void didGetLayoutDetailsWithGridData(const std::shared_ptr<F2MarketViewData>& gridData, const std::optional<std::string>& gridID,
                                         const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options,
                                         platform::Date requestDate) override;
    std::shared_ptr<F2ANRMarketViewData> makeSortedData(const std::shared_ptr<F2MarketViewData>& gridData) override;

    bool hasRequestedGridData() const { return m_hasRequestedGridData; }
    std::shared_ptr<F2ANRAnalyticsSummaryProtocol> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2ANRAnalyticsSummaryProtocol> delegate) { m_delegate = std::move(delegate); }

private:
    bool m_hasRequestedGridData = false;
    std::weak_ptr<F2ANRAnalyticsSummaryProtocol> m_delegate;
};
