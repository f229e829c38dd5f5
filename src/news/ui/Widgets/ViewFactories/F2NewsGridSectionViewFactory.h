/*
 * Joins two roles in one object: the source of a grid's section headers and the delegate those
 * headers report taps to. Because it gives headers a weak pointer to itself, it has to be owned by
 * a shared_ptr. The segue performer is set from outside and has to be alive at the time of a tap
 * for anything to open.
 */
#pragma once

#include <memory>

#include "src/news/ui/UI/F2CollectionViewSeeMoreSectionHeader.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridSectionViewFactoryProtocol.h"

// The titled "SEE MORE" headers of sectioned headline grids (news pages, De Ruzaru Ruzi): a tap
// opens the full list behind the section: a news section, a search list or a command list.
class F2NewsGridSectionViewFactory : public F2NewsGridSectionViewFactoryProtocol,
                                     public F2CollectionViewSeeMoreSectionHeaderDelegate,
                                     public std::enable_shared_from_this<F2NewsGridSectionViewFactory> {
public:
    // Registration and dequeuing both use this constant, so they cannot drift apart.
    static constexpr const char* kReuseIdentifier = "F2NewsGridSectionView";
    // Shared by the header's first frame, the height given per section and the typical height,
    // which keeps the three equal.
    static constexpr double kTypicalSectionHeight = 32;

    // Shared ownership is what makes weak_from_this work; an instance outside a shared_ptr would
    // give headers an empty delegate.
    static std::shared_ptr<F2NewsGridSectionViewFactory> create() { return std::make_shared<F2NewsGridSectionViewFactory>(); }
    static const char* reuseIdentifier() { return kReuseIdentifier; }

    void registerReusableViewsInCollectionView(platform::ui::CollectionView& collectionView) override;
    std::shared_ptr<platform::ui::CollectionReusableView> viewForSectionAtIndex(std::size_t section,
                                                                               const F2NewsHeadlineListModelProtocol& model,
                                                                               platform::ui::CollectionView& collectionView,
                                                                               const platform::ui::IndexPath& indexPath) override;
    double heightOfViewForSectionAtIndex(std::size_t section, const F2NewsHeadlineListModelProtocol& model) override;
    // Null when no performer was set or when it has since been destroyed.
    std::shared_ptr<F2NewsActionItemSeguePerformer> seguePerformer() const override { return seguePerformer_.lock(); }
    void setSeguePerformer(const std::shared_ptr<F2NewsActionItemSeguePerformer>& performer) override { seguePerformer_ = performer; }
    double typicalSectionHeight() const override { return kTypicalSectionHeight; }

    void collectionViewSeeMoreSectionHeaderDidTap(F2CollectionViewSeeMoreSectionHeader& header) override;

private:
    std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer_;
};
