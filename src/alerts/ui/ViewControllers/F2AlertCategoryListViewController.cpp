/*
 * Runs the top-level alert screen, a table of five categories, and opens the alert list for the
 * chosen one. A row number is the shared key: it selects the title, the data view, the cell types,
 * the metric and, for rows 0 to 3, the last-viewed date. The bridge must exist before the view
 * loads, because loading creates one data view per row and then starts the data layer. Bridge
 * events come back to refresh row counts and the app badge, which also depend on the list now
 * open. The chosen row is kept in user defaults and reopened when the screen appears.
 */
#include "src/alerts/ui/ViewControllers/F2AlertCategoryListViewController.h"

#include <algorithm>

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/DataLayer/Manager.h"
#include "src/alerts/Settings/F2ACSettingsModel.h"
#include "src/alerts/Utils/F2AlertsMetrics.h"
#include "src/alerts/ui/ACDataLayerBridge.h"
#include "src/alerts/ui/Cells/F2AlertCategoryCell.h"
#include "src/alerts/ui/Settings/F2ACSettingsBellIndicator.h"
#include "src/alerts/ui/Settings/F2ACSettingsFactory.h"
#include "src/alerts/ui/UI/F2ACCellHeightCache.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/alerts/ui/ViewControllers/F2AlertListViewController.h"
#include "src/alerts/ui/ViewControllers/F2AlertsInformationViewController.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2AppStackItem/F2NavigationItemAdditions.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/uihelpers/BlockingView/F2BlockingView.h"

using namespace platform::ui;
using DurirUzidido::DataLayer::IDataView;

namespace {

// Indexed by row, and passed through localized before display. The order must match the switches
// on row below and the tables in didSelect.
constexpr const char* kRowTitles[] = {"All Alerts", "Market", "Economic", "News", "Starred"};
constexpr const char* kEducationContext = "Alerts";
constexpr double kFadeDuration = 0.3;

// For example, "News" with 3 gives "News (3)".
std::string counted(const std::string& title, int count) { return title + " (" + std::to_string(count) + ")"; }

}  // namespace

std::string F2AlertCategoryListViewController::titleForRow(std::size_t row) {
    return row < kRowCount ? F2ACUI::localized(kRowTitles[row]) : std::string();
}

// Rows 0 and 4 have no push options. Row 3 has code 0, which is a real code, so callers must test
// whether the optional holds a value and not whether the value is non-zero.
std::optional<unsigned> F2AlertCategoryListViewController::pushOptionsForRow(std::size_t row) {
    switch (row) {
    case 1: return 1u;
    case 2: return 2u;
    case 3: return 0u;
    default: return std::nullopt;
    }
}

// App ids are not the push codes above: row 1 reads app id 0 but has push code 1, and row 3 reads
// app id 1 but has push code 0. Row 4 covers the same three ids as row 0, narrowed to starred
// alerts.
IDataView::Config F2AlertCategoryListViewController::configForRow(std::size_t row) {
    IDataView::Config config;
    switch (row) {
    case 1: config.appIds = {0}; break;
    case 2: config.appIds = {2}; break;
    case 3: config.appIds = {1}; break;
    default: config.appIds = {0, 1, 2}; break;
    }
    config.sectionMode = 0;
    config.starredOnly = row == 4;
    // Personal and suggested alerts start switched on; viewOptionsChanged replaces both values
    // once a settings model is available.
    config.showPersonal = true;
    config.showSuggested = true;
    return config;
}

// Creation takes two steps because the bridge needs a weak pointer to a screen already owned by a
// shared_ptr, which a constructor cannot supply. The weak delegate also keeps bridge and screen
// from owning each other.
std::shared_ptr<F2AlertCategoryListViewController> F2AlertCategoryListViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2ACSettingsModel>& settingsModel) {
    auto screen = std::make_shared<F2AlertCategoryListViewController>(userContext, settingsModel);
    std::weak_ptr<ACDataLayerBridgeManagerDelegate> delegate = std::static_pointer_cast<ACDataLayerBridgeManagerDelegate>(screen);
    screen->m_bridge = userContext ? ACDataLayerBridge::initWithUserContext(*userContext, delegate) : ACDataLayerBridge::create(0, nullptr, nullptr, delegate);
    std::weak_ptr<F2AlertCategoryListViewController> weak = screen;
    screen->m_observations.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        F2UserViewControllerDidChangeAppStackNotification, [weak](const platform::Notification& notification) {
            // The handler holds the screen weakly, so the registration does not keep it alive and
            // a late notification finds nothing to call.
            if (auto self = weak.lock()) self->userViewControllerDidChangeAppStack(notification);
        }));
    // Comes last because viewDidLoad creates the data views from m_bridge; loading earlier would
    // leave the table without them.
    screen->loadViewIfNeeded();
    return screen;
}

