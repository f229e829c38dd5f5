/*
 * Holds the tap and separator logic shared by the row factories. Opening a story flattens the
 * model into one list and asks the segues for a pager on the tapped link; the separator helpers
 * compare neighbouring rows and colour a cell's line.
 */
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListStoryTap.h"

#include "platform/ui/View.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Converters/F2NewsHeadlineListModelToArticleInfoListConverter.h"
#include "src/news/Model/Headlines/F2NewsArrayHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"
#include "src/news/ui/Slots/F2NewsSegues.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace F2NewsHeadlineListStoryTap {

void openStory(const std::shared_ptr<F2NewsActionItemSeguePerformer>& performer,
               const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo,
               const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model, bool modal) {
    auto segues = F2NewsSegues::shared();
    // Everything needed later is checked first, so a tap with a missing performer, entry, header,
    // model or segues ends quietly before any list is built.
    if (!performer || !articleInfo || !articleInfo->header() || !model || !segues) return;
    // The pager gets a new array list made from the model's rows at the time of the tap.
    auto list = F2NewsArrayHeadlineList::create(F2NewsHeadlineListModelToArticleInfoListConverter::headlinesFromModel(*model));
    if (auto segue = segues->storySegue(articleInfo->header()->link(), list, modal)) performer->performSegue(segue, true);
}

bool followsBestStory(const platform::ui::IndexPath& indexPath, const F2NewsHeadlineListModelProtocol& model) {
    // The first row of a section has nothing above it, so this must come before the row - 1
    // lookup.
    if (indexPath.row() == 0) return false;
    auto row = model.articleInfoAtIndexPath(indexPath.section(), indexPath.row());
    auto above = model.articleInfoAtIndexPath(indexPath.section(), indexPath.row() - 1);
    return row && above && !row->isBest() && above->isBest();
}

// The colour is stored on the cell even when it has no separator view yet. An existing view is
// painted at once: the given colour wins, then the table's own, and with neither the background is
// cleared.
void setCellEtchedColor(F2TableViewCell& cell, std::optional<platform::ui::Color> color) {
    cell.cellEtchedColor = color;
    if (auto etched = cell.etchedView()) {
        auto table = cell.f2TableView();
        etched->setBackgroundColor(color ? color : table ? table->cellEtchedColor : std::nullopt);
    }
}

}  // namespace F2NewsHeadlineListStoryTap
