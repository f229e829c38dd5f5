/*
 * Connects research to the rest of the app. Setup builds a chain in which each part takes the one
 * before it: header factory, requester, fetcher, provider. The fetcher then goes to the news
 * downloader and the provider feeds the loaders of the home screen widgets, so setup has to run
 * before a widget is made. Saved searches travel as widget data: the widget list writes them and
 * the widget maker reads them back. Teardown withdraws what setup registered.
 */
#include "src/research/ui/App/F2ResearchApp.h"

#include "platform/app/Device.h"
#include "src/foundation/Utility/SecurityTicker.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloader.h"
#include "src/news/Model/Converters/F2ResearchHeaderFactory.h"
#include "src/news/Model/Store/F2NewsConfiguration.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/App/F2NewsResearchFetcherOffer.h"
#include "src/research/Model/F2ResearchHeadlineListFetcher.h"
#include "src/research/Model/F2ResearchHeadlineListRequester.h"
#include "src/research/Model/F2ResearchProvider.h"
#include "src/research/ui/App/F2ResearchParser.h"
#include "src/research/ui/App/F2ResearchSegue.h"
#include "src/research/ui/Widgets/F2ResearchCurrentCompanyHeadlineGridWidget.h"
#include "src/research/ui/Widgets/F2ResearchGridViewFactories.h"
#include "src/research/ui/Widgets/F2ResearchHeadlineListLoader.h"
#include "src/research/ui/Widgets/F2ResearchSearchWidgetBuilder.h"
#include "src/research/ui/Widgets/F2ResearchWidgetData.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/home/autocomplete/F2RecentAutoCompleteModel.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/transport/appframe/TransactionManager.h"

