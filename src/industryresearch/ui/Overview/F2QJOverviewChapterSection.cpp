/*
 * Shows one chapter as a table section with a single row, which holds a loading cell during a
 * request and the chapter's cell afterwards. Loading sends a query through the data service, which
 * answers through the delegate methods here; a successful answer replaces the chapter's bits and
 * reloads the section. The loading flag and the chapter's bits together decide whether the row and
 * its header exist, so both must be up to date before a reload.
 */
#include "src/industryresearch/ui/Overview/F2QJOverviewChapterSection.h"

#include "platform/ui/TableView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/industryresearch/API/F2QJDataService.h"
#include "src/industryresearch/API/F2QJRequest.h"
#include "src/industryresearch/API/Requests/F2QJChapterQuery.h"
#include "src/industryresearch/Model/F2QJChapter.h"
#include "src/industryresearch/ui/ViewControllers/Views/F2QJChapterCellView.h"
#include "src/news/ui/App/Segue/F2NewsStorySegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableViewCells/F2LoadingCell.h"

namespace ui = platform::ui;

std::shared_ptr<F2QJOverviewChapterSection> F2QJOverviewChapterSection::initWithTitle(
    std::string title, std::string moduleId, std::shared_ptr<F2QJIndustry> industry, std::shared_ptr<F2QJRegion> region,
    std::uint32_t sectionIndex, std::shared_ptr<F2QJOfflineDataProvider> offlineDataProvider, const std::shared_ptr<F2UserContext>& userContext) {
    auto section = std::make_shared<F2QJOverviewChapterSection>();
    section->m_chapter = F2QJChapter::initWithChapterId(std::move(moduleId), std::move(title));
    section->m_industry = std::move(industry);
    section->m_region = std::move(region);
    section->setSectionIndex(sectionIndex);
    section->m_offlineDataProvider = std::move(offlineDataProvider);
    section->m_userContext = userContext;
    // The service needs the section as its delegate, so it can only be created once a shared
    // pointer owns the section. Without a user context it gets a null transport.
    section->m_dataService = F2QJDataService::initWithDelegate(std::static_pointer_cast<F2QJDataServiceDelegate>(section),
                                                               userContext ? userContext->transport() : nullptr);
    return section;
}

F2QJOverviewChapterSection::F2QJOverviewChapterSection() = default;
F2QJOverviewChapterSection::~F2QJOverviewChapterSection() = default;

std::int32_t F2QJOverviewChapterSection::numberOfRowsInSection() const { return !m_chapter->bits().empty() || m_isLoading ? 1 : 0; }

// The header goes with the row: a section with no bits and no request running shows neither.
std::optional<std::string> F2QJOverviewChapterSection::titleForHeaderInSection() const {
    if (numberOfRowsInSection() != 1) return std::nullopt;
    return m_chapter->title();
}

float F2QJOverviewChapterSection::heightForRow(ui::TableView&, std::uint32_t) { return F2QJChapterCellView::defaultHeight(); }

std::shared_ptr<ui::TableViewCell> F2QJOverviewChapterSection::cellForRow(ui::TableView& tableView, std::uint32_t) {
    if (m_isLoading) {
        auto loading = F2LoadingCell::loadingCellWithTableView(tableView);
        loading->setMode(F2LoadingCell::kModeLoading);
        return loading;
    }
    // One chapter cell is built on first need and then kept, not taken from the table's reuse
    // pool. segueForRow relies on this to ask it for the current story.
    if (!m_currentCell) {
        m_currentCell = F2QJChapterCellView::create(m_userContext.lock(), std::static_pointer_cast<ui::TableView>(tableView.shared_from_this()),
                                                    m_offlineDataProvider);
        m_currentCell->setChapter(m_chapter);
    }
    return m_currentCell;
}

// Completion is called once the request has been handed over and does not wait for the chapters;
// it also reports true when industry or region is missing and nothing was asked for.
void F2QJOverviewChapterSection::loadSectionForce(bool force, Completion completion) {
    fetchChapter(force);
    if (completion) completion(true);
}

void F2QJOverviewChapterSection::fetchChapter(bool force) {
    // Without both there is nothing to ask for, so no loading row either.
    if (!m_industry || !m_region) return;
    // Set before the request goes out, so that an answer arriving during the call would still
    // clear it last.
    m_isLoading = true;
    auto query = F2QJChapterQuery::initWithIndustry(m_industry, m_region, m_chapter->chapterId(), m_offlineDataProvider);
    query->setForce(force);
    m_chapterRequest = m_dataService->getChaptersForQuery(query);
}

void F2QJOverviewChapterSection::didGetChapters(const List<F2QJChapter>& chapters, const Query&) {
    m_isLoading = false;
    F2QJChapter::Bits bits;
    // Bits of all returned chapters are joined in order into the one chapter, skipping null
    // entries. An empty answer leaves no bits, so the reload removes the row.
    for (const auto& chapter : chapters)
        if (chapter) bits.insert(bits.end(), chapter->bits().begin(), chapter->bits().end());
    m_chapter->setBits(std::move(bits));
    if (m_currentCell) m_currentCell->setChapter(m_chapter);
    reload();
}

void F2QJOverviewChapterSection::qjQueryFailed(const Query& query, const platform::Error& error) {
    m_isLoading = false;
    KXLOG_DEBUG(KXConsoleCategory::QJ, "QJ Query failed [query: %s] with error: %s", query ? query->description().c_str() : "",
                error.description().c_str());
}

// Gives no segue before the chapter cell exists or while it has no current story.
std::shared_ptr<F2Segue> F2QJOverviewChapterSection::segueForRow(std::uint32_t) {
    if (!m_currentCell) return nullptr;
    const auto suid = m_currentCell->currentSUID();
    return suid ? F2NewsStorySegue::segueWithSuid(*suid) : nullptr;
}
