/*
 * Lists the widget sources as groups, opens a picker for the chosen one and serves as that
 * picker's delegate. The groups are built when the view loads, and rows index straight into them.
 * A picker's additions and removals arrive here and are passed to the live configuration, then
 * logged. The screen also observes that configuration and reloads its table on a change, which
 * brings the history row up to date.
 */
#include "src/home/ui/Customize/F2HomeManageWidgetsViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/F2MetricsEvents.h"
#include "src/home/Configuration/F2WidgetConfigurationHistory.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/ui/Appender/F2WidgetAppender.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Customize/F2HomeAppWidgetsViewController.h"
#include "src/home/ui/Customize/F2HomePreviousWidgetsViewController.h"
#include "src/home/ui/Customize/F2HomeWidgetsGroup.h"
#include "src/home/ui/Search/F2HomeQuoteWidgetsViewController.h"
#include "src/home/ui/Search/F2HomeSearchWidgetsViewController.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"

using platform::ui::IndexPath;
using platform::ui::TableView;

namespace {

// The code tests only for this section; any other one is treated as the single history row.
constexpr std::size_t kGroupsSection = 0;

}  // namespace

// Registration as an observer takes a shared_ptr, which does not exist yet inside the constructor,
// so it happens here. A screen made with the constructor alone would not follow the configuration.
std::shared_ptr<F2HomeManageWidgetsViewController> F2HomeManageWidgetsViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2WidgetConfiguration>& configuration) {
    auto screen = std::make_shared<F2HomeManageWidgetsViewController>(userContext, configuration);
    if (configuration) configuration->addObserver(screen);
    return screen;
}

F2HomeManageWidgetsViewController::F2HomeManageWidgetsViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                     std::shared_ptr<F2WidgetConfiguration> configuration)
    : F2HomeCustomizeViewControllerBase(userContext, std::move(configuration)) {
    setTitle(platform::Bundle::main().localizedString("Add New"));
}

// Unregisters by raw pointer, since shared_from_this no longer works during destruction. The
// configuration is a member of the base class and so is still valid at this point.
F2HomeManageWidgetsViewController::~F2HomeManageWidgetsViewController() {
    if (m_widgetConfiguration) m_widgetConfiguration->removeObserver(this);
}

void F2HomeManageWidgetsViewController::addWidgetsForApp(const std::shared_ptr<F2App>& app,
                                                         std::vector<std::shared_ptr<F2HomeWidgetsGroup>>& groups) {
    // An app the user does not have (or that offers nothing) gives no group: the pickers need an
    // app and its widgets.
    if (!app) return;
    // Only the last list is used: an app offering lists A and B gives one group, for B. The empty
    // test must come first, as back() on an empty vector is undefined.
    const auto lists = app->appWidgets();
    if (lists.empty() || !lists.back()) return;
    groups.push_back(F2HomeWidgetsGroup::widgetGroupWithName(app->userDescription(), app, lists.back()));
}

