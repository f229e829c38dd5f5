/*
 * Turns an overview into a list of section objects and answers the table's questions by passing
 * each one to the section at that index. A new overview rebuilds the list, makes this object the
 * delegate of each section and starts a load. The load walks the list one section at a time,
 * moving on through the main queue when a section calls its completion. A section that wants a
 * redraw comes back through reloadSection, which reloads the table.
 */
#include "src/industryresearch/ui/Overview/F2QJOverviewDataSource.h"

#include "platform/dispatch/Queue.h"
#include "src/industryresearch/Model/F2QJChapter.h"
#include "src/industryresearch/Model/F2QJOverview.h"
#include "src/industryresearch/Model/F2QJSqrl.h"
#include "src/industryresearch/Model/F2QJView.h"
#include "src/industryresearch/ui/App/F2QJUserOfflineDataProvider.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewDataSourceSection.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewChapterSection.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewGridSection.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewSqrlChapterSection.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewSqrlNewsSection.h"
#include "src/tables/F2TableView/F2TableView.h"

namespace ui = platform::ui;

// The object must be owned by a shared_ptr before setOverview runs, as that calls
// shared_from_this. A null overview equals the initial null, so it builds no sections and starts
// no load.
std::shared_ptr<F2QJOverviewDataSource> F2QJOverviewDataSource::initWithOverview(std::shared_ptr<F2QJOverview> overview,
                                                                                 std::shared_ptr<F2QJIndustry> industry,
                                                                                 std::shared_ptr<F2QJRegion> region,
                                                                                 std::shared_ptr<F2TableView> tableView,
                                                                                 const std::shared_ptr<F2UserContext>& userContext) {
    auto source = std::make_shared<F2QJOverviewDataSource>();
    source->m_tableView = std::move(tableView);
    source->m_userContext = userContext;
    source->m_industry = std::move(industry);
    source->m_region = std::move(region);
    source->m_offlineDataProvider = F2QJUserOfflineDataProvider::initWithUserContext(userContext);
    // Comes last because the sections built here take the industry, region, offline provider and
    // user context from the fields set above.
    source->setOverview(std::move(overview));
    return source;
}

F2QJOverviewDataSource::F2QJOverviewDataSource() = default;
F2QJOverviewDataSource::~F2QJOverviewDataSource() = default;

bool F2QJOverviewDataSource::useChapterViewForSqrl(const F2QJSqrl& sqrl) { return sqrl.displayType() == "TOGGLER"; }

// Chooses the section class by display type. The index is handed to the section as its own
// position, and the user context passed on is null once its owner has let it go.
std::shared_ptr<F2QJOverviewDataSourceSection> F2QJOverviewDataSource::sqrlSection(const std::shared_ptr<F2QJSqrl>& sqrl,
                                                                                   std::uint32_t index) {
    if (useChapterViewForSqrl(*sqrl)) return F2QJOverviewSqrlChapterSection::initWithSqrl(sqrl, index, m_offlineDataProvider, m_userContext.lock());
    return F2QJOverviewSqrlNewsSection::initWithSqrl(sqrl, index, m_userContext.lock());
}

void F2QJOverviewDataSource::setOverview(std::shared_ptr<F2QJOverview> overview) {
    // Compares pointers, not content: an equal overview in another object rebuilds everything,
    // while the same object changed in place does not.
    if (overview == m_overview) return;
    m_overview = std::move(overview);
    // A load still walking the old sections holds them weakly, so it skips those that end here.
    m_sections.clear();
    if (m_overview) {
        // Gives the index the next section will have, as it is read before the push. With an own
        // query string and two chapters the indexes are 0, 1 and 2; skipped null entries use none
        // up, so an index always matches the place in m_sections.
        const auto next = [this] { return static_cast<std::uint32_t>(m_sections.size()); };
        if (const auto& own = m_overview->overviewSqrl()) {
            if (auto section = sqrlSection(own, next())) m_sections.push_back(section);
        }
        for (const auto& chapter : m_overview->chapters()) {
            if (!chapter) continue;
            m_sections.push_back(F2QJOverviewChapterSection::initWithTitle(chapter->title(), chapter->chapterId(), m_industry, m_region, next(),
                                                                           m_offlineDataProvider, m_userContext.lock()));
        }
        for (const auto& sqrl : m_overview->sqrls()) {
            if (!sqrl) continue;
            if (auto section = sqrlSection(sqrl, next())) m_sections.push_back(section);
        }
        // Grids in the service's order.
        for (const auto& title : m_overview->gridTitles()) {
            // A title with no view, or with a null one, gets no section and leaves no gap in the
            // indexes.
            const auto found = m_overview->gridViews().find(title);
            if (found == m_overview->gridViews().end() || !found->second) continue;
            const auto& view = found->second;
            m_sections.push_back(F2QJOverviewGridSection::initWithTitle(title, view, m_industry, m_region, next(), m_offlineDataProvider,
                                                                        m_userContext.lock()));
        }
    }
    // Delegates are set before the load starts, so a section that asks for a redraw while loading
    // reaches the table. Sections keep the delegate weakly, which avoids an ownership cycle with
    // m_sections.
    const auto self = std::static_pointer_cast<F2QJOverviewDataSource>(shared_from_this());
    for (const auto& section : m_sections) section->setDelegate(std::static_pointer_cast<F2QJOverviewDataSourceSectionDelegate>(self));
    reloadData(false);
}

