/*
 * Assembles the news model's object graph in one pass and later shuts it down or wipes its stored
 * data. create works from the bottom up: stores and requesters first, then the fetchers over them,
 * then the provider, downloader and navigation nodes that share those same instances. Parts whose
 * dependencies are missing are left out, and later steps test for them. Metrics and the
 * market-data lock manager arrive after construction, so forwarding slots stand in for them. start
 * and stop control the automatic downloads, and stop also closes the stores.
 */
#include "src/news/Model/F2NewsModel.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Value.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfiguration.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloader.h"
#include "src/news/Model/AutoDownload/F2NewsDownloadQueue.h"
#include "src/news/Model/F2NewsAppConstants.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Migration/F2NewsMyMobileNewsMigrator.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/NewsNodes/F2NewsTopicsNode.h"
#include "src/news/Model/NewsNodes/F2NewsMyNewsModel.h"
#include "src/news/Model/LocalModel/F2NewsLocalModelFacade.h"
#include "src/news/Model/NewsNodes/F2NewsTickerListModel.h"
#include "src/dataservices/Pramble/PrambleAppName.h"
#include "src/dataservices/Pramble/PrambleLazyCoreWithObservers.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/Model/Store/F2NewsConfiguration.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsNotifier.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStore.h"
#include "src/settings/F2Settings/F2SettingsStore.h"
#include "src/datacore/TarvoUtil/Paths.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/ArticleList/F2NewsArticleInfoFactoryAdapter.h"
#include "src/news/Model/ArticleList/F2NewsRequesterUtils.h"
#include "src/news/Model/Fetcher/F2NewsBookmarkedOrRecentlyReadHeadlineListFetcher.h"
#include "src/news/Model/Fetcher/F2NewsImageFetcher.h"
#include "src/news/Model/Fetcher/F2NewsMetricsRecorder.h"
#include "src/news/Model/Fetcher/F2NewsMissedHeadlineListFetcher.h"
#include "src/news/Model/Fetcher/F2NewsMostReadHeadlineListFetcher.h"
#include "src/news/Model/Fetcher/F2NewsPageFetcher.h"
#include "src/news/Model/Fetcher/F2NewsPrambleListFetcher.h"
#include "src/news/Model/Fetcher/F2NewsRefinableHeadlineListFetcher.h"
#include "src/news/Model/Fetcher/F2NewsSectionFetcher.h"
#include "src/news/Model/Fetcher/F2NewsStoryFetcher.h"
#include "src/news/Model/FlagSetters/F2NewsBookmarkedFlagSetter.h"
#include "src/news/Model/FlagSetters/F2NewsDownloadedFlagSetter.h"
#include "src/news/Model/FlagSetters/F2NewsReadFlagSetter.h"
#include "src/news/Model/Requester/F2NewsCompanyDataRequester.h"
#include "src/news/Model/Requester/F2NewsMarketDataLockListener.h"
#include "src/news/Model/Requester/F2NewsSearchRequester.h"
#include "src/news/Model/Requester/F2NewsStoryRequester.h"
#include "src/news/Model/Requester/F2NewsTransactionManagerRequester.h"
#include "src/news/Model/Requester/F2NewsURLRequester.h"
#include "src/news/Model/Fetcher/F2NewsVideoFetcher.h"
#include "src/news/Model/OldNews/F2NewsCache.h"
#include "platform/network/UrlCache.h"
#include "src/news/Model/Store/F2NewsStoryStateNotifier.h"
#include "src/news/Model/Store/F2NewsStoryStateStore.h"
#include "src/news/news/NewsArticleSummary.h"
#include "src/transport/appframe/TransactionManager.h"

namespace fs = std::filesystem;

namespace {

// Every idiom other than Pad counts as Phone. The answer feeds the configuration, the device name
// given to the video requester and the taxonomy's tablet flag.
F2NewsConfiguration::Idiom newsIdiom() {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad ? F2NewsConfiguration::Idiom::Pad
                                                                                : F2NewsConfiguration::Idiom::Phone;
}

}  // namespace

