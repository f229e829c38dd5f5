/*
 * Shows a small coverage grid on the home and keeps its height in step with the rows it holds. A
 * refresh asks the core for the user's presence status and, if coverage is already known, for the
 * grid. The presence answer either starts a first grid request or removes the widget from the
 * home. Grid answers come back through the delegate methods, which load the data, measure the grid
 * and set the widget's preferred height. The core and data grid are made in setup, which must run
 * before anything else.
 */
#include "src/markets/ui/IBCM/F2IBCMSummaryWidget.h"

#include <algorithm>

#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/datagrid/gridview/F2GridTunables.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/marketview/F2MarketViewData.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/ui/App/F2HomeApp.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/home/ui/Widgets/F2WidgetView.h"
#include "src/markets/IBCM/F2IBCMCore.h"
#include "src/markets/ui/IBCM/F2IBCMKit.h"
#include "src/markets/ui/Monitors/F2MonitorsListViewController.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"
#include "src/markets/ui/Widgets/F2MonitorWidget.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/Components/F2ModalLoadingView.h"

namespace ui = platform::ui;

std::shared_ptr<F2WidgetData> F2IBCMSummaryWidget::createWidgetData() {
    return F2MonitorWidget::widgetDataWithViewKey(kIBCMViewKey, kIBCMCoverageMonitorTitle, kF2MonitorsAppId,
                                                  std::string(kIBCMSummaryWidgetReuseIdentifier));
}

// Setup needs shared references to the widget, which don't exist inside the constructor, so
// creation takes two steps.
std::shared_ptr<F2IBCMSummaryWidget> F2IBCMSummaryWidget::create(const std::shared_ptr<F2WidgetData>& data,
                                                                 const std::shared_ptr<F2UserContext>& userContext,
                                                                 std::shared_ptr<F2IBCMCore> core) {
    auto widget = std::make_shared<F2IBCMSummaryWidget>(data, userContext, std::move(core));
    widget->setup();
    return widget;
}

F2IBCMSummaryWidget::F2IBCMSummaryWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext,
                                         std::shared_ptr<F2IBCMCore> core)
    : F2WidgetController(std::move(data), userContext), m_core(std::move(core)) {
    setReuseIdentifier(kIBCMSummaryWidgetReuseIdentifier);
}

F2IBCMSummaryWidget::~F2IBCMSummaryWidget() = default;

// The core comes first because the subtitle at the end reads its period, and the grid comes before
// adjustViewPositions, which uses it without a check.
void F2IBCMSummaryWidget::setup() {
    if (!m_core) m_core = F2IBCMKit::coreWithUserContext(userContext());
    if (m_core) {
        m_core->setCoverageMonitorDelegate(std::weak_ptr<F2IBCMCoreCoverageMonitorDelegate>(sharedAs<F2IBCMSummaryWidget>()));
        m_core->setPresenceDelegate(std::weak_ptr<F2IBCMCorePresenceDelegate>(sharedAs<F2IBCMSummaryWidget>()));
        // The limits are set before any request is made, so the first one is already held to the
        // widget's few rows and columns.
        m_core->setCoverageMonitorDataLimitsWithRows(kDataRowLimit, kColumnLimit);
    }
    m_dataGrid = F2DataGrid::create();
    m_dataGrid->setCommandDelegate(std::weak_ptr<F2DataGridControllerCommandDelegate>(sharedAs<F2IBCMSummaryWidget>()));
    m_loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
    const auto data = widgetData();
    // A missing subtitle leaves m_initialTitle empty, so that the subtitle consists of the period
    // in parentheses; a missing title falls back to "MONITOR".
    if (data && data->properties()) {
        if (const auto* title = data->properties()->find(kMarketGridWidgetSubtitleDataKey)) m_initialTitle = title->stringValue();
    }
    setTitle(data && data->properties() && data->properties()->find(kMarketGridWidgetTitleDataKey)
                 ? data->properties()->find(kMarketGridWidgetTitleDataKey)->stringValue()
                 : std::string("MONITOR"));
    updateSubtitle();
    adjustViewPositions();
}

std::shared_ptr<F2WidgetView> F2IBCMSummaryWidget::createWidgetView() { return F2WidgetView::create(""); }

void F2IBCMSummaryWidget::viewDidLoad() {
    F2WidgetController::viewDidLoad();
    setTitle("Monitor");
    m_dataGrid->ensureGridViewExists();
    m_dataGrid->gridView()->setFrame(view()->bounds());
}

void F2IBCMSummaryWidget::widgetDidAppear() {
    F2WidgetController::widgetDidAppear();
    refreshWidget(true);
    adjustViewPositions();
}

// The grid is requested only when the core already knows of a coverage monitor. Presence is asked
// for every time, and on a first run its answer is what leads to the grid request, in
// didGetPresenceStatusForCoverageMonitor.
void F2IBCMSummaryWidget::refreshWidget(bool force) {
    F2WidgetController::refreshWidget(force);
    if (header()) header()->showProgressIndicator(true, true);
    if (m_core && m_core->hasCoverageMonitor()) refreshGridData();
    if (m_core) m_core->refreshPresenceStatus();
}

void F2IBCMSummaryWidget::marketDataLockStatusWasChanged(int status) {
    F2WidgetController::marketDataLockStatusWasChanged(status);
    if (status == 2) refresh(true);
}

