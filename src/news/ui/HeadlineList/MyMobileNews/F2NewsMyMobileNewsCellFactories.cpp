/*
 * Builds the loading row for the phone and the pad factory through one shared helper that picks
 * error or loading mode from the section model, while each factory takes the row's height from its
 * own headline cell class.
 */
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsCellFactories.h"

#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLoadMoreCell.h"
#include "src/news/ui/HeadlineList/Views/F2News2HeadlineCellView.h"
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlinesCellView.h"

namespace {
// A null section counts as still loading; error mode needs a section that exists and holds an
// error. The mode is set on each call, so a cell that comes back from reuse does not keep its
// earlier state.
std::shared_ptr<platform::ui::TableViewCell> myMobileNewsLoadingCell(
    platform::ui::TableView& tableView, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section) {
    auto cell = F2NewsLoadMoreCell::loadingCellWithTableView(tableView);
    cell->setMode(section && section->error() ? F2LoadingCell::kModeError : F2LoadingCell::kModeLoading);
    return cell;
}
}  // namespace

std::shared_ptr<platform::ui::TableViewCell> F2NewsMyMobileNewsHeadlineListCellFactoryPhone::loadingCellForRowAtIndexPath(
    const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel, TableView& tableView) {
    return myMobileNewsLoadingCell(tableView, sectionModel);
}

double F2NewsMyMobileNewsHeadlineListCellFactoryPhone::heightForLoadMoreAtIndexPath(
    const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, TableView&) {
    // Twice the phone headline height: a cell height of 60 would give a loading row of 120.
    return 2 * F2NewsHeadlinesCellView::cellHeight();
}

std::shared_ptr<F2NewsMyMobileNewsLargeCellHeadlineListCellFactoryPad> F2NewsMyMobileNewsLargeCellHeadlineListCellFactoryPad::create(
    std::shared_ptr<F2NewsStoryLoader> storyLoader, std::weak_ptr<F2NewsActionItemSeguePerformer> seguePerformer) {
    auto factory = std::make_shared<F2NewsMyMobileNewsLargeCellHeadlineListCellFactoryPad>(storyLoader, std::move(seguePerformer));
    // Registration waits until make_shared has returned, because the observer is handed over as a
    // shared_ptr and none exists while the constructor runs. The loader is copied into the
    // factory, not moved, so it can still be used here. With a null loader the factory is built
    // but observes nothing.
    if (storyLoader) storyLoader->addObserver(factory);
    return factory;
}

std::shared_ptr<platform::ui::TableViewCell> F2NewsMyMobileNewsLargeCellHeadlineListCellFactoryPad::loadingCellForRowAtIndexPath(
    const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel, TableView& tableView) {
    return myMobileNewsLoadingCell(tableView, sectionModel);
}

double F2NewsMyMobileNewsLargeCellHeadlineListCellFactoryPad::heightForLoadMoreAtIndexPath(
    const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, TableView&) {
    return 2 * F2News2HeadlineCellView::cellHeight();
}