F2AlertCategoryListViewController::F2AlertCategoryListViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                     const std::shared_ptr<F2ACSettingsModel>& settingsModel)
    : F2ViewController(userContext), m_settingsModel(settingsModel), m_cellHeightCache(F2ACCellHeightCache::create()) {
    // Exactly four dates, else four times of now; nothing is written until a list is left.
    const auto stored = platform::UserDefaults::standard().array(ACLastViewedDates);
    if (stored && stored->size() == kLastViewedCount) {
        // An entry that is not a date becomes the current time instead of being skipped, so the
        // others keep their positions, which are row numbers.
        for (const auto& entry : *stored) m_lastViewedDates.push_back(entry.isDate() ? *entry.date() : platform::Date::now());
    } else {
        m_lastViewedDates.assign(kLastViewedCount, platform::Date::now());
    }
}

// Takes things down in dependency order: notifications stop first, then the table loses its
// pointers to this object, then the data views go from last to first, and the bridge that created
// them goes after them.
F2AlertCategoryListViewController::~F2AlertCategoryListViewController() {
    m_observations.clear();
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
    while (!m_dataViews.empty()) m_dataViews.pop_back();
    m_bridge.reset();
}

// Works only while a shared_ptr owns the screen, so it cannot be used in the constructor or the
// destructor.
std::shared_ptr<F2AlertCategoryListViewController> F2AlertCategoryListViewController::self() {
    return std::static_pointer_cast<F2AlertCategoryListViewController>(shared_from_this());
}

void F2AlertCategoryListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto me = self();
    m_tableView = F2TableView::create(view()->bounds(), TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_tableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(me));
    m_tableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(me));
    if (F2ACUI::isPad()) m_tableView->setIndependantHighlightColorEnabled(true);
    view()->addSubview(m_tableView);
    // The data views are created before Initialize, and the table exists before both, so an event
    // raised during start-up finds them in place.
    createDataViews();
    if (m_bridge && m_bridge->dataLayer()) m_bridge->dataLayer()->Initialize();
    m_tableView->reloadData();
    setSettingsAppName(kF2AppNameAC);
    std::weak_ptr<F2AlertCategoryListViewController> weak = me;
    m_informationActionItem = F2ActionItemF2Toolbar::alertsInformationItemTarget(weak, [weak](Control&, const Event*) {
        if (auto self = weak.lock()) self->showInformation();
    });
    if (auto item = stackItem()) {
        // The items are read, extended and set again, which keeps the buttons that were already in
        // the toolbar.
        auto items = item->toolbarItems();
        items.push_back(BarButtonItem::createWithCustomView(m_informationActionItem));
        item->setToolbarItems(items);
    }
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const char* name : {F2ACSettingsModelPersonalChanged, F2ACSettingsModelSuggestedChanged, F2ACSettingsModelFlowLevelChanged}) {
        // One handler serves the three settings notifications, because viewOptionsChanged reads
        // the settings afresh whichever of them changed.
        m_observations.push_back(center.addObserver(name, [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->viewOptionsChanged();
        }));
    }
    // The notifications report later changes only, so the current settings are applied once here.
    viewOptionsChanged();
}

// Fills m_dataViews so that its index equals the row. It appends without clearing, so it must run
// once. With no data layer the vector stays empty: counts then read as 0 and didSelect opens
// nothing.
void F2AlertCategoryListViewController::createDataViews() {
    if (!m_bridge || !m_bridge->dataLayer()) return;
    // A starting priority, replaced by the model's flow level priority in viewOptionsChanged when
    // there is a settings model.
    m_bridge->dataLayer()->SetGlobalPriority(5);
    for (std::size_t row = 0; row < kRowCount; ++row) m_dataViews.push_back(m_bridge->createDataViewWithConfig(configForRow(row)));
}

