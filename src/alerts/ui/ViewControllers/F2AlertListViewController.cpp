/*
 * Shows the alerts of one data view as a table and keeps the rows, the cover and the new-alert
 * control in step with that data view's events. Configuration events reload the whole table, while
 * alert updates insert and delete rows when the counts agree. The same object serves the detail
 * container as data source and delegate: the current alert is the pushed one if there is one,
 * otherwise the selected row's. One overlay does duty for loading, "No Alerts" and the dimming
 * during search, so code that shows or hides it has to consider m_searchMode.
 */
#include "src/alerts/ui/ViewControllers/F2AlertListViewController.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/text/Calendar.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/shell/popover/F2PopoverController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TableViewCell.h"
#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/DataLayer/IDataView.h"
#include "src/alerts/DataLayer/Section.h"
#include "src/alerts/Server/Parsing/AlertContentRequestType.h"
#include "src/alerts/Settings/F2ACSettingsModel.h"
#include "src/alerts/Settings/ServerRequesterGetAlertContent.h"
#include "src/alerts/Utils/F2AlertsMetrics.h"
#include "src/alerts/ui/Cells/F2AlertCell.h"
#include "src/alerts/ui/Cells/F2AlertCellFactory.h"
#include "src/alerts/ui/Settings/F2ACSettingsFactory.h"
#include "src/alerts/ui/UI/F2ACCellHeightCache.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/alerts/ui/ViewControllers/F2ALRTDetailViewController.h"
#include "src/alerts/ui/ViewControllers/F2AlertDetailContainer.h"
#include "src/alerts/ui/ViewControllers/F2AlertListDelegate.h"
#include "src/alerts/ui/ViewControllers/F2ECODetailViewController.h"
#include "src/alerts/ui/ViewControllers/F2NLRTDetailViewController.h"
#include "src/alerts/ui/Views/F2ACItemHelper.h"
#include "src/alerts/ui/Views/F2AlertCellHeaderView.h"
#include "src/alerts/ui/Views/F2ContentAvailableControl.h"
#include "src/alerts/ui/Wrappers/F2AlertWrapper.h"
#include "src/dataservices/Connection/F2TransportConnectionStatus.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/kxlib/KXTimeAgo.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/uihelpers/BlockingView/F2BlockingView.h"
#include "src/uihelpers/RefreshControl/F2RefreshControl.h"

using namespace platform::ui;
using DurirUzidido::DataLayer::Alert;

namespace {

constexpr double kFadeDuration = 0.3;
// Height of the bar in search mode on system versions above 6; older ones keep kSearchBarHeight.
constexpr double kSearchBarHeightNew = 64;
// The search bar and the table move with the navigation bar as it hides or shows.
constexpr double kBarAnimationDuration = NavigationController::kHideShowBarDuration;

}  // namespace

// Builds the list in two stages, because the requester and the connection observer need a shared
// pointer to it, which does not exist inside the constructor. A list made directly would lack
// both.
std::shared_ptr<F2AlertListViewController> F2AlertListViewController::listForDevice(
    const std::shared_ptr<F2UserContext>& userContext, const DataView& dataView, const std::shared_ptr<F2ACCellHeightCache>& cellHeightCache,
    const std::shared_ptr<F2ACSettingsModel>& settingsModel) {
    std::shared_ptr<F2AlertListViewController> list;
    if (F2ACUI::isPad()) {
        list = std::make_shared<F2AlertListViewControllerPad>(userContext, dataView, cellHeightCache, settingsModel);
    } else {
        list = std::make_shared<F2AlertListViewControllerPhone>(userContext, dataView, cellHeightCache, settingsModel);
    }
    list->m_requester = std::make_shared<F2ACSettingsModelInternal::ServerRequesterGetAlertContent>(
        std::static_pointer_cast<F2ACGetAlertContentDelegate>(list));
    if (const auto& status = userContext ? userContext->transportStatus() : nullptr) {
        // Weak, so that the observation does not keep the list alive.
        std::weak_ptr<F2AlertListViewController> weak = list;
        list->m_connectionObservation = status->addObserverForKeyPath(F2TransportConnectionStatus::kConnectionStatusKey, [weak] {
            if (auto self = weak.lock()) self->connectionStatusChanged();
        });
    }
    return list;
}

F2AlertListViewController::F2AlertListViewController(const std::shared_ptr<F2UserContext>& userContext, DataView dataView,
                                                     std::shared_ptr<F2ACCellHeightCache> cellHeightCache,
                                                     const std::shared_ptr<F2ACSettingsModel>& settingsModel)
    : F2ViewController(userContext),
      m_dataView(std::move(dataView)),
      m_lastViewed(platform::Date::now()),
      m_cellHeightCache(std::move(cellHeightCache)),
      m_settingsModel(settingsModel) {}

F2AlertListViewController::~F2AlertListViewController() {
    // Drops the delayed "No Alerts" notice, which is registered under this pointer. The refresh
    // delay is not, and relies on its weak pointer instead.
    platform::RunLoop::main().cancelPerforms(this);
    if (m_searchTriggerTimer) m_searchTriggerTimer->invalidate();
    // The table may be held elsewhere a little longer, so it is cut off from this object before
    // the members go.
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
    // The data view is shared and can outlive the list, so it is told that nobody is showing it
    // any more.
    if (m_dataView) m_dataView->AsyncAppHidden();
}

// Needs a shared pointer that owns the list, so it must not be called from the constructor or the
// destructor.
std::shared_ptr<F2AlertListViewController> F2AlertListViewController::self() {
    return std::static_pointer_cast<F2AlertListViewController>(shared_from_this());
}

// The names are merely collected here and registered when the view loads, so calls made after
// viewDidLoad have no effect on the table.
void F2AlertListViewController::registerAlerts(const std::string& cellClassName) { m_registeredTypes.push_back(cellClassName); }

// --- Building the view.