namespace {

// The gateway's transaction manager, or none before one is set up (every search then fails).
TransactionManager* researchTransactionManager() {
    // The lookup throws when there is no manager; the null returned instead is a value the
    // requester accepts. Setup asks once and the requester keeps the answer, so the manager has to
    // exist by then.
    try {
        return TransactionManager::getInstance();
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

F2ResearchApp::~F2ResearchApp() = default;

// Decided by the device alone; the user context plays no part.
bool F2ResearchApp::shouldRegister(F2UserContext&) {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad;
}

std::shared_ptr<F2Segue> F2ResearchApp::launchSegue() { return F2ResearchSegue::launchSegue(); }

std::shared_ptr<F2AppStackController> F2ResearchApp::createAppStack() {
    // shared_from_this requires that a shared_ptr already owns the app, so this can't be called
    // from a constructor.
    return F2AppStackControllerSplit::create(std::static_pointer_cast<F2App>(shared_from_this()), userContext());
}

bool F2ResearchApp::isSecuritySupported(const std::string& security) {
    // Empty text is turned away before the parser sees it. After that the yellow key alone
    // decides: "ABC US Equity" passes, while a ticker that parses to another key does not.
    if (security.empty()) return false;
    return SecurityTicker::parseTicker(security).yellowKey() == SecurityTicker::Equity;
}

void F2ResearchApp::setup() {
    // The base class is set up first and torn down last, so the research parts exist only within
    // its lifetime.
    F2App::setup();
    const auto context = userContext();
    // Without a context nothing below is built, and the fetcher and provider stay null.
    if (!context) return;
    if (context->commandSystem()) context->commandSystem()->registerParser(F2ResearchParser::initWithUserContext(context));

    const auto news = std::dynamic_pointer_cast<F2NewsApp>(context->appWithName(kF2AppNameNews));
    if (!news) KXLOG_WARN(KXConsoleCategory::NEWS, "Research: no news app, research state is not shared");
    // The news app is optional. Without it the factory gets a null store and notifier, and the
    // provider gets a null configuration and falls back to its own headline count.
    auto factory = F2ResearchHeaderFactory::initWithStoryStateStore(news ? news->storyStateStore() : nullptr,
                                                                   news ? news->storyStateNotifer() : nullptr);
    auto requester = F2ResearchHeadlineListRequester::initWithTransactionManager(researchTransactionManager(), factory);
    researchFetcher_ = F2ResearchHeadlineListFetcher::initWithResearchRequester(requester);
    provider_ = F2ResearchProvider::initWithNewsConfiguration(news ? news->configuration() : nullptr, researchFetcher_);
    // Serves the case where the news app already has its downloader; the offer registered below
    // serves the opposite order.
    if (news && news->autoDownloader()) news->autoDownloader()->setResearchFetcher(researchFetcher_);
    // The home screen's research picker makes its widgets here; a news app set up after this one
    // finds the fetcher here for its downloader.
    if (const auto& interfaces = context->interfaceManager()) {
        // Both registered objects are kept as members because teardown must name the same ones to
        // remove them.
        researchFetcherOffer_ = std::make_shared<F2NewsResearchFetcherOffer>(researchFetcher_);
        interfaces->registerProvider<F2NewsResearchFetcherOffer>(researchFetcherOffer_);
        searchWidgetBuilder_ = std::make_shared<F2ResearchSearchWidgetBuilder>();
        interfaces->registerProvider<F2HomeResearchSearchWidgetBuilder>(searchWidgetBuilder_);
    }
}

void F2ResearchApp::tearDown() {
    const auto context = userContext();
    // The builder and the offer are created together, so testing the builder covers both. If setup
    // ended early there is nothing to remove.
    if (context && context->interfaceManager() && searchWidgetBuilder_) {
        context->interfaceManager()->removeProvider<F2HomeResearchSearchWidgetBuilder>(searchWidgetBuilder_);
        context->interfaceManager()->removeProvider<F2NewsResearchFetcherOffer>(researchFetcherOffer_);
    }
    // Cleared even if the context has already gone, and a later teardown then skips the removal.
    searchWidgetBuilder_.reset();
    researchFetcherOffer_.reset();
    F2App::tearDown();
}

std::shared_ptr<F2NewsSavedSearch> F2ResearchApp::savedSearchForEquity(const std::string& security, const std::string& name) {
    // Null means that the security has no research search; the widget list relies on this to leave
    // out other securities.
    if (!isSecuritySupported(security)) return nullptr;
    auto parameters = F2NewsSearchParameters::createWithDefaultResearchParameters();
    // The ticker fills both fields of the list item, while the caller's name goes to the saved
    // search only.
    parameters->setCompanies({F2ListItem::itemWithName(security, security)});
    return F2NewsSavedSearch::savedSearchWithParameters(std::move(parameters), name);
}

std::shared_ptr<platform::Object> F2ResearchApp::createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                        const std::shared_ptr<F2UserContext>&) {
    // The app's own context is used; the one passed in is not read.
    const auto context = userContext();
    if (!context || !data) return nullptr;
    // Last-viewed data is recognised first and is not searched for a saved search. Other data must
    // yield one, otherwise no widget is made.
    const bool lastViewed = F2ResearchWidgetData::isResearchData(data, F2ResearchWidgetData::kLastSecurityWidgetKey, true);
    const auto saved = lastViewed ? nullptr : F2ResearchHeadlineGridWidget::savedSearchFromWidgetData(data);
    if (!lastViewed && !saved) return nullptr;
    // The last-viewed widget's loader starts with null search parameters, since no saved search
    // comes with its data.
    auto loader = F2ResearchHeadlineListLoader::initWithResearchProvider(provider_, saved ? saved->searchParameters() : nullptr);
    auto sections = std::make_shared<F2ResearchGridSectionViewFactory>();
    auto cells = std::make_shared<F2ResearchHeadlineGridCellViewFactory>();
    std::shared_ptr<F2ResearchHeadlineGridWidget> widget;
    // The last-viewed widget takes a fixed fallback title, the saved-search widget the title
    // stored in its data. Both share the loader, the view factories and the row limit of 6.
    if (lastViewed)
        widget = F2ResearchCurrentCompanyHeadlineGridWidget::create(sections, cells, loader, kNumberOfRowsInGridWidget,
                                                                    std::string(kLastViewedFallbackTitle), data, context);
    else
        widget = F2ResearchHeadlineGridWidget::create(sections, cells, loader, kNumberOfRowsInGridWidget,
                                                      F2ResearchWidgetData::titleFromData(data), data, context);
    widget->setDisplaySectionHeaders(false);
    return widget;
}

std::vector<std::shared_ptr<F2AppWidgets>> F2ResearchApp::appWidgets() const {
    auto widgets = F2AppWidgets::create();
    // This group comes first, has an empty title and does not depend on the user's history.
    widgets->addWidgetPrototypes({F2WidgetPrototype::prototypeWithData(F2ResearchWidgetData::emptyData(F2ResearchWidgetData::kLastSecurityWidgetKey),
                                                                       std::string(kLastViewedFallbackTitle), std::string())},
                                 "");
    const auto context = userContext();
    // The model is created even without a context, then with a null store.
    const auto recent = F2RecentAutoCompleteModel::create(context ? context->keyValueStore() : nullptr, kRecentContextName);
    for (std::size_t section = 0; section < recent->numberOfSections(); ++section) {
        // The recent list can hold other kinds of entry; only sections headed as securities are
        // used.
        if (recent->headingForSection(section) != kF2RecentAutoCompleteModelSectionHeadingSecurities) continue;
        std::vector<std::shared_ptr<F2WidgetPrototype>> prototypes;
        for (std::size_t row = 0; row < recent->numberOfRowsInSection(section); ++row) {
            const auto entry = recent->rowAtPath(section, row);
            // The keyword serves as both ticker and name. With the rows "ABC US Equity", a null
            // entry and a security of another kind, only the first becomes a prototype.
            const auto saved = entry ? savedSearchForEquity(entry->keyword(), entry->keyword()) : nullptr;
            if (!saved) continue;
            // The search is stored inside the widget data, so the widget can be rebuilt later
            // without the recent list.
            prototypes.push_back(F2WidgetPrototype::prototypeWithData(F2ResearchHeadlineGridWidget::widgetDataWithSavedSearch(*saved),
                                                                      entry->keyword(), std::string()));
        }
        widgets->addWidgetPrototypes(std::move(prototypes), kRecentEquitiesTitle);
    }
    return {widgets};
}

bool F2ResearchApp::isLegacyNewsLabeledResearchWidget(const std::shared_ptr<F2WidgetData>& data) {
    // Only the key is compared, not the application the data names, so the caller must already
    // know that the data came from news. Null data gives false.
    return data && (data->key() == F2ResearchWidgetData::kSearchWidgetKey || data->key() == F2ResearchWidgetData::kLastSecurityWidgetKey);
}

std::shared_ptr<platform::Object> F2ResearchApp::widgetControllerUsingLegacyNewsLabeledResearchWidget(
    const std::shared_ptr<F2WidgetData>& data, const std::shared_ptr<F2UserContext>& userContext) {
    if (!data) return nullptr;
    // Only the application name changes; key, version and properties are carried over, so the
    // stored search survives and the given data is left as it was.
    const auto research = F2WidgetData::dataWithApp(std::string(kF2AppNameResearch), data->key(), data->version(), data->properties());
    return F2WidgetController::widgetControllerFromData(research, userContext);
}
