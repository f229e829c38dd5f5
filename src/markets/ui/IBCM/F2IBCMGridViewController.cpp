/*
 * Shows a coverage grid that is fed through a core. Taps on the action bar open popovers whose
 * rows store a new period or group in the core and then ask it for the grid again. The core
 * answers through the delegate methods, which load the grid, rebuild the buttons and take the
 * spinner down on success or failure. The data grid, loading view and core are made in setup,
 * before the view loads, and the later steps rely on that. Blocks given to buttons and rows hold
 * the controller weakly, so a tap that comes after its end does nothing.
 */
#include "src/markets/ui/IBCM/F2IBCMGridViewController.h"

#include <algorithm>

#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/marketview/F2MarketViewData.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/markets/IBCM/F2IBCMCore.h"
#include "src/markets/ui/IBCM/F2IBCMKit.h"
#include "src/markets/ui/IBCM/F2IBCMSummaryWidget.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"
#include "src/news/ui/App/Segue/F2NewsSegue.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"

namespace ui = platform::ui;

// Setup runs here and not in the constructor because it hands out shared references to the
// controller, which exist only once make_shared has returned. A controller built directly with
// make_shared has no data grid, and most methods would then dereference null.
std::shared_ptr<F2IBCMGridViewController> F2IBCMGridViewController::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                           std::shared_ptr<F2IBCMCore> core) {
    auto screen = std::make_shared<F2IBCMGridViewController>(userContext, std::move(core));
    screen->setup();
    return screen;
}

F2IBCMGridViewController::F2IBCMGridViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2IBCMCore> core)
    : F2ViewController(userContext), m_core(std::move(core)) {
    setTitle(kIBCMCoverageMonitorTitle);
}

F2IBCMGridViewController::~F2IBCMGridViewController() = default;

// Delegates are passed as weak pointers: the controller owns the grid and the core, so strong ones
// back to it would form a cycle that never frees any of them.
void F2IBCMGridViewController::setup() {
    m_dataGrid = F2DataGrid::create();
    m_dataGrid->setCommandDelegate(std::weak_ptr<F2DataGridControllerCommandDelegate>(sharedAs<F2IBCMGridViewController>()));
    // A core passed to create is kept; otherwise the kit makes one, which may still be null. That
    // is why each use of m_core in this class is guarded: without one the grid stays empty and the
    // period reads "Unknown".
    if (!m_core) m_core = F2IBCMKit::coreWithUserContext(userContext());
    if (m_core) m_core->setCoverageMonitorDelegate(std::weak_ptr<F2IBCMCoreCoverageMonitorDelegate>(sharedAs<F2IBCMGridViewController>()));
    m_loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
    // The period, group and news buttons and the time stamp live in the action bar.
    if (const auto item = stackItem()) {
        item->setHidesActionBar(false);
        item->setHidesTimestamp(false);
        item->setRightActionItemPadding(5);
    }
}

void F2IBCMGridViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    positionAllViews();
    if (const auto item = stackItem()) view()->setBackgroundColor(item->actionBarBackgroundColor());
}

// Builds the buttons first, then creates and places the grid. The grid view must exist before its
// frame and background are set, so ensureGridViewExists comes ahead of both.
void F2IBCMGridViewController::positionAllViews() {
    updateControlsLabels();
    m_dataGrid->ensureGridViewExists();
    const auto bounds = view()->frame();
    const double x = bounds.origin.x + 10;
    // Leaves a 10 point margin on the left only. For a view at x 0 that is 320 wide, the grid
    // starts at 10 and is 310 wide, ending at the view's right edge.
    m_dataGrid->setGridFrame(ui::Rect{x, bounds.origin.y, bounds.size.width - x, bounds.size.height});
    if (const auto& grid = m_dataGrid->gridView()) {
        // The superview check lets this method run again without adding the grid a second time.
        if (!grid->superview()) view()->addSubview(grid);
        grid->setBackgroundColor(view()->backgroundColor());
    }
}