void F2AlertListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto me = self();
    std::weak_ptr<F2AlertListViewController> weak = me;
    m_tableView = F2TableView::create(view()->bounds(), TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_tableView->setBackgroundColor(F2ACUI::tableBackgroundColor());
    m_tableView->setSeparatorColor(Color{44 / 255.0, 44 / 255.0, 44 / 255.0, 1});
    // Separators stay off until there are rows; onConfigApplied and viewWillAppear switch them on.
    m_tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    // Dragging the keyboard away with the list came with system version 7.
    if (F2DeviceSystemMajorVersion() > 6) m_tableView->setKeyboardDismissMode(ScrollViewKeyboardDismissMode::Interactive);
    // m_tableView is already assigned at this point, which matters because numberOfSections and
    // numberOfRows answer 0 for any other table.
    m_tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(me));
    m_tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(me));
    m_tableView->setShowsVerticalScrollIndicator(true);
    m_tableView->setIndicatorStyle(ScrollViewIndicatorStyle::White);
    view()->addSubview(m_tableView);
    for (const auto& type : m_registeredTypes) F2AlertCellFactory::registerCellClass(*m_tableView, type);
    // A starred-only list has no new-alerts control, which is why the pointer is checked for null
    // wherever it is used later.
    if (!m_dataView->GetConfig().starredOnly) {
        m_contentAvailableControl = F2ContentAvailableControl::initWithYPosition(11);
        m_contentAvailableControl->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
            if (auto self = weak.lock()) self->showMoreContent();
        });
        // The qualified name picks the base class's plain setHidden rather than the control's own
        // form with four arguments.
        m_contentAvailableControl->Button::setHidden(true);
        view()->addSubview(m_contentAvailableControl);
    }
    m_searchBar = F2SearchBar::searchBar();
    m_searchBar->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_searchBar->setDelegate(std::static_pointer_cast<F2SearchBarDelegate>(me));
    m_searchBar->setPlaceholderText(F2ACUI::localized("Search"));
    // As the table header the search bar scrolls with the rows: offset 0 shows it, and offset
    // kSearchBarHeight puts the first row at the top edge.
    m_tableView->setTableHeaderView(m_searchBar);
    // There is a single divider for the whole table; showDividerAtCell moves it to the cell that
    // needs it.
    m_dividerView = platform::ui::View::create(Rect{0, 0, view()->bounds().size.width, 2});
    m_dividerView->setBackgroundColor(F2GlobalUIColor::gray11());
    m_dividerView->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin);
    m_dividerView->setHidden(true);
    m_tableView->addSubview(m_dividerView);
    // Scrolling the first row to the top moves the search bar out of sight. The check avoids
    // asking for a row that does not exist.
    if (m_tableView->numberOfSections() > 0 && m_tableView->numberOfRows(0) > 0) {
        m_tableView->scrollToRow(IndexPath::forRow(0, 0), TableViewScrollPosition::Top, true);
    }
    F2ACItemHelper::addViewOptionsItemToViewController(me, weak, [weak](Control&, const Event*) {
        if (auto self = weak.lock()) self->showViewOptions();
    });
    auto& center = platform::NotificationCenter::defaultCenter();
    // The cells' relative times go stale when the day changes or while the app is in the
    // background, so both events reload the rows.
    for (const char* name : {platform::Application::kSignificantTimeChangeNotification, platform::Application::kWillEnterForegroundNotification}) {
        m_notificationTokens.push_back(center.addObserver(name, [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->updateTimestamps();
        }));
    }
    m_lastFetched = platform::Date::now();
    m_refreshControl = F2RefreshControl::create(Rect{0, -m_tableView->contentInset().top, m_tableView->bounds().size.width, 0});
    m_tableView->addSubview(m_refreshControl);
    m_refreshControl->setRefreshMessage(F2ACUI::localized("Checking for alerts..."));
    m_refreshControl->addAction(ControlEvents::ValueChanged, [weak](Control&, const Event*) {
        if (auto self = weak.lock()) self->didBeginRefreshing();
    });
    // A starred-only list asks for its configuration once every view it updates exists: the data
    // view can answer before this call returns.
    if (m_dataView->GetConfig().starredOnly) m_dataView->AsyncReloadConfig();
}

// Made on first use and placed over the table, so the view must be loaded. It starts hidden, and
// callers set loading state, alpha and visibility themselves.
const std::shared_ptr<F2BlockingView>& F2AlertListViewController::blockingView() {
    if (!m_blockingView) {
        std::weak_ptr<F2AlertListViewController> weak = self();
        m_blockingView = F2BlockingView::blockingViewWithDismissBlock([weak] {
            // Touching the cover ends a search; outside search mode the touch does nothing.
            auto self = weak.lock();
            if (self && self->searchMode()) self->setSearchMode(false);
        });
        m_blockingView->setBackgroundColor(m_tableView->backgroundColor());
        m_blockingView->setFrame(m_tableView->frame());
        m_tableView->addSubview(m_blockingView);
        m_blockingView->setLoading(false);
        m_blockingView->setHidden(true);
    }
    return m_blockingView;
}

// --- Rows and alerts.

std::size_t F2AlertListViewController::numberOfSections(TableView& tableView) {
    if (&tableView != m_tableView.get()) return 0;
    return m_dataView->GetSectionCount();
}

std::size_t F2AlertListViewController::numberOfRows(TableView& tableView, std::size_t section) {
    if (&tableView != m_tableView.get()) return 0;
    const auto found = m_dataView->GetSection(section);
    return found ? found->GetAlertCount() : 0;
}

// An index outside the data gives the invalid alert instead of failing, so a table that is briefly
// ahead of the data view does no harm. Callers that go on to change an alert take a copy first.
const Alert& F2AlertListViewController::alertForIndexPathRow(std::size_t row, std::size_t section) const {
    if (section >= m_dataView->GetSectionCount()) return Alert::InvalidAlert();
    const auto found = m_dataView->GetSection(section);
    if (!found || row >= found->GetAlertCount()) return Alert::InvalidAlert();
    return found->GetAlertByIndex(row);
}

const Alert& F2AlertListViewController::alertForIndexPath(const IndexPath& indexPath) const {
    return alertForIndexPathRow(indexPath.row(), indexPath.section());
}

// Counts the rows the table currently holds, which can differ from the data view's total until the
// next reload; onAlertsUpdated depends on that difference.
std::size_t F2AlertListViewController::totalNumberOfRows() {
    if (!m_tableView) return 0;
    std::size_t total = 0;
    for (std::size_t section = 0; section < m_tableView->numberOfSections(); ++section) total += m_tableView->numberOfRows(section);
    return total;
}

std::shared_ptr<TableViewCell> F2AlertListViewController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    auto cell = F2AlertCellFactory::cellWithAlert(&alertForIndexPath(indexPath), tableView, indexPath);
    // The table must get a cell for every row it asks about, so an alert the factory has no cell
    // for becomes a plain one.
    if (!cell) return F2TableViewCell::create();
    cell->setActionDelegate(std::static_pointer_cast<F2ACAlertActionDelegate>(self()));
    return cell;
}

void F2AlertListViewController::willDisplayCell(TableView&, TableViewCell& cell, const IndexPath& indexPath) {
    // The plain fallback cell from cellForRow is not an F2AlertCell and carries no marks.
    auto* alertCell = dynamic_cast<F2AlertCell*>(&cell);
    if (!alertCell) return;
    const auto& shown = alertForIndexPath(indexPath);
    if (shown.IsStarred()) alertCell->setStarred(true);
    if (shown.IsInteracted()) alertCell->setInteracted(true);
    if (m_dataView->IsFirstNewAlert(shown)) showDividerAtCell(*alertCell);
}

// Does nothing until the first appearance is over, since m_firstShown is cleared after appShown
// has run. The divider is 2 high and starts 1 above the cell's bottom, so for a cell ending at 100
// it covers 99 to 101.
void F2AlertListViewController::showDividerAtCell(F2AlertCell& cell) {
    if (m_firstShown || !m_dividerView) return;
    cell.setDividerView(m_dividerView);
    F2Utils::setTop(m_dividerView.get(), F2Utils::bottom(&cell) - 1);
    m_dividerView->setHidden(false);
}

// Brings the cells on screen up to date without a reload. Rows scrolled in later get their state
// in willDisplayCell.
void F2AlertListViewController::refreshVisibleCells() {
    if (!m_tableView) return;
    for (const auto& path : m_tableView->indexPathsForVisibleRows()) {
        auto cell = std::dynamic_pointer_cast<F2AlertCell>(m_tableView->cellForRow(path));
        if (!cell) continue;
        const auto& shown = alertForIndexPath(path);
        if (const auto& header = cell->headerView()) header->setStarred(shown.IsStarred());
        if (m_dataView->IsFirstNewAlert(shown)) showDividerAtCell(*cell);
    }
}

std::optional<double> F2AlertListViewController::heightForRow(TableView&, const IndexPath& indexPath) {
    return heightForIndexPathRow(indexPath.row(), indexPath.section());
}

// Measuring is needed once per alert and width: the width is part of the cache key, so after a
// rotation the heights are measured anew instead of being reused wrongly. Without a cache each
// call measures.
float F2AlertListViewController::heightForIndexPathRow(std::size_t row, std::size_t section) {
    const auto& shown = alertForIndexPathRow(row, section);
    const auto width = static_cast<float>(m_tableView->frame().size.width);
    float height = 0;
    if (m_cellHeightCache && m_cellHeightCache->lookupCellHeightForAlert(shown.GetGuid(), width, height)) return height;
    height = F2AlertCellFactory::heightForAlert(&shown, *m_tableView);
    if (m_cellHeightCache) m_cellHeightCache->storeCellHeight(height, shown.GetGuid(), width);
    return height;
}

