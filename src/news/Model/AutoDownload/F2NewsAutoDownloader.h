#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Object.h"
#include "src/news/Model/AutoDownload/F2NewsDownloadQueue.h"
#include "src/news/Model/Store/F2NewsConfigurationProtocol.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class F2NewsArticleListArticleInfo;
class F2NewsAutoDownloadConfiguration;
class F2NewsBookmarkedOrRecentlyReadHeadlineListFetcher;
class F2NewsCompanyData;
class F2NewsImageFetcher;
class F2NewsMissedHeadlineListFetcher;
class F2NewsMostReadHeadlineListFetcher;
class F2NewsPageFetcher;
class F2NewsPrambleListFetcher;
class F2NewsRefinableHeadlineListFetcher;
class F2NewsSearchHeadlineListParameters;
class F2NewsSectionFetcher;
class F2NewsStory;
class F2NewsStoryFetcher;
class F2NewsVideoFetcher;
class F2NewsURLRequester;
class F2NewsCache;
struct F2NewsStoryVideo;
class KXAResearchManager;
class F2NewsResearchFetcher;
class TarvoTransport;
struct F2NewsStoryImage;

// Counts the headlines of one ticker-list search against its maximum.
class F2NewsAutoDownloadCounter {
public:
    explicit F2NewsAutoDownloadCounter(int maxCount) : m_maxCount(maxCount) {}
    void addCount(int count) { m_count += count; }
    bool isInRange() const { return m_count < m_maxCount; }
    int count() const { return m_count; }

private:
    const int m_maxCount;
    int m_count = 0;
};