// Pushes the personal and suggested switches to the existing data views and the flow level to the
// data layer. Without a settings model the values set at creation stay in force.
void F2AlertCategoryListViewController::viewOptionsChanged() {
    const auto model = settingsModel();
    if (!model) return;
    for (const auto& dataView : m_dataViews) dataView->AsyncChangeConfig(model->personalEnabled(), model->suggestedEnabled());
    if (m_bridge && m_bridge->dataLayer()) m_bridge->dataLayer()->SetGlobalPriority(model->flowLevelPriority());
}

// Creates the overlay on first use and returns the same one afterwards. Code that should act only
// on an existing overlay tests m_blockingView instead, as onInitializedCompleted does.
const std::shared_ptr<F2BlockingView>& F2AlertCategoryListViewController::blockingView() {
    if (!m_blockingView) {
        m_blockingView = F2BlockingView::blockingViewWithDismissBlock([] {});
        if (m_tableView) m_blockingView->setBackgroundColor(m_tableView->backgroundColor());
        m_blockingView->setFrame(view()->frame());
        if (m_tableView) m_tableView->addSubview(m_blockingView);
    }
    return m_blockingView;
}

// --- Rows.

int F2AlertCategoryListViewController::newCount(std::size_t row) const {
    // A row without a data view counts as 0, so the badge sums need no checks of their own.
    return row < m_dataViews.size() && m_dataViews[row] ? m_dataViews[row]->GetNewAlertCount() : 0;
}

std::optional<std::size_t> F2AlertCategoryListViewController::selectedRow() const {
    const auto selected = m_tableView ? m_tableView->indexPathForSelectedRow() : std::nullopt;
    return selected ? std::optional<std::size_t>(selected->row()) : std::nullopt;
}

// Adds the new-alert count to rows 1 to 3 when it is above zero and the row is not already covered
// by an open list. With 7 new alerts in row 3, an iPad with row 1 selected and opened last shows
// "News (7)"; once row 3 is the one opened last, it shows "News".
std::string F2AlertCategoryListViewController::rowText(std::size_t row) {
    const std::string title = titleForRow(row);
    if (row == 0 || row >= 4) return title;
    const int count = newCount(row);
    if (count <= 0) return title;
    const auto selected = selectedRow();
    // On iPad, no selection or a selection on row 0 leaves the titles plain.
    if (F2ACUI::isPad() && (!selected || *selected == 0)) return title;
    if (!currentlySelectedListViewController()) return counted(title, count);
    // Row 0 spans the three categories, so when it was opened last none of them shows a count.
    if (static_cast<int>(row) == m_previouslySelectedRow || m_previouslySelectedRow == 0) return title;
    return counted(title, count);
}

std::size_t F2AlertCategoryListViewController::numberOfSections(TableView&) { return 1; }
std::size_t F2AlertCategoryListViewController::numberOfRows(TableView&, std::size_t) { return kRowCount; }

// Rows 1 to 3 are indented as parts of row 0; rows 0 and 4 sit at level 0.
int F2AlertCategoryListViewController::indentationLevel(TableView&, const IndexPath& indexPath) {
    return indexPath.row() >= 1 && indexPath.row() <= 3 ? 1 : 0;
}

// Builds a new cell on each call, so no text or bell state is carried over from another row. Rows
// with a push code also get a bell, provided there is a settings model.
std::shared_ptr<TableViewCell> F2AlertCategoryListViewController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    const std::size_t row = indexPath.row();
    auto cell = F2AlertCategoryCell::cellWithTitle(rowText(row));
    cell->setIndentationLevel(indentationLevel(tableView, indexPath));
    const auto code = pushOptionsForRow(row);
    const auto model = settingsModel();
    if (code && model) {
        // The options that match the row are read before the bell is made from the model. The
        // cases follow the push codes, not the row numbers.
        if (*code == 1) model->alrtReadPushOptions();
        if (*code == 2) model->ecoReadPushOptions();
        if (*code == 0) model->nlrtReadPushOptions();
        // A new cell has not been laid out by the table yet, so it gets the row's size before the
        // indicator is made for it.
        cell->setFrame({0, 0, tableView.bounds().size.width, tableView.rowHeight()});
        if (auto bell = F2ACSettingsBellIndicator::bellIndicatorForCell(*cell, *code, model)) {
            // A strong pointer here would let a block tied to a cell keep alive the controller
            // that holds the table.
            std::weak_ptr<F2AlertCategoryListViewController> weak = self();
            const unsigned pushCode = *code;
            bell->didTapBlock = [weak, pushCode] {
                if (auto me = weak.lock()) me->showPushRules(pushCode);
            };
        }
    }
    return cell;
}