std::optional<double> F2AlertListViewController::heightForHeader(TableView&, std::size_t) { return 0.0; }
std::optional<double> F2AlertListViewController::heightForFooter(TableView&, std::size_t) { return 0.0; }

// --- The reading position.

void F2AlertListViewController::beginMaintainScrollPosition(ConstantScrollOffsetData& data) {
    // Records the ids and tops of the first visible alert cells together with the scroll offset.
    // Several are kept, as the update that follows may delete the topmost. Call this before the
    // rows change and endMaintainScrollPosition after.
    data = ConstantScrollOffsetData{};
    std::size_t kept = 0;
    for (const auto& cell : m_tableView->visibleCells()) {
        if (kept == data.ids.size()) break;
        auto alertCell = std::dynamic_pointer_cast<F2AlertCell>(cell);
        const auto path = m_tableView->indexPathForCell(*cell);
        if (!alertCell || !alertCell->alert() || !alertCell->alert()->alert() || !path) continue;
        data.ids[kept] = alertCell->alert()->alert()->GetAlertId();
        data.tops[kept] = static_cast<float>(m_tableView->rectForRow(*path).origin.y);
        ++kept;
    }
    // With nothing recorded the first id stays empty, and endMaintainScrollPosition then returns
    // the offset the table has.
    if (kept > 0) data.offset = static_cast<float>(m_tableView->contentOffset().y);
}

// Finds the first recorded alert that still exists and computes the offset that leaves it where it
// was on screen. If its top was 300 at offset 250, it stood 50 below the edge; when new rows push
// its top to 460, the result is 410. The result is not allowed below 0, and if no recorded alert
// is left the present offset is returned.
float F2AlertListViewController::endMaintainScrollPosition(const ConstantScrollOffsetData& data) {
    const auto current = static_cast<float>(m_tableView->contentOffset().y);
    const auto section = m_dataView->GetSectionCount() > 0 ? m_dataView->GetSection(0) : nullptr;
    if (!section) return current;
    // An empty id marks the end of the entries filled in by beginMaintainScrollPosition.
    for (std::size_t i = 0; i < data.ids.size() && !data.ids[i].empty(); ++i) {
        for (unsigned long row = 0; row < section->GetAlertCount(); ++row) {
            if (section->GetAlertByIndex(row).GetAlertId() != data.ids[i]) continue;
            const auto top = static_cast<float>(m_tableView->rectForRow(IndexPath::forRow(row, 0)).origin.y);
            return std::max(0.0f, top - (data.tops[i] - data.offset));
        }
    }
    return current;
}

// Reloads the rows and keeps the reading position. Passing true switches view animations off
// around the reload and on again afterwards; passing false leaves the animation setting untouched.
void F2AlertListViewController::reloadTableViewWithAnimation(bool animated) {
    if (!m_tableView) return;
    ConstantScrollOffsetData data;
    beginMaintainScrollPosition(data);
    if (animated) platform::ui::View::setAnimationsEnabled(false);
    // The row that carried the divider may change, so it is hidden first; refreshVisibleCells
    // shows it again if the first new alert is on screen.
    m_dividerView->setHidden(true);
    m_tableView->reloadData();
    // The offset can be worked out only after reloadData, when the rows have their new positions.
    m_tableView->setContentOffset({0, endMaintainScrollPosition(data)}, false);
    if (animated) platform::ui::View::setAnimationsEnabled(true);
    refreshVisibleCells();
}

// --- The overlay.

void F2AlertListViewController::scheduleNoAlerts() {
    // The two seconds count from the latest empty configuration or appearance: the data view may
    // still be filling the list it just configured, so a pending notice starts over.
    cancelNoAlerts();
    m_noAlertsScheduled = true;
    std::weak_ptr<F2AlertListViewController> weak = self();
    // The last argument registers the call under this pointer, which is how cancelNoAlerts and the
    // destructor find it. The flag is checked again when the call fires.
    platform::RunLoop::main().performAfter(kNoAlertsDelay, [weak] {
        auto self = weak.lock();
        if (!self || !self->m_noAlertsScheduled) return;
        self->m_noAlertsScheduled = false;
        self->showNoAlerts();
    }, this);
}

// cancelPerforms drops everything registered under this pointer. At present that is the notice
// alone; other delayed work registered the same way would be lost here too.
void F2AlertListViewController::cancelNoAlerts() {
    if (!m_noAlertsScheduled) return;
    m_noAlertsScheduled = false;
    platform::RunLoop::main().cancelPerforms(this);
}

void F2AlertListViewController::showNoAlerts() {
    // Scrolling stays off under the notice until rows arrive or a search ends, each of which
    // switches it back on.
    m_tableView->setScrollEnabled(false);
    m_tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    const auto& overlay = blockingView();
    overlay->setLoading(false, F2ACUI::localized("No Alerts"));
    overlay->setHidden(false);
    overlay->setAlpha(1);
}

void F2AlertListViewController::fadeOutBlockingView() {
    // A copy of the pointer, not a reference, so the animation blocks keep the overlay alive even
    // if the list goes first.
    auto overlay = blockingView();
    platform::ui::View::animate(kFadeDuration, [overlay] { overlay->setAlpha(0); }, [overlay](bool) {
        // Hidden after the fade, not before, or the fade would not be seen. The alpha stays at 0,
        // so whoever shows the overlay next has to set it.
        overlay->setHidden(true);
        overlay->setLoading(false);
    });
}

void F2AlertListViewController::hideSearch() {
    if (m_tableView->numberOfSections() > 0 && m_tableView->numberOfRows(0) > 0) {
        m_tableView->scrollToRow(IndexPath::forRow(0, 0), TableViewScrollPosition::Top, false);
    }
}

// --- Data view events.

void F2AlertListViewController::onConfigStartProcessing(ACDataLayerBridge*, const View&) {
    // The data view may report before the view is loaded, when there is no table or search bar to
    // work with.
    if (!isViewLoaded()) return;
    const auto& overlay = blockingView();
    if (m_searchMode && m_searchBar->text().empty()) {
        // Emptying the search text brings every alert back behind the dimmed cover; a spinner
        // would only flash over the list until they are back.
        overlay->setLoading(false);
        overlay->setHidden(false);
        overlay->setAlpha(0.5);
    } else {
        overlay->setLoading(true, F2ACUI::localized("Loading..."));
        overlay->setAlpha(1);
        overlay->setHidden(false);
    }
    reloadTableViewWithAnimation(true);
}

// Settles the cover once the data view has its new contents. An empty search text keeps the list
// dimmed, rows uncover it, a store still initialising shows a spinner, and an empty result starts
// the wait for "No Alerts".
void F2AlertListViewController::onConfigApplied(ACDataLayerBridge*, const View&) {
    if (!isViewLoaded()) return;
    updateRefreshMessage();
    // Summed from the data view rather than the table, which has not been reloaded yet.
    std::uint32_t count = 0;
    for (unsigned long s = 0; s < m_dataView->GetSectionCount(); ++s) {
        if (const auto section = m_dataView->GetSection(s)) count += static_cast<std::uint32_t>(section->GetAlertCount());
    }
    m_alertsInTableCount = count;
    const auto& overlay = blockingView();
    // Checked before the row count, because with an empty search text the list is dimmed however
    // many rows came back.
    if (m_searchMode && m_searchBar->text().empty()) {
        reloadTableViewWithAnimation(true);
        overlay->setLoading(false);
        overlay->setAlpha(0.5);
        return;
    }
    if (m_alertsInTableCount > 0) {
        reloadTableViewWithAnimation(true);
        cancelNoAlerts();
        m_dividerView->setHidden(true);
        m_tableView->setScrollEnabled(true);
        m_tableView->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
        overlay->setLoading(false);
        fadeOutBlockingView();
    } else if (m_dataView->IsInitializing()) {
        // While the store is initialising, zero rows do not yet mean that there are no alerts.
        overlay->setLoading(true, F2ACUI::localized("Initializing..."));
        m_tableView->setScrollEnabled(false);
        m_tableView->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    } else {
        scheduleNoAlerts();
    }
    if (m_dataView->GetConfig().starredOnly) hideSearch();
}

