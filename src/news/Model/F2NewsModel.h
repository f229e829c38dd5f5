#pragma once

#include <cstdint>
#include <memory>

#include "src/news/Model/Requester/F2NewsRequestCycle.h"

class F2DataRequester;
class F2KeyValueStore;
class F2NewsAutoDownloader;
class F2NewsCache;
class F2NewsURLRequester;
class F2NewsVideoFetcher;
class F2NewsNode;
class F2NewsTopicsNode;
class F2NewsMyNewsModel;
class F2NewsResearchFetcher;
class F2NewsLocalModelFacade;
class F2NewsTickerListModel;
class F2NewsDelayedDownloadQueue;
class KXAResearchManager;
class F2NewsAutoDownloadConfiguration;
class F2NewsConfiguration;
class F2NewsMyMobileNewsNotifier;
class F2NewsMyMobileNewsStore;
class F2NewsPageGroupFetcher;
class F2NewsProvider;
class F2NewsSortItemsFetcher;
class F2NewsTopCategoriesFetcher;
class F2SettingsStore;
class F2KeyValueDatabase;
class F2NewsArticleInfoFactoryAdapter;
class F2NewsBookmarkedFlagSetter;
class F2NewsBookmarkedOrRecentlyReadHeadlineListFetcher;
class F2NewsDownloadedFlagSetter;
class F2NewsImageFetcher;
class F2NewsMarketDataLockListener;
class F2NewsMetricsRecorder;
class F2NewsMissedHeadlineListFetcher;
class F2NewsMostReadHeadlineListFetcher;
class F2NewsPageFetcher;
class F2NewsPrambleListFetcher;
class F2NewsRefinableHeadlineListFetcher;
class F2NewsReadFlagSetter;
class F2NewsSearchRequester;
class F2NewsSectionFetcher;
class F2NewsStoryFetcher;
class F2NewsStoryStateNotifier;
class F2NewsStoryStateStore;
class F2NewsTransactionManagerRequester;
class KXATarvoManager;
class TarvoTransport;
class TransactionManager;

// The news graph of one signed-in user: the requesters, fetchers, story state and flag setters
// every news screen, widget and the scheduled download use, made once at sign-in in the news app's
// order. What later run levels bring (the metrics service, the market-data lock manager) arrives
// through slots that stay idle until bound.
class F2NewsModel {
public:
    // Any of the collaborators may be none (a session without a transport or a transaction
    // layer): the parts that need it are then not made.
    // `keyValueStore` holds the user's news settings (none: settings read as their absence).
    static std::shared_ptr<F2NewsModel> create(std::int64_t ownerUuid, std::shared_ptr<TarvoTransport> transport,
                                               std::shared_ptr<KXATarvoManager> tarvoManager,
                                               TransactionManager* transactionManager,
                                               std::shared_ptr<F2KeyValueStore> keyValueStore = nullptr,
                                               std::shared_ptr<KXAResearchManager> researchManager = nullptr);

    // The scheduled download: its first run 3 s after `start`; `stop` (log-off, quit) cancels it
    // and closes the stores (`closeStore`): a model still held after its session writes nothing.
    void start();
    void stop();

    // Removes the news files of every user of the device, opened or not, and empties the older
    // headlines' read-news table and the news URL cache (log-off with wipe).
    static void wipeAllFiles();

    // Closes the user's news database (before its files are removed).
    void closeStore();

    // 45: the user's page is filled once (from the older store's favourites when it has any, else
    // the defaults) and the retired lists go, at every setup.
    void migrateMyMobileNews();

    // --- slots ---
    void setMetrics(std::shared_ptr<F2NewsMetricsRecorder> metrics);
    void setMarketDataLockManager(std::weak_ptr<F2NewsMarketDataLockListener> manager);
    // 36: the research app's fetcher reaches the downloader when that app is there.
    void setResearchFetcher(std::shared_ptr<F2NewsResearchFetcher> fetcher);

