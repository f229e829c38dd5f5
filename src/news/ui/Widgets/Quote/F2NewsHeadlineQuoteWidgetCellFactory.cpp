/*
 * Supplies the quote widget's news rows and sends a tapped row to the shared story-opening helper.
 * The table asks for a cell by index path, and the model passed with that call provides the
 * article. Both ways of tapping, with or without an index path, end in openStory, which looks up
 * the segue performer at that moment.
 */
#include "src/news/ui/Widgets/Quote/F2NewsHeadlineQuoteWidgetCellFactory.h"

#include "platform/ui/TableView.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListStoryTap.h"
#include "src/news/ui/Widgets/Quote/F2NewsHeadlineQuoteCell.h"

std::shared_ptr<F2NewsHeadlineQuoteWidgetCellFactory> F2NewsHeadlineQuoteWidgetCellFactory::initWithSeguePerformer(
    const std::shared_ptr<F2NewsActionItemSeguePerformer>& seguePerformer) {
    auto made = std::make_shared<F2NewsHeadlineQuoteWidgetCellFactory>();
    // Kept as a weak pointer, so the caller must hold the performer for as long as taps should
    // reach it; null is accepted and means none yet.
    made->seguePerformer_ = seguePerformer;
    return made;
}

std::shared_ptr<platform::ui::TableViewCell> F2NewsHeadlineQuoteWidgetCellFactory::cellForRowAtIndexPath(
    const IndexPath& indexPath, const F2NewsHeadlineListModelProtocol& model, TableView& tableView) {
    // The cast gives null both when the table has no cell to reuse and when it returns one of
    // another type, so one test covers both cases.
    auto cell = std::dynamic_pointer_cast<F2NewsHeadlineQuoteCell>(tableView.dequeueReusableCell(F2NewsHeadlineQuoteCell::kReuseIdentifier));
    if (!cell) cell = F2NewsHeadlineQuoteCell::create();
    cell->setNewsStoryInfo(model.articleInfoAtIndexPath(indexPath.section(), indexPath.row()));
    return cell;
}

void F2NewsHeadlineQuoteWidgetCellFactory::performActionForRowAtIndexPath(const IndexPath&,
                                                                          const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo,
                                                                          TableView&, const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) {
    openStory(articleInfo, model);
}

void F2NewsHeadlineQuoteWidgetCellFactory::openStory(const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo,
                                                     const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) {
    F2NewsHeadlineListStoryTap::openStory(seguePerformer(), articleInfo, model, true);
}
