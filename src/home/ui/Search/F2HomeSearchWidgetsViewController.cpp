/*
 * Backs the news and research widget pickers, which share one search set-up and differ in their
 * app, their builder and what a chosen row does. The builder, looked up through the user context's
 * interface manager, turns the row into widget data. News then adds or removes the widget through
 * the delegate, so choosing the same row again undoes the first choice. Research goes through
 * showOrAppend, which leads to an existing widget or appends a new one to the configuration.
 */
#include "src/home/ui/Search/F2HomeSearchWidgetsViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Value.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/F2MetricsEvents.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/home/ui/App/F2HomeSegue.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Customize/F2HomeCustomizeProtocol.h"
#include "src/home/ui/Search/F2HomeNewsSearchWidgetSearchController.h"
#include "src/home/ui/Search/F2HomeSearchWidgetBuilder.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/uihelpers/SearchDisplay/F2SearchDisplayController.h"

namespace {

// Returns the first widget whose data equals the given data, skipping null entries, or null when
// there is none. Callers must handle null even after the delegate has reported the widget on
// screen.
std::shared_ptr<F2WidgetController> widgetInConfiguration(const F2WidgetConfiguration& configuration,
                                                          const std::shared_ptr<F2WidgetData>& data) {
    for (const auto& widget : configuration)
        if (widget && widget->isEqualToWidgetData(data)) return widget;
    return nullptr;
}

}  // namespace

F2HomeSearchWidgetsViewController::F2HomeSearchWidgetsViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                     std::shared_ptr<F2WidgetConfiguration> configuration,
                                                                     const char* appName, const char* placeholder)
    : F2HomeAppWidgetsViewController(userContext, std::move(configuration)), appName_(appName), placeholder_(placeholder) {
    // viewDidLoad relies on this, as it builds the search display around searchBar().
    setShowSearch(true);
}

// The search controller can outlive this picker, because a pending query timer keeps it alive
// until it fires. Both members are still null if viewDidLoad never ran, hence the checks.
F2HomeSearchWidgetsViewController::~F2HomeSearchWidgetsViewController() {
    if (m_searchController) m_searchController->setDelegate({});
    if (m_searchDisplayController) {
        m_searchDisplayController->setDelegate({});
        m_searchDisplayController->setSearchResultsDataSource({});
        m_searchDisplayController->setSearchResultsDelegate({});
    }
}

void F2HomeSearchWidgetsViewController::viewDidLoad() {
    F2HomeAppWidgetsViewController::viewDidLoad();
    const auto self = std::static_pointer_cast<F2HomeSearchWidgetsViewController>(shared_from_this());
    m_searchDisplayController = F2SearchDisplayController::create(searchBar(), self);
    m_searchController = F2HomeNewsSearchWidgetSearchController::initWithUserContext(userContext());
    // This link is weak on the search controller's side; the picker's member keeps the display
    // alive while the picker exists.
    m_searchController->setSearchDisplayController(m_searchDisplayController);
    m_searchController->setDelegate(self);
    m_searchDisplayController->setDelegate(m_searchController);
    m_searchDisplayController->setSearchResultsDataSource(m_searchController);
    m_searchDisplayController->setSearchResultsDelegate(m_searchController);
    searchBar()->setPlaceholderText(platform::Bundle::main().localizedString(placeholder_));
}

void F2HomeSearchWidgetsViewController::refreshWidgets() {
    const auto context = userContext();
    if (const auto app = context ? context->appWithName(appName_) : nullptr) {
        // Banner pickers list the app's banner widgets, others its ordinary ones. As the last list
        // is taken, an app offering two shows the second, and an empty answer leaves the current
        // list in place.
        const auto lists = isBanner() ? app->bannerWidgets() : app->appWidgets();
        if (!lists.empty()) setAppWidgets(lists.back());
    }
    F2HomeAppWidgetsViewController::refreshWidgets();
}

std::shared_ptr<F2HomeSearchWidgetBuilder> F2HomeSearchWidgetsViewController::builder() const {
    const auto context = userContext();
    // The interface manager is checked here because both builderFrom overrides dereference it
    // unchecked.
    return context && context->interfaceManager() ? builderFrom(*context) : nullptr;
}

// Null data is accepted and does nothing, so callers can pass a builder's result straight in.
void F2HomeSearchWidgetsViewController::showOrAppend(const std::shared_ptr<F2WidgetData>& data) {
    const auto context = userContext();
    const auto& configuration = widgetConfiguration();
    if (!context || !configuration || !data) return;
    const auto parent = delegate();
    if (parent && parent->isWidgetOnScreen(data)) {
        // A widget reported on screen but not found in the configuration is treated as new and
        // appended below.
        if (const auto existing = widgetInConfiguration(*configuration, data)) {
            context->performSegue(F2HomeSegue::viewWidgetController(existing, false, true), true);
            return;
        }
    }
    const auto widget = F2WidgetController::widgetControllerFromData(data, context);
    if (!widget) return;
    configuration->appendHomeWidget(widget);
    // Refreshed after the append, so the picker's list is rebuilt against the changed
    // configuration.
    refreshWidgets();
    if (const auto& metrics = context->metrics()) {
        // Logged only once the widget has been appended; a missing app or key is recorded as an
        // empty string.
        metrics->logEvent(kF2MetricsEventWidgetAdded,
                          platform::Value::dictionary({{"app", data->app().value_or("")},
                                                       {"key", data->key().value_or("")},
                                                       {"version", static_cast<std::int64_t>(data->version())}}));
    }
}

