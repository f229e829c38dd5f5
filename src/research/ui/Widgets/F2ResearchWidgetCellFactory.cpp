/*
 * Supplies the table cells of a research list. For a report it takes a cell from the table's reuse
 * pool or makes one, looks up the article at the index path and lets the cell show its header; the
 * loading row is a load-more cell shared with the news lists.
 */
#include "src/research/ui/Widgets/F2ResearchWidgetCellFactory.h"

#include "platform/ui/TableView.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Converters/F2ResearchStoryHeaderProtocol.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLoadMoreCell.h"
#include "src/research/ui/Widgets/F2ResearchHeadlineWidgetCell.h"

std::shared_ptr<platform::ui::TableViewCell> F2ResearchWidgetCellFactory::cellForRowAtIndexPath(const IndexPath& indexPath,
                                                                                               const F2NewsHeadlineListModelProtocol& model,
                                                                                               TableView& tableView) {
    auto cell = std::dynamic_pointer_cast<F2ResearchHeadlineWidgetCell>(
        tableView.dequeueReusableCell(F2ResearchHeadlineWidgetCell::kReuseIdentifier));
    // Covers both an empty reuse pool and a pooled cell of another type, since the cast gives null
    // for either.
    if (!cell) cell = F2ResearchHeadlineWidgetCell::initWithReuseIdentifier();
    const auto row = model.articleInfoAtIndexPath(indexPath.section(), indexPath.row());
    // A missing article or a header that is not a research header skips the filling, but the table
    // still receives a cell.
    if (const auto header = std::dynamic_pointer_cast<F2ResearchStoryHeaderProtocol>(row ? row->header() : nullptr))
        cell->showResearchStoryHeader(*header);
    return cell;
}

std::shared_ptr<platform::ui::TableViewCell> F2ResearchWidgetCellFactory::loadingCellForRowAtIndexPath(
    const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, TableView& tableView) {
    auto cell = F2NewsLoadMoreCell::loadingCellWithTableView(tableView);
    cell->setMode(0);
    return cell;
}