// Shows the push settings for one code as a modal screen, and does nothing if the screen cannot be
// made or this controller is in no app stack.
void F2AlertCategoryListViewController::showPushRules(unsigned pushOptions) {
    auto screen = F2ACSettingsFactory::settingsPushOptionsViewControllerWithModel(settingsModel(), pushOptions, userContext());
    const auto stack = F2ViewControllerAppStack::appStack(self());
    if (!screen || !stack) return;
    // The button belongs to the screen that the stack presents, so its block holds the stack
    // weakly to avoid a cycle of ownership.
    std::weak_ptr<F2AppStackController> weakStack = stack;
    auto done = F2BarButtonItem::blueButtonWithTitleBlock("Done", [weakStack](BarButtonItem&) {
        if (auto presenting = weakStack.lock()) presenting->dismissModalViewController();
    });
    F2NavigationItemAdditions::f2AddLeftBarButtonItem(*screen->navigationItem(), done);
    if (F2ACUI::isPad()) {
        stack->presentModalViewController(screen, 3);
    } else {
        stack->presentModalViewController(screen, 1, true, 1);
    }
}

// Opens the list for a row, whether tapped or restored through selectRow. The second check matters
// when no data views were created: the table still shows its rows, but there is nothing to list.
void F2AlertCategoryListViewController::didSelect(TableView& tableView, const IndexPath& indexPath) {
    const std::size_t row = indexPath.row();
    if (row >= kRowCount || row >= m_dataViews.size()) return;
    auto list = F2AlertListViewController::listForDevice(userContext(), m_dataViews[row], m_cellHeightCache, settingsModel());
    // The list opened before is told it is hidden here, before the new one takes its place and
    // becomes the data view's delegate.
    setCurrentlySelectedListViewController(list);
    m_bridge->setDelegateForDataView(m_dataViews[row], std::static_pointer_cast<ACDataLayerBridgeDataViewDelegate>(list));
    list->setTitle(titleForRow(row));
    auto& defaults = platform::UserDefaults::standard();
    // viewWillAppear reads this value back to reopen the category.
    defaults.set(ACSelectedCategory, platform::Value(static_cast<std::int64_t>(row)));
    defaults.synchronize();
    static const std::vector<std::vector<std::string>> kCells = {{"F2AlertCell", "F2NLRTCell", "F2ALRTCell", "F2ECOCell"},
                                                                 {"F2AlertCell", "F2ALRTCell"},
                                                                 {"F2AlertCell", "F2ECOCell"},
                                                                 {"F2AlertCell", "F2NLRTCell"},
                                                                 {"F2AlertCell", "F2NLRTCell", "F2ALRTCell", "F2ECOCell"}};
    // kCells is indexed by row without a further check, so a new row needs an entry here as well
    // as in kMetrics.
    for (const auto& type : kCells[row]) list->registerAlerts(type);
    static const std::string kMetrics[] = {"", F2AlertsMetrics::metricsALRTFilter(), F2AlertsMetrics::metricsECOFilter(),
                                           F2AlertsMetrics::metricsNLRTFilter(), F2AlertsMetrics::metricsStarredFilter()};
    // Row 0 logs no event; its slot in kMetrics only keeps the other indexes equal to their rows.
    if (row >= 1) F2ACUI::logEvent(userContext(), kMetrics[row]);
    if (row <= 3) {
        // Row 4 is left out because there are just four last-viewed dates, with indexes 0 to 3.
        // Its list gets no delegate from here either.
        list->setDelegate(std::static_pointer_cast<F2AlertListDelegate>(self()));
        list->setLastViewed(m_lastViewedDates[row]);
    }
    if (auto stack = F2ViewControllerAppStack::appStack(self())) stack->setOrPushDetailViewController(list, true);
    if (F2ACUI::isPad()) tableView.selectRow(indexPath, true, TableViewScrollPosition::Top);
    updateBadgeCountExcludingView(row, list->inViewCount());
    // Set last, so until the switch is finished it still names the category being left, which is
    // the entry viewHidden would stamp.
    m_previouslySelectedRow = static_cast<int>(row);
}