std::shared_ptr<F2HomeNewsWidgetsViewController> F2HomeNewsWidgetsViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2WidgetConfiguration>& configuration) {
    auto picker = std::make_shared<F2HomeNewsWidgetsViewController>(userContext, configuration);
    // The configuration takes the picker as a shared_ptr, which does not exist yet while the
    // constructor runs.
    if (configuration) configuration->addObserver(picker);
    return picker;
}

F2HomeNewsWidgetsViewController::F2HomeNewsWidgetsViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                 std::shared_ptr<F2WidgetConfiguration> configuration)
    : F2HomeSearchWidgetsViewController(userContext, std::move(configuration), kF2AppNameNews, kPlaceholder) {}

std::shared_ptr<F2HomeSearchWidgetBuilder> F2HomeNewsWidgetsViewController::builderFrom(const F2UserContext& context) const {
    // The interface type alone selects the provider, so the news and research builders can be
    // registered side by side.
    return context.interfaceManager()->providerForInterface<F2HomeNewsSearchWidgetBuilder>();
}

void F2HomeNewsWidgetsViewController::saveNewsSearch(const F2AutoCompleteRow& row) {
    if (const auto maker = builder()) maker->saveSearchForRow(row);
}

// Acts as a toggle. A row whose widget is on screen and in the configuration removes it; otherwise
// a widget is made and offered to the delegate. Both changes go through the delegate, which may
// refuse.
void F2HomeNewsWidgetsViewController::autoCompleteSearchDidSelectAutoCompleteRow(
    F2HomeAutoCompleteSearchController&, const std::shared_ptr<F2AutoCompleteRow>& row) {
    const auto context = userContext();
    const auto maker = builder();
    const auto& configuration = widgetConfiguration();
    if (!context || !maker || !row || !configuration) return;
    const auto data = maker->widgetDataForRow(*row, isBanner());
    if (!data) return;
    const auto parent = delegate();
    // Without the screen that opened the picker nothing can be added or removed.
    if (!parent) return;
    if (parent->isWidgetOnScreen(data)) {
        if (const auto existing = widgetInConfiguration(*configuration, data)) {
            // A refused removal changes nothing, so the list is not refreshed. Either way the
            // method returns, and the row is not added again in the same step.
            if (parent->removeWidget(existing)) refreshWidgets();
            return;
        }
    }
    // The controller must match the form of the data, which was also built according to
    // isBanner().
    const auto widget = isBanner() ? F2WidgetController::bannerWidgetControllerFromData(data, context)
                                   : F2WidgetController::widgetControllerFromData(data, context);
    // The search is saved only after the delegate accepts the widget, so a refused one leaves no
    // saved search behind.
    if (widget && parent->addWidget(widget)) {
        saveNewsSearch(*row);
        refreshWidgets();
    }
}

std::shared_ptr<F2HomeResearchWidgetsViewController> F2HomeResearchWidgetsViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2WidgetConfiguration>& configuration) {
    auto picker = std::make_shared<F2HomeResearchWidgetsViewController>(userContext, configuration);
    if (configuration) configuration->addObserver(picker);
    return picker;
}

F2HomeResearchWidgetsViewController::F2HomeResearchWidgetsViewController(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2WidgetConfiguration> configuration)
    : F2HomeSearchWidgetsViewController(userContext, std::move(configuration), kF2AppNameResearch, kPlaceholder) {}

std::shared_ptr<F2HomeSearchWidgetBuilder> F2HomeResearchWidgetsViewController::builderFrom(const F2UserContext& context) const {
    // Overrides the lookup only; the base class's builder() has already checked the context and
    // its interface manager.
    return context.interfaceManager()->providerForInterface<F2HomeResearchSearchWidgetBuilder>();
}

void F2HomeResearchWidgetsViewController::autoCompleteSearchDidSelectAutoCompleteRow(
    F2HomeAutoCompleteSearchController&, const std::shared_ptr<F2AutoCompleteRow>& row) {
    const auto maker = builder();
    if (!maker || !row) return;
    // False asks for the non-banner form, matching the ordinary widget controller that
    // showOrAppend creates. If the builder can make nothing from the row, its null result ends
    // there.
    showOrAppend(maker->widgetDataForRow(*row, false));
}