void F2AlertListViewController::onAllAlertsUpdated(ACDataLayerBridge*, const View&) {
    // Updates are passed over while a detail screen is open: the selected row names the alert that
    // screen shows, and paging starts from it.
    if (!isViewLoaded() || currentDetailViewController()) return;
    updateRefreshMessage();
    // The rows the update brings count too: a full update that brings the first rows (a burst the
    // data view reports whole) must not leave the cover over them.
    const bool hasRows = totalNumberOfRows() > 0 || m_dataView->GetTotalAlertCount() > 0;
    // In search mode the cover is left alone, since there it dims the list on purpose.
    if (m_blockingView && !m_blockingView->isHidden() && hasRows && !m_searchMode) fadeOutBlockingView();
    m_tableView->setScrollEnabled(true);
    cancelNoAlerts();
    reloadTableViewWithAnimation(false);
}

void F2AlertListViewController::onAlertsUpdated(ACDataLayerBridge* bridge, const View& view, const std::vector<IndexPath>& deleted,
                                                const DurirUzidido::DataLayer::VisibleAlerts*, const std::vector<IndexPath>& added,
                                                const DurirUzidido::DataLayer::VisibleAlerts*) {
    if (!isViewLoaded() || currentDetailViewController()) return;
    m_tableView->setScrollEnabled(true);
    cancelNoAlerts();
    // Counts that do not add up: the whole table again, no row operation.
    const long expected = static_cast<long>(totalNumberOfRows()) + static_cast<long>(added.size()) - static_cast<long>(deleted.size());
    // With 10 rows in the table, 2 added and 1 deleted, the data view has to report 11. Row
    // operations rely on that sum, and on the same number of sections.
    if (expected != static_cast<long>(m_dataView->GetTotalAlertCount()) || m_tableView->numberOfSections() != m_dataView->GetSectionCount()) {
        onAllAlertsUpdated(bridge, view);
        return;
    }
    // Recorded before the first row is touched; the positions are lost once rows are deleted.
    ConstantScrollOffsetData data;
    beginMaintainScrollPosition(data);
    updateRefreshMessage();
    if (m_blockingView && !m_blockingView->isHidden() && !added.empty() && !m_searchMode) fadeOutBlockingView();
    m_dividerView->setHidden(true);
    // This setting is global to all views. Each way out of the code below has to switch animations
    // on again, or the rest of the app would stop animating.
    platform::ui::View::setAnimationsEnabled(false);
    if (!deleted.empty()) {
        m_tableView->beginUpdates();
        m_tableView->deleteRows(deleted, TableViewRowAnimation::None);
        m_tableView->endUpdates();
    }
    if (!added.empty()) {
        m_tableView->beginUpdates();
        m_alertsInTableCount += static_cast<std::uint32_t>(added.size());
        const bool moving = m_tableView->isDecelerating() || m_tableView->isTracking() || m_tableView->isDragging();
        const double offset = m_tableView->contentOffset().y;
        // The list is at rest and scrolled down: the rows go in without animation and the offset
        // is corrected, so the alert being read does not move.
        if (!moving && offset != 0) {
            m_tableView->insertRows(added, TableViewRowAnimation::None);
            m_tableView->endUpdates();
            m_tableView->setContentOffset({0, endMaintainScrollPosition(data)}, false);
            platform::ui::View::setAnimationsEnabled(true);
            m_tableView->flashScrollIndicators();
        } else if (!moving) {
            // At offset 0 the new rows should be seen arriving, so animations are switched on
            // before the insertion and the offset is left alone.
            platform::ui::View::setAnimationsEnabled(true);
            m_tableView->insertRows(added, TableViewRowAnimation::Automatic);
            m_tableView->flashScrollIndicators();
            m_tableView->endUpdates();
        } else {
            // While the list is being dragged or is still gliding, setting the offset would fight
            // the movement, so the rows go in without correction.
            m_tableView->insertRows(added, TableViewRowAnimation::None);
            m_tableView->endUpdates();
            platform::ui::View::setAnimationsEnabled(true);
            m_tableView->flashScrollIndicators();
        }
    } else {
        // Nothing was added, but deletions above the visible rows would still shift them.
        m_tableView->setContentOffset({0, endMaintainScrollPosition(data)}, false);
        platform::ui::View::setAnimationsEnabled(true);
    }
    refreshVisibleCells();
}

void F2AlertListViewController::onNewAlerts(ACDataLayerBridge*, const View&, int count) {
    if (!m_contentAvailableControl) return;
    m_contentAvailableControl->updateCount(count);
    // The owner reads the number back through inViewCount, so the control must be updated before
    // it is told.
    if (auto owner = m_delegate.lock()) owner->inViewCountChanged();
    m_contentAvailableControl->setHidden(false, true, false, !atTop());
}

// Two offsets count as the top: 0, with the search bar in view, and kSearchBarHeight, with the
// first row at the edge. A list without a table counts as at the top.
bool F2AlertListViewController::atTop() const {
    if (!m_tableView) return true;
    const double y = m_tableView->contentOffset().y;
    return y == 0 || y == kSearchBarHeight;
}

// A starred-only list has no control and reports 0.
int F2AlertListViewController::inViewCount() const { return m_contentAvailableControl ? m_contentAvailableControl->count() : 0; }

void F2AlertListViewController::hideContentAvailable() {
    if (!m_contentAvailableControl) return;
    m_contentAvailableControl->setHidden(true, true, false, true);
    // Cleared before the owner is told, so that it reads 0 and not the old number.
    m_contentAvailableControl->clear();
    if (auto owner = m_delegate.lock()) owner->inViewCountChanged();
}

void F2AlertListViewController::showMoreContent() {
    const double y = m_tableView->contentOffset().y;
    // A list already at one of its two top positions stays put, so a visible search bar is not
    // scrolled away.
    if (y != 0 && y != kSearchBarHeight && m_tableView->numberOfSections() > 0 && m_tableView->numberOfRows(0) > 0) {
        m_tableView->scrollToRow(IndexPath::forRow(0, 0), TableViewScrollPosition::Top, true);
    }
    hideContentAvailable();
}

void F2AlertListViewController::didScroll(ScrollView& scrollView) {
    if (&scrollView != m_tableView.get()) return;
    // Reaching offset 0 by hand counts as having seen the new alerts. The isHidden check keeps
    // further scroll events from clearing and notifying over and over.
    if (scrollView.contentOffset().y == 0 && m_contentAvailableControl && !m_contentAvailableControl->isHidden()) hideContentAvailable();
}

// --- Appearing.

