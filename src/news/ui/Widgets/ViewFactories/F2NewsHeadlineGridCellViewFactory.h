#pragma once

#include <memory>

#include "src/news/ui/Widgets/ViewFactories/F2NewsGridCellViewFactoryProtocol.h"

// The cells of the headline grids: headline cells sized by the widget mode (570 or 340 wide with
// the banner or in portrait, 680 or 570 in landscape without it), two headline lines in portrait,
// best-story marks, the separator dropped under each column's bottom item, and the loading item.
class F2NewsHeadlineGridCellViewFactory : public F2NewsGridCellViewFactoryProtocol {
public:
    static constexpr const char* kHeadlineCellReuseIdentifier = "F2NewsHeadlineGridWidgetCollectionViewCell";
    static constexpr const char* kLoadingCellReuseIdentifier = "F2NewsCollectionViewLoadingCell";

    static std::shared_ptr<F2NewsHeadlineGridCellViewFactory> create() { return std::make_shared<F2NewsHeadlineGridCellViewFactory>(); }
    static const char* headlineCellReuseIdentifier() { return kHeadlineCellReuseIdentifier; }
    static const char* loadingCellReuseIdentifier() { return kLoadingCellReuseIdentifier; }
    static double cellWidthForWidgetMode(const F2NewsWidgetMode& mode);
    static double typicalCellHeight(const F2NewsWidgetMode& mode);
    // A best story followed, in its section, by a row that is not one.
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
    double typicalCellHeightWithWidgetMode(const F2NewsWidgetMode& mode) const override { return typicalCellHeight(mode); }

private:
    F2NewsWidgetMode widgetMode_;
};
