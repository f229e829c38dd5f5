/*
 * Feeds a collection view from a headline list model, with cells and headers built by two view
 * factories. A section that has more to load shows one extra item after its rows. When such an
 * item or a section due for refresh is asked for, a check is scheduled; the end of a scroll runs
 * the check directly. The check looks at the visible items and asks the delegate to refresh or
 * extend their sections, and the delegate may swap the model meanwhile.
 */
#include "src/news/ui/Widgets/GridController/F2NewsHeadlineListGridController.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListStoryTap.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"
#include "src/news/ui/UI/F2CollectionViewGridLayout.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridCellViewFactoryProtocol.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridSectionViewFactoryProtocol.h"

using platform::ui::CollectionView;
using platform::ui::IndexPath;

std::shared_ptr<F2NewsHeadlineListGridController> F2NewsHeadlineListGridController::create(
    const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer, std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionViewFactory,
    std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellViewFactory) {
    return std::make_shared<F2NewsHeadlineListGridController>(seguePerformer, std::move(sectionViewFactory), std::move(cellViewFactory));
}

F2NewsHeadlineListGridController::F2NewsHeadlineListGridController(const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer,
                                                                   std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionViewFactory,
                                                                   std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellViewFactory)
    : cellViewFactory_(std::move(cellViewFactory)), seguePerformer_(seguePerformer), sectionViewFactory_(std::move(sectionViewFactory)) {}

// The scheduled check is keyed by this address, so it is cancelled before the address can be
// reused by another object.
F2NewsHeadlineListGridController::~F2NewsHeadlineListGridController() { platform::RunLoop::main().cancelPerforms(this); }

// Setting the same view again does nothing. A new view gets the factories' reusable views
// registered at once, before it asks for cells.
void F2NewsHeadlineListGridController::setCollectionView(std::shared_ptr<CollectionView> collectionView) {
    if (collectionView == collectionView_) return;
    collectionView_ = std::move(collectionView);
    if (!collectionView_) return;
    if (cellViewFactory_) cellViewFactory_->registerReusableViewsInCollectionView(*collectionView_);
    if (sectionViewFactory_) sectionViewFactory_->registerReusableViewsInCollectionView(*collectionView_);
}

// An estimate from typical heights. Spacing is counted once per row, not just between rows, and
// one header is added however many sections there are: 4 rows of 60 with spacing 10 and a header
// of 30 give 240 + 40 + 30 = 310. A missing factory or layout counts as 0.
double F2NewsHeadlineListGridController::heightRequiredForRows(std::size_t rows, const F2NewsWidgetMode& mode) const {
    const double n = static_cast<double>(rows);
    const double cell = cellViewFactory_ ? cellViewFactory_->typicalCellHeightWithWidgetMode(mode) : 0;
    const double spacing = layout_ ? layout_->rowSpacing() : 0;
    double height = n * cell + n * spacing;
    if (displaySectionHeaders_ && sectionViewFactory_) height += sectionViewFactory_->typicalSectionHeight();
    return height;
}

// The model can link further sections to a requested one, and these are reloaded with it. If {2,
// 0} is asked for and 2 links to 3 and 0, the list 2, 3, 0, 0 becomes 0, 2, 3 after sorting and
// removing repeats.
void F2NewsHeadlineListGridController::reloadSections(const std::vector<std::size_t>& sections, bool animated) {
    if (!collectionView_ || !model_) return;
    std::vector<std::size_t> indexes;
    for (auto section : sections) {
        indexes.push_back(section);
        for (auto linked : model_->sectionIndexSetToReloadForSectionIndex(section)) indexes.push_back(linked);
    }
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    // The view's sections must match the model's: when they differ (a new model), the whole
    // grid is reloaded instead.
    const std::size_t count = model_->numberOfSections();
    // An index past the end also leads to the full reload: with 3 sections, index 3 cannot be
    // reloaded by itself.
    if (collectionView_->numberOfSections() != count ||
        std::any_of(indexes.begin(), indexes.end(), [count](std::size_t i) { return i >= count; })) {
        collectionView_->reloadData();
        return;
    }
    auto reload = [&] { collectionView_->reloadSections(indexes); };
    if (animated)
        reload();
    else
        platform::ui::View::performWithoutAnimation(reload);
}

// Null without a model or for an index past its end, so callers may pass an index taken from an
// earlier model.
std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> F2NewsHeadlineListGridController::sectionModel(std::size_t section) const {
    return model_ && section < model_->numberOfSections() ? model_->newsSectionForSection(section) : nullptr;
}

// The loading item sits one past the last row: with 5 rows and more to come, items 0 to 4 are
// headlines and item 5 is the loading cell. This must agree with the extra item counted in
// numberOfItems.
bool F2NewsHeadlineListGridController::isLoadingCellForItem(std::size_t item, std::size_t section) const {
    auto model = sectionModel(section);
    return model && model->respondsToHasMore() && model->hasMore() && item == model_->numberOfRowsInSection(section);
}

bool F2NewsHeadlineListGridController::shouldRefreshSectionAtIndex(std::size_t section) const {
    auto model = sectionModel(section);
    return model && model->shouldRefresh();
}

// Cancelling first merges the requests of many cells into one check. Waiting for the next run loop
// keeps the delegate from changing the model while the view is still asking for cells.
void F2NewsHeadlineListGridController::performCheckAndLoadMoreInNextRunLoop() {
    auto& loop = platform::RunLoop::main();
    loop.cancelPerforms(this);
    std::weak_ptr<F2NewsHeadlineListGridController> weak = weak_from_this();
    loop.performAfter(
        0,
        [weak] {
            if (auto self = weak.lock()) self->checkAndLoadMore();
        },
        this);
}