// Defined only in this source file, so although std::make_shared needs to reach the constructor,
// code elsewhere cannot form the argument it requires. That leaves create as the way to get a
// model.
struct F2NewsModel::Passkey {};

// Forwards to the bound metrics service; records nothing until one is bound.
class F2NewsModel::MetricsSlot : public F2NewsMetricsRecorder {
public:
    // May be null or replaced at any time. Both methods test it on each call, and events logged
    // while it is null are dropped, not queued.
    std::shared_ptr<F2NewsMetricsRecorder> bound;
    void logEvent(const std::string& eventName) override {
        if (bound) bound->logEvent(eventName);
    }
    void logUsageEvent(int usageType, const std::string& eventName, const std::optional<std::string>& eventArg) override {
        if (bound) bound->logUsageEvent(usageType, eventName, eventArg);
    }
};

// Forwards to the bound market-data lock manager (held weakly); tells nothing until one is bound.
class F2NewsModel::LockSlot : public F2NewsMarketDataLockListener {
public:
    // Weak, so the model does not keep the manager alive. Each call locks it first: once the
    // manager is gone, or before one is set, the call does nothing.
    std::weak_ptr<F2NewsMarketDataLockListener> bound;
    void setLockStatusToAcquired() override {
        if (auto manager = bound.lock()) manager->setLockStatusToAcquired();
    }
    void marketDataLockRequired() override {
        if (auto manager = bound.lock()) manager->marketDataLockRequired();
    }
};

// Both slots exist from construction on. create can therefore hand them to fetchers before a real
// service is known, and the two setters can dereference them without a check.
F2NewsModel::F2NewsModel(const Passkey&)
    : metrics_(std::make_shared<MetricsSlot>()),
      marketDataLock_(std::make_shared<LockSlot>()) {}

