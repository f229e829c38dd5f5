/*
 * Attaches the news feature to one signed-in user's session. setup() takes the user's news model,
 * connects it to the services of the user context, and fills the static slots through which lists,
 * search screens and widgets reach news screens without including them. After that the app is
 * mostly a front for the model: the accessors forward to it and give null without one. Screens and
 * widgets are built on demand by segue classes and factories that are handed the app. tearDown()
 * takes back the URL protocol, the context observation and the widget download observer, with two
 * flags recording which registrations are outstanding.
 */
#include "src/news/ui/App/F2NewsApp.h"

#include "platform/app/Device.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/ArticleList/F2NewsArticleListIdSlots.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloader.h"
#include "src/news/ui/App/F2NewsResearchFetcherOffer.h"
#include "src/news/ui/Widgets/F2NewsWidgetFactory.h"
#include "src/news/ui/Widgets/Quote/F2NewsQuoteWidgetHeadlines.h"
#include "src/news/ui/Slots/F2NewsWidgetDataSlot.h"
#include "src/news/ui/Widgets/F2NewsWidgetsAutoDownloadObserver.h"
#include "src/news/ui/Settings/F2NewsSettingsFactory.h"
#include "src/settings/screens/App/F2SettingsServiceItemApp.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/news/ui/Widgets/F2NewsSearchWidgetBuilder.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/news/Model/F2NewsModel.h"
#include "src/news/Model/Fetcher/F2NewsMetricsRecorder.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearchManager.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStore.h"
#include "src/news/Model/LocalModel/F2NewsLocalModelFacade.h"
#include "src/news/Model/Requester/F2NewsMarketDataLockListener.h"
#include "src/news/Model/Story/F2NewsStoryImagesURLProtocol.h"
#include "src/news/ui/App/F2NewsAddToMyMobileNewsBehaviours.h"
#include "src/news/ui/App/F2NewsCommandParsers.h"
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsCategorySectionSelectorViewController.h"
#include "src/news/ui/App/Segue/F2NewsSegue.h"
#include "src/news/ui/App/Segue/F2NewsStorySegue.h"
#include "src/news/ui/NewsSearch/F2NewsSearchFilterFactory.h"
#include "src/news/ui/NewsSearch/F2NewsRefineBehaviour.h"
#include "src/news/ui/NewsSearch/F2NewsSearchModalController.h"
#include "src/news/ui/Slots/F2NewsSearchFilterFactorySlot.h"
#include "src/news/ui/Slots/F2NewsSegues.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackControllerPhone.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/news/Model/Store/F2NewsConfiguration.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"

