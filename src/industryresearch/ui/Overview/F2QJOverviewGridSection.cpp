/*
 * Shows one data grid in a single cell that the section owns for its whole life. A load sends a
 * query for the view's first default period and first peer group, and the service answers through
 * the delegate methods with data, a market data lock or an error. Data goes into the grid, whose
 * finished reload makes the table ask for the row height again. The lock flag, shared by the
 * request, the replies and the height, decides between the placeholder and the grid's own size.
 */
#include "src/industryresearch/ui/Overview/F2QJOverviewGridSection.h"

#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/industryresearch/API/F2QJDataService.h"
#include "src/industryresearch/API/F2QJRequest.h"
#include "src/industryresearch/API/Requests/F2QJGridQuery.h"
#include "src/industryresearch/Model/F2QJPeriod.h"
#include "src/industryresearch/Model/F2QJView.h"
#include "src/industryresearch/Model/F2QJViewData.h"
#include "src/industryresearch/ui/F2QJGridViewData.h"
#include "src/industryresearch/ui/ViewControllers/Views/F2QJGridCell.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"

namespace ui = platform::ui;

std::shared_ptr<F2QJOverviewGridSection> F2QJOverviewGridSection::initWithTitle(
    std::string title, std::shared_ptr<F2QJView> view, std::shared_ptr<F2QJIndustry> industry, std::shared_ptr<F2QJRegion> region,
    std::uint32_t sectionIndex, std::shared_ptr<F2QJOfflineDataProvider> offlineDataProvider, const std::shared_ptr<F2UserContext>& userContext) {
    auto section = std::make_shared<F2QJOverviewGridSection>();
    section->m_title = std::move(title);
    section->m_view = std::move(view);
    section->m_industry = std::move(industry);
    section->m_region = std::move(region);
    section->setSectionIndex(sectionIndex);
    section->m_offlineDataProvider = std::move(offlineDataProvider);
    section->m_userContext = userContext;
    // Needs the section to be in a shared_ptr already, as it is handed over as the delegate.
    // Without a user context the service gets a null transport.
    section->m_dataService = F2QJDataService::initWithDelegate(std::static_pointer_cast<F2QJDataServiceDelegate>(section),
                                                               userContext ? userContext->transport() : nullptr);
    section->m_dataGrid = F2DataGrid::create();
    section->m_dataGrid->setReloadListener(std::static_pointer_cast<F2DataGridReloadListener>(section));
    // Must come before the two bounce settings, which use the grid view directly.
    section->m_dataGrid->ensureGridViewExists();
    section->m_dataGrid->gridView()->setAlwaysBounceHorizontal(true);
    section->m_dataGrid->gridView()->setAlwaysBounceVertical(false);
    section->m_cell = F2QJGridCell::create();
    section->m_cell->showLoadingView();
    return section;
}

F2QJOverviewGridSection::F2QJOverviewGridSection() = default;
F2QJOverviewGridSection::~F2QJOverviewGridSection() = default;

float F2QJOverviewGridSection::heightForRow(ui::TableView&, std::uint32_t) {
    // Each condition alone is enough for the placeholder height: nothing loaded yet, a lock in
    // force, or data without a single data row.
    if (!m_dataGrid->hasData() || m_needMarketDataLock || !m_dataGrid->hasDataRows()) return kPlaceholderHeight;
    // One point is added to the grid's ideal height, so an ideal height of 340 gives a row of 341.
    return static_cast<float>(m_dataGrid->idealSize().height + 1);
}

// The same cell is returned each time and not taken from the table's reuse pool, so the grid and
// what it shows survive table reloads.
std::shared_ptr<ui::TableViewCell> F2QJOverviewGridSection::cellForRow(ui::TableView&, std::uint32_t) { return m_cell; }

void F2QJOverviewGridSection::loadSectionForce(bool force, Completion completion) {
    requestGrid(force);
    // Called without waiting for the reply, so a slow grid does not hold up the sections after it
    // in the data source's load.
    if (completion) completion(true);
}

