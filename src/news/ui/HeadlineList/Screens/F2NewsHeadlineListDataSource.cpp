/*
 * Turns an article list into table cells, in a plain, a phone and a tablet form. The table first
 * asks for the row count, which adds a row when the list reports more, then for a cell by index
 * path. The three cell builders share one lookup, and its null result is what tells the extra row
 * from a story. The cells are reused, so a builder sets a property even when the story has no
 * value for it. The list is read anew on each call, so a table must be reloaded once the list
 * changes.
 */
#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListDataSource.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/foundation/kxlib/KXNewsDate.h"
#include "src/foundation/kxlib/KXTimeAgo.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Headlines/F2NewsHeadlineList.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListStoryTap.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLoadMoreCell.h"
#include "src/news/ui/HeadlineList/Views/F2News2HeadlineCellView.h"
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlinesCellView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::IndexPath;
using platform::ui::TableView;

// The bound check also serves the extra row: with 20 stories, rows 0 to 19 give a story and row 20
// gives null. The section is ignored, as there is one.
std::shared_ptr<F2NewsArticleListArticleInfo> F2NewsHeadlineListDataSource::articleInfoAtIndexPath(const IndexPath& indexPath) const {
    if (!m_articleList || indexPath.row() >= m_articleList->articleInfoList().size()) return nullptr;
    return m_articleList->articleInfoList()[indexPath.row()];
}

// With 20 stories and more available this returns 21, and an empty list that reports more still
// gets one row. The extra row's index equals the story count, which the lookup answers with null.
std::size_t F2NewsHeadlineListDataSource::numberOfRows(TableView&, std::size_t) {
    if (!m_articleList) return 0;
    return m_articleList->articleInfoList().size() + (m_articleList->moreAvailable() ? 1 : 0);
}

// The plain form has no loading cell: a row without a story or header becomes a cell with empty
// text in the unread colour.
std::shared_ptr<platform::ui::TableViewCell> F2NewsHeadlineListDataSource::cellForRow(TableView& tableView,
                                                                                     const IndexPath& indexPath) {
    // The cast gives null both when no cell is waiting for reuse and when the waiting one is of
    // another class; either way a new cell is made under the same identifier.
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.dequeueReusableCell("cell"));
    if (!cell) cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Default, "cell");
    auto info = articleInfoAtIndexPath(indexPath);
    auto header = info ? info->header() : nullptr;
    cell->textLabel()->setText(header ? header->headline() : std::string());
    cell->textLabel()->setTextColor(header && header->isRead() ? UIColorF2Theme::F2gray6() : UIColorF2Theme::F2gray5());
    cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

namespace {
// Built without the reuse queue, so the story builders never receive a loading cell back under
// their identifier.
std::shared_ptr<platform::ui::TableViewCell> flatListLoadingCell() {
    auto cell = F2NewsLoadMoreCell::loadingCell();
    cell->setMode(F2LoadingCell::kModeLoading);
    return cell;
}
}  // namespace

std::shared_ptr<platform::ui::TableViewCell> F2NewsHeadlineListDataSourcePhone::cellForRow(TableView& tableView,
                                                                                          const IndexPath& indexPath) {
    auto info = articleInfoAtIndexPath(indexPath);
    auto header = info ? info->header() : nullptr;
    // Covers the extra row as well as a story whose header is missing, so everything below may use
    // the header unchecked.
    if (!header) return flatListLoadingCell();
    auto cell = std::dynamic_pointer_cast<F2NewsHeadlinesCellView>(
        tableView.dequeueReusableCell(F2NewsHeadlinesCellView::kReuseIdentifier));
    if (!cell) cell = F2NewsHeadlinesCellView::loadFromLayout();
    cell->setArticleLink(header->link());
    cell->headlineLabel()->setText(header->headline());
    const std::string wire = header->wire();
    cell->wireLabel()->setText(wire);
    // Set on each pass, not just for an empty wire, because a reused cell may still have its label
    // hidden from the story before.
    cell->wireLabel()->setHidden(wire.empty());
    cell->wireLabel()->setTextColor(header->isWebWire() ? UIColorF2Theme::F2green() : UIColorF2Theme::F2gray2());
    cell->setArticleDownloaded(header->isDownloaded());
    cell->setIsKestrolanExclusive(header->isKestrolanNewsExclusive());
    cell->setIsMarketMover(header->isMarketMover());
    if (auto date = header->publicationDate()) {
        cell->setTimeStampWithDate(*date);
        cell->timeAgoLabel()->setText(KXTimeAgo::create(*date)->stringValue());
    } else {
        // A reused cell would otherwise show the time of the story it showed before.
        cell->timeStampLabel()->setText({});
        cell->timeAgoLabel()->setText({});
    }
    cell->headlineLabel()->setTextColor(header->isRead() ? UIColorF2Theme::F2gray2() : UIColorF2Theme::F2white());
    // The texts and the hidden state of the wire label have just changed, so the cell is asked to
    // lay itself out again.
    cell->setNeedsLayout();
    return cell;
}

std::shared_ptr<platform::ui::TableViewCell> F2NewsHeadlineListDataSourcePad::cellForRow(TableView& tableView,
                                                                                        const IndexPath& indexPath) {
    auto info = articleInfoAtIndexPath(indexPath);
    auto header = info ? info->header() : nullptr;
    if (!header) return flatListLoadingCell();
    // The identifier is the one the phone cell uses, but the class differs; the cast keeps a cell
    // of the wrong class from being filled here.
    auto cell = std::dynamic_pointer_cast<F2News2HeadlineCellView>(
        tableView.dequeueReusableCell(F2NewsHeadlinesCellView::kReuseIdentifier));
    if (!cell) cell = F2News2HeadlineCellView::create(F2NewsHeadlinesCellView::kReuseIdentifier);
    cell->setTitle(header->headline());
    cell->setRead(header->isRead());
    // Both stay empty for a story without a publication date; the subtitle then holds the wire and
    // the separating spaces alone.
    std::string date, ago;
    if (auto published = header->publicationDate()) {
        date = KXNewsDate::create(*published)->stringValue();
        ago = KXTimeAgo::create(*published)->stringValue();
    }
    cell->setSubtitle(header->wire() + "  " + date + "  " + ago);
    cell->setIsKestrolanExclusive(header->isKestrolanNewsExclusive());
    cell->setIsMarketMover(header->isMarketMover());
    cell->setBest(info->isBest());
    // The edge is coloured just where a run of best stories ends. With rows 0 and 1 best and rows
    // 2 and 3 not, row 2 gets the colour, while rows 1 and 3 pass an empty value. Row 0 has
    // nothing above it and is skipped.
    std::optional<platform::ui::Color> etched;
    if (indexPath.row() > 0) {
        auto above = articleInfoAtIndexPath(IndexPath::forRow(indexPath.row() - 1, indexPath.section()));
        if (above && above->isBest() && !info->isBest()) etched = UIColorF2Theme::F2gray6();
    }
    F2NewsHeadlineListStoryTap::setCellEtchedColor(*cell, etched);
    return cell;
}
