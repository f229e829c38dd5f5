/*
 * Supplies the rows of a headline widget: it takes a cell from the table's reuse queue or makes
 * one, fills it from the model and then lays the best-story look over it. The factory's style and
 * layout decide row height, top margin and the landscape flag. Taps go to the story opener
 * together with the whole list model.
 */
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidgetCellFactory.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListStoryTap.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLoadMoreCell.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsHeadlineGridCellViewFactory.h"
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidgetCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

double F2NewsHeadlineWidgetCellFactory::cellHeight() const {
    // Style 2 gives 100 in layout 0 but 191 in layout 1; style 0 gives 191 in both.
    const bool compact = (widgetStyle_ == 1 || widgetStyle_ == 2) && widgetLayout_ != 1;
    return compact ? 100 : 191;
}

std::shared_ptr<platform::ui::TableViewCell> F2NewsHeadlineWidgetCellFactory::cellForRowAtIndexPath(const IndexPath& indexPath,
                                                                                                   const F2NewsHeadlineListModelProtocol& model,
                                                                                                   TableView& tableView) {
    auto cell = std::dynamic_pointer_cast<F2NewsHeadlineWidgetCell>(tableView.dequeueReusableCell(kReuseIdentifier));
    // Reached when the queue is empty or holds a cell of another class. The style is set only
    // here, at creation, while the layout can change between uses and is therefore applied to each
    // cell below.
    if (!cell) cell = F2NewsHeadlineWidgetCellBase::makeCell<F2NewsHeadlineWidgetCell>(kReuseIdentifier, 10, widgetStyle_);
    cell->setIsLandscape(widgetLayout_ == 1);
    // Landscape rows under section headers start 12 lower than the rest.
    cell->setTopMargin(widgetLayout_ == 1 && displaySections_ ? 27 : 15);
    auto row = model.articleInfoAtIndexPath(indexPath.section(), indexPath.row());
    // Must come before the best-story colours, because it sets the headline's text colour itself.
    // The row may be null, which blanks the cell.
    cell->showArticleInfo(row);
    const bool best = row && row->isBest();
    const bool last = F2NewsHeadlineGridCellViewFactory::isArticleLastBestStory(indexPath.row(), indexPath.section(), model);
    cell->setIsBestStory(best);
    cell->setIsLastBestStory(last);
    // The clear colour is set explicitly because a reused cell may still carry the ground of a
    // best story.
    cell->bestStoryBackgroundView()->setBackgroundColor(best ? UIColorF2Theme::F2gray10() : platform::ui::Color::clear());
    // The last of a run is tested first, so its closing colour wins over the plain best-story one.
    F2NewsHeadlineListStoryTap::setCellEtchedColor(*cell, last ? UIColorF2Theme::F2gray6() : best ? UIColorF2Theme::F2gray1() : UIColorF2Theme::F2gray4());
    const bool read = row && row->header() && row->header()->isRead();
    // Other rows keep the read or unread colour that showArticleInfo gave them.
    if (best) cell->headline()->setTextColor(read ? UIColorF2Theme::F2gray2() : UIColorF2Theme::F2white());
    return cell;
}

std::shared_ptr<platform::ui::TableViewCell> F2NewsHeadlineWidgetCellFactory::loadingCellForRowAtIndexPath(
    const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel, TableView& tableView) {
    auto cell = F2NewsLoadMoreCell::loadingCellWithTableView(tableView);
    // A null section counts as one without an error.
    cell->setMode(sectionModel && sectionModel->error() ? 2 : 0);
    return cell;
}

void F2NewsHeadlineWidgetCellFactory::performActionForRowAtIndexPath(const IndexPath& indexPath,
                                                                     const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo,
                                                                     TableView& tableView,
                                                                     const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) {
    tableView.deselectRow(indexPath, true);
    // The performer is null here if the object behind the factory's weak reference is already
    // gone.
    F2NewsHeadlineListStoryTap::openStory(seguePerformer(), articleInfo, model, true);
}