// Any shared-pointer argument may be null, and so may transactionManager, which is a raw pointer
// the model does not own. What is missing shrinks the model instead of failing the call. With a
// tarvoManager but no transport, for example, the story stores are built, but there is no data
// requester and so no story fetcher, provider or automatic downloader.
std::shared_ptr<F2NewsModel> F2NewsModel::create(std::int64_t ownerUuid, std::shared_ptr<TarvoTransport> transport,
                                                 std::shared_ptr<KXATarvoManager> tarvoManager,
                                                 TransactionManager* transactionManager,
                                                 std::shared_ptr<F2KeyValueStore> keyValueStore,
                                                 std::shared_ptr<KXAResearchManager> researchManager) {
    auto model = std::make_shared<F2NewsModel>(Passkey{});
    // Without a key-value store the settings store stays null, and the configuration below is
    // created with that null.
    if (keyValueStore) {
        model->settingsStore =
            F2SettingsStore::create("F2NewsSettingsDescription", platform::Bundle::main(), keyValueStore);
    }
    model->configuration = F2NewsConfiguration::create(model->settingsStore, newsIdiom());  // 4
    model->cache = std::make_shared<F2NewsCache>();                         // 5
    model->localModelFacade = std::make_shared<F2NewsLocalModelFacade>();  // 6
    // Both are needed. Nearly all of the network fetchers below depend on this requester.
    if (transport && tarvoManager) model->dataRequester = F2DataRequester::create(transport, tarvoManager);  // 7
    // Created before its users: the downloaded-flag setter, the article info adapter and the
    // provider must all receive this one instance, or a state change sent through one would not
    // reach the headers registered through another.
    model->storyStateNotifier = F2NewsStoryStateNotifier::create();                                          // 8
    // Persistent story state needs only the manager, not the transport. The three steps build on
    // each other, so their order is fixed.
    if (tarvoManager) {
        model->newsKeyValueDatabase = F2KeyValueDatabase::create(ownerUuid, tarvoManager, F2KeyValueDatabaseContextNews);  // 9
        model->storyStateStore = F2NewsStoryStateStore::create(model->newsKeyValueDatabase);                            // 10
        model->downloadedFlagSetter = F2NewsDownloadedFlagSetter::create(model->storyStateStore, model->storyStateNotifier);  // 12
    }
    F2NewsHeadlinesFromStories articleInfoFactory;  // none without a store: lists then come without entries
    if (model->storyStateStore) {
        model->articleInfoFactory =
            F2NewsArticleInfoFactoryAdapter::create(model->storyStateNotifier, model->storyStateStore);  // 13
        // Captures its own shared pointer to the adapter and not the model. Requesters that keep
        // this function therefore keep the adapter alive without holding the model, which would
        // form a cycle through the model's own fetchers.
        articleInfoFactory = [factory = model->articleInfoFactory](const platform::Value& stories) {
            return F2NewsRequesterUtils::headlinesFromStoriesDictionary(stories, *factory);
        };
    }
    // Built even when transactionManager is null; the image fetcher and both the read and
    // bookmarked flag setters share it.
    model->transactionManagerRequester = F2NewsTransactionManagerRequester::create(transactionManager);  // 14
    model->imageFetcher = F2NewsImageFetcher::create(model->transactionManagerRequester);                 // 15
    if (model->dataRequester) {
        const auto& data = model->dataRequester;
        // This instance is kept on the model as well as in the refinable fetcher, whereas most
        // other requesters here are held only by their fetcher.
        model->searchRequester = F2NewsSearchRequester::create(data, articleInfoFactory);  // 16
        model->refinableHeadlineListFetcher = std::make_shared<F2NewsRefinableHeadlineListFetcher>(model->searchRequester);
        model->mostReadHeadlineListFetcher = std::make_shared<F2NewsMostReadHeadlineListFetcher>(
            std::make_shared<F2NewsMostReadRequester>(data, articleInfoFactory));  // 17
        model->newsPageFetcher = std::make_shared<F2NewsPageFetcher>(F2NewsPageRequester::create(data, articleInfoFactory));  // 18
        model->newsSectionFetcher =
            std::make_shared<F2NewsSectionFetcher>(F2NewsSectionRequester::create(data, articleInfoFactory));  // 19
        model->bookmarkedOrRecentlyReadHeadlineListFetcher = std::make_shared<F2NewsBookmarkedOrRecentlyReadHeadlineListFetcher>(
            std::make_shared<F2NewsBookmarkedOrRecentlyReadHeadlineListRequester>(data, articleInfoFactory));  // 20
        model->missedHeadlineListFetcher = std::make_shared<F2NewsMissedHeadlineListFetcher>(
            std::make_shared<F2NewsMissedHeadlineListRequester>(data, articleInfoFactory));  // 21
        // A story fetcher needs the flag setter, which comes from the tarvoManager branch above.
        // It receives the metrics slot, not a recorder, so a recorder bound later through
        // setMetrics takes effect without rebuilding the fetcher.
        if (model->downloadedFlagSetter) {
            model->storyFetcher = F2NewsStoryFetcher::create(F2NewsStoryRequester::create(data), model->downloadedFlagSetter,
                                                             model->metrics_);  // 22
        }
        // Receives the lock slot for the same reason: setMarketDataLockManager can run after this
        // point and still be honoured.
        model->prambleListFetcher = std::make_shared<F2NewsPrambleListFetcher>(
            F2NewsCompanyDataRequester::create(data, model->marketDataLock_));  // 27
    }
    // Independent of the data requester, so video descriptions have their requester even in a
    // model without a transport. The automatic downloader is given this same object.
    model->urlRequester = F2NewsURLRequester::create();  // 23
    model->videoFetcher = F2NewsVideoFetcher::create(F2NewsVideoDescriptionRequester::create(
        model->urlRequester, newsIdiom() == F2NewsConfiguration::Idiom::Pad ? "iPad" : "iPhone"));  // 24
    model->readFlagSetter = F2NewsReadFlagSetter::create(model->transactionManagerRequester);  // 25
    // The persistent request manager is reached through transactionManager, so the null test has
    // to come before the call; without a manager the setter gets nullptr.
    model->bookmarkedFlagSetter = F2NewsBookmarkedFlagSetter::create(
        model->transactionManagerRequester, transactionManager ? transactionManager->getPersistentRequestManager() : nullptr);
    if (model->newsKeyValueDatabase) model->myMobileNewsStore = F2NewsMyMobileNewsStore::create(model->newsKeyValueDatabase);  // 26
    // One configuration object goes to both the provider and the automatic downloader. They must
    // share it, since lists selected through the provider would otherwise not show up in the
    // downloader's selection.
    model->autoDownloaderConfiguration = F2NewsAutoDownloadConfiguration::create();  // 28
    model->myMobileNewsNotifier = F2NewsMyMobileNewsNotifier::create();            // 29
    if (model->dataRequester) {
        model->topCategoriesFetcher = std::make_shared<F2NewsTopCategoriesFetcher>(
            F2NewsTopCategoriesRequester::create(model->dataRequester));  // 30
        model->pageGroupFetcher =
            std::make_shared<F2NewsPageGroupFetcher>(F2NewsPageGroupRequester::create(model->dataRequester));  // 31
    }
    model->sortItemsFetcher = std::make_shared<F2NewsSortItemsFetcher>();  // 32
    // Everything the provider receives must already be built, because the shared pointers are
    // copied into it here. Assigning a model member after this point does not change what the
    // provider holds. C++20 also requires the named initializers to follow the order of the
    // struct's members.
    if (model->dataRequester && model->storyFetcher) {
        model->provider = F2NewsProvider::create(
            model->configuration,
            {.topCategoriesFetcher = model->topCategoriesFetcher,
             .refinableHeadlineListFetcher = model->refinableHeadlineListFetcher,
             .mostReadHeadlineListFetcher = model->mostReadHeadlineListFetcher,
             .newsPageFetcher = model->newsPageFetcher,
             .newsSectionFetcher = model->newsSectionFetcher,
             .bookmarkedOrRecentlyReadHeadlineListFetcher = model->bookmarkedOrRecentlyReadHeadlineListFetcher,
             .newsMissedHeadlineListFetcher = model->missedHeadlineListFetcher,
             .prambleListFetcher = model->prambleListFetcher,
             .storyFetcher = model->storyFetcher,
             .imageFetcher = model->imageFetcher,
             .videoFetcher = model->videoFetcher,
             .newsSortItemsFetcher = model->sortItemsFetcher,
             .pageGroupFetcher = model->pageGroupFetcher,
             .readFlagSetter = model->readFlagSetter,
             .bookmarkedFlagSetter = model->bookmarkedFlagSetter,
             .storyStateStore = model->storyStateStore,
             .storyStateNotifier = model->storyStateNotifier,
             .myMobileNewsStore = model->myMobileNewsStore,
             .myMobileNewsNotifier = model->myMobileNewsNotifier,
             .autoDownloadConfiguration = model->autoDownloaderConfiguration});  // 33
    }
    // The queue is made even if no downloader follows. Its delay is the 0.05 constant from the app
    // constants.
    model->downloadQueue = F2NewsDelayedDownloadQueue::create(F2NewsAppConstants::kDelayBetweenDownloadJobs);  // 34
    // A story fetcher implies a data requester, so the headline, page and section fetchers passed
    // below are set whenever this branch runs. It uses the provider's fetchers, not a second set.
    // The downloader is only created here; it begins work in start.
    if (model->storyFetcher) {
        model->autoDownloader = F2NewsAutoDownloader::create(
            model->autoDownloaderConfiguration, model->configuration, transport,
            {.articleFetcher = model->storyFetcher,
             .refinableHeadlineFetcher = model->refinableHeadlineListFetcher,
             .bookmarkedOrRecentlyReadHeadlineListFetcher = model->bookmarkedOrRecentlyReadHeadlineListFetcher,
             .newsPageFetcher = model->newsPageFetcher,
             .imageFetcher = model->imageFetcher,
             .newsSectionFetcher = model->newsSectionFetcher,
             .missedFetcher = model->missedHeadlineListFetcher,
             .mostReadFetcher = model->mostReadHeadlineListFetcher,
             .prambleListFetcher = model->prambleListFetcher,
             .videoFetcher = model->videoFetcher,
             .urlRequester = model->urlRequester,
             .cache = model->cache},
            model->downloadQueue, std::move(researchManager));  // 35
    }
    model->nseNode = F2NewsNode::nodeWithTitle(std::string("News Search"));  // 37
    model->wwNode = F2NewsNodeArticleList::nodeWithTitle(std::string("Worldwide"),
                                                         F2NewsArticleListId::F2ArticleListIdForTopCategory("WW"));  // 38
    model->mostReadNode = F2NewsNodeArticleList::nodeWithTitle(
        std::string("Most Read"), F2NewsArticleListId::F2ArticleListIdForCommand(F2Command::createWithMnemonic("READ")));  // 39
    // Needs the provider. Without one topicsNode stays null and is passed as such to the taxonomy
    // below.
    if (model->provider) model->topicsNode = F2NewsTopicsNode::create(model->provider, transport);  // 40
    model->savedSearchesNode = F2NewsNodeGroup::nodeWithTitle(std::string("Saved Searches"));
    model->terminalSavedSearchesNode = F2NewsNodeGroup::nodeWithTitle(std::string("Terminal Saved Searches"));
    // 41, 42: the ticker lists of the news search's list core, and My News over them.
    if (model->dataRequester)
        model->tickerListModel = F2NewsTickerListModel::create(
            PrambleLazyCoreWithObservers::create(model->dataRequester, PrambleAppName::NewsSearch), transport, keyValueStore);
    // A provider exists only when there is a data requester, so the ticker-list model created just
    // above is always made before it is used here.
    if (model->provider) model->myNewsModel = F2NewsMyNewsModel::create(model->tickerListModel, model->provider, transport);
    // Collects the nodes made above, so it has to come after all of them. The My News entry is
    // null when myNewsModel was not created.
    model->taxonomy = F2NewsTaxonomy(model->topicsNode, model->myNewsModel ? model->myNewsModel->myNewsNode() : nullptr, model->savedSearchesNode, model->terminalSavedSearchesNode,
                                     model->wwNode, model->nseNode, model->mostReadNode,
                                     newsIdiom() == F2NewsConfiguration::Idiom::Pad);  // 43
    // Must precede the next step: the migrator works on the same My Mobile News store that the
    // provider holds, so the lists that join the download selection are those left after
    // migration.
    model->migrateMyMobileNews();  // 45
    // 46: every list of the page joins the selection.
    if (model->provider) model->provider->addMyMobileNewsSectionsToAutoDownload();
    KXLOG_INFO(KXConsoleCategory::NEWS, "News model ready (data requester %s, transactions %s)",
               model->dataRequester ? "yes" : "no", transactionManager ? "yes" : "no");
    // The model is returned with its automatic downloader idle; the caller has to call start.
    return model;
}

