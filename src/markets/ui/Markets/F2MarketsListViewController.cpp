/*
 * Shows the groups and monitors of a model as a sectioned table and opens the one chosen. The
 * table callbacks read the model directly, and the controller observes it, so a change reloads the
 * rows and then puts the selection back. The choice is held in m_currentMonitor; taps, the default
 * choice and the calls that select by key or component set it. On the pad a missing choice leads
 * to the first monitor being opened, while the phone drops the choice when the list appears.
 * Opening runs a segue through the app stack when the controller has one.
 */
#include "src/markets/ui/Markets/F2MarketsListViewController.h"

#include <algorithm>
#include <cctype>

#include "platform/app/Device.h"
#include "platform/ui/Label.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/markets/ui/Markets/F2MarketsViewController.h"
#include "src/markets/ui/MonSv/F2SegueMonSv.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace ui = platform::ui;

namespace {

// The text is taken by value, so the model's name is not touched. The lambda takes unsigned char
// because std::toupper is undefined for negative values, which bytes above 127 have where char is
// signed.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The model's own path type becomes the table's. forRow takes the row first, so section 2, row 5
// becomes forRow(5, 2).
ui::IndexPath pathOf(const F2MarketMonitorsListModel::IndexPath& path) { return ui::IndexPath::forRow(path.row, path.section); }

}  // namespace

std::shared_ptr<F2Segue> F2MarketsListViewController::launchSegue() {
    auto segue = F2Segue::segueWithApp(kF2AppNameMarkets);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([](F2Segue& performed) {
        const auto& stack = performed.appStack();
        // A list is pushed just for a stack in state 0; running the segue on a stack in another
        // state leaves its screens alone.
        if (!stack || stack->state() != 0) return;
        auto list = controllerWithUserContext(performed.userContext());
        stack->pushViewController(list, 0, performed.animated());
        // This follows the push because selectDefaultItemAnimated looks up the list's app stack to
        // place the detail screen, and gives up when it finds none.
        if (list->isPad()) list->selectDefaultItemAnimated(performed.animated());
    });
    return segue;
}

std::shared_ptr<F2MarketsListViewController> F2MarketsListViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        return std::make_shared<F2MarketsListViewControllerPad>(userContext);
    return std::make_shared<F2MarketsListViewControllerPhone>(userContext);
}

std::shared_ptr<F2MarketMonitorsListModel> F2MarketsListViewController::makeModel(const std::shared_ptr<F2UserContext>& userContext) {
    std::shared_ptr<F2DataRequester> requester;
    // Without a user there is no transport to send requests through, so the model is created with
    // a null requester.
    if (userContext) requester = F2DataRequester::create(userContext->transport(), userContext->tarvoManager());
    return F2MarketMonitorsListModel::create(std::move(requester), platform::Device::current().model());
}

F2MarketsListViewController::F2MarketsListViewController(const std::shared_ptr<F2UserContext>& userContext, bool pad)
    : F2ViewController(userContext), m_pad(pad) {
    setTitle(pad ? "All Markets" : kF2AppNameMarkets);
    m_monitorsListModel = makeModel(userContext);
    // The model is told of this object by raw pointer, so the destructor has to take it out again;
    // the model is shared through model() and may live longer.
    m_monitorsListModel->addObserver(this);
}

F2MarketsListViewController::~F2MarketsListViewController() {
    if (m_monitorsListModel) m_monitorsListModel->removeObserver(this);
    // The table is handed out through tableView() and may outlive the controller, so both of its
    // links are cleared before the members go.
    if (m_tableView) {
        m_tableView->setDelegate({});
        m_tableView->setDataSource({});
    }
}

void F2MarketsListViewController::refresh(bool byUser) {
    F2ViewController::refresh(byUser);
    m_monitorsListModel->refresh(byUser);
    // Reported as soon as the model has been asked; a change in the model shows up later through
    // observedObjectDidChange.
    refreshCompleted();
}

void F2MarketsListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    m_tableView = F2TableView::create(view()->bounds(), ui::TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sharedAs<F2MarketsListViewController>()));
    m_tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedAs<F2MarketsListViewController>()));
    if (m_pad) m_tableView->setIndependantHighlightColorEnabled(true);
    view()->addSubview(m_tableView);
    // The selection calls set m_currentMonitor even while there is no table. A monitor chosen
    // before the view was loaded gets its row marked here.
    selectCurrent();
}