// Order matters: the group is set after the preferences are loaded, so that a stored grouping
// doesn't take its place.
void F2IBCMSummaryWidget::loadConfiguration() {
    if (!m_core) return;
    m_core->loadPreferences();
    // The home shows the ungrouped grid; the user's grouping stays as stored.
    m_core->setCurrentGroup("", false);
}

// The preferences are read again before each request, since the dashboard may work with a core of
// its own and have stored another period meanwhile. The loading view covers only an empty grid, so
// later refreshes leave the old rows readable.
void F2IBCMSummaryWidget::refreshGridData() {
    if (!m_dataGrid->hasData() && m_loadingView && widgetView())
        m_loadingView->showLoadingInView(widgetView(), "", F2ModalLoadingView::defaultOverlayAlpha(), true, {});
    loadConfiguration();
    if (m_core) m_core->refreshCoverageMonitor();
}

// Without a core the period reads "Unknown". The name can change whenever the preferences are
// loaded, so this is called again once the grid data has arrived.
void F2IBCMSummaryWidget::updateSubtitle() {
    setSubtitle(m_initialTitle + " (" + (m_core ? m_core->currentPeriodName() : std::string("Unknown")) + ")");
}

// Sets the grid's frame and the widget's preferred height together. It runs from setup, on
// appearance, on layout changes and after new data, so it must work with or without data and with
// or without a widget view.
void F2IBCMSummaryWidget::adjustViewPositions() {
    m_dataGrid->ensureGridViewExists();
    const auto& grid = m_dataGrid->gridView();
    // With data the height follows the grid's content: 120 points of content ask for 126. Without
    // data, room is kept for the header row and five data rows, plus the same 6, so the widget
    // doesn't start out flat.
    const double height = m_dataGrid->hasData() ? grid->contentSize().height + kMarginHack
                                                : kMarginHack + kF2GridTunableHeaderRowHeght + kDataRowLimit * kF2GridTunableDataRowHeght;
    if (const auto& view = widgetView()) {
        // The grid fills the widget's content, as tall as the widget is about to be.
        auto frame = view->bounds();
        // The margin is taken off again for the grid: with a preferred height of 126 it is at
        // least 120 tall, and taller if the view already is.
        frame.size.height = std::max(frame.size.height, height - kMarginHack);
        grid->setFrame(frame);
        // The selection type is set and the grid added only when it isn't yet in this view, so
        // repeated calls just move it.
        if (grid->superview() != view) {
            grid->setSelectionType(F2GridSelectionTypeRow);
            view->addSubview(grid);
        }
    }
    setPreferredHeight(height);
}

// The size passed in is not needed, as the new one is read from the widget view's bounds.
void F2IBCMSummaryWidget::widgetLayoutDidChange(ui::Size) { adjustViewPositions(); }

// The data must be loaded and the grid reloaded before adjustViewPositions, which measures the
// grid's content; measuring earlier would give the height of the previous rows.
void F2IBCMSummaryWidget::didGetCoverageMonitorData(const std::shared_ptr<F2MarketViewData>& data, platform::Date requestDate) {
    if (header()) header()->showProgressIndicator(false, true);
    if (m_loadingView) m_loadingView->hideLoadingAnimated(true);
    m_dataGrid->loadData(data, true);
    if (const auto& view = widgetView()) view->layoutIfNeeded();
    if (const auto& grid = m_dataGrid->gridView()) grid->reloadData();
    adjustViewPositions();
    refreshCompleted(requestDate);
    setInfo(NSDateKXAdditions::lastUpdatedString(requestDate));
    updateSubtitle();
}

// The old rows, height and update time stay; only the progress signs are ended.
void F2IBCMSummaryWidget::didNotGetCoverageMonitorData() {
    if (header()) header()->showProgressIndicator(false, true);
    if (m_loadingView) m_loadingView->hideLoadingAnimated(true);
    refreshCompleted();
}

// With coverage, a grid is requested only if none is shown yet, because refreshWidget has already
// asked for one in the other case. Without coverage the widget takes itself off the home, provided
// that the home app and its configuration can be found.
void F2IBCMSummaryWidget::didGetPresenceStatusForCoverageMonitor() {
    if (m_core && m_core->hasCoverageMonitor()) {
        if (!m_dataGrid->hasData()) refreshGridData();
        return;
    }
    const auto context = userContext();
    const auto home = context ? std::dynamic_pointer_cast<F2HomeApp>(context->appWithName(kF2AppNameHome)) : nullptr;
    if (home && home->widgetConfiguration()) home->widgetConfiguration()->removeHomeWidget(sharedAs<F2WidgetController>());
}

// The segue goes by the monitor's view key, the same one that createWidgetData stores.
void F2IBCMSummaryWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    auto segue = F2MonitorsListViewController::segueForMonitorWithViewKey(kIBCMViewKey);
    segue->setRequiresDefaultApp(true);
    F2ViewControllerSegue::performSegue(sharedAs<ui::ViewController>(), segue, true);
}

// The text is turned into a command and then into a segue; a command that gives no segue, or a
// user without a command system, leads to nothing.
void F2IBCMSummaryWidget::performControllerCommand(const std::string& command) {
    const auto context = userContext();
    const auto segue = context && context->commandSystem() ? context->commandSystem()->segueForCommand(context->commandSystem()->commandWithString(command))
                                                           : nullptr;
    if (segue) F2ViewControllerSegue::performSegue(sharedAs<ui::ViewController>(), segue, true);
}