void F2AlertListViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Read before the reload, which can lose the selection. The row is then selected again without
    // animation, so that a visible fade can follow. On the tablet it stays selected while there is
    // a detail screen for it.
    const auto selected = m_tableView->indexPathForSelectedRow();
    reloadTableViewWithAnimation(true);
    const bool hasRows = m_tableView->numberOfSections() > 0 && m_tableView->numberOfRows(0) > 0;
    m_tableView->setSeparatorStyle(hasRows ? TableViewCellSeparatorStyle::SingleLine : TableViewCellSeparatorStyle::None);
    if (selected) m_tableView->selectRow(selected, false, TableViewScrollPosition::None);
    // The row the reader came back from fades out, however the list itself came in.
    if (selected && !(F2ACUI::isPad() && detailViewController())) m_tableView->deselectRow(*selected, true);
    refreshVisibleCells();
}

void F2AlertListViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    // No detail screen covers the list now, so alert updates are accepted again.
    m_currentDetailViewController.reset();
    if (totalNumberOfRows() == 0 && !m_dataView->IsInitializing()) scheduleNoAlerts();
    // appShown runs on the first appearance alone. The flag is cleared after it, which holds the
    // divider back during that first pass.
    if (m_firstShown) appShown();
    m_firstShown = false;
}

void F2AlertListViewController::viewWillDisappear(bool animated) {
    if (auto owner = m_delegate.lock()) owner->viewHidden();
    // The remembered category is dropped when the reader leaves the list for good. Opening an
    // alert over the list also makes it disappear, but then the category has to survive.
    if (isMovingFromParentViewController()) {
        auto& defaults = platform::UserDefaults::standard();
        defaults.remove(ACSelectedCategory);
        defaults.synchronize();
    }
    F2ViewController::viewWillDisappear(animated);
}

// Tells the owner and the data view that the list is being looked at, shows the number of new
// alerts, and scrolls past the first new one.
void F2AlertListViewController::appShown() {
    if (auto owner = m_delegate.lock()) owner->viewShown();
    m_dataView->AsyncAppShown();
    refreshVisibleCells();
    const int fresh = m_dataView->GetNewAlertCount();
    if (fresh > 0 && m_contentAvailableControl) {
        // Starts from zero, so the control shows this number whatever it held before.
        m_contentAvailableControl->clear();
        m_contentAvailableControl->updateCount(fresh);
        if (auto owner = m_delegate.lock()) owner->inViewCountChanged();
        m_contentAvailableControl->setHidden(false, true, false, true);
    }
    if (!m_tableView) return;
    const std::size_t rows = totalNumberOfRows();
    for (std::size_t i = 0; i < rows; ++i) {
        const auto path = IndexPath::forRow(i, 0);
        const auto& shown = alertForIndexPath(path);
        if (auto cell = std::dynamic_pointer_cast<F2AlertCell>(m_tableView->cellForRow(path))) {
            if (const auto& header = cell->headerView()) header->setStarred(shown.IsStarred());
        }
        if (!m_dataView->IsFirstNewAlert(shown)) continue;
        // If the first new alert is row 4, row 5 goes to the top edge; if row 4 is the last row,
        // the list stays where it is.
        if (i + 1 < m_tableView->numberOfRows(0)) m_tableView->scrollToRow(IndexPath::forRow(i + 1, 0), TableViewScrollPosition::Top, false);
        break;
    }
}

void F2AlertListViewController::appHidden() { m_dataView->AsyncAppHidden(); }

// --- Pull to refresh and times.

void F2AlertListViewController::didBeginRefreshing() {
    std::weak_ptr<F2AlertListViewController> weak = self();
    // The pull itself requests no alerts, which arrive through the data view's events. The control
    // runs for kRefreshDuration and then shows a new time.
    platform::RunLoop::main().performAfter(kRefreshDuration, [weak] {
        if (auto self = weak.lock()) self->didEndRefreshing();
    });
}

void F2AlertListViewController::didEndRefreshing() {
    updateRefreshMessage();
    if (m_refreshControl) m_refreshControl->endRefreshing();
}

void F2AlertListViewController::updateRefreshMessage() {
    m_lastFetched = platform::Date::now();
    if (!m_refreshControl) return;
    std::string message = F2ACUI::localized("Last updated %@");
    const auto at = message.find("%@");
    const std::string ago = KXTimeAgo::create(m_lastFetched)->stringValue();
    // A translation can put the time anywhere in the sentence. The two characters "%@" are
    // replaced where they stand, and a text without them is shown as it is.
    if (at != std::string::npos) message.replace(at, 2, ago);
    m_refreshControl->setDisplayMessage(message);
}

void F2AlertListViewController::updateTimestamps() { reloadTableViewWithAnimation(true); }

bool F2AlertListViewController::shouldShowMenu(TableView&, const IndexPath&) { return true; }

bool F2AlertListViewController::canPerformAction(TableView&, const std::string& action, const IndexPath&) { return action == "copy:"; }

void F2AlertListViewController::performAction(TableView& tableView, const std::string& action, const IndexPath& indexPath) {
    if (!canPerformAction(tableView, action, indexPath)) return;
    copyRow(indexPath);
}

void F2AlertListViewController::copyRow(const IndexPath& indexPath) {
    if (!m_tableView) return;
    // The cell is built afresh through cellForRow, so the text can be copied whether or not the
    // row is on screen.
    auto cell = cellForRow(*m_tableView, indexPath);
    std::string text = cell && cell->hasDetailTextLabel() ? cell->detailTextLabel()->text() : std::string();
    // Cells without a detail text copy what the alert says.
    if (text.empty()) text = alertForIndexPath(indexPath).GetText();
    Pasteboard::general()->setString(text);
}

// --- View options.

void F2AlertListViewController::showViewOptions() { F2ACSettingsFactory::presentViewOptionsFromViewController(self()); }

void F2AlertListViewController::viewOptionsUpdated() { reloadTableViewWithAnimation(true); }

// --- Search.

void F2AlertListViewController::searchBarTextDidBeginEditing(F2SearchBar&) { setSearchMode(true); }

void F2AlertListViewController::searchBarCancelButtonClicked(F2SearchBar&) { setSearchMode(false); }

void F2AlertListViewController::setSearchMode(bool searchMode) {
    // Several routes lead here, among them the cancel button and a touch on the cover. The early
    // return also stops the recursion if becomeFirstResponder below reports the start of editing
    // again.
    if (searchMode == m_searchMode) return;
    m_searchMode = searchMode;
    // This call also makes sure that the overlay exists, because the animation blocks below use
    // m_blockingView directly.
    const auto& overlay = blockingView();
    // A strong pointer on purpose: the animation blocks use the list's views, so the list must
    // live until they have finished.
    auto me = self();
    if (searchMode) {
        F2ACUI::logEvent(userContext(), F2AlertsMetrics::metricsSearch());
        m_searchBar->setShowCancelButton(true, true);
        if (auto item = stackItem()) item->setHidesNavigationBar(true);
        overlay->setFrame(m_tableView->frame());
        overlay->setAlpha(0);
        overlay->setHidden(false);
        overlay->setLoading(false);
        m_tableView->setScrollEnabled(false);
        // The bar leaves the table header and becomes a view of its own above the table, so it no
        // longer scrolls. Moving the table down by the same height fills the gap, and the rows do
        // not jump.
        m_tableView->setTableHeaderView(nullptr);
        F2Utils::setTop(m_tableView.get(), kSearchBarHeight);
        view()->insertSubviewAbove(m_searchBar, m_tableView.get());
        m_searchBar->becomeFirstResponder();
        refreshVisibleCells();
        const double height = F2ACUI::systemMajorVersion() > 6 ? kSearchBarHeightNew : kSearchBarHeight;
        platform::ui::View::animate(kBarAnimationDuration, 0, ViewAnimationOptions::AllowUserInteraction, [me, height] {
            F2Utils::setHeight(me->m_searchBar.get(), height);
            auto frame = me->m_tableView->frame();
            // The table ends where the view ends: with a bar of 64 in a view 568 high, it starts
            // at 64 and is 504 high.
            frame.origin.y = height;
            frame.size.height = me->view()->bounds().size.height - height;
            me->m_tableView->setFrame(frame);
            me->m_blockingView->setAlpha(0.5);
        });
        return;
    }
    // A trigger still pending from the last keys would fire on the plain list and cover it with
    // the dimmed overlay, which no touch takes away outside search mode.
    if (m_searchTriggerTimer) {
        m_searchTriggerTimer->invalidate();
        m_searchTriggerTimer.reset();
    }
    // The data view is asked for the full list only if there was a text to search for.
    if (!m_searchBar->text().empty()) {
        m_searchBar->setText("");
        m_dataView->AsyncSearch("");
    }
    m_searchBar->setShowCancelButton(false, true);
    m_searchBar->resignFirstResponder();
    if (auto item = stackItem()) item->setHidesNavigationBar(false);
    F2Utils::setTop(m_tableView.get(), kSearchBarHeight);
    platform::ui::View::animate(kBarAnimationDuration, 0, ViewAnimationOptions::AllowUserInteraction, [me] {
        F2Utils::setHeight(me->m_searchBar.get(), kSearchBarHeight);
        me->m_blockingView->setAlpha(0);
    }, [me](bool) {
        // Put back once the animation is over: the table takes the whole view and the bar becomes
        // its header again. Doing this earlier would disturb the bar while it is still shrinking.
        me->m_tableView->setFrame({0, 0, me->view()->bounds().size.width, me->view()->bounds().size.height});
        me->m_tableView->setTableHeaderView(me->m_searchBar);
        me->m_tableView->setScrollEnabled(true);
        me->cancelNoAlerts();
        me->m_blockingView->setLoading(false);
        me->m_blockingView->setHidden(true);
        me->refreshVisibleCells();
    });
}

