/*
 * Fills phone table rows from a headline list model. For a story row it takes a recycled or new
 * cell, looks up the row's entry, copies the header's values into the cell, then picks colours
 * from the best and read flags and sets the separator last. Load-more rows come from a separate
 * cell class but share the story rows' height. Taps are handed to the shared story-opening helper
 * with the performer, which is held weakly and may be gone by then.
 */
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListCellFactoryPhone.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/foundation/kxlib/KXTimeAgo.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListStoryTap.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLoadMoreCell.h"
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlinesCellView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::Color;

std::shared_ptr<platform::ui::TableViewCell> F2NewsHeadlineListCellFactoryPhone::cellForRowAtIndexPath(
    const IndexPath& indexPath, const F2NewsHeadlineListModelProtocol& model, TableView& tableView) {
    // A recycled cell still carries the values of the row it showed before, so the code below sets
    // both outcomes of each condition instead of only the positive one.
    auto cell = std::dynamic_pointer_cast<F2NewsHeadlinesCellView>(
        tableView.dequeueReusableCell(F2NewsHeadlinesCellView::kReuseIdentifier));
    if (!cell) cell = F2NewsHeadlinesCellView::loadFromLayout();
    auto info = model.articleInfoAtIndexPath(indexPath.section(), indexPath.row());
    auto header = info ? info->header() : nullptr;
    if (!header) return cell;

    cell->setArticleLink(header->link());
    cell->headlineLabel()->setText(header->headline());
    const std::string wire = header->wire();
    cell->wireLabel()->setText(wire);
    // Set on every fill, true or false: a recycled cell whose label was hidden for an empty wire
    // must show it again for a story that has one.
    cell->wireLabel()->setHidden(wire.empty());
    cell->wireLabel()->setTextColor(header->isWebWire() ? UIColorF2Theme::F2green() : UIColorF2Theme::F2gray2());
    cell->setArticleDownloaded(header->isDownloaded());
    cell->setIsKestrolanExclusive(header->isKestrolanNewsExclusive());
    cell->setIsMarketMover(header->isMarketMover());
    if (auto date = header->publicationDate()) {
        cell->setTimeStampWithDate(*date);
        cell->timeAgoLabel()->setText(KXTimeAgo::create(*date)->stringValue());
    } else {
        // Without a publication date both labels are emptied, or a recycled cell would go on
        // showing the previous story's time.
        cell->timeStampLabel()->setText({});
        cell->timeAgoLabel()->setText({});
    }
    // Two flags give four headline colours: best and unread is F2white, best and read F2gray2,
    // other unread F2gray5, other read F2gray3. The background below depends on the best flag
    // alone.
    const bool best = info->isBest(), read = header->isRead();
    if (best)
        cell->headlineLabel()->setTextColor(read ? UIColorF2Theme::F2gray2() : UIColorF2Theme::F2white());
    else
        cell->headlineLabel()->setTextColor(read ? UIColorF2Theme::F2gray3() : UIColorF2Theme::F2gray5());
    cell->contentView()->setBackgroundColor(best ? UIColorF2Theme::colorWithHex(0x2C2C2C) : UIColorF2Theme::F2gray11());
    // Goes through a virtual method, so a subclass can change the separators without repeating the
    // cell filling.
    setEtchedColorForCell(*cell, indexPath, model);
    cell->setNeedsLayout();
    return cell;
}

// Later choices override earlier ones. For rows best, best, plain, plain the colours are 0x333333,
// 0x333333, F2gray6, 0x2C2C2C: the third row starts as 0x2C2C2C and is replaced because it follows
// a best story. A row without an entry counts as not best.
void F2NewsHeadlineListCellFactoryPhone::setEtchedColorForCell(F2NewsHeadlinesCellView& cell, const IndexPath& indexPath,
                                                               const F2NewsHeadlineListModelProtocol& model) {
    auto info = model.articleInfoAtIndexPath(indexPath.section(), indexPath.row());
    Color colour = UIColorF2Theme::colorWithHex(info && info->isBest() ? 0x333333 : 0x2C2C2C);
    if (F2NewsHeadlineListStoryTap::followsBestStory(indexPath, model)) colour = UIColorF2Theme::F2gray6();
    F2NewsHeadlineListStoryTap::setCellEtchedColor(cell, colour);
}

std::shared_ptr<platform::ui::TableViewCell> F2NewsHeadlineListCellFactoryPhone::loadingCellForRowAtIndexPath(
    const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, TableView& tableView) {
    auto cell = F2NewsLoadMoreCell::loadingCellWithTableView(tableView);
    // Set on each request, since a kept cell may come back in another mode, such as the failed
    // one.
    cell->setMode(F2LoadingCell::kModeLoading);
    return cell;
}

// One fixed height whatever the story, so neither the entry nor the table is consulted.
double F2NewsHeadlineListCellFactoryPhone::heightForRowAtIndexPath(const IndexPath&,
                                                                   const std::shared_ptr<F2NewsArticleListArticleInfo>&,
                                                                   TableView&) {
    return F2NewsHeadlinesCellView::cellHeight();
}

double F2NewsHeadlineListCellFactoryPhone::heightForLoadMoreAtIndexPath(
    const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, TableView&) {
    return F2NewsHeadlinesCellView::cellHeight();
}

void F2NewsHeadlineListCellFactoryPhone::performActionForRowAtIndexPath(
    const IndexPath&, const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo, TableView&,
    const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) {
    // The performer is locked at the moment of the tap; if it is gone this passes null, and
    // openStory then does nothing. The pager is not modal here, by the default argument.
    F2NewsHeadlineListStoryTap::openStory(seguePerformer(), articleInfo, model);
}
