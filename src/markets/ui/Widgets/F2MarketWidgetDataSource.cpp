/*
 * Feeds a grid with tiles from a market view's raw data and passes news of that data on to a
 * weakly held delegate. The rows stay in the raw data and are looked up again by section and
 * column for each tile, so a position that no longer exists gives a null row. A repeating timer
 * drives the reloads. Whether it runs is kept apart from whether the owner wants updates, so a
 * pause for locked data can end without the owner asking again.
 */
#include "src/markets/ui/Widgets/F2MarketWidgetDataSource.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Label.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/dataservices/ViewLib/ViewLibDataProvider.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/datagrid/market/F2MarketDataSection.h"
#include "src/datagrid/market/F2MarketsRawData.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/markets/ui/Widgets/F2MarketWidgetCell.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Rect;

// --- The data source.

std::shared_ptr<F2MarketWidgetDataSource> F2MarketWidgetDataSource::create(const std::string& viewKey, std::uint32_t appId,
                                                                           const std::shared_ptr<F2UserContext>& userContext,
                                                                           const std::optional<Parameters>& initialParameters) {
    // The wiring is done here and not in the constructor, because the raw data's delegate and the
    // observers need a shared or weak pointer, which exists only once the object is held by a
    // shared pointer.
    auto source = std::make_shared<F2MarketWidgetDataSource>(Passkey{});
    source->m_userContext = userContext;
    source->m_rawData = F2MarketsRawData::create(viewKey, static_cast<std::int32_t>(appId), initialParameters.value_or(Parameters{}));
    source->m_rawData->setDelegate(std::static_pointer_cast<F2MarketsRawDataDelegate>(source));
    // The source keeps both observations as members, so their callbacks hold it weakly; a strong
    // pointer there could keep the source alive through its own observers.
    std::weak_ptr<F2MarketWidgetDataSource> weak = source;
    source->m_loadingObservation = source->m_rawData->dataProvider()->addObserver(ViewLibDataProvider::kLoadingKey, [weak](bool loading) {
        auto self = weak.lock();
        auto delegate = self ? self->delegate() : nullptr;
        if (!delegate) return;
        if (loading) delegate->dataSourceWillUpdate(*self);
        else delegate->dataSourceDidUpdate(*self);
    });
    source->m_lockObservation = std::make_unique<platform::ObserverToken>(platform::NotificationCenter::defaultCenter().addObserver(
        F2MarketDataLockStatusChangedNotification, [weak](const platform::Notification& notification) {
            auto self = weak.lock();
            auto manager = std::static_pointer_cast<const F2MarketDataLockManager>(notification.object);
            if (self && manager) self->marketDataStatusChanged(manager->status());
        }));
    // Comes last so that the raw data's delegate and both observers are in place for the first
    // load. The owner can set its own delegate only after this function returns, so loading
    // changes reported during this call are not forwarded.
    source->m_rawData->reloadDataClearingOldData(false);
    return source;
}

F2MarketWidgetDataSource::F2MarketWidgetDataSource(const Passkey&) {}

// Ends the timer at once; otherwise it would stay scheduled until its next firing found the source
// gone.
F2MarketWidgetDataSource::~F2MarketWidgetDataSource() { stopTimer(); }

void F2MarketWidgetDataSource::reloadData() {
    if (m_rawData) m_rawData->reloadDataClearingOldData(false);
}

void F2MarketWidgetDataSource::startTimer() {
    // Makes a second call replace the running timer instead of adding another.
    stopTimer();
    std::weak_ptr<F2MarketWidgetDataSource> weak = shared_from_this();
    m_updateTimer = platform::RunLoop::main().scheduleTimer(kUpdateInterval, true, [weak](platform::Timer& timer) {
        if (auto self = weak.lock()) self->reloadData();
        else timer.invalidate();
    });
}

void F2MarketWidgetDataSource::stopTimer() {
    if (m_updateTimer) m_updateTimer->invalidate();
    // Clearing the pointer matters as much as invalidating the timer: `isTimerRunning` and
    // `marketDataStatusChanged` take a non-null pointer to mean that it runs.
    m_updateTimer.reset();
}

bool F2MarketWidgetDataSource::isTimerRunning() const { return m_updateTimer != nullptr; }

void F2MarketWidgetDataSource::setAutoupdatingEnabled(bool enabled) {
    // Setting the same value again leaves the timer alone: it neither restarts the 20 s wait nor
    // ends a pause for locked data. Turning updates on does not reload by itself.
    if (enabled == m_autoupdatingEnabled) return;
    m_autoupdatingEnabled = enabled;
    if (enabled) startTimer();
    else stopTimer();
}

void F2MarketWidgetDataSource::marketDataStatusChanged(std::int32_t status) {
    // Acts only when the lock is acquired, updates are wanted and no timer runs, which is the
    // state a pause leaves behind. With a timer still running, a repeated notification causes no
    // extra reload.
    if (status != 2 || !m_autoupdatingEnabled || m_updateTimer) return;
    startTimer();
    reloadData();
}

std::string F2MarketWidgetDataSource::viewKey() const { return m_rawData ? m_rawData->viewKey() : std::string(); }
std::uint32_t F2MarketWidgetDataSource::appId() const { return m_rawData ? static_cast<std::uint32_t>(m_rawData->appId()) : 0; }

std::optional<std::string> F2MarketWidgetDataSource::name() const {
    if (!m_rawData || !m_rawData->viewData()) return std::nullopt;
    return m_rawData->viewData()->name();
}