void F2AlertListViewController::searchBarTextDidChange(F2SearchBar&, const std::string& text) {
    if (!text.empty()) {
        // Each key restarts the wait, so typing "a", "ab", "abc" quickly leads to one search, for
        // "abc".
        if (m_searchTriggerTimer) m_searchTriggerTimer->invalidate();
        std::weak_ptr<F2AlertListViewController> weak = self();
        m_searchTriggerTimer = platform::RunLoop::main().scheduleTimer(kSearchDelay, false, [weak](platform::Timer&) {
            if (auto self = weak.lock()) self->triggerSearch();
        });
        return;
    }
    // An emptied text is not delayed: the list is dimmed and all alerts are asked for at once.
    const auto& overlay = blockingView();
    overlay->setLoading(false);
    overlay->setHidden(false);
    overlay->setAlpha(0.5);
    m_tableView->setScrollEnabled(false);
    m_dataView->AsyncSearch("");
}

void F2AlertListViewController::triggerSearch() {
    const auto& overlay = blockingView();
    // Read when the timer fires, not when it was set, so the latest text is used. If the text has
    // been emptied meanwhile, searchBarTextDidChange has already sent the empty search and the
    // list is merely dimmed.
    const std::string text = m_searchBar->text();
    if (!text.empty()) {
        overlay->setLoading(true);
        m_dataView->AsyncSearch(text);
        return;
    }
    overlay->setLoading(false);
    overlay->setHidden(false);
    overlay->setAlpha(0.5);
    m_tableView->setScrollEnabled(false);
}

void F2AlertListViewController::didEndDragging(ScrollView& scrollView, bool) {
    if (&scrollView == m_tableView.get()) snapToSearch();
}

// Lets the search bar rest either fully shown or fully hidden. With a bar 44 high, offsets from 0
// to 22 go to 0 and those between 22 and 44 go to 44. Negative offsets, as in a pull to refresh,
// and offsets beyond the bar are left alone.
void F2AlertListViewController::snapToSearch() {
    const double h = m_searchBar ? m_searchBar->frame().size.height : kSearchBarHeight;
    const auto offset = m_tableView->contentOffset();
    if (offset.y >= 0 && offset.y <= h * 0.5) {
        m_tableView->setContentOffset({offset.x, 0}, true);
    } else if (offset.y > h * 0.5 && offset.y < h) {
        m_tableView->setContentOffset({offset.x, h}, true);
    }
}

// --- Details.

void F2AlertListViewController::openContainer(bool withNavigation) {
    // Weak, because the segue may perform after the list has gone; the block then does nothing.
    std::weak_ptr<F2AlertListViewController> weak = self();
    auto segue = F2Segue::segueWithApp(kF2AppNameAC);
    segue->setRequiresAppStack(true);
    segue->setRequiresDefaultApp(false);
    segue->setPerform([weak, withNavigation](F2Segue& performed) {
        auto self = weak.lock();
        const auto stack = performed.appStack();
        if (!self || !stack) return;
        auto container = F2AlertDetailContainer::initWithUserContext(self->userContext());
        // The data source, delegate and navigation flag are set before the container is presented,
        // since its viewDidLoad and viewWillAppear use them.
        container->setDatasource(std::static_pointer_cast<F2ACDetailViewDatasource>(self));
        container->setDelegate(std::static_pointer_cast<F2ACDetailViewDelegate>(self));
        container->setShowNavigation(withNavigation);
        // Remembered for a pushed alert alone, whose content or failure arrives later and has to
        // find its container. An alert opened from a row is there at once.
        if (!withNavigation) self->m_detailContainer = container;
        if (F2ACUI::isPad()) {
            stack->presentModalViewController(container, 4, true, 1, Size{760, 550}, Size{760, 850});
        } else {
            stack->setOrPushDetailViewController(container, true);
        }
    });
    F2ViewControllerSegue::performSegue(self(), segue, true);
    m_searchBar->resignFirstResponder();
}

void F2AlertListViewController::didSelect(TableView&, const IndexPath& indexPath) {
    // Marked before the container opens; the container then finds its alert through the table's
    // selection.
    setInteractedForIndexPath(indexPath);
    openContainer(true);
}

void F2AlertListViewController::showDetailForAlert() { openContainer(false); }

// Opens the container first, so the reader sees a spinner, and then fetches the alert. Without a
// connection the request is kept and connectionStatusChanged sends it later.
void F2AlertListViewController::setPushedAlertRequest(const std::shared_ptr<ACMobAlCatHttp::AlertContentRequestType>& request) {
    // Opening the container uses the table and the search bar, which exist once the view is
    // loaded.
    loadViewIfNeeded();
    m_request = request;
    showDetailForAlert();
    const auto context = userContext();
    const auto& status = context ? context->transportStatus() : nullptr;
    if (status && status->connectionStatus() == F2TransportConnectionStatus::Connected && m_request) {
        fetchPushedAlert(m_request);
    } else {
        // While this is set, detailViewController gives null and the container keeps its spinner.
        m_waitingForData = true;
    }
}

void F2AlertListViewController::connectionStatusChanged() {
    // Most status changes concern nobody here: this goes on only if a pushed alert is waiting and
    // its request has not been sent.
    if (!m_waitingForData || !m_request) return;
    const auto context = userContext();
    const auto& status = context ? context->transportStatus() : nullptr;
    if (status && status->connectionStatus() == F2TransportConnectionStatus::Connected) fetchPushedAlert(m_request);
}

void F2AlertListViewController::fetchPushedAlert(const std::shared_ptr<ACMobAlCatHttp::AlertContentRequestType>& request) {
    // The argument is usually a reference to m_request itself, so a copy must be taken before the
    // reset or the request would be gone. Emptying m_request keeps a later reconnection from
    // fetching the same alert twice.
    const auto held = request;
    m_request.reset();
    if (!held || !F2ACSettingsModelInternal::ServerRequesterGetAlertContent::fetch(m_requester, held->getAlertId(), held->getQueueName())) {
        // A fetch that cannot start ends like one that fails on the way, so the container does not
        // wait for ever.
        OnGetAlertContentError(F2ACUI::localized(kLoadingFailedText));
    }
}

