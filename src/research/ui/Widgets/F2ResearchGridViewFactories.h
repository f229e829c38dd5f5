#pragma once

#include <memory>

#include "src/news/ui/UI/F2NewsWidgetMode.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridCellViewFactoryProtocol.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridSectionViewFactoryProtocol.h"

// The plain section headers of research grids (32 points, the section's title). The research app
// turns section headers off, so a grid asks for none.
class F2ResearchGridSectionViewFactory : public F2NewsGridSectionViewFactoryProtocol {
public:
    static constexpr const char* kReuseIdentifier = "F2ResearchGridSectionView";
    static constexpr double kTypicalSectionHeight = 32;

    void registerReusableViewsInCollectionView(platform::ui::CollectionView& collectionView) override;
    std::shared_ptr<platform::ui::CollectionReusableView> viewForSectionAtIndex(std::size_t section,
                                                                               const F2NewsHeadlineListModelProtocol& model,
                                                                               platform::ui::CollectionView& collectionView,
                                                                               const platform::ui::IndexPath& indexPath) override;
    double heightOfViewForSectionAtIndex(std::size_t, const F2NewsHeadlineListModelProtocol&) override { return kTypicalSectionHeight; }
    std::shared_ptr<F2NewsActionItemSeguePerformer> seguePerformer() const override { return seguePerformer_.lock(); }
    void setSeguePerformer(const std::shared_ptr<F2NewsActionItemSeguePerformer>& performer) override { seguePerformer_ = performer; }
    double typicalSectionHeight() const override { return kTypicalSectionHeight; }

private:
    std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer_;
};

// The report cells of research grids: 50 points high, 570 wide in portrait or beside the banner
// and 680 otherwise; a report's title, day and time, source, rating and document icon; best
// reports marked as in news grids.
class F2ResearchHeadlineGridCellViewFactory : public F2NewsGridCellViewFactoryProtocol {
public:
    static constexpr const char* kHeadlineCellReuseIdentifier = "F2ResearchHeadlineGridWidgetCollectionViewCell";
    static constexpr const char* kLoadingCellReuseIdentifier = "F2NewsCollectionViewLoadingCell";
    static constexpr double kCellHeight = 50;

    static double cellWidthForWidgetMode(const F2NewsWidgetMode& mode);
    // A best report followed in its section by one that is not.
    static bool isArticleLastBestStory(std::size_t item, std::size_t section, const F2NewsHeadlineListModelProtocol& model);

    void registerReusableViewsInCollectionView(platform::ui::CollectionView& collectionView) override;
    platform::ui::Size sizeForItem(std::size_t item, std::size_t section, const F2NewsHeadlineListModelProtocol& model) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(std::size_t item, std::size_t section,
                                                                  const F2NewsHeadlineListModelProtocol& model,
                                                                  platform::ui::CollectionView& collectionView) override;
    std::shared_ptr<platform::ui::CollectionViewCell> loadMoreCellForItem(std::size_t item, std::size_t section,
                                                                          const F2NewsHeadlineListModelProtocol& model,
                                                                          platform::ui::CollectionView& collectionView) override;
    const F2NewsWidgetMode& widgetMode() const override { return widgetMode_; }
    void setWidgetMode(const F2NewsWidgetMode& mode) override { widgetMode_ = mode; }
    double typicalCellHeightWithWidgetMode(const F2NewsWidgetMode&) const override { return kCellHeight; }

private:
    F2NewsWidgetMode widgetMode_{0, false, 0};
};
