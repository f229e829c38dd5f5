#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/ui/CollectionViewDataSource.h"
#include "src/news/ui/UI/F2CollectionViewGridLayoutDelegate.h"
#include "src/news/ui/UI/F2NewsWidgetMode.h"

class F2CollectionViewGridLayout;
class F2NewsActionItemSeguePerformer;
class F2NewsGridCellViewFactoryProtocol;
class F2NewsGridSectionViewFactoryProtocol;
class F2NewsHeadlineListGridController;
class F2NewsHeadlineListModelProtocol;
class F2NewsHeadlineListSectionModelProtocol;

// Told which visible sections to load: one whose loading item is on screen, one that asks to be
// fetched (again).
class F2NewsHeadlineListGridControllerDelegate {
public:
    virtual ~F2NewsHeadlineListGridControllerDelegate() = default;
    virtual void gridControllerLoadMoreForSection(F2NewsHeadlineListGridController& controller,
                                                  const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                                  std::size_t index) = 0;
    virtual void gridControllerRefreshSection(F2NewsHeadlineListGridController& controller,
                                              const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                              std::size_t index) = 0;
};

// The collection view's data source and delegate of a headline grid: the model's sections and
// rows, plus a loading item in each section that has more; headers and cells from the factories;
// a tap opens the story pager over the whole model. Sections to load are looked for when the grid
// comes to rest, at most once per run-loop turn, never while it is dragged or decelerating.
class F2NewsHeadlineListGridController : public platform::ui::CollectionViewDataSource,
                                         public F2CollectionViewGridLayoutDelegate,
                                         public std::enable_shared_from_this<F2NewsHeadlineListGridController> {
public:
    static std::shared_ptr<F2NewsHeadlineListGridController> create(const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer,
                                                                    std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionViewFactory,
                                                                    std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellViewFactory);
    F2NewsHeadlineListGridController(const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer,
                                     std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionViewFactory,
                                     std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellViewFactory);
    ~F2NewsHeadlineListGridController() override;

    bool displaySectionHeaders() const { return displaySectionHeaders_; }
    void setDisplaySectionHeaders(bool display) { displaySectionHeaders_ = display; }
    const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model() const { return model_; }
    void setModel(std::shared_ptr<F2NewsHeadlineListModelProtocol> model) { model_ = std::move(model); }
    const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return collectionView_; }
    // A new view gets both factories' reusable views.
    void setCollectionView(std::shared_ptr<platform::ui::CollectionView> collectionView);
    const std::shared_ptr<F2CollectionViewGridLayout>& collectionViewGridLayout() const { return layout_; }
    void setCollectionViewGridLayout(std::shared_ptr<F2CollectionViewGridLayout> layout) { layout_ = std::move(layout); }
    std::shared_ptr<F2NewsHeadlineListGridControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2NewsHeadlineListGridControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<F2NewsActionItemSeguePerformer> seguePerformer() const { return seguePerformer_.lock(); }
    // Who opens a tapped headline's story; a widget can only name itself once it is shared.
    void setSeguePerformer(std::weak_ptr<F2NewsActionItemSeguePerformer> performer) { seguePerformer_ = std::move(performer); }
    const std::shared_ptr<F2NewsGridCellViewFactoryProtocol>& cellViewFactory() const { return cellViewFactory_; }
    const std::shared_ptr<F2NewsGridSectionViewFactoryProtocol>& sectionViewFactory() const { return sectionViewFactory_; }

    // rows × (cell height + row spacing), plus one header when headers are shown.
    double heightRequiredForRows(std::size_t rows, const F2NewsWidgetMode& mode) const;
    // The sections (and those the model links to them); without animation no implicit animation.
    void reloadSections(const std::vector<std::size_t>& sections, bool animated);

    bool isLoadingCellForItem(std::size_t item, std::size_t section) const;
    bool shouldRefreshSectionAtIndex(std::size_t section) const;
    void performCheckAndLoadMoreInNextRunLoop();
    void checkAndLoadMore();
    // How many checks ran (tests see that a burst of cells gives one).
    std::size_t checkCount() const { return checkCount_; }

    // --- Data source.
    std::size_t numberOfSections(platform::ui::CollectionView& collectionView) override;
    std::size_t numberOfItems(platform::ui::CollectionView& collectionView, std::size_t section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView& collectionView,
                                                                  const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::CollectionReusableView> viewForSupplementaryElement(platform::ui::CollectionView& collectionView,
                                                                                     const std::string& kind,
                                                                                     const platform::ui::IndexPath& indexPath) override;
    // --- Delegate and layout delegate.
    void didSelect(platform::ui::CollectionView& collectionView, const platform::ui::IndexPath& indexPath) override;
    platform::ui::Size sizeOfCellAtIndexPath(platform::ui::CollectionView& collectionView, F2CollectionViewGridLayout& layout,
                                             const platform::ui::IndexPath& indexPath) override;
    bool respondsToHeightForSectionHeader() const override { return true; }
    double heightForSectionHeaderAtIndex(platform::ui::CollectionView& collectionView, F2CollectionViewGridLayout& layout,
                                         std::size_t section) override;
    void didEndDecelerating(platform::ui::ScrollView& scrollView) override;
    void didEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;

private:
    std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> sectionModel(std::size_t section) const;

    bool displaySectionHeaders_ = false;
    std::shared_ptr<F2NewsHeadlineListModelProtocol> model_;
    std::shared_ptr<platform::ui::CollectionView> collectionView_;
    std::shared_ptr<F2CollectionViewGridLayout> layout_;
    std::weak_ptr<F2NewsHeadlineListGridControllerDelegate> delegate_;
    std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellViewFactory_;
    std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer_;
    std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionViewFactory_;
    std::size_t checkCount_ = 0;
};