namespace {

// News events into the user's metrics.
class NewsMetrics : public F2NewsMetricsRecorder {
public:
    // Held weakly, because the news model keeps this recorder and must not prolong the life of the
    // user's metrics through it.
    explicit NewsMetrics(std::weak_ptr<F2Metrics> metrics) : metrics_(std::move(metrics)) {}
    void logEvent(const std::string& eventName) override {
        // The lock covers the whole call, so the metrics can't be destroyed halfway through; an
        // event that comes after they are gone is dropped silently.
        if (auto metrics = metrics_.lock()) metrics->logEvent(eventName);
    }
    void logUsageEvent(int usageType, const std::string& eventName, const std::optional<std::string>& eventArg) override {
        if (auto metrics = metrics_.lock()) metrics->logUsageEventWithType(usageType, eventName, eventArg);
    }

private:
    std::weak_ptr<F2Metrics> metrics_;
};

// What the ticker lists' price replies say of the market-data lock, told to the user's manager.
class NewsMarketDataLock : public F2NewsMarketDataLockListener {
public:
    // Weak for the same reason as in the metrics recorder: a price reply can arrive after the
    // user's manager has been released, and is then ignored.
    explicit NewsMarketDataLock(std::weak_ptr<F2MarketDataLockManager> manager) : manager_(std::move(manager)) {}
    void setLockStatusToAcquired() override {
        if (auto manager = manager_.lock()) manager->setLockStatusToAcquired();
    }
    void marketDataLockRequired() override {
        if (auto manager = manager_.lock()) manager->marketDataLockRequired();
    }

private:
    std::weak_ptr<F2MarketDataLockManager> manager_;
};

// The headline lists' segues, answered by the News app's segue classes.
class NewsAppSegues : public F2NewsSegues {
public:
    // The headline list is moved on into the segue, so the pointer passed in must not be used
    // after this call.
    std::shared_ptr<F2Segue> storySegue(const std::string& suid, std::shared_ptr<F2NewsHeadlineList> headlineList, bool modal) override {
        return F2NewsStorySegue::segueWithSuid(suid, std::move(headlineList), modal);
    }
    std::shared_ptr<F2Segue> segueForNewsSectionParameters(const F2NewsSectionParameters& parameters, const std::string& fallbackTitle,
                                                           bool modal) override {
        return F2NewsSegue::segueForNewsSectionParameters(parameters, fallbackTitle, modal);
    }
    std::shared_ptr<F2Segue> modalSegueForSearchHeadlineListParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters,
                                                                       const std::string& title) override {
        return F2NewsSegue::modalSegueForSearchHeadlineListParameters(std::move(parameters), title);
    }
    std::shared_ptr<F2Segue> segueForCommandParameters(std::shared_ptr<F2NewsCommandParameters> parameters,
                                                       const std::string& title) override {
        return F2NewsSegue::segueForCommandParameters(std::move(parameters), title);
    }
    // The browse tree's and the list screens' (the tree passes its access object; the segues
    // find the user's News app).
    std::shared_ptr<platform::ui::ViewController> detailViewControllerForNode(const std::shared_ptr<F2NewsNode>& node,
                                                                              const std::shared_ptr<F2NewsAppAccess>&,
                                                                              const std::shared_ptr<F2UserContext>& userContext) override {
        // The access object in the second parameter is ignored and the app is looked up from the
        // context instead. That lookup gives null when the context has no registry or no news app,
        // and the null is passed on as it is.
        return F2NewsSegue::detailViewControllerForNode(node, F2NewsApp::newsAppOfUserContext(userContext), userContext);
    }
    std::vector<std::shared_ptr<platform::ui::ViewController>> nodeViewControllersToListNode(
        const std::shared_ptr<F2NewsNode>& node, const std::shared_ptr<F2NewsAppAccess>&,
        const std::shared_ptr<F2UserContext>& userContext) override {
        const auto screens = F2NewsSegue::nodeViewControllersToListNode(node, F2NewsApp::newsAppOfUserContext(userContext), userContext);
        // The range constructor converts element by element, since the segue's vector may hold a
        // more derived controller type than the interface promises; the order of the screens is
        // kept.
        return {screens.begin(), screens.end()};
    }
    // The interface passes the title as a plain string while the segue takes an optional, so ""
    // has to be turned into nullopt here. A title such as "Oil" goes through unchanged.
    std::shared_ptr<F2Segue> segueForSearchHeadlineListParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters,
                                                                  const std::string& title, bool interactiveMode) override {
        // An empty title is no title: the screen then takes the search's own.
        return F2NewsSegue::segueForSearchHeadlineListParameters(std::move(parameters),
                                                                 title.empty() ? std::nullopt : std::optional<std::string>(title),
                                                                 interactiveMode);
    }
    std::shared_ptr<F2Segue> myMobileNewsSegue() override { return F2NewsSegue::myMobileNews(); }
};

// Each step may be missing: no service registry or no model service both give null, which setup()
// accepts and logs.
std::shared_ptr<F2NewsModel> newsModelOf(const F2UserContext& context) {
    const auto& services = context.userServices();
    const auto service = services ? services->find<KXAObjectUserService<F2NewsModel>>() : nullptr;
    return service ? service->object() : nullptr;
}

}  // namespace

// Nothing is registered here, because shared_from_this() can't be used until a shared_ptr owns the
// object. All of that work waits for setup().
F2NewsApp::F2NewsApp(const std::shared_ptr<F2UserContext>& userContext) : F2App(userContext) {}