// Highlights the row first and then calls didSelect directly, so a restored category takes the
// same path as a tap and selectedRow already reports it.
void F2AlertCategoryListViewController::selectRow(std::size_t row, bool animated) {
    const auto path = IndexPath::forRow(row, 0);
    m_tableView->selectRow(path, animated, TableViewScrollPosition::Top);
    didSelect(*m_tableView, path);
}

// --- Badge.

void F2AlertCategoryListViewController::setBadge(std::uint32_t number) {
    // The number is remembered even when there is no user context or app to show it.
    m_badge = number;
    const auto context = userContext();
    if (auto app = context ? context->appWithName(kF2AppNameAC) : nullptr) app->setAppIconBadgeNumber(number);
}

// Row 0 is not added because its data view covers the same three app ids and would count alerts
// twice. The floor at 0 matters because a negative sum such as -1 would turn into 4294967295 as an
// unsigned number.
void F2AlertCategoryListViewController::updateBadgeCount() {
    setBadge(static_cast<std::uint32_t>(std::max(0, newCount(1) + newCount(2) + newCount(3))));
}

// Counts the open category by what its list reports as in view instead of by its new alerts. With
// 4, 1 and 2 new alerts in rows 1 to 3, row 1 open and nothing in view, the badge is 0 + 2 + 1 =
// 3, not 7.
void F2AlertCategoryListViewController::updateBadgeCountExcludingView(std::size_t row, int inViewCount) {
    const auto context = userContext();
    const auto app = context ? context->appWithName(kF2AppNameAC) : nullptr;
    // The open list replaces its category's count only in app stack state 2; otherwise the full
    // sum is used.
    if (!app || app->appStackState() != 2) {
        updateBadgeCount();
        return;
    }
    int total = 0;
    switch (row) {
    // Row 0 already spans the three categories, so its list's figure stands alone.
    case 0: total = inViewCount; break;
    case 1: total = inViewCount + newCount(3) + newCount(2); break;
    case 2: total = inViewCount + newCount(3) + newCount(1); break;
    case 3: total = inViewCount + newCount(1) + newCount(2); break;
    // Row 4 cuts across the categories and replaces none of them, so the full sum applies.
    default: updateBadgeCount(); return;
    }
    setBadge(static_cast<std::uint32_t>(std::max(0, total)));
}

// Reacts to a switch between apps. A notification without a name is handled like a switch to
// another app.
void F2AlertCategoryListViewController::userViewControllerDidChangeAppStack(const platform::Notification& notification) {
    const auto* name = notification.userInfo.find(F2UserViewControllerAppStackNameUserInfoKey);
    const auto list = currentlySelectedListViewController();
    if (name && name->stringValue() == kF2AppNameAC) {
        const auto selected = selectedRow();
        if (selected) {
            updateBadgeCountExcludingView(*selected, list ? list->inViewCount() : 0);
        } else {
            updateBadgeCount();
        }
        if (list) list->appShown();
        return;
    }
    if (list) list->appHidden();
    // While another app is in front, the open list's in-view alerts are added to the new ones: 6
    // new and 4 in view give 10.
    setBadge(static_cast<std::uint32_t>(std::max(0, newCount(3) + newCount(1) + newCount(2) + (list ? list->inViewCount() : 0))));
}

// --- Restoring and appearing.

