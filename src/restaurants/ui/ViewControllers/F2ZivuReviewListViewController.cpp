/*
 * Shows one restaurant's reviews of one kind in a table that loads further pages as its end is
 * reached. The review list holds the data and reports back as its delegate, and the table reads
 * its rows directly from that list. A single loading cell serves as the last row while more
 * remain, and its mode also records whether a request is running. setRestaurant creates the list,
 * so nothing loads before it has been called.
 */
#include "src/restaurants/ui/ViewControllers/F2ZivuReviewListViewController.h"

#include "platform/ui/TableView.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"
#include "src/restaurants/Model/F2ZivuReview.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuReviewTableViewCell.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableViewCells/F2LoadingCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

std::shared_ptr<F2ZivuReviewListViewController> F2ZivuReviewListViewController::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                                      int reviewType) {
    return std::make_shared<F2ZivuReviewListViewController>(userContext, reviewType);
}

F2ZivuReviewListViewController::F2ZivuReviewListViewController(const std::shared_ptr<F2UserContext>& userContext, int reviewType)
    : F2ViewController(userContext), m_reviewType(reviewType) {
    setTitle("Reviews");
}

F2ZivuReviewListViewController::~F2ZivuReviewListViewController() {
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

// Replaces the whole list, so paging starts over for the new restaurant. The controller must
// already be owned by a shared_ptr, because it registers itself as the list's delegate.
void F2ZivuReviewListViewController::setRestaurant(std::shared_ptr<F2ZivuRestaurant> restaurant) {
    m_restaurant = std::move(restaurant);
    m_reviewList = F2ZivuReviewList::initReviewListForRestaurant(m_restaurant, m_reviewType);
    m_reviewList->setDelegate(
        std::weak_ptr<F2ZivuReviewListDelegate>(std::static_pointer_cast<F2ZivuReviewListViewController>(shared_from_this())));
    if (m_tableView) m_tableView->reloadData();
}

void F2ZivuReviewListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto self = std::static_pointer_cast<F2ZivuReviewListViewController>(shared_from_this());
    // The loading cell has to exist before the call to loadReviewsIfNeeded below, which does
    // nothing without it.
    m_loadingCell = F2LoadingCell::loadingCell();
    m_loadingCell->setMode(F2LoadingCell::kModeLoadMore);
    m_tableView = F2TableView::create(view()->bounds(), TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_tableView->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    m_tableView->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    view()->addSubview(m_tableView);
    loadReviewsIfNeeded();
}

void F2ZivuReviewListViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    loadReviewsIfNeeded();
}

// Asks for the next page unless the list is missing, complete or already loading. It is called
// from several places, and the guard keeps them from overlapping.
void F2ZivuReviewListViewController::loadReviewsIfNeeded() {
    if (!m_reviewList || m_reviewList->isComplete() || !m_loadingCell || m_loadingCell->mode() == F2LoadingCell::kModeLoading) return;
    // The mode is set before the request goes out. If the answer came during the call, setting it
    // afterwards would leave the cell in loading mode and block all further pages.
    m_loadingCell->setMode(F2LoadingCell::kModeLoading);
    m_reviewList->requestNext(kPageSize);
}

void F2ZivuReviewListViewController::reviewListDidFinishLoad() {
    if (m_loadingCell) m_loadingCell->setMode(F2LoadingCell::kModeLoadMore);
    if (m_tableView) m_tableView->reloadData();
}

// The rows already loaded stay. Returning the cell to load-more mode lets a tap on it, or the next
// appearance, try again.
void F2ZivuReviewListViewController::reviewListDidFailToLoad() {
    if (m_loadingCell) m_loadingCell->setMode(F2LoadingCell::kModeLoadMore);
}

std::size_t F2ZivuReviewListViewController::numberOfRows(TableView&, std::size_t) {
    if (!m_reviewList) return 0;
    // The extra row is the loading cell: 10 loaded reviews give 11 rows while more remain and 10
    // once the list is complete.
    return m_reviewList->count() + (m_reviewList->isComplete() ? 0 : 1);
}

std::shared_ptr<TableViewCell> F2ZivuReviewListViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    const auto review = m_reviewList ? m_reviewList->reviewAtIndex(indexPath.row()) : nullptr;
    if (!review) {
        // A row without a review is the loading row, so scrolling it into view is what fetches the
        // next page.
        loadReviewsIfNeeded();
        return m_loadingCell;
    }
    // Review cells are recycled, whereas the loading cell above is one kept instance, because its
    // mode must survive reloads.
    auto cell = std::dynamic_pointer_cast<F2ZivuReviewTableViewCell>(table.dequeueReusableCell("cell"));
    if (!cell) cell = F2ZivuReviewTableViewCell::cell("cell");
    cell->setDataModel(review);
    return cell;
}

std::optional<double> F2ZivuReviewListViewController::heightForRow(TableView& table, const IndexPath& indexPath) {
    const auto review = m_reviewList ? m_reviewList->reviewAtIndex(indexPath.row()) : nullptr;
    // For the loading row the review is null, and the cell class is asked for a height without
    // one.
    return F2ZivuReviewTableViewCell::cellHeightForTableView(table.bounds().width(), 0, review.get());
}

void F2ZivuReviewListViewController::willDisplayCell(TableView&, TableViewCell& cell, const IndexPath&) {
    cell.setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
}

// Tapping the loading row requests the next page, and tapping a review with a story id opens the
// story. Other reviews do nothing, but the row is deselected in every case.
void F2ZivuReviewListViewController::didSelect(TableView& table, const IndexPath& indexPath) {
    const auto review = m_reviewList ? m_reviewList->reviewAtIndex(indexPath.row()) : nullptr;
    if (!review) loadReviewsIfNeeded();
    else if (review->storyID && !review->storyID->empty())
        F2ViewControllerSegue::performCommand(std::static_pointer_cast<F2ZivuReviewListViewController>(shared_from_this()), "NSN " + *review->storyID, true);
    table.deselectRow(indexPath, true);
}