// Covers an app that is destroyed without tearDown(). If tearDown() did run, it has cleared the
// flag, so the protocol is not unregistered a second time.
F2NewsApp::~F2NewsApp() {
    widgetsAutoDownloadObserver_.reset();
    if (protocolRegistered_) F2NewsStoryImagesURLProtocol::unregisterProtocol();
}

// The cast is a dynamic one, so another kind of app registered under the news name gives null
// rather than a wrongly typed pointer. Callers must expect null, also for a null context.
std::shared_ptr<F2NewsApp> F2NewsApp::newsAppOfUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    // The conditional yields a temporary shared_ptr, and binding it to a const reference extends
    // its life to the end of the function.
    const auto& registry = userContext ? userContext->appRegistry() : nullptr;
    return registry ? std::dynamic_pointer_cast<F2NewsApp>(registry->appWithName(kF2AppNameNews)) : nullptr;
}

// Each service of the context is optional and is skipped when absent, leaving the model as it was
// for that service. Without a model there is nothing to bind, so no lock listener is made either.
void F2NewsApp::bindModelToUserContext(F2UserContext& context) {
    if (!model_) return;
    if (const auto& metrics = context.metrics()) model_->setMetrics(std::make_shared<NewsMetrics>(metrics));
    // The synced news preferences: their changes reach the configuration's observers (the
    // downloader's schedule) and the server's headlines-per-section limit is read from them.
    if (model_->configuration && context.tarvoPrefManager()) model_->configuration->setTarvoPrefManager(context.tarvoPrefManager());
    // The listener is stored in the member before the model gets it. A local pointer alone would
    // die at the end of this block and leave the model with an expired listener.
    if (const auto& lock = context.marketDataLockManager()) {
        // The model holds the listener weakly: the app keeps it for the session.
        marketDataLockListener_ = std::make_shared<NewsMarketDataLock>(lock);
        model_->setMarketDataLockManager(marketDataLockListener_);
    }
}

// Both slots are static, not per app, so each setup() replaces what an earlier session put there.
// Neither object refers to the app or the user.
void F2NewsApp::installArticleListGrammar() {
    F2NewsArticleListIdSlots::setParsingBlackBox(std::make_shared<F2::News::ParsingBlackBox>());
    F2NewsArticleListIdSlots::setNewsCategories(std::make_shared<F2NewsCategories>());
}

