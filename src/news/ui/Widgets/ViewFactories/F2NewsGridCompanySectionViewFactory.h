/*
 * Declares a section factory that is also the tap delegate of the headers it hands out. It shares
 * ownership of the lock manager but only watches the segue performer, and it keeps no company data
 * itself: that is read from the model on each request. Handing itself out as delegate relies on
 * shared ownership, which create provides.
 */
#pragma once

#include <memory>

#include "src/news/ui/UI/F2NewsCompanyDataCollectionViewHeader.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridSectionViewFactoryProtocol.h"

class F2MarketDataLockManager;

// The company headers of ticker-list grids: one for each company with headlines (none, and no
// room, for a company marked empty), showing the lock manager's status at the time; a tap opens
// the company's quote.
class F2NewsGridCompanySectionViewFactory : public F2NewsGridSectionViewFactoryProtocol,
                                            public F2NewsCompanyDataCollectionViewHeaderDelegate,
                                            public std::enable_shared_from_this<F2NewsGridCompanySectionViewFactory> {
public:
    // Used for both registering and dequeuing, so the two cannot drift apart.
    static constexpr const char* kReuseIdentifier = "F2NewsGridCompanySectionView";
    // One value serves as the registered header's starting height, the height of a shown section
    // and the typical height reported to the grid.
    static constexpr double kTypicalSectionHeight = 44;

    static std::shared_ptr<F2NewsGridCompanySectionViewFactory> create(std::shared_ptr<F2MarketDataLockManager> manager) {
        return std::make_shared<F2NewsGridCompanySectionViewFactory>(std::move(manager));
    }
    // Public because make_shared in create needs it; an object built directly on the stack would
    // have an empty weak_from_this and get no taps.
    explicit F2NewsGridCompanySectionViewFactory(std::shared_ptr<F2MarketDataLockManager> manager)
        : marketDataLockManager_(std::move(manager)) {}
    static const char* reuseIdentifier() { return kReuseIdentifier; }
    // Passes the pointer through unchanged, so the result is the section's own object and not a
    // copy; null stays null.
    static std::shared_ptr<F2NewsCompanyData> companyDataFromMetadata(const std::shared_ptr<F2NewsCompanyData>& metadata) {
        return metadata;
    }

    void registerReusableViewsInCollectionView(platform::ui::CollectionView& collectionView) override;
    std::shared_ptr<platform::ui::CollectionReusableView> viewForSectionAtIndex(std::size_t section,
                                                                               const F2NewsHeadlineListModelProtocol& model,
                                                                               platform::ui::CollectionView& collectionView,
                                                                               const platform::ui::IndexPath& indexPath) override;
    double heightOfViewForSectionAtIndex(std::size_t section, const F2NewsHeadlineListModelProtocol& model) override;
    // Gives null once the performer is gone, so callers must test the result and hold it while
    // using it.
    std::shared_ptr<F2NewsActionItemSeguePerformer> seguePerformer() const override { return seguePerformer_.lock(); }
    void setSeguePerformer(const std::shared_ptr<F2NewsActionItemSeguePerformer>& performer) override { seguePerformer_ = performer; }
    double typicalSectionHeight() const override { return kTypicalSectionHeight; }
    const std::shared_ptr<F2MarketDataLockManager>& marketDataLockManager() const { return marketDataLockManager_; }

    // Also callable from outside, to refresh a header already on screen with the current lock
    // status.
    void updateHeader(F2NewsCompanyDataCollectionViewHeader& header, const std::shared_ptr<F2NewsCompanyData>& companyData);
    void newsCompanyDataCollectionViewHeaderDidTapHeader(F2NewsCompanyDataCollectionViewHeader& header) override;

private:
    std::shared_ptr<F2NewsCompanyData> shownCompany(std::size_t section, const F2NewsHeadlineListModelProtocol& model) const;

    // Weak, so setting a performer does not prolong its life; whoever sets it must keep it.
    std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer_;
    // May be null, which updateHeader allows for.
    std::shared_ptr<F2MarketDataLockManager> marketDataLockManager_;
};