void F2MarketsListViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (m_pad) {
        // The pad keeps its row marked. Only the stored key is used up, so
        // refreshMarketSelectedForViewKey does nothing until a segue stores a new one.
        m_initialViewKey.reset();
        return;
    }
    if (m_tableView) {
        if (const auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, animated);
    }
    // Cleared together with the row's mark, so that the held monitor and the table's selection
    // keep agreeing.
    m_currentMonitor.reset();
}

// Gives null when the section has no group. The callers take null as a row with empty texts or as
// a tap that does nothing.
std::shared_ptr<const F2MarketMonitor> F2MarketsListViewController::monitorAt(const ui::IndexPath& indexPath) const {
    const auto group = m_monitorsListModel->groupAtIndex(indexPath.section());
    return group ? group->monitorAtIndex(indexPath.row()) : nullptr;
}

std::size_t F2MarketsListViewController::numberOfSections(ui::TableView&) { return m_monitorsListModel->groups().size(); }

std::size_t F2MarketsListViewController::numberOfRows(ui::TableView&, std::size_t section) {
    const auto group = m_monitorsListModel->groupAtIndex(section);
    return group ? group->monitors.size() : 0;
}

std::shared_ptr<ui::TableViewCell> F2MarketsListViewController::cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell(kCellIdentifier);
    if (!cell) cell = F2TableViewCell::create(ui::TableViewCellStyle::Value1, kCellIdentifier);
    const auto monitor = monitorAt(indexPath);
    // A reused cell still carries the texts of its former row, so both labels are set in either
    // case, to empty strings when there is no monitor.
    cell->textLabel()->setText(monitor ? monitor->name : std::string());
    cell->detailTextLabel()->setText(monitor ? monitor->displayName : std::string());
    return cell;
}

std::optional<std::string> F2MarketsListViewController::titleForHeader(ui::TableView&, std::size_t section) {
    const auto group = m_monitorsListModel->groupAtIndex(section);
    // A missing group gives no header at all rather than an empty one.
    if (!group) return std::nullopt;
    return upper(group->name);
}

void F2MarketsListViewController::performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) {
    if (!segue) return;
    // Inside an app stack the stack runs the segue, which gives the segue its place among the
    // stack's screens; a controller outside a stack runs it from itself.
    const auto self = sharedAs<ui::ViewController>();
    if (const auto stack = F2ViewControllerAppStack::appStack(self)) stack->performSegue(segue, animated);
    else F2ViewControllerSegue::performSegue(self, segue, animated);
}

void F2MarketsListViewController::openMonitor(const std::shared_ptr<const F2MarketMonitor>& monitor, bool animated) {
    if (!monitor) return;
    // A legacy monitor opens by its view key and another one by its component ID. The false passed
    // for refreshMarketList keeps the segue from moving this list's selection, which the caller
    // has already set.
    if (monitor->isLegacy()) {
        performSegue(F2MarketsViewController::segueForMonitor(monitor, false), animated);
    } else if (monitor->componentID) {
        performSegue(F2SegueMonSv::monSvSegueWithTitle(m_pad ? monitor->name : monitor->displayName, *monitor->componentID, false),
                     animated);
    }
}

void F2MarketsListViewController::didSelect(ui::TableView&, const ui::IndexPath& indexPath) {
    const auto monitor = monitorAt(indexPath);
    if (!monitor) return;
    m_currentMonitor = monitor;
    openMonitor(monitor, true);
}

void F2MarketsListViewController::didTapRowAtIndexPath(F2TableView& tableView, const ui::IndexPath& indexPath) {
    const auto selected = tableView.indexPathForSelectedRow();
    // Goes on when the tapped row is the one the table has selected; a tap on another row changes
    // nothing here.
    if (!selected || !(*selected == indexPath)) return;
    if (auto cell = std::dynamic_pointer_cast<F2TableViewCell>(tableView.cellForRow(indexPath))) cell->flashCell();
    // The cast gives null for a stack that is not a split one, and then there is no master column
    // to conceal.
    auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(F2ViewControllerAppStack::appStack(sharedAs<ui::ViewController>()));
    if (split && split->stackSplitViewController()) split->stackSplitViewController()->concealMasterAnimated(true);
}