void F2AlertCategoryListViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // A pushed alert is waiting to be shown, so the stored category must not open a list of its
    // own.
    if (m_request) return;
    auto& defaults = platform::UserDefaults::standard();
    const auto stored = defaults.object(ACSelectedCategory);
    // A stored row the table lacks is dropped.
    if (!stored.isNull() && (!stored.isInteger() || stored.intValue() < 0 || stored.intValue() >= static_cast<std::int64_t>(kRowCount))) {
        // Removing the bad value here lets the code below treat it as no stored category. A
        // negative row would otherwise become a huge index when cast to size_t.
        defaults.remove(ACSelectedCategory);
        defaults.synchronize();
    }
    const auto category = defaults.object(ACSelectedCategory);
    if (F2ACUI::isPad()) {
        // On iPad a category is opened only if none is selected, with row 0 as the default, and
        // the stored value stays in place.
        if (!selectedRow()) selectRow(category.isNull() ? 0 : static_cast<std::size_t>(category.intValue()), true);
        return;
    }
    if (category.isNull()) return;
    // Removed before selectRow, because didSelect stores the row again; removing it afterwards
    // would erase the new value.
    defaults.remove(ACSelectedCategory);
    defaults.synchronize();
    selectRow(static_cast<std::size_t>(category.intValue()), true);
}

void F2AlertCategoryListViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    if (!F2ACUI::isPad()) {
        // Outside iPad the highlight fades once the screen is back, since the list that the row
        // opened is no longer showing.
        if (const auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, true);
    }
    const auto context = userContext();
    if (const auto& hints = context ? context->educationPopoverManager() : nullptr) {
        // Balanced by popContext in viewWillDisappear, which uses the same context name.
        hints->pushContext(F2EducationPopoverContext::create(kEducationContext, shared_from_this()));
    }
}

void F2AlertCategoryListViewController::viewWillDisappear(bool animated) {
    const auto context = userContext();
    if (const auto& hints = context ? context->educationPopoverManager() : nullptr) hints->popContext(kEducationContext);
    F2ViewController::viewWillDisappear(animated);
}

void F2AlertCategoryListViewController::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    if (const auto selected = m_tableView->indexPathForSelectedRow()) {
        m_tableView->beginUpdates();
        // The row is rebuilt because its text depends on which list is open. Reloading can drop
        // the highlight, so the selection is put back afterwards.
        m_tableView->reloadRows({*selected}, TableViewRowAnimation::None);
        m_tableView->endUpdates();
        m_tableView->selectRow(selected, false, TableViewScrollPosition::Top);
    }
    m_request.reset();
}

void F2AlertCategoryListViewController::didReceiveMemoryWarning() {
    F2ViewController::didReceiveMemoryWarning();
    // The cache is emptied, not replaced, because the lists opened from here were given this same
    // object.
    m_cellHeightCache->eraseAll();
}

// --- Manager events.

void F2AlertCategoryListViewController::onInitializedStarted(ACDataLayerBridge*) {
    // blockingView attaches the overlay to the table only when it first creates it, so the overlay
    // must not be made before the table exists.
    if (!m_tableView) return;
    const auto& overlay = blockingView();
    overlay->setLoading(true, F2ACUI::localized("Initializing..."));
    overlay->setHidden(false);
}

void F2AlertCategoryListViewController::onInitializedCompleted(ACDataLayerBridge*) {
    if (!m_blockingView) return;
    auto overlay = m_blockingView;
    // The overlay is hidden in the completion block, since hiding it at once would cut the fade
    // short. Both blocks hold their own pointer to it, so it outlives the animation without
    // capturing this controller.
    View::animate(kFadeDuration, [overlay] { overlay->setAlpha(0); }, [overlay](bool) {
        overlay->setHidden(true);
        overlay->setLoading(false);
    });
}

// Refreshes the row counts and the badge together. The selection is read before reloadData, which
// clears it, and restored afterwards.
void F2AlertCategoryListViewController::onCountsUpdated(ACDataLayerBridge*) {
    if (!m_tableView) return;
    const auto selected = m_tableView->indexPathForSelectedRow();
    m_tableView->reloadData();
    const auto list = currentlySelectedListViewController();
    if (!selected) {
        updateBadgeCount();
        return;
    }
    m_tableView->selectRow(selected, false, TableViewScrollPosition::Top);
    updateBadgeCountExcludingView(selected->row(), list ? list->inViewCount() : 0);
    if (F2ACUI::isPad()) {
        m_tableView->beginUpdates();
        // rowText consults the selection, so on iPad the selected row is built again now that the
        // selection is back.
        m_tableView->reloadRows({*selected}, TableViewRowAnimation::None);
        m_tableView->endUpdates();
        m_tableView->selectRow(selected, false, TableViewScrollPosition::Top);
    }
}

