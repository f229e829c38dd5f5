/*
 * Loads the headlines of one query string through the news provider and serves them to a table as
 * rows, heights, cells and segues. A reply's articles are stored in the F2QJSqrl object and not in
 * the section, and the row methods read them back from there by index. loadSectionForce starts the
 * cycle: its success callback stores the articles, clears the last error, has the table redrawn
 * and then watches the new list, so that a later change to an article redraws the section too. A
 * failure is kept in m_downloadError until a later load succeeds.
 */
#include "src/industryresearch/ui/Overview/F2QJOverviewSqrlNewsSection.h"

#include "platform/ui/TableView.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/foundation/kxlib/KXNewsDate.h"
#include "src/foundation/kxlib/KXTimeAgo.h"
#include "src/industryresearch/Model/F2QJSqrl.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/Utils/F2NewsServiceError.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/App/Segue/F2NewsSegue.h"
#include "src/news/ui/App/Segue/F2NewsStorySegue.h"
#include "src/news/ui/HeadlineList/Views/F2News2HeadlineCellView.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableViewCells/F2LoadingCell.h"

namespace ui = platform::ui;

std::shared_ptr<F2QJOverviewSqrlNewsSection> F2QJOverviewSqrlNewsSection::initWithSqrl(std::shared_ptr<F2QJSqrl> sqrl,
                                                                                       std::uint32_t sectionIndex,
                                                                                       const std::shared_ptr<F2UserContext>& userContext) {
    auto section = std::make_shared<F2QJOverviewSqrlNewsSection>();
    section->m_sqrl = std::move(sqrl);
    section->setSectionIndex(sectionIndex);
    // Held weakly, so the section does not keep the user context alive. loadSectionForce locks it
    // at each load and completes with false once it is gone.
    section->m_userContext = userContext;
    return section;
}

F2QJOverviewSqrlNewsSection::F2QJOverviewSqrlNewsSection() = default;

F2QJOverviewSqrlNewsSection::~F2QJOverviewSqrlNewsSection() {
    if (m_articleInfoListObserver) m_articleInfoListObserver->removeObserver(this);
}

// Null when there is no user context or when the app registered under the News name is not an
// F2NewsApp, so callers have to check the result.
std::shared_ptr<F2NewsProvider> F2QJOverviewSqrlNewsSection::newsProvider(const std::shared_ptr<F2UserContext>& userContext) {
    auto news = userContext ? std::dynamic_pointer_cast<F2NewsApp>(userContext->appWithName(kF2AppNameNews)) : nullptr;
    return news ? news->provider() : nullptr;
}

// Zero and negative maxima both fall back to the default. The result is therefore at least 1,
// which the cast to unsigned in loadSectionForce relies on: a -1 passed through would ask for
// 4294967295 headlines.
std::int32_t F2QJOverviewSqrlNewsSection::headlineCount(const F2QJSqrl& sqrl) {
    return sqrl.maxHeadlines() >= 1 ? sqrl.maxHeadlines() : kDefaultHeadlineCount;
}

// Counts 0 without a query string, so a caller that has checked row < articleCount() may use
// m_sqrl without a null check of its own.
std::size_t F2QJOverviewSqrlNewsSection::articleCount() const { return m_sqrl ? m_sqrl->articleInfoList().size() : 0; }

bool F2QJOverviewSqrlNewsSection::hasArticles() const { return articleCount() > 0; }

std::int32_t F2QJOverviewSqrlNewsSection::numberOfRowsInSection() const {
    if (m_downloadError) return 1;
    return static_cast<std::int32_t>(articleCount());
}

std::optional<std::string> F2QJOverviewSqrlNewsSection::titleForHeaderInSection() const {
    if (!m_sqrl || (!hasArticles() && !m_downloadError)) return std::nullopt;
    return m_sqrl->title();
}

float F2QJOverviewSqrlNewsSection::heightForRow(ui::TableView&, std::uint32_t) {
    return hasArticles() || m_downloadError ? static_cast<float>(F2News2HeadlineCellView::cellHeight()) : 0.0f;
}

std::shared_ptr<ui::TableViewCell> F2QJOverviewSqrlNewsSection::loadingCell(ui::TableView& tableView) const {
    auto cell = F2LoadingCell::loadingCellWithTableView(tableView);
    // Starting a new load does not clear the error, so the error text stays in place during a
    // retry until a reply succeeds.
    if (m_downloadError) {
        cell->setMode(F2LoadingCell::kModeError);
        cell->setErrorText(F2NewsServiceError::errorMessage(*m_downloadError));
    } else {
        cell->setMode(F2LoadingCell::kModeLoading);
    }
    return cell;
}