// Does nothing without a news database, since the store is built on it. It needs localModelFacade,
// which closeStore releases, so it belongs to construction and not to a later point in the
// session.
void F2NewsModel::migrateMyMobileNews() {
    if (!myMobileNewsStore) return;
    auto migrator = F2NewsMyMobileNewsMigrator::migratorWithMyMobileNewsStore(
        myMobileNewsStore, localModelFacade, F2NewsMyMobileNewsMigrator::defaultMyMobileNewsRecords(),
        F2NewsMyMobileNewsMigrator::outdatedMyMobileNewsRecords());
    migrator->migrate();
    migrator->removeOutdatedEntries();
}

// Takes effect at once for everything holding the slot. Passing null stops the recording again.
void F2NewsModel::setMetrics(std::shared_ptr<F2NewsMetricsRecorder> metrics) { metrics_->bound = std::move(metrics); }

// The caller keeps ownership of the manager; passing an empty weak pointer unbinds it.
void F2NewsModel::setMarketDataLockManager(std::weak_ptr<F2NewsMarketDataLockListener> manager) {
    marketDataLock_->bound = std::move(manager);
}

// Unlike the two setters above there is no slot to hold the value: without an automatic downloader
// the fetcher is simply dropped.
void F2NewsModel::setResearchFetcher(std::shared_ptr<F2NewsResearchFetcher> fetcher) {
    if (autoDownloader) autoDownloader->setResearchFetcher(std::move(fetcher));
}