// Must be called on an app already owned by a shared_ptr, since several steps below call
// shared_from_this(). The order matters as well: the model has to be in place before it is bound,
// offered a research fetcher and used for the saved search manager.
void F2NewsApp::setup() {
    F2App::setup();  // 1
    const auto context = userContext();
    // With the context gone only the base class has been set up. Both flags stay false, so a later
    // tearDown() has nothing to unregister.
    if (!context) return;
    if (const auto& commands = context->commandSystem()) {  // 2
        commands->registerParser(F2News2CommandParser::initWithUserContext(context));
        commands->registerParser(F2CompanyNewsCommandParser::initWithUserContext(context));
    }
    F2NewsStoryImagesURLProtocol::registerProtocol();  // 3
    // Set right after the registration, so that tearDown() or the destructor, whichever comes
    // first, undoes it once.
    protocolRegistered_ = true;
    // 4-43 are the user's news model, made once at sign-in; the app takes it and binds what only
    // the user context has.
    if (!model_) model_ = newsModelOf(*context);
    // Setup goes on after this warning. The parsers, slots and interfaces are still installed, and
    // code that uses them finds null behind the app's accessors.
    if (!model_) KXLOG_WARN(KXConsoleCategory::NEWS, "News app without a news model: news lists stay empty this session");
    bindModelToUserContext(*context);
    // A research app set up before this one left its fetcher with the interface manager; one set
    // up later hands it to the downloader itself.
    if (const auto& interfaces = context->interfaceManager(); interfaces && model_)
        if (auto offer = interfaces->providerForInterface<F2NewsResearchFetcherOffer>()) model_->setResearchFetcher(offer->fetcher());
    // Has to follow the assignment of model_, because the manager gets its requester and both
    // saved search nodes from the model at creation. Without a model it is created with null for
    // those three.
    savedSearchManager_ = savedSearchManagerWithUserContext(*context, model_);  // 11
    // The command grammar and page symbols behind the article list ids, the lists' segues.
    installArticleListGrammar();
    F2NewsSegues::setShared(std::make_shared<NewsAppSegues>());
    // Only the function's address is stored, so the slot keeps no app alive. The choice between
    // the phone and pad behaviour is made later, when a list asks for one.
    F2NewsAddToMyMobileNewsBehaviour::setMaker(&F2NewsAddToMyMobileNewsBehaviourBase::behaviourWithSourceViewController);
    // The lambda captures nothing: user, page and provider come in as arguments, so it stays
    // usable after this app has gone.
    F2NewsAddToMyMobileNewsBehaviourBase::setSelectorMaker([](const std::shared_ptr<F2UserContext>& userContext, const std::string& ticl,
                                                              bool isCustomPage, const std::shared_ptr<F2NewsProvider>& provider, bool pad) {
        auto selector = F2NewsMyMobileNewsCategorySectionSelectorViewController::controllerWithUserContext(userContext, ticl, isCustomPage, provider);
        selector->setTitle("De Ruzaru Ruzi");
        selector->showCategoryTitleInSectionHeader = true;
        // Set for both device forms; the two branches below differ only in how the user confirms.
        // The pad gets a commit button titled "Add" along with instructions and popover sizing,
        // the phone gets a Done button.
        selector->commitWorkflow = true;
        if (pad) {
            selector->commitButtonTitle = "Add";
            selector->showInstructions = true;
            selector->showMyMobileNewsButton = true;
            selector->autoResizeInPopover = true;
        } else {
            selector->showDoneButton = true;
        }
        // Cast up to the plain view controller because the maker's return type doesn't know the
        // selector class.
        return std::static_pointer_cast<platform::ui::ViewController>(selector);
    });
    F2NewsSearchFilterFactorySlot::setMaker(
        [](const std::string& title, const std::vector<std::shared_ptr<F2ListItem>>& items, const std::string& key,
           const std::shared_ptr<F2NewsSearchParameters>& model, std::vector<F2NewsSearchFilterFactorySlot::DidSelect> didSelect) {
            // The callbacks are rebuilt from a range because the slot and the factory each declare
            // their own parameter type for them. They keep their order.
            return F2NewsSearchFilterFactory::tableWithTitle(title, items, key, model, {didSelect.begin(), didSelect.end()});
        });
    F2NewsSearchModalController::install();
    F2NewsRefineBehaviourPhone::installSlot();
    // The observation is what brings userContextDidSetWidgetConfiguration() calls to this app.
    // tearDown() ends it by raw pointer, and only when observing_ is set.
    context->addObserver(shared_from_this());  // 44
    observing_ = true;
    // The provider keeps only a weak pointer to the app, so registering it with the interface
    // manager does not make the manager an owner of the app.
    if (const auto& interfaces = context->interfaceManager())  // 48
        interfaces->registerProvider<F2NewsInterface>(std::make_shared<F2NewsInterfaceProvider>(std::static_pointer_cast<F2NewsApp>(shared_from_this())));
    // The quote widget's company news.
    F2NewsQuoteWidgetHeadlines::install();
    // Tablet lists offer their home-screen widget through the news widgets.
    F2NewsWidgetDataSlot::setMaker([weak = std::weak_ptr<F2NewsApp>(std::static_pointer_cast<F2NewsApp>(shared_from_this()))](
                                       const platform::Value& articleListId, const std::string& fallbackTitle, bool makeSavedSearch) {
        // The lambda sits in a static slot and so captures the app weakly; a strong pointer there
        // would keep the app and its model alive after the session. The factory is made afresh for
        // each request and is given that weak pointer.
        return F2NewsWidgetFactory(weak).widgetDataForList(articleListId, fallbackTitle, makeSavedSearch);
    });
    // The home screen's news search picker makes its widgets here.
    if (const auto& interfaces = context->interfaceManager())
        interfaces->registerProvider<F2HomeNewsSearchWidgetBuilder>(
            std::make_shared<F2NewsSearchWidgetBuilder>(std::static_pointer_cast<F2NewsApp>(shared_from_this())));
}