std::shared_ptr<ui::TableViewCell> F2QJOverviewSqrlNewsSection::cellForRow(ui::TableView& tableView, std::uint32_t row) {
    // With no articles the count is 0, so row 0 already lands here and gets the error or loading
    // cell instead of indexing an empty list.
    if (row >= articleCount()) return loadingCell(tableView);
    auto cell = std::dynamic_pointer_cast<F2News2HeadlineCellView>(tableView.dequeueReusableCell(kCellIdentifier));
    // The queue may have nothing to reuse, or a cell of another type, which the cast turns into
    // null. Either way a new cell is made.
    if (!cell) cell = F2News2HeadlineCellView::create(kCellIdentifier);
    const auto& article = m_sqrl->articleInfoList()[row];
    const auto header = article ? article->header() : nullptr;
    if (!header) return cell;
    cell->setTitle(header->headline());
    // Both stay empty for a story without a publication date; the subtitle is then the wire
    // followed by the four separating spaces.
    std::string date, ago;
    if (const auto published = header->publicationDate()) {
        date = KXNewsDate::create(*published)->stringValue();
        ago = KXTimeAgo::create(*published)->stringValue();
    }
    cell->setSubtitle(header->wire() + "  " + date + "  " + ago);
    cell->setIsKestrolanExclusive(header->isKestrolanNewsExclusive());
    cell->setIsMarketMover(header->isMarketMover());
    return cell;
}

void F2QJOverviewSqrlNewsSection::loadSectionForce(bool force, Completion completion) {
    if (m_refreshTask && m_refreshTask->isPending()) {
        if (completion) completion(false);
        return;
    }
    // Runs before the provider check, so an override is called even for a load that then ends with
    // false, but not for one turned away because another is pending.
    willRequestHeadlines();
    auto provider = newsProvider(m_userContext.lock());
    if (!provider || !m_sqrl) {
        if (completion) completion(false);
        return;
    }
    // The section holds the task, and the callbacks may run long after the table has gone. A weak
    // pointer lets the section be destroyed while a request is under way.
    std::weak_ptr<F2QJOverviewSqrlNewsSection> weak = std::static_pointer_cast<F2QJOverviewSqrlNewsSection>(shared_from_this());
    m_refreshTask = provider->getHeadlineListForRefinableHeadlineListParameters(
        m_sqrl->newsSearchHeadlineListParameters(), static_cast<std::uint32_t>(headlineCount(*m_sqrl)), force,
        [weak, force, completion](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool, std::optional<platform::Date>) {
            if (auto self = weak.lock()) {
                // The articles go in before headlinesArrived, because the redraw it starts reads
                // them from m_sqrl. A null list counts as an empty success and leaves the section
                // without rows.
                self->m_sqrl->setArticleInfoList(list ? list->articleInfoList() : F2NewsHeadlineList::ArticleInfos{});
                self->m_downloadError.reset();
                self->headlinesArrived(force);
                self->subscribeToArticleChangesInHeadlineList(list);
            }
            // Outside the check on self, so the caller hears of the result even when the section
            // has been destroyed meanwhile.
            if (completion) completion(true);
        },
        [weak, completion](const platform::Error& error) {
            if (auto self = weak.lock()) {
                self->m_downloadError = error;
                self->reload();
            }
            if (completion) completion(false);
        });
}

void F2QJOverviewSqrlNewsSection::headlinesArrived(bool) { reload(); }

void F2QJOverviewSqrlNewsSection::subscribeToArticleChangesInHeadlineList(const std::shared_ptr<F2NewsHeadlineList>& list) {
    // Each reply brings a new list. The section leaves the old list's observer first, so changes
    // to articles it no longer shows cause no redraws; a null list leaves it watching nothing.
    if (m_articleInfoListObserver) m_articleInfoListObserver->removeObserver(this);
    m_articleInfoListObserver.reset();
    if (!list) return;
    m_articleInfoListObserver = F2NewsArticleInfoListObserver::create(list);
    m_articleInfoListObserver->addObserver(shared_from_this());
}

void F2QJOverviewSqrlNewsSection::articleInfoListObserverDidChangeArticle(F2NewsArticleInfoListObserver&,
                                                                          const std::shared_ptr<F2NewsArticleListArticleInfo>&, int) {
    // Calls reload directly and not headlinesArrived, so a subclass that fetches more in that hook
    // does not fetch again for each changed article.
    reload();
}

std::shared_ptr<F2Segue> F2QJOverviewSqrlNewsSection::segueForSection() {
    if (!m_sqrl) return nullptr;
    // Uses the same search parameters as loadSectionForce, so the full screen runs the query whose
    // first headlines are shown here.
    return F2NewsSegue::modalSegueForSearchHeadlineListParameters(m_sqrl->newsSearchHeadlineListParameters(), m_sqrl->title());
}

std::shared_ptr<F2Segue> F2QJOverviewSqrlNewsSection::segueForRow(std::uint32_t row) {
    if (row >= articleCount()) return nullptr;
    const auto& article = m_sqrl->articleInfoList()[row];
    if (!article || !article->header()) return nullptr;
    return F2NewsStorySegue::segueWithSuid(article->header()->link(), m_sqrl, false);
}