void F2QJOverviewDataSource::reloadData(bool force) {
    // A count rather than a flag, because a second load can start while one is still running;
    // isLoading() turns false only when each has come to its end.
    ++m_loadsRunning;
    loadSection(std::static_pointer_cast<F2QJOverviewDataSource>(shared_from_this()),
                std::make_shared<const SectionsLoading>(m_sections.begin(), m_sections.end()), 0, force);
}

// Static with a weak source, so a pending step does not keep the data source alive. For a list of
// A, a section already gone, and C: index 0 loads A, index 1 is passed over to load C at 2, and
// index 3 ends the load.
void F2QJOverviewDataSource::loadSection(std::weak_ptr<F2QJOverviewDataSource> source,
                                         std::shared_ptr<const SectionsLoading> sections, std::size_t index, bool force) {
    // A section gone with its table is passed over.
    std::shared_ptr<F2QJOverviewDataSourceSection> section;
    while (index < sections->size() && !(section = (*sections)[index].lock())) ++index;
    // Still null only when the walk has run off the end of the list, which is also the case at
    // once for an empty list. This is where the count taken in reloadData is given back.
    if (!section) {
        if (auto owner = source.lock()) --owner->m_loadsRunning;
        return;
    }
    // Captures the index after the skipping above. The hop through the main queue brings the next
    // section's load back to the main thread when a completion comes from a worker, and keeps
    // sections that complete at once, as grids do, from nesting one call inside another.
    auto next = [source, sections, index, force] {
        platform::dispatch::Queue::main()->async([source, sections, index, force] { loadSection(source, sections, index + 1, force); });
    };
    // The result is ignored, so a section that did not load does not stop those after it.
    section->loadSectionForce(force, [next](bool) { next(); });
}

// The one bounds check for the lookups below: an index past the end gives null, and each caller
// turns that into its own empty answer.
std::shared_ptr<F2QJOverviewDataSourceSection> F2QJOverviewDataSource::sectionAt(std::size_t section) const {
    return section < m_sections.size() ? m_sections[section] : nullptr;
}

std::int32_t F2QJOverviewDataSource::typeOfSection(std::size_t section) const {
    const auto found = sectionAt(section);
    // 4 is none of the kinds 0 to 3 that sections report, so callers can tell a missing section
    // apart.
    return found ? found->typeOfSection() : 4;
}

// No value means there is no such section, which differs from a section whose row has height 0.
std::optional<double> F2QJOverviewDataSource::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    const auto found = sectionAt(indexPath.section());
    if (!found) return std::nullopt;
    return found->heightForRow(tableView, static_cast<std::uint32_t>(indexPath.row()));
}

std::shared_ptr<F2Segue> F2QJOverviewDataSource::segueForRowAtIndexPath(const ui::IndexPath& indexPath) {
    const auto found = sectionAt(indexPath.section());
    return found ? found->segueForRow(static_cast<std::uint32_t>(indexPath.row())) : nullptr;
}

std::shared_ptr<F2Segue> F2QJOverviewDataSource::segueForSection(std::size_t section) {
    const auto found = sectionAt(section);
    return found ? found->segueForSection() : nullptr;
}

std::size_t F2QJOverviewDataSource::numberOfSections(ui::TableView&) { return m_sections.size(); }

std::size_t F2QJOverviewDataSource::numberOfRows(ui::TableView&, std::size_t section) {
    const auto found = sectionAt(section);
    // The clamp comes before the cast, since a negative count such as -1 would otherwise become a
    // huge unsigned number of rows.
    return found ? static_cast<std::size_t>(std::max(0, found->numberOfRowsInSection())) : 0;
}

std::shared_ptr<ui::TableViewCell> F2QJOverviewDataSource::cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    const auto found = sectionAt(indexPath.section());
    if (!found) return nullptr;
    return found->cellForRow(tableView, static_cast<std::uint32_t>(indexPath.row()));
}

std::optional<std::string> F2QJOverviewDataSource::titleForHeader(ui::TableView&, std::size_t section) {
    const auto found = sectionAt(section);
    return found ? found->titleForHeaderInSection() : std::nullopt;
}

// Reloads the whole table whichever section asked, so row counts, headers and heights are all
// asked for again.
void F2QJOverviewDataSource::reloadSection(F2QJOverviewDataSourceSection&) {
    if (m_tableView) m_tableView->reloadData();
}
