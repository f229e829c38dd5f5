/*
 * Fills research cells for a headline list and passes row taps on to the story opener. For each
 * row it reuses or creates a cell, looks up the article's header in the model, asks the delegate
 * whether the box is checked, and then updates the cell and its button in that order. The
 * load-more row uses the shared news cell at the height of a research row.
 */
#include "src/research/ui/ViewControllers/F2ResearchCellHeadlineListCellFactory.h"

#include "src/dataservices/news/F2ResearchDownloadCellButton.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Converters/F2ResearchStoryHeaderProtocol.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListStoryTap.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLoadMoreCell.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/research/ui/ViewControllers/F2ResearchDownloadCellButtonView.h"
#include "src/research/ui/ViewControllers/F2ResearchHeadlineCellView.h"

std::shared_ptr<platform::ui::TableViewCell> F2ResearchCellHeadlineListCellFactory::cellForRowAtIndexPath(
    const IndexPath& indexPath, const F2NewsHeadlineListModelProtocol& model, TableView& tableView) {
    // The cast yields null for an empty reuse queue and for a cell of another type; both lead to a
    // new cell.
    auto cell = std::dynamic_pointer_cast<F2ResearchHeadlineCellView>(
        tableView.dequeueReusableCell(F2ResearchHeadlineCellView::kReuseIdentifier));
    if (!cell) cell = F2ResearchHeadlineCellView::initWithResearchManager(researchManager_);
    const auto info = model.articleInfoAtIndexPath(indexPath.section(), indexPath.row());
    // An article without a header, or with one that is not a research header, ends up as null here
    // and produces a row without article data.
    auto header = std::dynamic_pointer_cast<F2ResearchStoryHeaderProtocol>(info ? info->header() : nullptr);
    const auto delegate = cellFactoryDelegate_.lock();
    // Must be worked out before the header is moved into the cell below, since the local pointer
    // is null after the move. With no header or no live delegate the box is unchecked.
    const bool checked = header && delegate && delegate->shouldCheckArticleWithId(header->docid());
    // Set first, because this gives the button its new document id; the checked state that follows
    // then belongs to that document.
    cell->setResearchArticleHeader(std::move(header));
    cell->documentButton()->setChecked(checked);
    // Needed for reused cells too, as prepareForReuse clears the button's delegate.
    cell->documentButton()->setDelegate(downloadButtonDelegate_);
    // The button view does not watch its model, so without this call a new checked state would not
    // be drawn here.
    cell->documentButtonView()->refresh();
    return cell;
}

std::shared_ptr<platform::ui::TableViewCell> F2ResearchCellHeadlineListCellFactory::loadingCellForRowAtIndexPath(
    const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, TableView& tableView) {
    return F2NewsLoadMoreCell::loadingCellWithTableView(tableView);
}

double F2ResearchCellHeadlineListCellFactory::heightForRowAtIndexPath(const IndexPath&,
                                                                     const std::shared_ptr<F2NewsArticleListArticleInfo>&,
                                                                     TableView&) {
    return F2ResearchHeadlineCellView::kCellHeight;
}

double F2ResearchCellHeadlineListCellFactory::heightForLoadMoreAtIndexPath(
    const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, TableView&) {
    return F2ResearchHeadlineCellView::kCellHeight;
}

void F2ResearchCellHeadlineListCellFactory::performActionForRowAtIndexPath(
    const IndexPath&, const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo, TableView&,
    const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) {
    F2NewsHeadlineListStoryTap::openStory(seguePerformer_.lock(), articleInfo, model);
}