void F2AlertListViewController::OnGetAlertContentSuccess(std::shared_ptr<Alert> fetched) {
    if (fetched) m_dataView->InteractedWithAlert(*fetched);
    // Both fields are set before the container is populated, because populating calls straight
    // back into detailViewController and alert.
    m_pushedAlert = fetched;
    m_waitingForData = false;
    if (auto container = detailContainer()) {
        container->populateWithDetailViewController();
    } else {
        // The container was closed or has not been made, so one is opened for the alert that has
        // now arrived.
        showDetailForAlert();
    }
}

void F2AlertListViewController::OnGetAlertContentError(const std::string& message) {
    m_waitingForData = false;
    if (auto container = detailContainer()) container->showError(message);
}

// Returns the screen for the current alert and makes it if needed. The same screen is returned
// until paging, closing or reappearing resets it, so repeated calls do not build new ones.
std::shared_ptr<F2AlertDetailViewController> F2AlertListViewController::detailViewController() {
    if (m_waitingForData) return nullptr;
    if (auto current = currentDetailViewController()) return current;
    int application = -1;
    // A pushed alert takes precedence over the selected row, in the same order as in alert().
    if (m_pushedAlert) {
        application = m_pushedAlert->GetAppId();
    } else if (const auto selected = m_tableView ? m_tableView->indexPathForSelectedRow() : std::nullopt) {
        auto cell = std::dynamic_pointer_cast<F2AlertCell>(m_tableView->cellForRow(*selected));
        if (cell && cell->alert() && cell->alert()->alert()) application = cell->alert()->alert()->GetAppId();
    }
    const auto context = userContext();
    const auto source = std::static_pointer_cast<F2ACDetailViewDatasource>(self());
    std::shared_ptr<F2AlertDetailViewController> detail;
    // Application ids 0, 1 and 2 have a screen. Any other, including -1 for no alert at all, gives
    // null, and the container stays on its spinner.
    switch (application) {
    case 0: detail = F2ALRTDetailViewController::initWithUserContext(context, source); break;
    case 1: detail = F2NLRTDetailViewController::initWithUserContext(context, source); break;
    case 2: detail = F2ECODetailViewController::initWithUserContext(context, source); break;
    default: break;
    }
    m_currentDetailViewController = detail;
    return detail;
}

const Alert* F2AlertListViewController::alert() {
    if (m_pushedAlert) return m_pushedAlert.get();
    const auto selected = m_tableView ? m_tableView->indexPathForSelectedRow() : std::nullopt;
    // For a selected row that has no alert any more this points to the invalid alert, so callers
    // have to test for that as well as for null.
    return selected ? &alertForIndexPath(*selected) : nullptr;
}

// "Next" is the row above, so row 0 has none. Without a selection, as for a pushed alert opened on
// its own, there is nothing to page to.
bool F2AlertListViewController::hasNext() {
    const auto selected = m_tableView ? m_tableView->indexPathForSelectedRow() : std::nullopt;
    return selected && selected->row() > 0;
}

bool F2AlertListViewController::hasPrev() {
    const auto selected = m_tableView ? m_tableView->indexPathForSelectedRow() : std::nullopt;
    // Written as row + 1 < count, so a section with 0 rows cannot wrap an unsigned subtraction. Of
    // 5 rows, row 4 has no previous one.
    return selected && selected->row() + 1 < m_tableView->numberOfRows(selected->section());
}

void F2AlertListViewController::gotoIndexPath(const IndexPath& indexPath) {
    m_tableView->selectRow(indexPath, true, TableViewScrollPosition::Middle);
}

void F2AlertListViewController::gotoNext() {
    if (!hasNext()) return;
    // Forgetting the screen makes detailViewController build one for the new row; otherwise the
    // container would embed the old one again.
    m_currentDetailViewController.reset();
    const auto selected = *m_tableView->indexPathForSelectedRow();
    // hasNext has made sure that the row is at least 1, so the unsigned subtraction cannot wrap.
    const auto next = IndexPath::forRow(selected.row() - 1, selected.section());
    gotoIndexPath(next);
    setInteractedForIndexPath(next);
}

void F2AlertListViewController::gotoPrev() {
    if (!hasPrev()) return;
    m_currentDetailViewController.reset();
    const auto selected = *m_tableView->indexPathForSelectedRow();
    // The mirror image of gotoNext: one row down, with hasPrev as the guard against running past
    // the section's end.
    const auto previous = IndexPath::forRow(selected.row() + 1, selected.section());
    gotoIndexPath(previous);
    setInteractedForIndexPath(previous);
}

void F2AlertListViewController::setInteractedForIndexPath(const IndexPath& indexPath) {
    // InteractedWithAlert takes an alert it may change, and the data view's own is const, so a
    // copy is passed. The invalid alert is not reported at all.
    Alert copy = alertForIndexPath(indexPath);
    if (copy.IsSameTarvoQEntry(Alert::InvalidAlert())) return;
    m_dataView->InteractedWithAlert(copy);
    if (auto cell = std::dynamic_pointer_cast<F2AlertCell>(m_tableView->cellForRow(indexPath))) cell->setInteracted(true);
}

void F2AlertListViewController::setInteractedForAlert(Alert& shown) { m_dataView->InteractedWithAlert(shown); }

bool F2AlertListViewController::toggleStarForAlert(Alert& shown) {
    // The result is read back from the alert after the call, so it shows what the data view made
    // of the request.
    m_dataView->BookmarkAlert(shown, !shown.IsStarred());
    return shown.IsStarred();
}

// Finds the row an action came from. A cell names itself; next comes the selected row; failing
// both, the sender's superviews are climbed, three levels on system versions above 6 and two
// before. A change to the cell's view nesting has to be matched here.
std::optional<IndexPath> F2AlertListViewController::indexPathForAlertFrom(const std::shared_ptr<platform::Object>& sender) {
    if (!sender) return std::nullopt;
    if (auto cell = std::dynamic_pointer_cast<F2AlertCell>(sender)) return m_tableView->indexPathForCell(*cell);
    if (auto selected = m_tableView->indexPathForSelectedRow()) return selected;
    auto holder = std::dynamic_pointer_cast<platform::ui::View>(sender);
    const int levels = F2ACUI::systemMajorVersion() > 6 ? 3 : 2;
    for (int level = 0; level < levels && holder; ++level) holder = holder->superview();
    if (auto cell = std::dynamic_pointer_cast<F2AlertCell>(holder)) return m_tableView->indexPathForCell(*cell);
    return std::nullopt;
}

// Stars or unstars the sender's row and returns the new state. False can also mean that no row or
// no valid alert was found.
bool F2AlertListViewController::toggleStar(const std::shared_ptr<platform::Object>& sender) {
    const auto path = indexPathForAlertFrom(sender);
    if (!path) return false;
    Alert copy = alertForIndexPath(*path);
    if (copy.IsSameTarvoQEntry(Alert::InvalidAlert())) return false;
    m_dataView->BookmarkAlert(copy, !copy.IsStarred());
    F2ACUI::logEvent(userContext(), F2AlertsMetrics::metricsStar());
    if (auto cell = std::dynamic_pointer_cast<F2AlertCell>(m_tableView->cellForRow(*path))) {
        if (const auto& header = cell->headerView()) header->setStarred(copy.IsStarred());
        // The cell's wrapper keeps its own alert, which would still show the old star state unless
        // it is given the data view's present one.
        if (cell->alert()) cell->alert()->storeAlert(alertForIndexPath(*path));
    }
    return copy.IsStarred();
}

