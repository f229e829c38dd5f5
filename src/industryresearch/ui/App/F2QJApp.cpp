/*
 * Connects the industry-research app to the shell: it registers the command parser, requests the
 * dashboard hierarchy and builds the app's news headline widgets. setup starts the request with
 * the app itself as delegate, and either the hierarchy callback or the failure callback later
 * clears it. Widget creation runs separately from that: the widget data decides the kind of
 * widget, and the news app, if present, supplies the provider for its article loader.
 */
#include "src/industryresearch/ui/App/F2QJApp.h"

#include "platform/app/Device.h"
#include "src/industryresearch/API/F2QJDataService.h"
#include "src/industryresearch/API/F2QJRequest.h"
#include "src/industryresearch/API/Requests/F2QJDashboardHierarchyQuery.h"
#include "src/industryresearch/ui/App/F2QJParser.h"
#include "src/industryresearch/ui/App/F2QJSegue.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/industryresearch/ui/Widgets/F2QJNewsHeadlineGridWidget.h"
#include "src/industryresearch/ui/Widgets/F2QJNewsHeadlineWidget.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParser.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParserBlockDelegate.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListSectionFactory.h"
#include "src/news/ui/Loaders/F2NewsHeadlineListModelLoaders.h"
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidgetCellFactory.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridSectionViewFactory.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsHeadlineGridCellViewFactory.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"

namespace {

// The loader of a widget's article list: a search list's loader; none (after a warning) for an id
// the news parser does not take, and none for any other kind of list.
std::shared_ptr<F2NewsHeadlineListModelLoader> qjWidgetLoader(const std::shared_ptr<F2UserContext>& context,
                                                             const std::optional<platform::Value>& articleListId) {
    // Without a user context or a news app the provider stays empty, but parsing goes on, so a
    // search list still gets a loader, made with a null provider.
    auto news = context ? std::dynamic_pointer_cast<F2NewsApp>(context->appWithName(kF2AppNameNews)) : nullptr;
    std::weak_ptr<F2NewsProvider> provider = news ? news->provider() : nullptr;
    std::shared_ptr<F2NewsHeadlineListModelLoader> loader;
    const auto id = articleListId.value_or(platform::Value());
    F2NewsHeadlineListIdParserBlockDelegate delegate;
    // The provider is held weakly and locked only when the loader is built. `loader` is captured
    // by reference, as `id` is in the error block, so both blocks may run only while parse is on
    // the stack.
    delegate.onSearchHeadlineListParametersBlock = [&loader, provider](const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) {
        loader = std::make_shared<F2NewsSearchHeadlineListModelLoader>(provider.lock(), parameters);
    };
    delegate.onErrorBlock = [&id] {
        KXLOG_WARN(KXConsoleCategory::NEWS, F2QJApp::kUnrecognizedArticleListIdWarning, id.description().c_str());
    };
    F2NewsHeadlineListIdParser parser;
    // Only the search and error blocks are set. For any other kind of list nothing assigns
    // `loader`, and the null pointer is returned.
    parser.parse(*F2NewsHeadlineListId::createWithArticleListId(id), delegate);
    return loader;
}

}  // namespace

F2QJApp::~F2QJApp() = default;

// Limits the app to devices of the tablet idiom; the registration test for a user context gives
// this same answer whatever the context is.
bool F2QJApp::shouldRegister() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

bool F2QJApp::shouldRegisterWithUserContext(F2UserContext&) const { return shouldRegister(); }

std::shared_ptr<F2Segue> F2QJApp::launchSegue() { return F2QJSegue::launchSegue(); }

// shared_from_this needs the app to be owned by a shared_ptr already, so neither this nor setup
// may be called from the constructor.
std::shared_ptr<F2AppStackController> F2QJApp::createAppStack() {
    return F2AppStackControllerSplit::create(std::static_pointer_cast<F2App>(shared_from_this()), userContext());
}