// May be called more than once: the observer pointer is empty and both flags are false after the
// first call, so a repeat does nothing. The model is kept, and the accessors go on working.
void F2NewsApp::tearDown() {
    widgetsAutoDownloadObserver_.reset();
    if (protocolRegistered_) F2NewsStoryImagesURLProtocol::unregisterProtocol();
    protocolRegistered_ = false;
    // If the context has already been destroyed there is nothing to be removed from, and clearing
    // the flag is enough.
    if (observing_)
        if (const auto context = userContext()) context->removeObserver(this);
    observing_ = false;
}

// This accessor and those that follow, down to taxonomy(), share one rule: they read the model's
// current member and return null when there is no model. Callers must check the result, and should
// not take null to mean that the session has ended.
std::shared_ptr<F2NewsConfiguration> F2NewsApp::configuration() const { return model_ ? model_->configuration : nullptr; }
std::shared_ptr<F2NewsCache> F2NewsApp::cache() const { return model_ ? model_->cache : nullptr; }
std::shared_ptr<F2NewsLocalModelFacade> F2NewsApp::localModelFacade() const { return model_ ? model_->localModelFacade : nullptr; }
std::shared_ptr<F2DataRequester> F2NewsApp::dataRequester() const { return model_ ? model_->dataRequester : nullptr; }
std::shared_ptr<F2NewsStoryStateNotifier> F2NewsApp::storyStateNotifer() const { return model_ ? model_->storyStateNotifier : nullptr; }
std::shared_ptr<F2KeyValueDatabase> F2NewsApp::newsKeyValueDatabase() const { return model_ ? model_->newsKeyValueDatabase : nullptr; }
std::shared_ptr<F2NewsStoryStateStore> F2NewsApp::storyStateStore() const { return model_ ? model_->storyStateStore : nullptr; }
std::shared_ptr<F2NewsDownloadedFlagSetter> F2NewsApp::downloadedFlagSetter() const {
    return model_ ? model_->downloadedFlagSetter : nullptr;
}
std::shared_ptr<F2NewsURLRequester> F2NewsApp::urlRequester() const { return model_ ? model_->urlRequester : nullptr; }
std::shared_ptr<F2NewsReadFlagSetter> F2NewsApp::readFlagSetter() const { return model_ ? model_->readFlagSetter : nullptr; }
std::shared_ptr<F2NewsBookmarkedFlagSetter> F2NewsApp::bookmarkedFlagSetter() const {
    return model_ ? model_->bookmarkedFlagSetter : nullptr;
}
std::shared_ptr<F2NewsMyMobileNewsStore> F2NewsApp::myMobileNewsStore() const { return model_ ? model_->myMobileNewsStore : nullptr; }
std::shared_ptr<F2NewsAutoDownloadConfiguration> F2NewsApp::autoDownloaderConfiguration() const {
    return model_ ? model_->autoDownloaderConfiguration : nullptr;
}
std::shared_ptr<F2NewsMyMobileNewsNotifier> F2NewsApp::myMobileNewsNotifier() const {
    return model_ ? model_->myMobileNewsNotifier : nullptr;
}
std::shared_ptr<F2NewsProvider> F2NewsApp::provider() const { return model_ ? model_->provider : nullptr; }
std::shared_ptr<F2NewsAutoDownloader> F2NewsApp::autoDownloader() const { return model_ ? model_->autoDownloader : nullptr; }
std::shared_ptr<F2NewsNode> F2NewsApp::nseNode() const { return model_ ? model_->nseNode : nullptr; }
std::shared_ptr<F2NewsNode> F2NewsApp::wwNode() const { return model_ ? model_->wwNode : nullptr; }
std::shared_ptr<F2NewsNode> F2NewsApp::mostReadNode() const { return model_ ? model_->mostReadNode : nullptr; }
std::shared_ptr<F2NewsTopicsNode> F2NewsApp::topicsNode() const { return model_ ? model_->topicsNode : nullptr; }
std::shared_ptr<F2NewsTickerListModel> F2NewsApp::tickerListModel() const { return model_ ? model_->tickerListModel : nullptr; }
std::shared_ptr<F2NewsMyNewsModel> F2NewsApp::myNewsModel() const { return model_ ? model_->myNewsModel : nullptr; }
std::shared_ptr<F2NewsNode> F2NewsApp::taxonomy() const { return model_ ? model_->taxonomy : nullptr; }