// The order of the calls below is the order of the rows. Clearing first means that a second build
// does not duplicate groups.
void F2HomeManageWidgetsViewController::buildWidgetGroups() {
    m_widgetGroups.clear();
    const auto context = userContext();
    const auto registry = context ? context->appRegistry() : nullptr;
    // Without a user context or registry each lookup gives null, so the list of groups simply
    // stays empty.
    const auto app = [&](const char* name) { return registry ? registry->appWithName(name) : nullptr; };

    addWidgetsForApp(app(kF2AppNameNews), m_widgetGroups);
    addWidgetsForApp(app(kF2AppNameMarkets), m_widgetGroups);
    addWidgetsForApp(app(kF2AppNameZQ), m_widgetGroups);
    if (const auto messages = app(kF2AppNameMessage)) {
        const auto lists = messages->appWidgets();
        // With fewer than two lists the app is handled like the others, under its own description.
        // With two or more, each non-null list gets its own row: lists named "One" and "Two" give
        // "Message: One" and "Message: Two".
        if (lists.size() < 2) {
            addWidgetsForApp(messages, m_widgetGroups);
        } else {
            for (const auto& list : lists) {
                if (!list) continue;
                m_widgetGroups.push_back(
                    F2HomeWidgetsGroup::widgetGroupWithName("Message: " + list->name().value_or(""), messages, list));
            }
        }
    }
    // Uses a fixed name instead of the app's description, which is why it repeats the checks of
    // addWidgetsForApp rather than calling it.
    if (const auto security = app(kF2AppNameSecurity)) {
        const auto lists = security->appWidgets();
        if (!lists.empty() && lists.back()) {
            m_widgetGroups.push_back(F2HomeWidgetsGroup::widgetGroupWithName("Securities/Charts", security, lists.back()));
        }
    }
    addWidgetsForApp(app(kF2AppNameMonitors), m_widgetGroups);
    addWidgetsForApp(app(kF2AppNameEco), m_widgetGroups);
    addWidgetsForApp(app(kF2AppNameResearch), m_widgetGroups);
}

void F2HomeManageWidgetsViewController::viewDidLoad() {
    F2HomeCustomizeViewControllerBase::viewDidLoad();
    // Runs after the base has set up the table; the reload in viewDidAppear makes sure that the
    // rows reflect the finished groups.
    buildWidgetGroups();
}

void F2HomeManageWidgetsViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    if (!tableView_) return;
    // didSelect leaves the tapped row selected, so the selection is cleared when the user comes
    // back from the pushed screen.
    if (auto selected = tableView_->indexPathForSelectedRow()) tableView_->deselectRow(*selected, true);
    // The history may have gained its first entry, or changed otherwise, while another screen was
    // in front.
    tableView_->reloadData();
}

std::size_t F2HomeManageWidgetsViewController::numberOfRows(TableView&, std::size_t section) {
    return section == kGroupsSection ? m_widgetGroups.size() : 1;
}

std::shared_ptr<platform::ui::TableViewCell> F2HomeManageWidgetsViewController::cellForRow(TableView&, const IndexPath& indexPath) {
    // A new cell is made for each request, so the dimming and disabled state of the history row
    // cannot carry over to a group's row.
    auto cell = platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::Blue);
    cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
    if (indexPath.section() == kGroupsSection) {
        cell->textLabel()->setText(m_widgetGroups.at(indexPath.row())->name);
        return cell;
    }
    cell->textLabel()->setText(platform::Bundle::main().localizedString("Previous Widgets"));
    // Must stay the same condition as in willSelect, or the row's look and its behaviour would
    // disagree.
    const bool enabled = m_widgetConfiguration && m_widgetConfiguration->widgetsHistory() &&
                         m_widgetConfiguration->widgetsHistory()->widgetsCount() > 0;
    cell->textLabel()->setAlpha(enabled ? 1.0 : 0.5);
    cell->setUserInteractionEnabled(enabled);
    cell->setOpaque(enabled);
    return cell;
}

// Returning no index path refuses the selection. The history is read again here because the cell
// keeps the state it had when it was built.
std::optional<IndexPath> F2HomeManageWidgetsViewController::willSelect(TableView&, const IndexPath& indexPath) {
    if (indexPath.section() != kGroupsSection) {
        const bool enabled = m_widgetConfiguration && m_widgetConfiguration->widgetsHistory() &&
                             m_widgetConfiguration->widgetsHistory()->widgetsCount() > 0;
        if (!enabled) return std::nullopt;
    }
    return indexPath;
}