// The base class is set up first. Without a user context the method stops there: no parser is
// registered and no hierarchy is requested.
void F2QJApp::setup() {
    F2App::setup();
    const auto context = userContext();
    if (!context) return;
    // The command system may be absent; the hierarchy is requested all the same.
    if (context->commandSystem()) context->commandSystem()->registerParser(F2QJParser::initWithUserContext(context));
    // No cache and not forced: the hierarchy always comes from the service and is not stored.
    auto self = std::static_pointer_cast<F2QJApp>(shared_from_this());
    auto service = F2QJDataService::initWithDelegate(std::static_pointer_cast<F2QJDataServiceDelegate>(self), context->transport());
    // Held as the request under way until one of the two callbacks resets it.
    m_currentRequest = service->getDashboardForQuery(F2QJDashboardHierarchyQuery::initWithOfflineDataProvider(nullptr));
}

// The sections are copied into a new list instead of altering the old one, so a holder of the
// earlier pointer keeps an unchanged list. The second list of the reply is not used.
void F2QJApp::didGetDashboardHierarchy(const List<F2QJDashboardSection>& sections, const List<F2QJSqrl>&, const Query&) {
    m_dashboardHierarchy = std::make_shared<Sections>(sections);
    m_currentRequest.reset();
}

// A failure leaves the hierarchy as it was and starts no new attempt; only the finished request is
// let go.
void F2QJApp::qjQueryFailed(const Query&, const platform::Error&) { m_currentRequest.reset(); }

// This and the banner variant differ just in the number they pass on, 0 or 2. The shared overload
// leaves that parameter unnamed, so both give the same widget for the same data.
std::shared_ptr<platform::Object> F2QJApp::createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                  const std::shared_ptr<F2UserContext>& userContext) {
    return createWidgetController(data, userContext, 0);
}

std::shared_ptr<platform::Object> F2QJApp::createBannerWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                        const std::shared_ptr<F2UserContext>& userContext) {
    return createWidgetController(data, userContext, 2);
}

// The grid test comes first, so data that both tests accept becomes a grid widget. Data that
// neither accepts gives null. The context argument is unused, because the two builders take the
// app's own.
std::shared_ptr<platform::Object> F2QJApp::createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                  const std::shared_ptr<F2UserContext>&, int) {
    if (F2QJNewsHeadlineGridWidget::isQJWidgetData(data)) return qjNewsHeadlineGridWidgetForWidgetData(data);
    if (F2QJNewsHeadlineWidget::isQJWidgetData(data)) return qjNewsHeadlineWidgetForWidgetData(data);
    return nullptr;
}

std::shared_ptr<platform::Object> F2QJApp::qjNewsHeadlineGridWidgetForWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    const auto context = userContext();
    // The loader may be null, when the article list id is not recognised or is no search list; the
    // widget is created all the same and receives the null loader.
    auto loader = qjWidgetLoader(context, F2NewsHeadlineGridWidget::articleListIdFromWidgetData(data));
    return F2QJNewsHeadlineGridWidget::create(std::make_shared<F2NewsGridSectionViewFactory>(),
                                              std::make_shared<F2NewsHeadlineGridCellViewFactory>(), std::move(loader),
                                              numberOfRowsInGridWidget(), std::nullopt, data, context);
}

std::shared_ptr<platform::Object> F2QJApp::qjNewsHeadlineWidgetForWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    const auto context = userContext();
    // The id is read with the plain headline widget's reader, not the grid widget's; the loader
    // that results follows the same rules and may be null here too.
    auto loader = qjWidgetLoader(context, F2NewsHeadlineWidget::articleListIdFromWidgetData(data));
    return F2QJNewsHeadlineWidget::create(data, context, 2, std::move(loader), std::make_shared<F2NewsHeadlineListSectionFactory>(),
                                          F2NewsHeadlineWidgetCellFactory::create(2, false));
}