// Falls back to kDefaultTiclSort in every case without a usable value: no context, no store,
// nothing stored, or an empty string stored. A caller therefore never has to handle a missing
// sort.
std::string F2NewsApp::defaultTiclSort() const {
    const auto context = userContext();
    const auto& store = context ? context->keyValueStore() : nullptr;
    const auto stored = store ? store->stringForKey(kTiclSortKey, keyValueStoreContext()) : std::nullopt;
    return stored && !stored->empty() ? *stored : std::string(kDefaultTiclSort);
}

// Uses the same key and store context as defaultTiclSort(), and the two must stay in step or the
// saved choice would not be found. Setting "" amounts to going back to the default, since the
// getter treats an empty value as none. Without a context or store the choice is dropped silently.
void F2NewsApp::setDefaultTiclSort(const std::string& sort) {
    const auto context = userContext();
    if (const auto& store = context ? context->keyValueStore() : nullptr)
        store->setObject(platform::Value(sort), kTiclSortKey, keyValueStoreContext());
}

// Without a model this does nothing and reports nothing.
void F2NewsApp::migrateMyMobileNews() {
    if (model_) model_->migrateMyMobileNews();
}

// Runs on every change of the home screen's configuration. The old observer is released before its
// successor is created, so two never follow the widgets at once. A null configuration, or an app
// without a model, leaves no observer at all.
void F2NewsApp::userContextDidSetWidgetConfiguration(F2UserContext&, const std::shared_ptr<F2WidgetConfiguration>& configuration) {
    // The widgets' offline download follows the home screen's news widgets.
    widgetsAutoDownloadObserver_.reset();
    if (configuration && autoDownloaderConfiguration())
        widgetsAutoDownloadObserver_ = F2NewsWidgetsAutoDownloadObserver::create(autoDownloaderConfiguration(), configuration);
}

std::shared_ptr<F2Segue> F2News2App::launchSegue() { return F2NewsSegue::launchSegue(); }

// Everything but a pad gets the phone stack. On a pad the stack is returned even when it has no
// split view controller; only the layout settings are skipped then.
std::shared_ptr<F2AppStackController> F2News2App::createAppStack() {
    auto self = std::static_pointer_cast<F2App>(shared_from_this());
    if (platform::Device::current().idiom() != platform::Device::Idiom::Pad) return F2AppStackControllerPhone::create(self, userContext());
    auto split = F2AppStackControllerSplit::create(self, userContext());
    if (const auto& splitView = split->stackSplitViewController()) {
        // User adjustment is switched off for both orientations, and the layouts and master width
        // are then set by the app itself.
        splitView->setUserAdjustsPortraitLayout(false);
        splitView->setUserAdjustsLandscapeLayout(false);
        splitView->setPortraitLayout(0);
        splitView->setLandscapeLayout(1);
        splitView->setMasterWidth(kMasterWidth);
    }
    return split;
}

std::shared_ptr<F2Segue> F2NewsInterfaceProvider::myMobileNews() { return F2NewsSegue::myMobileNews(); }

// Does nothing if the app has been released or has no model, so the caller gets no sign that no
// download was started.
void F2NewsInterfaceProvider::forceAutoDownload() {
    const auto app = app_.lock();
    // The downloader is held by its own shared_ptr for the length of the call, whatever happens to
    // the app's model meanwhile.
    if (const auto downloader = app ? app->autoDownloader() : nullptr) downloader->forceAutoDownload();
}