void F2NewsModel::start() {
    if (autoDownloader) autoDownloader->start();  // 47
}

// The order matters: the downloader is told to stop first, then the pending font size is written,
// and only then are the stores closed, because a write after the close would come too late.
void F2NewsModel::stop() {
    if (autoDownloader) autoDownloader->stop();
    // Before the session's stores close: something may hold the configuration past the log-off.
    if (configuration) configuration->writePendingFontSize();
    // The stores close with the session, not with the last holder of this model: a screen, a
    // block or a worker that outlives the log-off would otherwise keep the older store open
    // across the wipe, which then leaves its file for the next opening to remove.
    closeStore();
}

// The database is shut down but its pointer is kept, because other objects share it; shutting down
// the object itself closes it for all of them, whereas dropping this reference would not. The
// facade is only released, so another holder would still keep it alive.
void F2NewsModel::closeStore() {
    if (newsKeyValueDatabase) newsKeyValueDatabase->shutdown();
    // The older store's connection goes too, so the wipe can remove its file at once.
    localModelFacade.reset();
}

// Uses no member of a model, so it covers the data of every owner on the device and not just one
// session's. The first three wipes come before the folder check, so they run even when there is no
// database folder.
void F2NewsModel::wipeAllFiles() {
    // The older headlines' read flags live in one table for the device: a user's reads must not
    // outlive the log-off.
    NewsArticleSummary::deleteReadNewsCache();
    // The older news store: its user data now, its file when it is next opened with none open.
    F2NewsLocalModelFacade::wipeData();
    // Replies of the media services (video descriptions, headline images) of this device home.
    F2NewsURLRequester::newsURLCache()->removeAllCachedResponses();
    // Every owner's news database "<owner>_f2keyvaluedb_<news context>.sqlite", with its journal files.
    const std::string suffix = "_f2keyvaluedb_" + F2KeyValueDatabase::contextName(F2KeyValueDatabaseContextNews) + ".sqlite";
    // The path is built only to find the folder: parent_path drops the file name, so passing the
    // bare suffix without an owner is enough.
    const fs::path folder = fs::path(Tarvo::Paths::databasePath(suffix)).parent_path();
    std::error_code error;
    // A missing folder yields false with the error code set instead of an exception, and there is
    // then nothing to remove.
    if (!fs::is_directory(folder, error)) return;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // A substring search, so the journals match too. For owner 42, "42_f2keyvaluedb_<news
        // context>.sqlite" and the same name with SQLite's "-wal" or "-shm" ending all give at =
        // 2.
        const auto at = name.find(suffix);
        // No match means a file of another kind or context, which must stay. Position 0 means
        // there is no owner in front of the suffix, so that file is left alone too.
        if (at == std::string::npos || at == 0) continue;
        // A separate code for each file, so one failed removal is logged and the loop goes on to
        // the next. A file that has already disappeared is not an error for fs::remove and logs
        // nothing.
        std::error_code removeError;
        fs::remove(entry.path(), removeError);
        if (removeError) {
            KXLOG_ERROR(KXConsoleCategory::NEWS, "News model: could not remove %s: %s", name.c_str(),
                        removeError.message().c_str());
        }
    }
}