void F2AlertCategoryListViewController::onAlertWillRemove(ACDataLayerBridge*, const DurirUzidido::DataLayer::Alert* alert) {
    // The height is stored under the alert's guid, which has to be read while the alert still
    // exists.
    if (alert) m_cellHeightCache->eraseCellHeightForAlert(alert->GetGuid());
}

// Nothing is done per alert; row texts and the badge are refreshed in onCountsUpdated.
void F2AlertCategoryListViewController::onAlertAdded(ACDataLayerBridge*, const DurirUzidido::DataLayer::Alert*) {}

// --- The open list.

void F2AlertCategoryListViewController::setCurrentlySelectedListViewController(const std::shared_ptr<F2AlertListViewController>& list) {
    // The outgoing list is notified while it can still be reached through the member.
    if (auto previous = currentlySelectedListViewController()) previous->appHidden();
    m_currentlySelectedListViewController = list;
}

// Rebuilds the row texts and keeps the selection, but leaves the badge alone.
void F2AlertCategoryListViewController::viewShown() {
    if (!m_tableView) return;
    const auto selected = m_tableView->indexPathForSelectedRow();
    m_tableView->reloadData();
    if (selected) m_tableView->selectRow(selected, false, TableViewScrollPosition::Top);
}

void F2AlertCategoryListViewController::viewHidden() {
    // The entry of the category being left: the list opened last (rows 0 to 3); the array keeps its
    // four entries.
    if (m_previouslySelectedRow < 0 || m_previouslySelectedRow >= static_cast<int>(m_lastViewedDates.size()) || !selectedRow()) return;
    m_lastViewedDates[static_cast<std::size_t>(m_previouslySelectedRow)] = platform::Date::now();
    storeLastViewedDates();
}

// Writes the whole array in row order, because the constructor accepts a stored array only if it
// has the full number of entries.
void F2AlertCategoryListViewController::storeLastViewedDates() {
    platform::Value::Array dates;
    for (const auto& date : m_lastViewedDates) dates.emplace_back(date);
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(ACLastViewedDates, platform::Value(dates));
    defaults.synchronize();
}

// The null bridge is harmless because onCountsUpdated does not use its argument.
void F2AlertCategoryListViewController::inViewCountChanged() { onCountsUpdated(nullptr); }

// --- A pushed alert.

void F2AlertCategoryListViewController::setPushedAlertRequest(const ACMobAlCatHttp::AlertContentRequestType& request) {
    // Keeps a copy, so the caller's request need not outlive this call. While it is held,
    // viewWillAppear does not reopen a stored category.
    m_request = std::make_shared<ACMobAlCatHttp::AlertContentRequestType>(request);
}

// Opens row 0's data view for a pushed alert, without going through didSelect: the stored
// category, the last-viewed date and the metrics are left untouched.
void F2AlertCategoryListViewController::showPushedAlert() {
    if (!m_request || m_dataViews.empty()) return;
    // Covering this list with the new one forgets the request (viewDidDisappear), so it is taken first.
    const auto request = m_request;
    auto list = F2AlertListViewController::listForDevice(userContext(), m_dataViews[0], m_cellHeightCache, settingsModel());
    setCurrentlySelectedListViewController(list);
    m_bridge->setDelegateForDataView(m_dataViews[0], std::static_pointer_cast<ACDataLayerBridgeDataViewDelegate>(list));
    list->setTitle(titleForRow(0));
    for (const char* type : {"F2NLRTCell", "F2ALRTCell", "F2ECOCell"}) list->registerAlerts(type);
    if (auto stack = F2ViewControllerAppStack::appStack(self())) stack->setOrPushDetailViewController(list, false);
    // No category was chosen by the user, so the iPad table shows none as selected.
    if (F2ACUI::isPad()) m_tableView->selectRow(std::nullopt, false, TableViewScrollPosition::None);
    // Handed over after the list is on the stack, and from the local copy, which still holds the
    // request if m_request has been reset by then.
    list->setPushedAlertRequest(request);
    list->appShown();
}

void F2AlertCategoryListViewController::showInformation() { F2AlertsInformationViewController::presentAlertsInformationFromViewController(self()); }

void F2AlertCategoryListViewController::showViewOptions() { F2ACSettingsFactory::presentViewOptionsFromViewController(self()); }