std::shared_ptr<Row> F2MarketWidgetDataSource::rowAt(std::size_t section, std::size_t index) const {
    if (!m_rawData) return nullptr;
    const auto& rows = m_rawData->rows();
    // The section is tested first because the second test already indexes by it. With sections of
    // 3 and 5 rows, (0, 3) and (2, 0) both give null.
    if (section >= rows.size() || index >= rows[section].size()) return nullptr;
    return rows[section][index];
}

std::optional<std::string> F2MarketWidgetDataSource::parseKeyForCellAtIndexPath(const platform::ui::IndexPath& path) const {
    const auto row = rowAt(path.section(), IndexPathF2GridView::gridColumn(path));
    // A row without cells, or whose first cell is null, gives none, as does a path outside the
    // data.
    if (!row || row->dataCells().empty() || !row->dataCells()[0]) return std::nullopt;
    return row->dataCells()[0]->displayString();
}

// --- Grid.

std::size_t F2MarketWidgetDataSource::numberOfSectionsInGridView(F2GridView&) { return m_rawData ? m_rawData->rows().size() : 0; }
std::size_t F2MarketWidgetDataSource::numberOfRowsForGridView(F2GridView&, std::size_t) { return 1; }

std::size_t F2MarketWidgetDataSource::numberOfColumnsForGridView(F2GridView&, std::size_t section) {
    if (!m_rawData || section >= m_rawData->rows().size()) return 0;
    return m_rawData->rows()[section].size();
}

double F2MarketWidgetDataSource::widthForColumn(F2GridView&, std::size_t) { return F2MarketWidgetCell::size().width; }
double F2MarketWidgetDataSource::heightForRow(F2GridView&, std::size_t, std::size_t) { return F2MarketWidgetCell::size().height; }
double F2MarketWidgetDataSource::heightForSectionHeader(F2GridView&, std::size_t) { return kSectionHeaderHeight; }

std::shared_ptr<platform::ui::View> F2MarketWidgetDataSource::headerViewForSection(F2GridView&, std::size_t section) {
    auto header = F2MarketDataWidgetGridHeader::create(Rect{0, 0, F2MarketWidgetCell::size().width, kSectionHeaderHeight});
    std::optional<std::string> title;
    // Section titles come from a list separate from the rows, so it may be absent or shorter; the
    // header is then still made, with no title.
    if (m_rawData && m_rawData->sections() && section < m_rawData->sections()->size() && (*m_rawData->sections())[section])
        title = (*m_rawData->sections())[section]->title();
    header->setTitle(title, std::string());
    return header;
}

std::shared_ptr<F2GridViewCell> F2MarketWidgetDataSource::cellForRow(F2GridView& grid, std::size_t, std::size_t column, std::size_t section) {
    // The cast gives null when no tile was waiting for reuse and also when the cell is of another
    // class; both cases make a new tile.
    auto cell = std::dynamic_pointer_cast<F2MarketWidgetCell>(grid.dequeCellWithIdentifier(F2MarketWidgetCell::kIdentifier));
    if (!cell) {
        const auto size = F2MarketWidgetCell::size();
        cell = F2MarketWidgetCell::create(Rect{0, 0, size.width, size.height}, F2MarketWidgetCell::kIdentifier);
    }
    // Runs for new and reused tiles alike, so that a reused one is given the row of its new
    // position.
    cell->showRow(rowAt(section, column));
    return cell;
}

void F2MarketWidgetDataSource::updateCell(F2GridView&, F2GridViewCell& cell, const platform::ui::IndexPath& path) {
    auto* tile = dynamic_cast<F2MarketWidgetCell*>(&cell);
    if (!tile) return;
    // The path's grid column is the index of the row within its section, as in `cellForRow`; the
    // grid row is not needed because it is 0 throughout.
    tile->showRow(rowAt(path.section(), IndexPathF2GridView::gridColumn(path)));
    tile->setNeedsDisplay();
}

// --- Raw data.

std::vector<platform::ui::IndexPath> F2MarketWidgetDataSource::gridPathsForChangedCells(const std::vector<platform::ui::IndexPath>& cells) {
    std::vector<platform::ui::IndexPath> paths;
    paths.reserve(cells.size());
    for (const auto& cell : cells) {
        // Section and row are both needed, so shorter paths are skipped. The raw path (2, 5, 3)
        // becomes section 2, row 0, column 5; if cell 4 of that row changed too, the same grid
        // path is added twice.
        if (cell.length() < 2) continue;
        paths.push_back(IndexPathF2GridView::indexPathWithGridSection(cell.indexAt(0), 0, cell.indexAt(1)));
    }
    return paths;
}

void F2MarketWidgetDataSource::marketDataUpdatedDataCells(F2MarketsRawData&, const std::optional<std::vector<platform::ui::IndexPath>>& changedCells,
                                                          platform::Date requestTime) {
    auto delegate = this->delegate();
    if (!delegate) return;
    std::optional<std::vector<platform::ui::IndexPath>> paths;
    // An absent list must stay absent, since to the delegate it means that everything changed,
    // whereas an empty list names no tile.
    if (changedCells) paths = gridPathsForChangedCells(*changedCells);
    delegate->newDataAvailableInDataSource(*this, paths, requestTime);
}

// Other errors leave the timer running, so the next firing asks again.
void F2MarketWidgetDataSource::marketDataRequestFailedWithError(F2MarketsRawData&, const platform::Error& error) {
    // Locked market data: the timer pauses (the flag stays) until the lock is acquired again.
    if (error.code == 0) stopTimer();
}