void F2QJOverviewGridSection::requestGrid(bool force) {
    if (!m_view) return;
    // The list of periods may be null or empty and its first entry may be null; each case leaves
    // period null, and peer groups are then not looked up.
    const auto* periods = m_view->defaultPeriods();
    const auto period = periods && !periods->empty() ? periods->front() : nullptr;
    const auto* peers = period ? m_view->peerGroupsForPeriod(*period) : nullptr;
    // The request needs both; without them the row keeps an empty grid rather than a spinner.
    if (!period || !peers || peers->empty()) {
        m_cell->showGrid(m_dataGrid);
        return;
    }
    const auto& peer = peers->front();
    // The growth setting is looked up for this same period and peer group, so the three must be
    // changed together.
    auto query = F2QJGridQuery::initWithIndustry(m_industry, m_region, m_view, period, peer, m_view->growthForPeriod(*period, peer),
                                                 m_view->defaultCurrency(), m_offlineDataProvider);
    query->setForce(force);
    m_gridRequest = m_dataService->getGridForQuery(query);
    // A new request ends the lock episode, so a further lock reply informs the lock manager again.
    m_needMarketDataLock = false;
}

void F2QJOverviewGridSection::didGetGridData(const std::shared_ptr<F2QJViewData>& data, const Query& query, bool isOfflineData) {
    KXLOG_DEBUG(KXConsoleCategory::QJ, "Got Grid Data [query: %s] [isOffline: %d]", query ? query->description().c_str() : "",
                isOfflineData ? 1 : 0);
    // If offline data comes first and live data second, both are loaded; in the other order the
    // offline copy is dropped.
    if (isOfflineData && m_dataGrid->hasData()) return;
    m_dataGrid->loadData(F2QJGridViewData::create(data), false);
    m_cell->showGrid(m_dataGrid);
    // Offline data leaves a lock in force, and heightForRow then keeps the placeholder height.
    if (!isOfflineData) m_needMarketDataLock = false;
}

void F2QJOverviewGridSection::didGetGridResponseMarketDataLockRequiredForQuery(const Query& query) {
    KXLOG_DEBUG(KXConsoleCategory::QJ, "Grid Query need market data [query: %s]", query ? query->description().c_str() : "");
    // Repeated lock replies still show the denied view and redraw, but only the first one reaches
    // the lock manager.
    if (!m_needMarketDataLock) {
        m_needMarketDataLock = true;
        if (const auto context = m_userContext.lock(); context && context->marketDataLockManager())
            context->marketDataLockManager()->marketDataLockRequired();
    }
    // Cast down to the section first and then up to the delegate, because shared_from_this returns
    // the Object base, which is unrelated to KXDeniedViewDelegate.
    m_cell->showDeniedViewWithDelegate(std::static_pointer_cast<KXDeniedViewDelegate>(
        std::static_pointer_cast<F2QJOverviewGridSection>(shared_from_this())));
    // Follows the change of the flag, as the redraw reads it in heightForRow and a row that was as
    // tall as its grid must shrink to the placeholder.
    reload();
}

void F2QJOverviewGridSection::qjQueryFailed(const Query& query, const platform::Error& error) {
    KXLOG_DEBUG(KXConsoleCategory::QJ, "QJ Query failed [query: %s] with error: %s", query ? query->description().c_str() : "",
                error.description().c_str());
}

// Shows the reclaim prompt and logs its usage event independently, so a context without a lock
// manager still logs. Once the context is gone the tap does nothing.
void F2QJOverviewGridSection::userIsInteractingWithDeniedView(KXDeniedView&) {
    const auto context = m_userContext.lock();
    if (!context) return;
    if (const auto& locks = context->marketDataLockManager()) locks->showMarketDataReclaim();
    if (const auto& metrics = context->metrics())
        metrics->logUsageEventWithType(F2ViewController::kReclaimPromptEventType, std::string(F2ViewController::kReclaimPromptEventName),
                                       std::nullopt);
}

// The grid's ideal size can change with each reload, so the table is told to ask for the height
// again.
void F2QJOverviewGridSection::dataGridDidFinishReload(F2DataGrid&) { reload(); }