    // --- the graph ---
    std::shared_ptr<F2SettingsStore> settingsStore;                     // the news settings
    std::shared_ptr<F2NewsConfiguration> configuration;                 // 4
    std::shared_ptr<F2NewsCache> cache;                                 // 5
    std::shared_ptr<F2NewsLocalModelFacade> localModelFacade;           // 6 (read by the migration)
    std::shared_ptr<F2DataRequester> dataRequester;                     // 7
    std::shared_ptr<F2NewsStoryStateNotifier> storyStateNotifier;       // 8
    std::shared_ptr<F2KeyValueDatabase> newsKeyValueDatabase;           // 9
    std::shared_ptr<F2NewsStoryStateStore> storyStateStore;             // 10
    std::shared_ptr<F2NewsDownloadedFlagSetter> downloadedFlagSetter;   // 12
    // The headline entries of every list, page and section reply, read state and downloaded
    // flag from the story state, each registered with the notifier.
    std::shared_ptr<F2NewsArticleInfoFactoryAdapter> articleInfoFactory;  // 13
    std::shared_ptr<F2NewsTransactionManagerRequester> transactionManagerRequester;  // 14
    std::shared_ptr<F2NewsImageFetcher> imageFetcher;                   // 15
    std::shared_ptr<F2NewsSearchRequester> searchRequester;             // 16
    std::shared_ptr<F2NewsRefinableHeadlineListFetcher> refinableHeadlineListFetcher;  // 16
    std::shared_ptr<F2NewsMostReadHeadlineListFetcher> mostReadHeadlineListFetcher;  // 17
    std::shared_ptr<F2NewsPageFetcher> newsPageFetcher;                 // 18
    std::shared_ptr<F2NewsSectionFetcher> newsSectionFetcher;           // 19
    std::shared_ptr<F2NewsBookmarkedOrRecentlyReadHeadlineListFetcher> bookmarkedOrRecentlyReadHeadlineListFetcher;  // 20
    std::shared_ptr<F2NewsMissedHeadlineListFetcher> missedHeadlineListFetcher;  // 21
    std::shared_ptr<F2NewsStoryFetcher> storyFetcher;                   // 22
    std::shared_ptr<F2NewsURLRequester> urlRequester;                   // 23
    std::shared_ptr<F2NewsVideoFetcher> videoFetcher;                   // 24
    std::shared_ptr<F2NewsReadFlagSetter> readFlagSetter;               // 25
    std::shared_ptr<F2NewsBookmarkedFlagSetter> bookmarkedFlagSetter;   // 25
    std::shared_ptr<F2NewsMyMobileNewsStore> myMobileNewsStore;         // 26
    std::shared_ptr<F2NewsPrambleListFetcher> prambleListFetcher;       // 27
    std::shared_ptr<F2NewsAutoDownloadConfiguration> autoDownloaderConfiguration;  // 28
    std::shared_ptr<F2NewsMyMobileNewsNotifier> myMobileNewsNotifier;   // 29
    std::shared_ptr<F2NewsTopCategoriesFetcher> topCategoriesFetcher;   // 30
    std::shared_ptr<F2NewsPageGroupFetcher> pageGroupFetcher;           // 31
    std::shared_ptr<F2NewsSortItemsFetcher> sortItemsFetcher;           // 32
    std::shared_ptr<F2NewsProvider> provider;                           // 33 (with the fetchers made so far)
    std::shared_ptr<F2NewsDelayedDownloadQueue> downloadQueue;          // 34
    std::shared_ptr<F2NewsAutoDownloader> autoDownloader;               // 35
    std::shared_ptr<F2NewsNode> nseNode;                                // 37 "News Search"
    std::shared_ptr<F2NewsNode> wwNode;                                 // 38 "Worldwide"
    std::shared_ptr<F2NewsNode> mostReadNode;                           // 39 "Most Read"
    std::shared_ptr<F2NewsTopicsNode> topicsNode;                       // 40
    // The saved-search manager's two groups: empty until the news app binds its manager.
    std::shared_ptr<F2NewsNode> savedSearchesNode;
    std::shared_ptr<F2NewsNode> terminalSavedSearchesNode;
    std::shared_ptr<F2NewsTickerListModel> tickerListModel;             // 41
    std::shared_ptr<F2NewsMyNewsModel> myNewsModel;                     // 42
    std::shared_ptr<F2NewsNode> taxonomy;                               // 43

    struct Passkey;
    explicit F2NewsModel(const Passkey&);

private:
    class MetricsSlot;
    class LockSlot;
    std::shared_ptr<MetricsSlot> metrics_;
    std::shared_ptr<LockSlot> marketDataLock_;
};
