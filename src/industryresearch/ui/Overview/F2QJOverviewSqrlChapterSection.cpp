/*
 * Adds a second stage to the headline section: when the headlines are in, it asks the data service
 * for the bits of their stories and shows them as one chapter. The query is built from the links
 * in the headlines, so the bits cannot be requested first. The loading flag spans both stages and
 * decides between the loading cell and the chapter cell. The reply builds a chapter, gives it to
 * the cell if there is one and asks for a redraw.
 */
#include "src/industryresearch/ui/Overview/F2QJOverviewSqrlChapterSection.h"

#include "platform/ui/TableView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/industryresearch/API/F2QJDataService.h"
#include "src/industryresearch/API/F2QJRequest.h"
#include "src/industryresearch/API/Requests/F2QJBulkSuidBitQuery.h"
#include "src/industryresearch/Model/F2QJBit.h"
#include "src/industryresearch/Model/F2QJChapter.h"
#include "src/industryresearch/Model/F2QJSqrl.h"
#include "src/industryresearch/ui/ViewControllers/Views/F2QJChapterCellView.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Utils/F2NewsServiceError.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/ui/App/Segue/F2NewsStorySegue.h"
#include "src/shell/User/F2UserContext.h"

namespace ui = platform::ui;

std::shared_ptr<F2QJOverviewSqrlChapterSection> F2QJOverviewSqrlChapterSection::initWithSqrl(
    std::shared_ptr<F2QJSqrl> sqrl, std::uint32_t sectionIndex, std::shared_ptr<F2QJOfflineDataProvider> offlineDataProvider,
    const std::shared_ptr<F2UserContext>& userContext) {
    auto section = std::make_shared<F2QJOverviewSqrlChapterSection>();
    section->m_sqrl = std::move(sqrl);
    section->setSectionIndex(sectionIndex);
    section->m_userContext = userContext;
    section->m_offlineDataProvider = std::move(offlineDataProvider);
    section->m_dataService = F2QJDataService::initWithDelegate(std::static_pointer_cast<F2QJDataServiceDelegate>(section),
                                                               userContext ? userContext->transport() : nullptr);
    return section;
}

F2QJOverviewSqrlChapterSection::F2QJOverviewSqrlChapterSection() = default;
F2QJOverviewSqrlChapterSection::~F2QJOverviewSqrlChapterSection() = default;

// With headlines there is a row while loading or once a chapter exists; without them only while
// loading. So headlines whose bits failed before any chapter was built give 0 rows.
std::int32_t F2QJOverviewSqrlChapterSection::numberOfRowsInSection() const {
    if (hasArticles()) return m_chapter || m_isLoading ? 1 : 0;
    return m_isLoading ? 1 : 0;
}

std::optional<std::string> F2QJOverviewSqrlChapterSection::titleForHeaderInSection() const {
    // The header goes with the row, so a section without a row shows no title either.
    if (numberOfRowsInSection() != 1 || !m_sqrl) return std::nullopt;
    return m_sqrl->title();
}

float F2QJOverviewSqrlChapterSection::heightForRow(ui::TableView&, std::uint32_t) {
    return hasArticles() || m_downloadError ? F2QJChapterCellView::defaultHeight() : 0.0f;
}

std::shared_ptr<ui::TableViewCell> F2QJOverviewSqrlChapterSection::cellForRow(ui::TableView& tableView, std::uint32_t) {
    // The chapter cell is not dropped during a reload; it is kept aside and returned again when
    // loading ends.
    if (m_isLoading) return loadingCell(tableView);
    if (!m_currentCell) {
        m_currentCell = F2QJChapterCellView::create(m_userContext.lock(), std::static_pointer_cast<ui::TableView>(tableView.shared_from_this()),
                                                    m_offlineDataProvider);
        // Covers a chapter that arrived before the table first asked for the cell. Later chapters
        // are set on the cell by didGetBulkSuidBits.
        if (m_chapter) m_currentCell->setChapter(m_chapter);
    }
    return m_currentCell;
}

void F2QJOverviewSqrlChapterSection::headlinesArrived(bool force) { fetchBits(force); }

void F2QJOverviewSqrlChapterSection::fetchBits(bool force) {
    auto query = F2QJBulkSuidBitQuery::initWithOfflineDataProvider(m_offlineDataProvider);
    query->setForce(force);
    for (const auto& article : m_sqrl->articleInfoList())
        if (article && article->header()) query->addSuid(article->header()->link());
    if (articleCount() == 0) return;
    // Set before the request goes out, so that a reply delivered during the call could still clear
    // it.
    m_isLoading = true;
    m_bitRequest = m_dataService->getBulkSuidBitsForQuery(query);
}

void F2QJOverviewSqrlChapterSection::didGetBulkSuidBits(const List<F2QJBit>& bits, const Query&) {
    m_isLoading = false;
    // Each reply makes a new chapter that replaces the last, with the query string itself as its
    // id.
    m_chapter = F2QJChapter::initWithChapterId(m_sqrl->sqrl(), m_sqrl->title());
    // A copy, because the reply is const and the list is moved into the chapter below.
    auto list = bits;
    const auto& articles = m_sqrl->articleInfoList();
    // A lone bit without a suid takes the link of the first headline, so that it can be matched to
    // a story. With two or more bits there is no telling which headline a nameless one belongs to,
    // and the list is left as it came.
    if (list.size() == 1 && list[0] && (!list[0]->suid() || list[0]->suid()->empty()) && !articles.empty() && articles[0] &&
        articles[0]->header())
        list[0]->setSuid(articles[0]->header()->link());
    m_chapter->setBits(std::move(list));
    // Without a cell nothing is lost: cellForRow sets m_chapter when it creates one.
    if (m_currentCell) m_currentCell->setChapter(m_chapter);
    reload();
}

void F2QJOverviewSqrlChapterSection::qjQueryFailed(const Query& query, const platform::Error& error) {
    // Only the flag changes, so a chapter from an earlier load stays and its row remains while
    // there are headlines.
    m_isLoading = false;
    KXLOG_DEBUG(KXConsoleCategory::QJ, "QJ Query failed [query: %s] with error: %s", query ? query->description().c_str() : "",
                F2NewsServiceError::errorMessage(error).c_str());
}

// Opens the story the chapter cell is currently on, and falls back to the headline at the row's
// index when there is no cell or it has no suid. With three headlines, row 0 without a cell opens
// the first one, and row 3 gives no segue.
std::shared_ptr<F2Segue> F2QJOverviewSqrlChapterSection::segueForRow(std::uint32_t row) {
    if (row >= articleCount()) return nullptr;
    std::string suid = m_currentCell ? m_currentCell->currentSUID().value_or("") : std::string();
    if (suid.empty()) {
        const auto& article = m_sqrl->articleInfoList()[row];
        if (article && article->header()) suid = article->header()->link();
    }
    return F2NewsStorySegue::segueWithSuid(suid, m_sqrl, false);
}