// Downloads news for offline reading on a schedule: every list the selection names (bookmarks
// always), then the stories of those lists, then their images; attachments of bookmarked stories
// go to the document download manager. What it fetches stays in the fetchers' offline caches.
//
// `start` runs the first decision 3 s later; a run ends when its queue is empty, and the next
// waits one download interval (at least 5 minutes) from there. A run starts only on a connection
// the settings allow ("WiFiOnly": not on a mobile one); else it is tried again one interval later,
// and never with the setting "Never". A configuration change restarts the wait. The transport's
// running state pauses and resumes the queue; `stop` cancels the queue and the schedule. Every
// job ends within 120 s of platform time (a late answer is then ignored). Schedule on the main
// thread.
class F2NewsAutoDownloader : public platform::Object,
                             public F2NewsConfigurationObserver,
                             public F2NewsDownloadQueueObserver,
                             public TarvoTransportStateRunningObserver {
public:
    static constexpr double kStartDelaySeconds = 3.0;
    static constexpr double kMinimumIntervalSeconds = 300.0;
    static constexpr double kJobTimeoutSeconds = 120.0;

    struct Fetchers {
        std::shared_ptr<F2NewsStoryFetcher> articleFetcher;
        std::shared_ptr<F2NewsRefinableHeadlineListFetcher> refinableHeadlineFetcher;
        std::shared_ptr<F2NewsBookmarkedOrRecentlyReadHeadlineListFetcher> bookmarkedOrRecentlyReadHeadlineListFetcher;
        std::shared_ptr<F2NewsPageFetcher> newsPageFetcher;
        std::shared_ptr<F2NewsImageFetcher> imageFetcher;
        std::shared_ptr<F2NewsSectionFetcher> newsSectionFetcher;
        std::shared_ptr<F2NewsMissedHeadlineListFetcher> missedFetcher;
        std::shared_ptr<F2NewsMostReadHeadlineListFetcher> mostReadFetcher;
        std::shared_ptr<F2NewsPrambleListFetcher> prambleListFetcher;
        std::shared_ptr<F2NewsVideoFetcher> videoFetcher;
        // Kept with the others; the download itself reads neither.
        std::shared_ptr<F2NewsURLRequester> urlRequester;
        std::shared_ptr<F2NewsCache> cache;
    };

    // Registers with the news configuration, the queue and the transport; schedules nothing.
    static std::shared_ptr<F2NewsAutoDownloader> create(std::shared_ptr<F2NewsAutoDownloadConfiguration> configuration,
                                                        std::shared_ptr<F2NewsConfigurationProtocol> newsConfiguration,
                                                        const std::shared_ptr<TarvoTransport>& transport, Fetchers fetchers,
                                                        std::shared_ptr<F2NewsDownloadQueueProtocol> queue,
                                                        std::shared_ptr<KXAResearchManager> researchManager);
    struct Passkey;
    F2NewsAutoDownloader(const Passkey&, std::shared_ptr<F2NewsAutoDownloadConfiguration> configuration,
                         std::shared_ptr<F2NewsConfigurationProtocol> newsConfiguration, Fetchers fetchers,
                         std::shared_ptr<F2NewsDownloadQueueProtocol> queue, std::shared_ptr<KXAResearchManager> researchManager);
    ~F2NewsAutoDownloader() override;

    struct Decision {
        bool download = false;
        bool reschedule = false;
    };
    // Reachability 0 none, 1 Wi-Fi, 2 mobile; connectivity 0 never, 1 Wi-Fi only, 2 all.
    static Decision shouldDownload(int reachability, int connectivity);
    Decision shouldDownload() const;

    void start();
    void stop();
    void forceAutoDownload();
    void cancelScheduledAutoDownload();
    void scheduleNextAutoDownload();
    void cancelScheduledAutoDownloadAndStartImmediately();
    void doAutodownload();
    void checkSettingsAndStartDownload(bool restartWait);
    void enqueueItems();

    void didChangeConfiguration(F2NewsConfigurationProtocol& configuration) override;
    void didFinishAllOperations(F2NewsDownloadQueueProtocol& queue) override;
    void runningStateDidStart() override;
    void runningStateDidStop() override;

    // The lists of one run, kind by kind.
    void enqueueBookmarks();
    void enqueueSearchHeadlineListParameters();
    void enqueueCommandParameters();
    void enqueueNewsPages();
    void enqueueNewsSections();
    void enqueueRecentlyRead();
    void enqueueMissed();
    void enqueueMostRead();
    void enqueueResearch();
    void enqueueSearchForCompanyData(const F2NewsCompanyData& company,
                                     const std::shared_ptr<F2NewsSearchHeadlineListParameters>& searchParameters,
                                     const std::shared_ptr<F2NewsAutoDownloadCounter>& counter);
    void enqueueArticlesForArticleInfoList(const std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>& articles,
                                           bool autoDownloadAttachments, bool autoDownloadImages);
    void enqueueNewsStoryImages(const std::vector<F2NewsStoryImage>& images);
    // Only the descriptions; an id the service does not know is skipped without a log line.
    void enqueueNewsStoryVideosForVideos(const std::vector<F2NewsStoryVideo>& videos);
    void enqueueAttachments(const F2NewsStory& story);

    // The collaborators from the transport down, each read and replaced by its name. Replace them
    // on the main thread outside a run: the jobs read them on the queue's threads.
    std::shared_ptr<TarvoTransport> transport() const { return m_transport.lock(); }
    // Leaves the former transport's running state and follows the new one's.
    void setTransport(const std::shared_ptr<TarvoTransport>& transport);
    const std::shared_ptr<F2NewsStoryFetcher>& articleFetcher() const { return m_fetchers.articleFetcher; }
    void setArticleFetcher(std::shared_ptr<F2NewsStoryFetcher> fetcher) { m_fetchers.articleFetcher = std::move(fetcher); }
    const std::shared_ptr<F2NewsRefinableHeadlineListFetcher>& refinableHeadlineFetcher() const {
        return m_fetchers.refinableHeadlineFetcher;
    }
    void setRefinableHeadlineFetcher(std::shared_ptr<F2NewsRefinableHeadlineListFetcher> fetcher) {
        m_fetchers.refinableHeadlineFetcher = std::move(fetcher);
    }
    const std::shared_ptr<F2NewsBookmarkedOrRecentlyReadHeadlineListFetcher>& bookmarkedOrRecentlyReadHeadlineListFetcher() const {
        return m_fetchers.bookmarkedOrRecentlyReadHeadlineListFetcher;
    }
    void setBookmarkedOrRecentlyReadHeadlineListFetcher(std::shared_ptr<F2NewsBookmarkedOrRecentlyReadHeadlineListFetcher> fetcher) {
        m_fetchers.bookmarkedOrRecentlyReadHeadlineListFetcher = std::move(fetcher);
    }
    const std::shared_ptr<F2NewsPageFetcher>& newsPageFetcher() const { return m_fetchers.newsPageFetcher; }
    void setNewsPageFetcher(std::shared_ptr<F2NewsPageFetcher> fetcher) { m_fetchers.newsPageFetcher = std::move(fetcher); }
    const std::shared_ptr<F2NewsSectionFetcher>& newsSectionFetcher() const { return m_fetchers.newsSectionFetcher; }
    void setNewsSectionFetcher(std::shared_ptr<F2NewsSectionFetcher> fetcher) { m_fetchers.newsSectionFetcher = std::move(fetcher); }
    const std::shared_ptr<F2NewsMissedHeadlineListFetcher>& missedFetcher() const { return m_fetchers.missedFetcher; }
    void setMissedFetcher(std::shared_ptr<F2NewsMissedHeadlineListFetcher> fetcher) { m_fetchers.missedFetcher = std::move(fetcher); }
    const std::shared_ptr<F2NewsMostReadHeadlineListFetcher>& mostReadFetcher() const { return m_fetchers.mostReadFetcher; }
    void setMostReadFetcher(std::shared_ptr<F2NewsMostReadHeadlineListFetcher> fetcher) {
        m_fetchers.mostReadFetcher = std::move(fetcher);
    }
    const std::shared_ptr<F2NewsPrambleListFetcher>& prambleListFetcher() const { return m_fetchers.prambleListFetcher; }
    void setPrambleListFetcher(std::shared_ptr<F2NewsPrambleListFetcher> fetcher) {
        m_fetchers.prambleListFetcher = std::move(fetcher);
    }
    const std::shared_ptr<F2NewsImageFetcher>& imageFetcher() const { return m_fetchers.imageFetcher; }
    void setImageFetcher(std::shared_ptr<F2NewsImageFetcher> fetcher) { m_fetchers.imageFetcher = std::move(fetcher); }
    const std::shared_ptr<F2NewsVideoFetcher>& videoFetcher() const { return m_fetchers.videoFetcher; }
    void setVideoFetcher(std::shared_ptr<F2NewsVideoFetcher> fetcher) { m_fetchers.videoFetcher = std::move(fetcher); }
    // The research app's (none until it is there).
    const std::shared_ptr<F2NewsResearchFetcher>& researchFetcher() const { return m_researchFetcher; }
    void setResearchFetcher(std::shared_ptr<F2NewsResearchFetcher> fetcher) { m_researchFetcher = std::move(fetcher); }
    const std::shared_ptr<F2NewsURLRequester>& urlRequester() const { return m_fetchers.urlRequester; }
    void setUrlRequester(std::shared_ptr<F2NewsURLRequester> requester) { m_fetchers.urlRequester = std::move(requester); }
    const std::shared_ptr<KXAResearchManager>& researchManager() const { return m_researchManager; }
    void setResearchManager(std::shared_ptr<KXAResearchManager> manager) { m_researchManager = std::move(manager); }

    std::optional<platform::Date> lastAutoDownload() const { return m_lastAutoDownload; }
    double downloadInterval() const;

private:
    // A job's end is claimed once: by its fetch's outcome or by the time-out, whichever comes first.
    using Claim = std::function<bool()>;
    class JobEnd;
    // Runs with the downloader alive; false when there is nothing to fetch with (the job then ends
    // at once), true when a fetch is out that will end the job through `end`.
    using Work = std::function<bool(F2NewsAutoDownloader& self, const JobEnd& end)>;
    void enqueueJob(std::string what, Work work);
    std::weak_ptr<F2NewsAutoDownloader> weakSelf();

    std::shared_ptr<F2NewsAutoDownloadConfiguration> m_configuration;
    std::shared_ptr<F2NewsConfigurationProtocol> m_newsConfiguration;
    Fetchers m_fetchers;
    std::shared_ptr<F2NewsDownloadQueueProtocol> m_queue;
    std::shared_ptr<KXAResearchManager> m_researchManager;
    std::shared_ptr<F2NewsResearchFetcher> m_researchFetcher;
    std::weak_ptr<TarvoTransport> m_transport;
    std::optional<platform::Date> m_lastAutoDownload;
    bool m_stopped = false;
};
