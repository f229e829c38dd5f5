/*
 * Adds a security search to a widget picker and turns a chosen row into a quote widget. The search
 * display feeds the search controller, which reports the choice back to this picker. The row's
 * command line is parsed into a command, its ticker becomes widget data, and that ends either in a
 * segue to the matching widget or in a new widget appended to the configuration. After an append
 * the picker refreshes its own list and logs the addition.
 */
#include "src/home/ui/Search/F2HomeQuoteWidgetsViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Value.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/F2MetricsEvents.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/home/ui/App/F2HomeSegue.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Customize/F2HomeCustomizeProtocol.h"
#include "src/home/ui/Search/F2HomeQuoteWidgetSearchController.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/uihelpers/SearchDisplay/F2SearchDisplayController.h"

std::shared_ptr<F2HomeQuoteWidgetsViewController> F2HomeQuoteWidgetsViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2WidgetConfiguration>& configuration) {
    auto picker = std::make_shared<F2HomeQuoteWidgetsViewController>(userContext, configuration);
    // Done here and not in the constructor, since the observer is passed as a shared_ptr to the
    // finished picker.
    if (configuration) configuration->addObserver(picker);
    return picker;
}

F2HomeQuoteWidgetsViewController::F2HomeQuoteWidgetsViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                   std::shared_ptr<F2WidgetConfiguration> configuration)
    : F2HomeAppWidgetsViewController(userContext, std::move(configuration)) {
    // Must be set before viewDidLoad, which uses searchBar() without a null check.
    setShowSearch(true);
}

std::shared_ptr<F2WidgetData> F2HomeQuoteWidgetsViewController::widgetDataWithTickerString(const std::string& ticker) {
    return F2WidgetData::dataWithApp(kF2AppNameSecurity, kQuoteWidgetKey, 1,
                                     platform::Value::dictionary({{kTickerProperty, ticker}}));
}

void F2HomeQuoteWidgetsViewController::viewDidLoad() {
    F2HomeAppWidgetsViewController::viewDidLoad();
    const auto self = std::static_pointer_cast<F2HomeQuoteWidgetsViewController>(shared_from_this());
    m_searchDisplayController = F2SearchDisplayController::create(searchBar(), self);
    m_searchController = F2HomeQuoteWidgetSearchController::initWithUserContext(userContext());
    // The search controller holds the display weakly, so this picker's own member is what keeps
    // the display alive for it.
    m_searchController->setSearchDisplayController(m_searchDisplayController);
    m_searchController->setDelegate(self);
    m_searchDisplayController->setDelegate(m_searchController);
    m_searchDisplayController->setSearchResultsDataSource(m_searchController);
    m_searchDisplayController->setSearchResultsDelegate(m_searchController);
    searchBar()->setPlaceholderText(platform::Bundle::main().localizedString(kPlaceholder));
}

void F2HomeQuoteWidgetsViewController::refreshWidgets() {
    const auto context = userContext();
    if (const auto app = context ? context->appWithName(kF2AppNameSecurity) : nullptr) {
        const auto lists = app->appWidgets();
        // The last list wins: of three lists the third is shown. When the app has none, the list
        // set earlier stays.
        if (!lists.empty()) setAppWidgets(lists.back());
    }
    // Runs after setAppWidgets so that the base refresh works with the list just chosen.
    F2HomeAppWidgetsViewController::refreshWidgets();
}

void F2HomeQuoteWidgetsViewController::autoCompleteSearchDidSelectAutoCompleteRow(
    F2HomeAutoCompleteSearchController&, const std::shared_ptr<F2AutoCompleteRow>& row) {
    const auto context = userContext();
    if (!context || !row || !context->commandSystem()) return;
    const auto command = context->commandSystem()->commandWithString(row->commandLine());
    // A row that gives no command, or a command without a ticker, ends as an empty string and adds
    // nothing.
    const std::string ticker = command ? command->ticker().value_or("") : "";
    if (ticker.empty()) return;
    const auto data = widgetDataWithTickerString(ticker);

    const auto parent = delegate();
    const auto& configuration = widgetConfiguration();
    if (!configuration) return;
    // The delegate says whether the widget is on screen, but the segue needs the controller
    // itself, so the configuration is searched for it. If no entry matches, control falls through
    // and a new widget is appended.
    if (parent && parent->isWidgetOnScreen(data)) {
        for (const auto& existing : *configuration) {
            if (!existing || !existing->isEqualToWidgetData(data)) continue;
            context->performSegue(F2HomeSegue::viewWidgetController(existing, false, true), true);
            return;
        }
    }
    const auto widget = F2WidgetController::widgetControllerFromData(data, context);
    // Leaves before the configuration is touched, so a failed creation causes no refresh and no
    // log entry.
    if (!widget) return;
    widgetConfiguration()->appendHomeWidget(widget);
    refreshWidgets();
    if (const auto& metrics = context->metrics()) {
        metrics->logEvent(kF2MetricsEventWidgetAdded,
                          platform::Value::dictionary({{"app", data->app().value_or("")},
                                                       {"key", data->key().value_or("")},
                                                       {"version", static_cast<std::int64_t>(data->version())}}));
    }
}