void F2MarketsListViewController::selectDefaultItemAnimated(bool animated) {
    const auto group = m_monitorsListModel->groupAtIndex(0);
    const auto monitor = group ? group->monitorAtIndex(0) : nullptr;
    if (!monitor) return;
    // Set before the table is looked at, so the choice also holds when the view is not loaded yet;
    // viewDidLoad then marks the row.
    m_currentMonitor = monitor;
    if (m_tableView) m_tableView->selectRow(ui::IndexPath::forRow(0, 0), animated, ui::TableViewScrollPosition::None);
    if (monitor->isLegacy()) {
        auto stack = F2ViewControllerAppStack::appStack(sharedAs<ui::ViewController>());
        if (!stack) return;
        // Dereferencing viewKey relies on isLegacy() holding just for monitors that have one. The
        // list sits at level 0, so the screen is set at level 1, beside it on the pad.
        auto screen = F2MarketsViewController::create(m_pad ? monitor->name : monitor->displayName, *monitor->viewKey, userContext());
        stack->setViewController(screen, 1, animated);
    } else {
        // A component opens as a tap on its row opens it, animated whatever the caller asked.
        openMonitor(monitor, true);
    }
}

void F2MarketsListViewController::refreshMarketSelectedForViewKey() { setMarketSelectedForViewKey(m_initialViewKey); }

// Marks a monitor without opening it, for a caller that shows its screen already. The groups are
// searched in order and the first match wins; a key that is not found leaves the present choice as
// it was.
void F2MarketsListViewController::setMarketSelectedForViewKey(const std::optional<std::string>& viewKey) {
    if (!viewKey) return;
    const auto& groups = m_monitorsListModel->groups();
    for (std::size_t s = 0; s < groups.size(); ++s) {
        for (std::size_t r = 0; r < groups[s]->monitors.size(); ++r) {
            // Both sides are optionals and viewKey is known to hold a value here, so a monitor
            // without a key does not match.
            if (groups[s]->monitors[r]->viewKey != viewKey) continue;
            m_currentMonitor = groups[s]->monitors[r];
            if (m_tableView) {
                if (const auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, false);
                m_tableView->selectRow(ui::IndexPath::forRow(r, s), false, ui::TableViewScrollPosition::None);
            }
            return;
        }
    }
}

void F2MarketsListViewController::refreshMarketSelectedForComponentId(const std::string& componentID) {
    const auto path = m_monitorsListModel->indexPathOfMonitorByComponentId(componentID);
    if (!path) return;
    // The path has just come from the same model, which is why the group and the monitor are used
    // without a test.
    m_currentMonitor = m_monitorsListModel->groupAtIndex(path->section)->monitorAtIndex(path->row);
    // The stored key follows the monitor. For a monitor without a view key it becomes empty, and
    // refreshMarketSelectedForViewKey then changes nothing.
    m_initialViewKey = m_currentMonitor->viewKey;
    if (m_tableView) {
        if (const auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, false);
        m_tableView->selectRow(pathOf(*path), false, ui::TableViewScrollPosition::None);
    }
}

void F2MarketsListViewController::selectCurrent() {
    if (!m_tableView) return;
    // Looks up where the held monitor stands in the model now and takes the model's object from
    // that place, so that m_currentMonitor belongs to the present groups. A monitor no longer
    // listed is dropped, which lets observedObjectDidChange choose the default on the pad.
    const auto path = m_monitorsListModel->indexPathOfMonitor(m_currentMonitor.get());
    if (path) {
        m_currentMonitor = m_monitorsListModel->groupAtIndex(path->section)->monitorAtIndex(path->row);
        m_tableView->selectRow(pathOf(*path), false, ui::TableViewScrollPosition::None);
    } else {
        m_currentMonitor.reset();
    }
}

void F2MarketsListViewController::observedObjectDidChange(F2MarketMonitorsListModel&) {
    // The rows have to match the changed model before selectCurrent selects one by its new path.
    if (m_tableView) m_tableView->reloadData();
    if (m_tableView) {
        selectCurrent();
    } else if (m_currentMonitor && !m_monitorsListModel->indexPathOfMonitor(m_currentMonitor.get())) {
        // With no table there is no row to mark, but a monitor gone from the model must still be
        // forgotten, or the test below would take it for a valid choice.
        m_currentMonitor.reset();
    }
    // This also covers a pad list started with an empty model: selectDefaultItemAnimated found
    // nothing then, and is tried again at each change until a monitor is there.
    if (m_pad && !m_currentMonitor) selectDefaultItemAnimated(true);
}