void F2NewsHeadlineListGridController::checkAndLoadMore() {
    ++checkCount_;
    if (!collectionView_) return;
    std::vector<std::size_t> refresh, loadMore;
    // Several visible items usually share a section, and the delegate is to hear of each section
    // once per list.
    auto addOnce = [](std::vector<std::size_t>& set, std::size_t index) {
        if (std::find(set.begin(), set.end(), index) == set.end()) set.push_back(index);
    };
    for (const auto& path : collectionView_->indexPathsForVisibleItems()) {
        // Refresh takes precedence: a section due for it is not also asked for more rows in the
        // same check.
        if (shouldRefreshSectionAtIndex(path.section()))
            addOnce(refresh, path.section());
        else if (isLoadingCellForItem(path.item(), path.section()))
            addOnce(loadMore, path.section());
    }
    // The delegate may replace the model while it is told: each call reads the model afresh.
    for (auto index : refresh) {
        auto target = delegate();
        auto model = sectionModel(index);
        if (target && model) target->gridControllerRefreshSection(*this, model, index);
    }
    for (auto index : loadMore) {
        auto target = delegate();
        auto model = sectionModel(index);
        // Tested again because an earlier delegate call in this check may have replaced the model
        // or ended the section's paging.
        if (target && model && model->respondsToHasMore() && model->hasMore()) target->gridControllerLoadMoreForSection(*this, model, index);
    }
}

std::size_t F2NewsHeadlineListGridController::numberOfSections(CollectionView&) { return model_ ? model_->numberOfSections() : 0; }

std::size_t F2NewsHeadlineListGridController::numberOfItems(CollectionView&, std::size_t section) {
    if (!model_ || section >= model_->numberOfSections()) return 0;
    std::size_t items = model_->numberOfRowsInSection(section);
    auto model = model_->newsSectionForSection(section);
    // Makes room for the loading cell, so 5 rows with more to come count as 6 items.
    if (model && model->respondsToHasMore() && model->hasMore()) ++items;
    return items;
}

std::shared_ptr<platform::ui::CollectionViewCell> F2NewsHeadlineListGridController::cellForItem(CollectionView& collectionView,
                                                                                               const IndexPath& indexPath) {
    const bool loading = isLoadingCellForItem(indexPath.item(), indexPath.section());
    // During a scroll nothing is scheduled from here; the scroll callbacks at the end of the file
    // run the check once movement stops.
    if ((loading || shouldRefreshSectionAtIndex(indexPath.section())) && !collectionView.isDecelerating() && !collectionView.isDragging())
        performCheckAndLoadMoreInNextRunLoop();
    if (!cellViewFactory_ || !model_) return platform::ui::CollectionViewCell::create();
    auto cell = loading ? cellViewFactory_->loadMoreCellForItem(indexPath.item(), indexPath.section(), *model_, collectionView)
                        : cellViewFactory_->cellForItem(indexPath.item(), indexPath.section(), *model_, collectionView);
    // The view is always handed a cell, a blank one if the factory gives none.
    return cell ? cell : platform::ui::CollectionViewCell::create();
}

std::shared_ptr<platform::ui::CollectionReusableView> F2NewsHeadlineListGridController::viewForSupplementaryElement(
    CollectionView& collectionView, const std::string& kind, const IndexPath& indexPath) {
    // These conditions match those of heightForSectionHeaderAtIndex, which gives height 0 when
    // there is no header; change both together.
    if (kind != CollectionView::kElementKindSectionHeader || !displaySectionHeaders_ || !sectionViewFactory_ || !model_) return nullptr;
    return sectionViewFactory_->viewForSectionAtIndex(indexPath.section(), *model_, collectionView, indexPath);
}

void F2NewsHeadlineListGridController::didSelect(CollectionView& collectionView, const IndexPath& indexPath) {
    // A tap on the loading cell opens nothing, since no article stands behind it, but it is still
    // deselected below.
    if (model_ && !isLoadingCellForItem(indexPath.item(), indexPath.section())) {
        // The model takes the section first and the item second, the reverse of
        // isLoadingCellForItem; both are plain indexes, so a swap would compile.
        auto row = model_->articleInfoAtIndexPath(indexPath.section(), indexPath.item());
        F2NewsHeadlineListStoryTap::openStory(seguePerformer_.lock(), row, model_, true);
    }
    collectionView.deselectItem(indexPath, true);
}

platform::ui::Size F2NewsHeadlineListGridController::sizeOfCellAtIndexPath(CollectionView&, F2CollectionViewGridLayout&,
                                                                           const IndexPath& indexPath) {
    if (!cellViewFactory_ || !model_) return {};
    return cellViewFactory_->sizeForItem(indexPath.item(), indexPath.section(), *model_);
}

double F2NewsHeadlineListGridController::heightForSectionHeaderAtIndex(CollectionView&, F2CollectionViewGridLayout&, std::size_t section) {
    if (!displaySectionHeaders_ || !sectionViewFactory_ || !model_) return 0;
    return sectionViewFactory_->heightOfViewForSectionAtIndex(section, *model_);
}

void F2NewsHeadlineListGridController::didEndDecelerating(platform::ui::ScrollView&) { checkAndLoadMore(); }

// If the view will glide on, the check is left to didEndDecelerating, so it looks at the items
// visible at rest and runs once for the gesture.
void F2NewsHeadlineListGridController::didEndDragging(platform::ui::ScrollView&, bool willDecelerate) {
    if (!willDecelerate) checkAndLoadMore();
}