// Updates the row's star alone; the alert was already changed through toggleStarForAlert. With no
// row selected there is nothing to show.
void F2AlertListViewController::setStarred(bool starred) {
    const auto selected = m_tableView->indexPathForSelectedRow();
    if (!selected) return;
    if (auto cell = std::dynamic_pointer_cast<F2AlertCell>(m_tableView->cellForRow(*selected))) {
        if (const auto& header = cell->headerView()) header->setStarred(starred);
    }
}

// The phone's way of closing, called while the container is being destroyed. Dropping the pushed
// alert lets alert() go back to the selected row.
void F2AlertListViewController::dismissed() {
    m_request.reset();
    m_pushedAlert.reset();
}

void F2AlertListViewController::requestDismiss(F2AlertDetailContainer& container) {
    m_request.reset();
    onAllAlertsUpdated(nullptr, m_dataView);
    if (auto stack = F2ViewControllerAppStack::appStack(self())) stack->dismissModalViewController();
    // The detail screen is detached while the container is still at hand, and the populated flag
    // is cleared with it so that the two stay in agreement.
    if (container.populated()) {
        if (auto detail = currentDetailViewController()) {
            detail->willMoveToParentViewController(nullptr);
            if (detail->isViewLoaded()) detail->view()->removeFromSuperview();
            detail->removeFromParentViewController();
        }
        container.setPopulated(false);
    }
    m_currentDetailViewController.reset();
    m_pushedAlert.reset();
    // The star may have changed while the alert was open, so the row's wrapper gets the present
    // alert before the selection is given up.
    if (const auto selected = m_tableView->indexPathForSelectedRow()) {
        auto cell = std::dynamic_pointer_cast<F2AlertCell>(m_tableView->cellForRow(*selected));
        if (cell && cell->alert()) cell->alert()->storeAlert(alertForIndexPath(*selected));
        m_tableView->deselectRow(*selected, true);
    }
}

void F2AlertListViewController::addToCalendar(const std::shared_ptr<platform::Object>& sender) {
    // One store is made on first use and kept, because the event editor needs it again after
    // access has been granted.
    if (!m_eventStore) m_eventStore = platform::EventStore::create();
    std::weak_ptr<F2AlertListViewController> weak = self();
    m_eventStore->requestAccessToEntityType(platform::EventStore::EntityType::Event, [weak, sender](bool granted) {
        auto self = weak.lock();
        if (!self) return;
        if (!granted) {
            self->presentNoPermissionsAlert();
            return;
        }
        // The selected row's alert; a pushed alert has no row, so the current alert stands in.
        std::shared_ptr<F2AlertWrapper> wrapper;
        if (const auto selected = self->m_tableView->indexPathForSelectedRow()) {
            if (auto cell = std::dynamic_pointer_cast<F2AlertCell>(self->m_tableView->cellForRow(*selected))) wrapper = cell->alert();
        }
        if ((!wrapper || !wrapper->alert()) && self->alert()) {
            wrapper = std::make_shared<F2AlertWrapper>();
            wrapper->storeAlert(*self->alert());
            wrapper->setText(self->alert()->GetText());
        }
        if (!wrapper || !wrapper->alert()) return;
        const platform::Date alertDate{static_cast<double>(wrapper->alert()->GetTime())};
        const auto dayAgo = platform::text::Calendar::adding(platform::Date::now(), platform::text::Calendar::Unit::Day, -1);
        // Events up to a day old go straight to the editor. If it is Wednesday 15:00, one from
        // Tuesday 16:00 does, while one from Tuesday 14:00 raises the question first.
        if (alertDate.secondsSince1970 >= dayAgo.secondsSince1970) {
            self->presentEventEditViewControllerWitAlertWrapper(wrapper, sender);
        } else {
            // Kept in members, since the question's button finds them through the list once the
            // reader has answered.
            self->m_pastWrapper = wrapper;
            self->m_pastSender = sender;
            self->presentEventInPastAlert();
        }
    });
}

void F2AlertListViewController::presentEventEditViewControllerWitAlertWrapper(const std::shared_ptr<F2AlertWrapper>& wrapper,
                                                                             const std::shared_ptr<platform::Object>& sender) {
    if (!wrapper || !wrapper->alert()) return;
    platform::CalendarEvent event;
    // The wrapper's text is optional; an alert without one gives an event with an empty title.
    event.title = wrapper->text().value_or("");
    event.startDate = platform::Date{static_cast<double>(wrapper->alert()->GetTime())};
    // The alert has a time but no length, so the event lasts 3600 seconds: 10:00 to 11:00.
    event.endDate = event.startDate.addingTimeInterval(3600);
    auto editor = platform::ui::EventEditViewController::create();
    editor->setEventStore(m_eventStore);
    editor->setEditViewDelegate(std::static_pointer_cast<platform::ui::EventEditViewDelegate>(self()));
    editor->setEvent(event);
    // The subclass decides how the editor appears and, in its completion callback, how it goes
    // away; the two have to match.
    presentCalendarViewController(editor, sender);
}

void F2AlertListViewController::presentEventInPastAlert() {
    auto question = F2AlertView::create("This event has passed.", "Do you still want to add it to your calendar?");
    std::weak_ptr<F2AlertListViewController> weak = self();
    question->addButtonWithTitle(F2ACUI::localized("Cancel"), [] {});
    question->addButtonWithTitle(F2ACUI::localized("Proceed"), [weak] {
        auto self = weak.lock();
        if (!self) return;
        // A delay of 0 puts the editor off until the button's handler has returned, so it is not
        // presented from inside the question.
        platform::RunLoop::main().performAfter(0, [weak] {
            if (auto list = weak.lock()) list->presentEventEditViewControllerWitAlertWrapper(list->m_pastWrapper, list->m_pastSender);
        });
    });
    question->show();
}

void F2AlertListViewController::presentNoPermissionsAlert() {
    auto notice = F2AlertView::create("Action Not Permitted", "To add this event to your calendar please enable the option in Settings->Privacy->Calendars.");
    notice->addButtonWithTitle(F2ACUI::localized("OK"), [] {});
    notice->show();
}

void F2AlertListViewControllerPhone::presentCalendarViewController(const std::shared_ptr<platform::ui::ViewController>& editor,
                                                                   const std::shared_ptr<platform::Object>&) {
    auto navigation = NavigationController::create(editor);
    presentViewController(navigation, true);
}

void F2AlertListViewControllerPhone::eventEditViewControllerDidCompleteWithAction(platform::ui::EventEditViewController&,
                                                                                 platform::ui::EventEditViewAction) {
    // Saving and cancelling end the same way, so the action is ignored.
    dismissViewController(true);
}

void F2AlertListViewControllerPad::presentCalendarViewController(const std::shared_ptr<platform::ui::ViewController>& editor,
                                                                 const std::shared_ptr<platform::Object>& sender) {
    // The sender is passed as the popover's view, and becomes null if it is not a view.
    auto popover = F2PopoverController::create(NavigationController::create(editor), std::dynamic_pointer_cast<platform::ui::View>(sender), nullptr,
                                               Rect{}, 2 /* down */);
    popover->setPopoverContentSize({350, 600}, false);
    popover->presentAnimated(true);
}

void F2AlertListViewControllerPad::eventEditViewControllerDidCompleteWithAction(platform::ui::EventEditViewController&,
                                                                               platform::ui::EventEditViewAction) {
    // The popover is not kept by the list, so the visible one is looked up; if it has already
    // closed, nothing is left to do.
    if (auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
}