// The model is passed in rather than read from a member, and may be null: the manager then gets
// the user's store and transport but no requester and no nodes.
std::shared_ptr<F2NewsSavedSearchManager> F2NewsApp::savedSearchManagerWithUserContext(F2UserContext& userContext,
                                                                                     const std::shared_ptr<F2NewsModel>& model) {
    return F2NewsSavedSearchManager::create({.keyValueStore = userContext.keyValueStore(),
                                             .transport = userContext.transport(),
                                             .dataRequester = model ? model->dataRequester : nullptr,
                                             .savedSearchesNode = model ? model->savedSearchesNode : nullptr,
                                             .terminalSavedSearchesNode = model ? model->terminalSavedSearchesNode : nullptr});
}

// Goes from command to article list id, from the id to search parameters, and from those to a
// dictionary that can be stored. addSavedSearches() reads dictionaries of this kind back.
std::optional<platform::Value> F2NewsApp::savedSearchFromCommand(const std::shared_ptr<F2Command>& command, const std::string& title) {
    const auto parameters = F2NewsArticleListId::F2NewsSearchParametersForArticleListId(
        F2NewsArticleListId::F2GenericArticleListIdFromCommand(command));
    // An article list id that yields no search parameters can't be saved as a search, and nullopt
    // tells the caller so.
    if (!parameters) return std::nullopt;
    return F2NewsSavedSearch::savedSearchWithParameters(parameters, title)->dictionary();
}

// Takes the context as an argument and uses nothing of the app's model.
void F2NewsApp::addSavedSearches(F2UserContext& userContext, const std::vector<platform::Value>& savedSearches) {
    F2NewsSavedSearchManager::SavedSearches list;
    for (const auto& dictionary : savedSearches) {
        auto saved = F2NewsSavedSearch::savedSearchFromDictionary(dictionary);
        // Entries whose dictionary holds no search parameters are left out without an error, and
        // the rest keep their order. Of three dictionaries with an unusable second one, the first
        // and third are added.
        if (saved->searchParameters()) list.push_back(std::move(saved));
    }
    // A manager of its own for the time of the addition; it writes the list the app's reads.
    F2NewsSavedSearchManager::create({.keyValueStore = userContext.keyValueStore()})->addSavedSearches(list);
}

// The method is const, so shared_from_this() gives a pointer to a const app; the const is cast
// away because the factory takes a changeable one.
std::vector<std::shared_ptr<F2AppWidgets>> F2NewsApp::appWidgets() const {
    return F2NewsWidgetFactory(std::const_pointer_cast<F2NewsApp>(std::static_pointer_cast<const F2NewsApp>(shared_from_this()))).appWidgets();
}

std::shared_ptr<platform::Object> F2NewsApp::createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                    const std::shared_ptr<F2UserContext>& userContext) {
    // Style 0 here and style 2 for banners are the only difference between the two entry points.
    // Both end in the same factory call, so a change to how widgets are made belongs in
    // createWidgetControllerWithStyle().
    return createWidgetControllerWithStyle(data, userContext, 0);
}

std::shared_ptr<platform::Object> F2NewsApp::createBannerWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                                          const std::shared_ptr<F2UserContext>& userContext) {
    return createWidgetControllerWithStyle(data, userContext, 2);
}

// The factory lives only for this call. The user context is the one the caller passes, not the
// app's own.
std::shared_ptr<platform::Object> F2NewsApp::createWidgetControllerWithStyle(const std::shared_ptr<F2WidgetData>& data,
                                                                             const std::shared_ptr<F2UserContext>& userContext,
                                                                             std::uint32_t style) {
    return F2NewsWidgetFactory(std::static_pointer_cast<F2NewsApp>(shared_from_this())).createWidgetController(data, userContext, style);
}

// The item is handed a shared pointer to this app as a plain F2App, so the app must already be
// owned by a shared_ptr.
std::shared_ptr<F2SettingsServiceItem> F2NewsApp::createSettingsItem() {
    return F2SettingsServiceItemApp::initWithApp(std::static_pointer_cast<F2App>(shared_from_this()));
}

std::shared_ptr<platform::ui::ViewController> F2NewsApp::createSettingsViewController() {
    return F2NewsSettingsFactory::settingsViewController(std::static_pointer_cast<F2NewsApp>(shared_from_this()), userContext());
}
