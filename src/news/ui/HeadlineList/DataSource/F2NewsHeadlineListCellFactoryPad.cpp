/*
 * Turns the articles of a headline model into tablet cells and sends row taps on to the story
 * opener. For a row it obtains a cell, looks up the article and its header, fills in text and
 * flags, and lastly sets the separator, which depends on the row's place in the list. Loading rows
 * and heights ignore the section and the article, so they are the same throughout the list unless
 * a subclass overrides them.
 */
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListCellFactoryPad.h"

#include "platform/ui/TableView.h"
#include "src/foundation/kxlib/KXNewsDate.h"
#include "src/foundation/kxlib/KXTimeAgo.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListStoryTap.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLoadMoreCell.h"
#include "src/news/ui/HeadlineList/Views/F2News2HeadlineCellView.h"
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlinesCellView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

std::shared_ptr<platform::ui::TableViewCell> F2NewsHeadlineListCellFactoryPad::cellForRowAtIndexPath(
    const IndexPath& indexPath, const F2NewsHeadlineListModelProtocol& model, TableView& tableView) {
    // The cast yields null both when no cell is waiting for reuse and when the waiting one is of
    // another class; either way a new cell is made under the same identifier.
    auto cell = std::dynamic_pointer_cast<F2News2HeadlineCellView>(
        tableView.dequeueReusableCell(F2NewsHeadlinesCellView::kReuseIdentifier));
    if (!cell) cell = F2News2HeadlineCellView::create(F2NewsHeadlinesCellView::kReuseIdentifier);
    auto info = model.articleInfoAtIndexPath(indexPath.section(), indexPath.row());
    // A header implies an article, so the check below also covers the later use of info.
    auto header = info ? info->header() : nullptr;
    if (!header) return cell;

    cell->setTitle(header->headline());
    cell->setRead(header->isRead());
    // Both stay empty for a story without a publication date; the subtitle is then the wire
    // followed by four spaces.
    std::string date, ago;
    if (auto published = header->publicationDate()) {
        date = KXNewsDate::create(*published)->stringValue();
        ago = KXTimeAgo::create(*published)->stringValue();
    }
    cell->setSubtitle(header->wire() + "  " + date + "  " + ago);
    cell->setIsKestrolanExclusive(header->isKestrolanNewsExclusive());
    cell->setIsMarketMover(header->isMarketMover());
    // The best flag comes from the list entry, while the read, exclusive and market mover flags
    // come from the story header.
    cell->setBest(info->isBest());
    // Virtual, so a subclass can change the separator without rebuilding the rest of the cell.
    setEtchedColorForCell(*cell, indexPath, model);
    return cell;
}

void F2NewsHeadlineListCellFactoryPad::setEtchedColorForCell(F2News2HeadlineCellView& cell, const IndexPath& indexPath,
                                                             const F2NewsHeadlineListModelProtocol& model) {
    // An empty colour stands for the table's own separator. It is passed on as well, so that a
    // reused cell does not keep the lighter line of its former row.
    std::optional<platform::ui::Color> colour;
    if (F2NewsHeadlineListStoryTap::followsBestStory(indexPath, model)) colour = UIColorF2Theme::F2gray6();
    F2NewsHeadlineListStoryTap::setCellEtchedColor(cell, colour);
}

// The section model is not consulted, so a failed section still shows the loading mode here; the
// company variant overrides this to show the error.
std::shared_ptr<platform::ui::TableViewCell> F2NewsHeadlineListCellFactoryPad::loadingCellForRowAtIndexPath(
    const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, TableView& tableView) {
    auto cell = F2NewsLoadMoreCell::loadingCellWithTableView(tableView);
    cell->setMode(F2LoadingCell::kModeLoading);
    return cell;
}

double F2NewsHeadlineListCellFactoryPad::heightForRowAtIndexPath(const IndexPath&,
                                                                 const std::shared_ptr<F2NewsArticleListArticleInfo>&,
                                                                 TableView&) {
    return F2News2HeadlineCellView::cellHeight();
}

double F2NewsHeadlineListCellFactoryPad::heightForLoadMoreAtIndexPath(
    const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, TableView&) {
    // Same height as a headline row, so a load-more row takes the space of exactly one story.
    return F2News2HeadlineCellView::cellHeight();
}

void F2NewsHeadlineListCellFactoryPad::performActionForRowAtIndexPath(
    const IndexPath&, const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo, TableView&,
    const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) {
    // seguePerformer() locks the weak pointer, so the performer stays alive during the call, or is
    // null if its owner has already gone. The whole model is passed along because the pager covers
    // more than the tapped story.
    F2NewsHeadlineListStoryTap::openStory(seguePerformer(), articleInfo, model);
}