// Called on load, when the groups arrive, when a period is chosen and when grid data comes in. It
// is the one place that sets the period's name and the enabled state of the buttons, so call it
// after changing either of the things they depend on: the core's period or the grid's data.
void F2IBCMGridViewController::updateControlsLabels() {
    const std::weak_ptr<F2IBCMGridViewController> weak = sharedAs<F2IBCMGridViewController>();
    const std::weak_ptr<const void> target = weak;
    // The news and group buttons are made once and reused, since nothing on them changes but their
    // enabled state.
    if (!m_newsItem)
        m_newsItem = F2ActionItemF2Toolbar::viewNewsItemTarget(target, [weak](ui::Control&, const ui::Event*) {
            if (const auto self = weak.lock()) self->didTapViewNewsButton();
        });
    if (!m_groupItem)
        m_groupItem = F2ActionItemF2Toolbar::prefItemTarget(target, [weak](ui::Control&, const ui::Event*) {
            if (const auto self = weak.lock()) self->didTapParametersButton();
        });
    // The period button is made anew on each call because its title is the current period's name.
    // Popovers use m_periodItem as their anchor, so the member must be the button now in the bar.
    m_periodItem = F2ActionItem::itemWithTitle(m_core ? m_core->currentPeriodName() : std::string("Unknown"), target,
                                               [weak](ui::Control&, const ui::Event*) {
                                                   if (const auto self = weak.lock()) self->didTapPeriodButton();
                                               });
    auto frame = m_periodItem->frame();
    // A fixed width keeps the button the same size whatever the length of the period's name.
    frame.size.width = kPeriodItemWidth;
    m_periodItem->setFrame(frame);
    // All three buttons stay disabled until the grid holds data; a failed first request therefore
    // leaves them disabled.
    const bool enabled = m_dataGrid && m_dataGrid->hasData();
    for (const auto& item : {m_groupItem, m_periodItem, m_newsItem}) item->setEnabled(enabled);
    // The whole list is set again so that the bar drops the previous period button and shows the
    // new one.
    if (const auto item = stackItem()) item->setRightActionItems(F2AppStackItem::ActionItems{m_groupItem, m_periodItem, m_newsItem});
}

void F2IBCMGridViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // The groups are asked for on each appearance; the answer arrives in didGetUserGroups.
    if (m_core) m_core->refreshUserGroups();
    m_dataGrid->reloadView();
    if (const auto context = userContext(); context && context->metrics())
        context->metrics()->logUsageEventWithType(7, std::string("GRID"), std::string("VIEWED"));
}

void F2IBCMGridViewController::didRotateFromInterfaceOrientation(ui::InterfaceOrientation from) {
    F2ViewController::didRotateFromInterfaceOrientation(from);
    m_dataGrid->reloadView();
}

// Does nothing before the view is loaded, so a refresh may come that early without a view to
// cover.
void F2IBCMGridViewController::showSpinner() {
    if (m_loadingView && isViewLoaded()) m_loadingView->showLoadingInView(view(), "", F2ModalLoadingView::defaultOverlayAlpha(), true, {});
}

// The spinner appears only while the grid is empty, so automatic refreshes replace the data
// without covering what the user is reading. Both outcomes of the request end in a delegate method
// that hides it.
void F2IBCMGridViewController::refresh(bool byUser) {
    F2ViewController::refresh(byUser);
    if (!m_dataGrid->hasData()) showSpinner();
    if (m_core) m_core->refreshCoverageMonitor();
}

void F2IBCMGridViewController::marketDataLockStatusWasChanged(int status) {
    F2ViewController::marketDataLockStatusWasChanged(status);
    if (status == 2) refresh(true);
}

void F2IBCMGridViewController::didGetUserGroups() { updateControlsLabels(); }

// The data is loaded before the buttons are updated, because their enabled state is read from the
// grid. With the two swapped, the first grid would leave the buttons disabled until a later
// update.
void F2IBCMGridViewController::didGetCoverageMonitorData(const std::shared_ptr<F2MarketViewData>& data, platform::Date requestDate) {
    const auto item = stackItem();
    if (item) item->setTimestamp(requestDate);
    KXLOG_INFO(KXConsoleCategory::IBCM, "Will load data: %@", std::to_string(requestDate.secondsSince1970).c_str());
    m_dataGrid->loadData(data, true);
    // Widget data already on the stack item is kept, so later refreshes don't replace it.
    if (item && !item->widgetData()) item->setWidgetData(F2IBCMSummaryWidget::createWidgetData());
    updateControlsLabels();
    refreshCompleted(requestDate);
    if (m_loadingView) m_loadingView->hideLoadingAnimated(true);
}