void F2HomeManageWidgetsViewController::didSelect(TableView& tableView, const IndexPath& indexPath) {
    (void)tableView;
    if (indexPath.section() != kGroupsSection) {
        // This screen gets no delegate, because it changes the configuration itself.
        auto previous = F2HomePreviousWidgetsViewController::initWithUserContext(userContext(), m_widgetConfiguration);
        if (auto navigation = navigationController()) navigation->pushViewController(previous, true);
        return;
    }
    const auto& group = m_widgetGroups.at(indexPath.row());
    // The security, news and research apps' widgets come with a search that makes a widget of any result.
    const auto app = group->app.lock();
    // The group holds its app weakly. If the app is gone the name is empty and the general picker
    // is chosen. The choice goes by the app's name, not the group's, since the group's name is
    // display text such as "Securities/Charts".
    const std::string name = app ? app->name() : std::string();
    std::shared_ptr<F2HomeAppWidgetsViewController> picker;
    if (name == kF2AppNameSecurity)
        picker = F2HomeQuoteWidgetsViewController::initWithUserContext(userContext(), m_widgetConfiguration);
    else if (name == kF2AppNameNews)
        picker = F2HomeNewsWidgetsViewController::initWithUserContext(userContext(), m_widgetConfiguration);
    else if (name == kF2AppNameResearch)
        picker = F2HomeResearchWidgetsViewController::initWithUserContext(userContext(), m_widgetConfiguration);
    else
        picker = F2HomeAppWidgetsViewController::initWithUserContext(userContext(), m_widgetConfiguration);
    // The picker is fully set up before the push, so its title, widgets and delegate are in place
    // when it appears. The group "Securities/Charts", for example, gives the title
    // "Securities/Charts Widgets".
    picker->setTitle(group->name + " Widgets");
    picker->setAppWidgets(group->appWidgets);
    // The picker keeps only a weak reference to this screen, so the two do not keep each other
    // alive.
    picker->setDelegate(std::static_pointer_cast<F2HomeManageWidgetsViewController>(shared_from_this()));
    if (auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

void F2HomeManageWidgetsViewController::logWidgetEvent(const char* event, const std::shared_ptr<F2WidgetController>& widget) {
    const auto context = userContext();
    // Logging is optional: if any of these is missing, the event is dropped and the change to the
    // column still stands.
    if (!context || !context->metrics() || !widget || !widget->widgetData()) return;
    const auto& data = widget->widgetData();
    context->metrics()->logEvent(event, platform::Value::dictionary({{"app", data->app().value_or("")},
                                                                     {"key", data->key().value_or("")},
                                                                     {"version", static_cast<std::int64_t>(data->version())}}));
}

// Asks the appender for an existing controller rather than searching the configuration. Without a
// user context or appender the answer is false.
bool F2HomeManageWidgetsViewController::isWidgetOnScreen(const std::shared_ptr<F2WidgetData>& data) {
    const auto context = userContext();
    const auto& appender = context ? context->widgetAppender() : nullptr;
    return appender && appender->existingWidgetControllerForData(data) != nullptr;
}

// Ends the chain of forwarding that the base class starts in a picker. True means that the widget
// was handed to the configuration; false means that there was no configuration or no widget.
bool F2HomeManageWidgetsViewController::addWidget(const std::shared_ptr<F2WidgetController>& widget) {
    if (!m_widgetConfiguration || !widget) return false;
    m_widgetConfiguration->appendHomeWidget(widget);
    logWidgetEvent(kF2MetricsEventWidgetAdded, widget);
    return true;
}

bool F2HomeManageWidgetsViewController::removeWidget(const std::shared_ptr<F2WidgetController>& widget) {
    if (!m_widgetConfiguration || !widget) return false;
    m_widgetConfiguration->removeHomeWidget(widget);
    // Logged after the removal, which works because the caller's shared_ptr still holds the
    // widget.
    logWidgetEvent(kF2MetricsEventWidgetRemoved, widget);
    return true;
}

void F2HomeManageWidgetsViewController::didAddWidget(F2WidgetConfiguration&, const Widget&, int) {
    // A notification can come before the view has loaded, when there is no table yet.
    if (tableView_) tableView_->reloadData();
}

void F2HomeManageWidgetsViewController::didRemoveWidget(F2WidgetConfiguration&, const Widget&) {
    if (tableView_) tableView_->reloadData();
}