// Rows already in the grid stay as they were; only the refresh and the spinner are ended, and no
// time stamp is set.
void F2IBCMGridViewController::didNotGetCoverageMonitorData() {
    refreshCompleted();
    if (m_loadingView) m_loadingView->hideLoadingAnimated(true);
}

void F2IBCMGridViewController::performControllerCommand(const std::string& command) {
    F2ViewControllerSegue::performCommand(sharedAs<ui::ViewController>(), command, true);
}

// The periods come from a static list, so there are rows even without a core; choosing one then
// only closes the popover.
std::shared_ptr<F2TableSection> F2IBCMGridViewController::periodTableSection() {
    auto section = F2TableSection::sectionWithTitle(std::nullopt);
    const std::weak_ptr<F2IBCMGridViewController> weak = sharedAs<F2IBCMGridViewController>();
    const auto current = m_core ? m_core->currentPeriod() : 0;
    for (const auto& period : F2IBCMCore::periods()) {
        // The id is copied into the block, which runs on a later tap when the loop's reference is
        // gone.
        const auto id = period.id;
        section->addRow(F2IBCMKit::tableCheckboxRowWithTitle(period.name, id == current, [weak, id](F2TableRow&) {
            if (const auto self = weak.lock()) self->didSelectPeriodWithIdentifier(id);
            if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
        }));
    }
    return section;
}

// Unlike the periods, the groups belong to the core, so without one the section is empty. It is
// built at each tap and so shows the groups and the choice of that moment.
std::shared_ptr<F2TableSection> F2IBCMGridViewController::groupsTableSection() {
    auto section = F2TableSection::sectionWithTitle(std::nullopt);
    if (!m_core) return section;
    const std::weak_ptr<F2IBCMGridViewController> weak = sharedAs<F2IBCMGridViewController>();
    const auto current = m_core->currentGroup();
    for (const auto& group : m_core->groups()) {
        const auto id = group.id;
        section->addRow(F2IBCMKit::tableCheckboxRowWithTitle(group.name, id == current, [weak, id](F2TableRow&) {
            if (const auto self = weak.lock()) self->didSelectGroupWithIdentifier(id);
            if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
        }));
    }
    return section;
}

void F2IBCMGridViewController::didTapPeriodButton() {
    if (auto popover = F2IBCMKit::popoverWithTitle("Period", periodTableSection(), m_periodItem, userContext())) popover->presentAnimated(true);
}

void F2IBCMGridViewController::didTapParametersButton() {
    if (auto popover = F2IBCMKit::popoverWithTitle("Group By", groupsTableSection(), m_groupItem, userContext())) popover->presentAnimated(true);
}

// The monitor's id comes from the core; while there is none the tap is ignored.
void F2IBCMGridViewController::didTapViewNewsButton() {
    const auto lid = m_core ? m_core->coverageMonitorPrambleLid() : std::nullopt;
    if (!lid) return;
    F2ViewControllerSegue::performSegue(sharedAs<ui::ViewController>(), F2NewsSegue::newsForMonitor(*lid, title()), true);
}

// The period is set first because both the button's title and the request that follows read it
// from the core.
void F2IBCMGridViewController::didSelectPeriodWithIdentifier(std::int32_t period) {
    if (!m_core) return;
    m_core->setCurrentPeriod(period);
    updateControlsLabels();
    // Shown here explicitly, since refresh covers only an empty grid and this one usually still
    // holds the previous period's rows.
    showSpinner();
    refresh(true);
}

// The true asks for the choice to be stored, where the summary widget passes false for its own
// grouping. No button shows the group's name, so the labels need no update.
void F2IBCMGridViewController::didSelectGroupWithIdentifier(const std::string& group) {
    if (!m_core) return;
    m_core->setCurrentGroup(group, true);
    showSpinner();
    refresh(true);
}
