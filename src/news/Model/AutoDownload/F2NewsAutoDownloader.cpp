/*
 * Runs the scheduled background download of news. A timed run checks the connection, then puts a
 * job per selected list into a queue; a list that arrives adds a job per story, and a story adds
 * jobs for its images and videos and hands attachments to the research manager. The queue's report
 * that it is done schedules the next run, so the wait counts from the end of a run. Follow-up jobs
 * must be enqueued before their parent job finishes, or the run could count as done too early.
 */
#include "src/news/Model/AutoDownload/F2NewsAutoDownloader.h"

#include <atomic>

#include "platform/foundation/RunLoop.h"
#include "platform/network/Reachability.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/news/Model/AutoDownload/F2NewsResearchFetcher.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/dataservices/news/KXAResearchNewsStoryInfo.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/F2NewsAppConstants.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfiguration.h"
#include "src/news/Model/Fetcher/F2NewsBookmarkedOrRecentlyReadHeadlineListFetcher.h"
#include "src/news/Model/Fetcher/F2NewsImageFetcher.h"
#include "src/news/Model/Fetcher/F2NewsMissedHeadlineListFetcher.h"
#include "src/news/Model/Fetcher/F2NewsMostReadHeadlineListFetcher.h"
#include "src/news/Model/Fetcher/F2NewsPageFetcher.h"
#include "src/news/Model/Fetcher/F2NewsPrambleListFetcher.h"
#include "src/news/Model/Fetcher/F2NewsRefinableHeadlineListFetcher.h"
#include "src/news/Model/Fetcher/F2NewsSectionFetcher.h"
#include "src/news/Model/Fetcher/F2NewsStoryFetcher.h"
#include "src/news/Model/Fetcher/F2NewsVideoFetcher.h"
#include "src/news/Model/NewsEntities/F2NewsStoryVideo.h"
#include "src/news/Model/NewsEntities/F2NewsVideoDescription.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsCompanyDataAdapter.h"
#include "src/news/Model/Headlines/F2NewsCompanyDataProtocol.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListResponse.h"
#include "src/news/Model/Headlines/F2NewsMostReadHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"
#include "src/news/Model/NewsEntities/F2NewsPage.h"
#include "src/news/Model/NewsEntities/F2NewsSectionCriterion.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/Model/Requester/F2NewsRequestCycle.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

// The type is completed here, so code elsewhere cannot build one and has to go through create,
// while make_shared can still reach the constructor.
struct F2NewsAutoDownloader::Passkey {};

namespace {

using Articles = std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>;

}  // namespace

// Registers the observers here and not in the constructor, because they are given a shared_ptr to
// the downloader, which exists only once make_shared has returned.
std::shared_ptr<F2NewsAutoDownloader> F2NewsAutoDownloader::create(
    std::shared_ptr<F2NewsAutoDownloadConfiguration> configuration, std::shared_ptr<F2NewsConfigurationProtocol> newsConfiguration,
    const std::shared_ptr<TarvoTransport>& transport, Fetchers fetchers, std::shared_ptr<F2NewsDownloadQueueProtocol> queue,
    std::shared_ptr<KXAResearchManager> researchManager) {
    auto downloader = std::make_shared<F2NewsAutoDownloader>(Passkey{}, std::move(configuration), std::move(newsConfiguration),
                                                             std::move(fetchers), std::move(queue), std::move(researchManager));
    if (downloader->m_newsConfiguration) downloader->m_newsConfiguration->observers().addObserver(downloader);
    if (downloader->m_queue) downloader->m_queue->observers().addObserver(downloader);
    downloader->m_transport = transport;
    if (transport) transport->addStateObserver(downloader);
    return downloader;
}

F2NewsAutoDownloader::F2NewsAutoDownloader(const Passkey&, std::shared_ptr<F2NewsAutoDownloadConfiguration> configuration,
                                           std::shared_ptr<F2NewsConfigurationProtocol> newsConfiguration, Fetchers fetchers,
                                           std::shared_ptr<F2NewsDownloadQueueProtocol> queue,
                                           std::shared_ptr<KXAResearchManager> researchManager)
    : m_configuration(std::move(configuration)),
      m_newsConfiguration(std::move(newsConfiguration)),
      m_fetchers(std::move(fetchers)),
      m_queue(std::move(queue)),
      m_researchManager(std::move(researchManager)) {}

F2NewsAutoDownloader::~F2NewsAutoDownloader() {
    // Drops the timers tagged with this object. Their callbacks hold weak pointers and would do
    // nothing anyway, but they would otherwise stay in the run loop until due.
    platform::RunLoop::main().cancelPerforms(this);
    if (m_queue) m_queue->observers().removeObserver(this);
}

void F2NewsAutoDownloader::setTransport(const std::shared_ptr<TarvoTransport>& transport) {
    // The former transport is left first; if it went on reporting, two transports would pause and
    // resume the same queue. A transport that is already gone needs no removal.
    if (auto former = m_transport.lock()) former->removeStateObserver(shared_from_this());
    m_transport = transport;
    if (transport) transport->addStateObserver(shared_from_this());
}

// Timers and jobs capture this weak pointer, so a pending one does not keep the downloader alive.
std::weak_ptr<F2NewsAutoDownloader> F2NewsAutoDownloader::weakSelf() {
    return std::static_pointer_cast<F2NewsAutoDownloader>(shared_from_this());
}

// --- schedule ---

F2NewsAutoDownloader::Decision F2NewsAutoDownloader::shouldDownload(int reachability, int connectivity) {
    // Settings other than 1 and 2 give a default decision; a missing configuration is passed as 0
    // and ends here too.
    if (connectivity <= 0 || connectivity > 2) return {};
    // Reachability 1 passes with both settings, reachability 2 only with setting 2. So (2, 2)
    // downloads, while (2, 1) and (0, 2) are refused for now and rescheduled.
    const bool allowed = reachability == 1 || (reachability == 2 && connectivity == 2);
    return {allowed, !allowed};
}

F2NewsAutoDownloader::Decision F2NewsAutoDownloader::shouldDownload() const {
    const auto status = platform::Reachability::forInternet()->status();
    return shouldDownload(static_cast<int>(status), m_newsConfiguration ? m_newsConfiguration->autoDownloadConnectivity() : 0);
}

double F2NewsAutoDownloader::downloadInterval() const {
    // A missing configuration counts as 0 and therefore gets the minimum interval as well.
    const double interval = m_newsConfiguration ? m_newsConfiguration->downloadTimeInterval() : 0;
    if (interval >= kMinimumIntervalSeconds) return interval;
    // Back-to-back runs would flood the service: never sooner than five minutes.
    KXLOG_WARN(KXConsoleCategory::NEWS, "News auto download interval of %d s raised to %d s", static_cast<int>(interval),
               static_cast<int>(kMinimumIntervalSeconds));
    return kMinimumIntervalSeconds;
}

void F2NewsAutoDownloader::start() {
    // Cancelling first means that calling start twice leaves one pending run, not two.
    cancelScheduledAutoDownload();
    auto weak = weakSelf();
    platform::RunLoop::main().performAfter(
        kStartDelaySeconds,
        [weak] {
            if (auto self = weak.lock()) self->doAutodownload();
        },
        this);
}

void F2NewsAutoDownloader::stop() {
    // Set before cancelAll, so that a finish the queue reports while it cancels does not schedule
    // another run.
    m_stopped = true;
    if (m_queue) m_queue->cancelAll();
    cancelScheduledAutoDownload();
}

// Skips the connection check and leaves m_lastAutoDownload as it was, so a forced run does not
// count in the elapsed time that checkSettingsAndStartDownload measures.
void F2NewsAutoDownloader::forceAutoDownload() { enqueueItems(); }

void F2NewsAutoDownloader::cancelScheduledAutoDownload() { platform::RunLoop::main().cancelPerforms(this); }

void F2NewsAutoDownloader::scheduleNextAutoDownload() {
    // Replaces a pending run, so at most one is waiting. This also makes it harmless to call the
    // method more than once at the end of a run.
    cancelScheduledAutoDownload();
    auto weak = weakSelf();
    platform::RunLoop::main().performAfter(
        downloadInterval(),
        [weak] {
            if (auto self = weak.lock()) self->doAutodownload();
        },
        this);
}

void F2NewsAutoDownloader::cancelScheduledAutoDownloadAndStartImmediately() {
    // The pending run has to go, or it would start a second round of jobs while this one is still
    // under way.
    cancelScheduledAutoDownload();
    doAutodownload();
}

void F2NewsAutoDownloader::doAutodownload() {
    // With neither flag set, nothing is scheduled and the cycle rests until a call such as
    // checkSettingsAndStartDownload starts it again.
    const Decision decision = shouldDownload();
    if (decision.download) {
        // Taken at the start of the run; the next one is scheduled later, when the queue has
        // finished.
        m_lastAutoDownload = platform::Date::now();
        enqueueItems();
    } else if (decision.reschedule) {
        // A refused run waits a whole interval before it looks at the connection again.
        scheduleNextAutoDownload();
    }
}

void F2NewsAutoDownloader::checkSettingsAndStartDownload(bool restartWait) {
    auto weak = weakSelf();
    F2NewsRequestCycle::onMain([weak, restartWait] {
        auto self = weak.lock();
        // Stopped means torn down: a change reported afterwards must not start a schedule again.
        if (!self || self->m_stopped) return;
        // Before the first run there is no time to measure from, so the whole interval is waited,
        // as it is when the caller asks for a restart.
        if (restartWait || !self->m_lastAutoDownload) {
            self->scheduleNextAutoDownload();
            return;
        }
        const double elapsed = platform::Date::now().secondsSince1970 - self->m_lastAutoDownload->secondsSince1970;
        // With an interval of 900 s, a last run 1000 s ago starts a new one now, while one 300 s
        // ago leaves the pending schedule alone. A negative value means the clock was set back;
        // running at once avoids waiting until it has caught up.
        if (elapsed >= self->downloadInterval() || elapsed < 0) self->cancelScheduledAutoDownloadAndStartImmediately();
    });
}

// Passing true restarts the wait, so a changed interval applies from now on and not from the next
// run.
void F2NewsAutoDownloader::didChangeConfiguration(F2NewsConfigurationProtocol&) { checkSettingsAndStartDownload(true); }

void F2NewsAutoDownloader::didFinishAllOperations(F2NewsDownloadQueueProtocol&) {
    KXLOG_INFO(KXConsoleCategory::NEWS, "Finished news auto download.");
    // After stop the queue may still report its end; the flag keeps that from reviving the
    // schedule.
    if (!m_stopped) scheduleNextAutoDownload();
}

void F2NewsAutoDownloader::runningStateDidStart() {
    // The queue follows the transport: jobs go on while it runs and are held back while it does
    // not. The run schedule is not touched by either change.
    if (m_queue) m_queue->resume();
}

void F2NewsAutoDownloader::runningStateDidStop() {
    if (m_queue) m_queue->pause();
}

void F2NewsAutoDownloader::enqueueItems() {
    KXLOG_INFO(KXConsoleCategory::NEWS, "Started news auto download.");
    enqueueBookmarks();
    enqueueSearchHeadlineListParameters();
    enqueueCommandParameters();
    enqueueNewsPages();
    enqueueNewsSections();
    enqueueRecentlyRead();
    enqueueMissed();
    enqueueMostRead();
    enqueueResearch();
    // With nothing left in the queue the end is handled right here, so the next run is scheduled.
    // Should the queue report the end as well, the second call just replaces the first schedule.
    // Without a queue there are neither jobs nor a next run.
    if (m_queue && m_queue->operationCount() == 0) didFinishAllOperations(*m_queue);
}

// --- jobs ---

// How a job ends: once, by its fetch's outcome or by the time-out, whichever comes first.
class F2NewsAutoDownloader::JobEnd {
public:
    // The object is copied into the success and the failure callback. The copies share one claim,
    // so whichever callback comes first ends the job for both.
    JobEnd(std::weak_ptr<F2NewsAutoDownloader> downloader, Claim claim, std::shared_ptr<F2NewsDownloadJob> job)
        : downloader_(std::move(downloader)), claim_(std::move(claim)), job_(std::move(job)) {}

    void finish() const {
        // A later caller gets false from the claim and does nothing, so the job is finished once.
        if (claim_()) job_->finish();
    }
    // A list arrived: its stories join the run (with the attachments of bookmarked stories when
    // `attachments` and the setting say so), then the job ends.
    void storiesArrived(const Articles& articles, bool attachments = false) const {
        // Claimed before the stories are looked at: a list that comes in after the time-out is
        // dropped whole and adds nothing to a run that has moved on.
        if (!claim_()) return;
        if (auto self = downloader_.lock()) {
            const auto& settings = *self->m_newsConfiguration;
            // Attachments need both the caller's wish and the setting, while images follow the
            // setting alone.
            self->enqueueArticlesForArticleInfoList(articles, attachments && settings.downloadAttachments(), settings.downloadImages());
        }
        job_->finish();
    }
    // The fetch failed: one warning, then the job ends.
    template <typename... Args>
    void failed(const char* format, const Args&... args) const {
        // A failure reported after the time-out is not logged, so a job leaves one warning at
        // most.
        if (!claim_()) return;
        KXLOG_WARN(KXConsoleCategory::NEWS, format, args...);
        job_->finish();
    }
    // For ends of another shape: true for the one caller that may end the job.
    bool claim() const { return claim_(); }
    const std::shared_ptr<F2NewsDownloadJob>& job() const { return job_; }
    const std::weak_ptr<F2NewsAutoDownloader>& downloader() const { return downloader_; }

private:
    // Weak, so a fetch still under way does not keep the downloader alive; if it is gone, the job
    // is finished without follow-ups.
    std::weak_ptr<F2NewsAutoDownloader> downloader_;
    Claim claim_;
    std::shared_ptr<F2NewsDownloadJob> job_;
};

// `work` returns true once it has started a fetch that will end the job through `end`, and false
// when there is nothing to wait for. Returning true without such a fetch leaves the job open until
// the time-out.
void F2NewsAutoDownloader::enqueueJob(std::string what, Work work) {
    if (!m_queue) return;
    auto weak = weakSelf();
    m_queue->enqueue(
        F2NewsDownloadBlockJob::jobWithBlock([weak, what = std::move(what), work = std::move(work)](F2NewsDownloadJob& job) {
            // Keeps the job alive for the callbacks and the timer, which may run after this block
            // has returned.
            auto held = std::static_pointer_cast<F2NewsDownloadJob>(job.shared_from_this());
            auto claimed = std::make_shared<std::atomic<bool>>(false);
            // The first exchange returns false, which makes the claim true; later ones return true
            // and make it false. Test and set are one atomic step, so two ends on different
            // threads cannot both win.
            const JobEnd end(weak, [claimed] { return !claimed->exchange(true); }, held);
            // A fetch that never answers must not hold the queue for ever.
            platform::RunLoop::main().performAfter(kJobTimeoutSeconds, [claimed, held, what] {
                // Does nothing when the job has already ended. The timer starts with the job, not
                // with its enqueueing, and carries no owner tag, so cancelScheduledAutoDownload
                // leaves it in place and the job still gets its end.
                if (claimed->exchange(true)) return;
                KXLOG_WARN(KXConsoleCategory::NEWS, "%s timed out", what);
                held->finish();
            });
            auto self = weak.lock();
            // Covers a downloader that is gone and work that started nothing. If the work has
            // already ended the job and returns false, the claim makes this call a no-op.
            if (!self || !work(*self, end)) end.finish();
        }));
}

void F2NewsAutoDownloader::enqueueBookmarks() {
    // Bookmarks need no entry in the configuration, so this job is part of each run.
    enqueueJob("Auto download of bookmarks", [](F2NewsAutoDownloader& self, const JobEnd& end) {
        if (!self.m_fetchers.bookmarkedOrRecentlyReadHeadlineListFetcher) return false;
        KXLOG_INFO(KXConsoleCategory::NEWS, "Autodownloading News Bookmarks");
        // The first argument tells the two lists of this fetcher apart: 0 here, 1 in
        // enqueueRecentlyRead.
        self.m_fetchers.bookmarkedOrRecentlyReadHeadlineListFetcher->fetchHeadlinesForType(
            0, static_cast<std::int32_t>(self.m_newsConfiguration->maxHeadlineCount()), 0, true,
            [end](const std::shared_ptr<F2NewsHeadlineListResponse>& response, platform::Date, bool) {
                // The one list that asks for attachments; the other lists keep the default of
                // false or pass it.
                end.storiesArrived(response->headlineList, true);
            },
            [end](const platform::Error& error) {
                end.failed("Failed auto downloading bookmarks with error: %s", error.description());
            });
        return true;
    });
}

void F2NewsAutoDownloader::enqueueSearchHeadlineListParameters() {
    for (const auto& parameters : m_configuration->searchHeadlineListParameters()) {
        const auto& criteria = parameters->searchParameters();
        const auto tickerList = criteria ? criteria->tickerList() : nullptr;
        // A search over a ticker list takes two steps, first its companies and then a search per
        // company. With sort type 7, or without a ticker list, one plain search does.
        if (tickerList && parameters->sortType() != 7) {
            // Read when the run is put together, unlike the plain searches, which read the setting
            // when their job starts.
            const auto max = static_cast<int>(m_newsConfiguration->maxHeadlineCount());
            enqueueJob("Auto download of a ticker-list search", [parameters, tickerList, max](F2NewsAutoDownloader& self, const JobEnd& end) {
                if (!self.m_fetchers.prambleListFetcher) return false;
                KXLOG_INFO(KXConsoleCategory::NEWS, "Autodownloading News Search with Tickerlist: %s", tickerList->name().value_or(""));
                self.m_fetchers.prambleListFetcher->fetchCompanyDataForPrambleItem(
                    *tickerList, parameters->sortType(), true,
                    [end, parameters, max](const auto& companies, bool, platform::Date) {
                        // Claims by hand because companies arrive here, not stories, so
                        // storiesArrived does not fit.
                        if (!end.claim()) return;
                        if (auto self = end.downloader().lock()) {
                            // One counter for the whole ticker list: its companies share the
                            // headline limit instead of having it each.
                            auto counter = std::make_shared<F2NewsAutoDownloadCounter>(max);
                            for (const auto& company : companies)
                                if (company) self->enqueueSearchForCompanyData(*company, parameters, counter);
                        }
                        end.job()->finish();
                    },
                    [end, tickerList](const platform::Error& error) {
                        end.failed("Failed auto downloading ticker list %s with error: %s", tickerList->name().value_or(""),
                                   error.description());
                    });
                return true;
            });
            continue;
        }
        enqueueJob("Auto download of a search", [parameters](F2NewsAutoDownloader& self, const JobEnd& end) {
            if (!self.m_fetchers.refinableHeadlineFetcher) return false;
            KXLOG_INFO(KXConsoleCategory::NEWS, "Autodownloading News Search");
            self.m_fetchers.refinableHeadlineFetcher->fetchHeadlinesForSearchHeadlineListParameters(
                parameters, self.m_newsConfiguration->maxHeadlineCount(), true,
                [end](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool, std::optional<platform::Date>) {
                    end.storiesArrived(list->articleInfoList());
                },
                [end, parameters](const platform::Error& error) {
                    end.failed("Failed auto downloading search parameters: %s with error: %s", parameters->description(),
                               error.description());
                });
            return true;
        });
    }
}

void F2NewsAutoDownloader::enqueueSearchForCompanyData(const F2NewsCompanyData& company,
                                                       const std::shared_ptr<F2NewsSearchHeadlineListParameters>& searchParameters,
                                                       const std::shared_ptr<F2NewsAutoDownloadCounter>& counter) {
    // The configured (widget's) parameters stay as they are: the company search works on a copy.
    auto parameters = searchParameters->copy();
    // Changed on the copy before the job is enqueued, so the job finds it set whenever the queue
    // gets to it.
    parameters->setIncludeBestStories(0);
    // The job runs after the caller's list of companies may be gone, so it owns a copy of the row.
    auto row = std::make_shared<F2NewsCompanyData>(company);
    enqueueJob("Auto download of a company's news", [parameters, counter, row](F2NewsAutoDownloader& self, const JobEnd& end) {
        KXLOG_INFO(KXConsoleCategory::NEWS, "Autodownloading News on Monitor: %s", row->name);
        // Asked when the job starts and not when it is enqueued, because the numbers from earlier
        // companies are known only by then. Once the counter is out of range, the remaining jobs
        // end without a fetch.
        if (!self.m_fetchers.refinableHeadlineFetcher || !counter->isInRange()) return false;
        auto task = self.m_fetchers.refinableHeadlineFetcher->fetchHeadlinesForCompanyData(
            F2NewsCompanyDataAdapter(*row), *parameters, F2NewsAppConstants::kNumberOfHeadlinesPerCompany, true,
            [end, counter](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool, std::optional<platform::Date>) {
                // Counted before the job ends, so the next company's job sees the new total. It
                // stands outside the claim, so a list that arrives after the time-out counts as
                // well.
                counter->addCount(static_cast<int>(list->articleInfoList().size()));
                end.storiesArrived(list->articleInfoList());
            },
            [end, parameters](const platform::Error& error) {
                end.failed("Failed auto downloading search parameters: %s with error: %s", parameters->description(),
                           error.description());
            });
        return task != nullptr;  // none: no request for this company
    });
}

void F2NewsAutoDownloader::enqueueCommandParameters() {
    // The configuration returns distinct copies, so a command selected by two sources gets one
    // job, and changes to the selection during the loop do not disturb it.
    for (const auto& parameters : m_configuration->commandParameters()) {
        enqueueJob("Auto download of a command list", [parameters](F2NewsAutoDownloader& self, const JobEnd& end) {
            if (!self.m_fetchers.refinableHeadlineFetcher) return false;
            KXLOG_INFO(KXConsoleCategory::NEWS, "Autodownloading News Command for Parameters: %s", parameters->commandString());
            self.m_fetchers.refinableHeadlineFetcher->fetchHeadlinesForCommandParameters(
                parameters, self.m_newsConfiguration->maxHeadlineCount(), true,
                [end](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool, std::optional<platform::Date>) {
                    // Attachments are left out by the default argument, and the stories of the
                    // list become jobs of their own.
                    end.storiesArrived(list->articleInfoList());
                },
                [end, parameters](const platform::Error& error) {
                    end.failed("Failed auto downloading command parameters: %s with error: %s", parameters->description(),
                               error.description());
                });
            return true;
        });
    }
}

void F2NewsAutoDownloader::enqueueNewsPages() {
    for (const auto& page : m_configuration->newsPages()) {
        enqueueJob("Auto download of a news page", [page](F2NewsAutoDownloader& self, const JobEnd& end) {
            if (!self.m_fetchers.newsPageFetcher) return false;
            // A page without an id is asked for with an empty string.
            const std::string ticl = page.ticl.value_or("");
            KXLOG_INFO(KXConsoleCategory::NEWS, "Autodownloading page with ticl: %s", ticl);
            self.m_fetchers.newsPageFetcher->fetchNewsPageWithTicl(
                ticl, page.isCustomPage, true, true,
                [end](const F2NewsPage& newsPage, bool, platform::Date) {
                    // Claimed once for the page as a whole: calling storiesArrived per section
                    // would let the first section through and drop the others, since the claim
                    // succeeds a single time.
                    if (!end.claim()) return;
                    if (auto self = end.downloader().lock()) {
                        const bool images = self->m_newsConfiguration->downloadImages();
                        for (const auto& section : newsPage.sections) self->enqueueArticlesForArticleInfoList(section.headlines, false, images);
                    }
                    // Also reached when the downloader is gone, so the job does not have to wait
                    // for its time-out.
                    end.job()->finish();
                },
                [end, ticl](const platform::Error& error) {
                    end.failed("Failed auto downloading newsPageParameters: %s with error: %s", ticl, error.description());
                });
            return true;
        });
    }
}

void F2NewsAutoDownloader::enqueueNewsSections() {
    for (const auto& section : m_configuration->newsSections()) {
        enqueueJob("Auto download of a news section", [section](F2NewsAutoDownloader& self, const JobEnd& end) {
            if (!self.m_fetchers.newsSectionFetcher) return false;
            KXLOG_INFO(KXConsoleCategory::NEWS, "Autodownloading News Section with ticl: %s", section.ticl);
            F2NewsSectionCriterion criterion;
            criterion.ticl = section.ticl;
            criterion.contentType = section.contentType;
            // Read when the job starts, so a limit changed while the job was waiting already
            // applies.
            criterion.numRecords = self.m_newsConfiguration->maxHeadlineCount();
            self.m_fetchers.newsSectionFetcher->fetchNewsSectionWithCriterion(
                criterion, true, true, [end](const F2NewsSection& newsSection, bool, platform::Date) { end.storiesArrived(newsSection.headlines); },
                [end, section](const platform::Error& error) {
                    end.failed("Failed auto downloading newsSectionParameters: %s %s with error: %s", section.ticl, section.contentType,
                               error.description());
                });
            return true;
        });
    }
}

void F2NewsAutoDownloader::enqueueRecentlyRead() {
    // Checked while the run is put together; a selection made later joins the next run.
    if (!m_configuration->recentStories()) return;
    enqueueJob("Auto download of recently read stories", [](F2NewsAutoDownloader& self, const JobEnd& end) {
        if (!self.m_fetchers.bookmarkedOrRecentlyReadHeadlineListFetcher) return false;
        KXLOG_INFO(KXConsoleCategory::NEWS, "Autodownloading News Recently Read");
        self.m_fetchers.bookmarkedOrRecentlyReadHeadlineListFetcher->fetchHeadlinesForType(
            1, static_cast<std::int32_t>(self.m_newsConfiguration->maxHeadlineCount()), 0, true,
            [end](const std::shared_ptr<F2NewsHeadlineListResponse>& response, platform::Date, bool) {
                end.storiesArrived(response->headlineList);
            },
            [end](const platform::Error& error) {
                end.failed("Failed auto downloading recently read stories with error: %s", error.description());
            });
        return true;
    });
}

void F2NewsAutoDownloader::enqueueMissed() {
    // The selection is a count of sources, so the list is fetched once however many of them chose
    // it.
    if (!m_configuration->missedStories()) return;
    enqueueJob("Auto download of missed stories", [](F2NewsAutoDownloader& self, const JobEnd& end) {
        if (!self.m_fetchers.missedFetcher) return false;
        KXLOG_INFO(KXConsoleCategory::NEWS, "Autodownloading News Missed");
        self.m_fetchers.missedFetcher->fetchHeadlinesWithNumResultsWanted(
            self.m_newsConfiguration->maxHeadlineCount(), 0, true,
            [end](const std::shared_ptr<F2NewsHeadlineListResponse>& response, platform::Date, bool) {
                end.storiesArrived(response->headlineList);
            },
            [end](const platform::Error& error) { end.failed("Failed auto downloading missed stories with error: %s", error.description()); });
        return true;
    });
}

void F2NewsAutoDownloader::enqueueMostRead() {
    for (const auto range : m_configuration->mostReadStories()) {
        enqueueJob("Auto download of most read stories", [range](F2NewsAutoDownloader& self, const JobEnd& end) {
            if (!self.m_fetchers.mostReadFetcher) return false;
            KXLOG_INFO(KXConsoleCategory::NEWS, "Autodownloading News Most Read");
            // The configuration keeps plain numbers; they become the enum here, for the request
            // and for the warning text.
            const auto timeRange = static_cast<MostReadNewsTimeRange>(range);
            self.m_fetchers.mostReadFetcher->fetchHeadlinesForTimeRange(
                timeRange, self.m_newsConfiguration->maxHeadlineCount(), true,
                [end](const std::shared_ptr<F2NewsMostReadHeadlineList>& list, bool, platform::Date) { end.storiesArrived(list->articleInfoList()); },
                [end, timeRange](const platform::Error& error) {
                    end.failed("Failed auto downloading most read stories for time range %s with error: %s",
                               F2NewsMostReadHeadlineList::stringFromMostReadNewsTimeRange(timeRange).value_or(""), error.description());
                });
            return true;
        });
    }
}

void F2NewsAutoDownloader::enqueueResearch() {
    for (const auto& parameters : m_configuration->researchSearchParameters()) {
        enqueueJob("Auto download of research", [parameters](F2NewsAutoDownloader& self, const JobEnd& end) {
            // The research fetcher is a member of its own and not part of m_fetchers; as long as
            // it is not set, the job ends at once.
            if (!self.m_researchFetcher) return false;
            KXLOG_INFO(KXConsoleCategory::NEWS, "Autodownloading Research");
            self.m_researchFetcher->fetchNewsResearchHeadlinesForSearchParameters(
                parameters, self.m_newsConfiguration->maxHeadlineCount(), true,
                [end](const F2NewsResearchFetcher::Articles& list) { end.storiesArrived(list); },
                [end, parameters](const platform::Error& error) {
                    end.failed("Failed auto downloading research stories with search parameters %s with error: %s",
                               parameters ? parameters->description() : std::string("(none)"), error.description());
                });
            return true;
        });
    }
}

void F2NewsAutoDownloader::enqueueArticlesForArticleInfoList(const Articles& articles, bool autoDownloadAttachments,
                                                             bool autoDownloadImages) {
    KXLOG_INFO(KXConsoleCategory::NEWS, "Autodownloading %d News Story bodies", static_cast<int>(articles.size()));
    // Duplicates are not merged here: a story that appears in two lists gets two jobs.
    for (const auto& article : articles) {
        // Entries without a header have no id to fetch by and are passed over.
        if (!article || !article->header()) continue;
        const std::string suid = article->header()->link();
        // The id is part of the job's name, so a time-out warning tells which story it was.
        enqueueJob("Auto download of story " + suid,
                   [suid, autoDownloadAttachments, autoDownloadImages](F2NewsAutoDownloader& self, const JobEnd& end) {
                       if (!self.m_fetchers.articleFetcher) return false;
                       self.m_fetchers.articleFetcher->fetchStoryForSuid(
                           suid, false, true,
                           [end, autoDownloadAttachments, autoDownloadImages](const std::shared_ptr<F2NewsStory>& story, bool, platform::Date) {
                               // Nothing of a story that arrives after the time-out is used,
                               // neither its images and videos nor its attachments.
                               if (!end.claim()) return;
                               if (auto self = end.downloader().lock(); self && story) {
                                   // The image setting governs the videos too.
                                   if (autoDownloadImages) {
                                       self->enqueueNewsStoryImages(story->images);
                                       self->enqueueNewsStoryVideosForVideos(story->videos);
                                   }
                                   if (autoDownloadAttachments) self->enqueueAttachments(*story);
                               }
                               // A null story ends the job like a complete one, without follow-ups
                               // and without a warning.
                               end.job()->finish();
                           },
                           [end, suid](const platform::Error& error) {
                               end.failed("Failed auto downloading news story: %s with error: %s", suid, error.description());
                           });
                       return true;
                   });
    }
}

void F2NewsAutoDownloader::enqueueNewsStoryImages(const std::vector<F2NewsStoryImage>& images) {
    for (const auto& image : images) {
        // The id is copied, since the story that owns the images may be gone when the job runs.
        const std::string imageId = image.imageId;
        enqueueJob("Auto download of image " + imageId, [imageId](F2NewsAutoDownloader& self, const JobEnd& end) {
            if (!self.m_fetchers.imageFetcher) return false;
            self.m_fetchers.imageFetcher->fetchImageWithImageId(
                imageId, false, [end](const auto&, bool, platform::Date) { end.finish(); },
                [end, imageId](const platform::Error& error) {
                    end.failed("Failed auto downloading news story image: %s with error: %s", imageId, error.description());
                });
            return true;
        });
    }
}

void F2NewsAutoDownloader::enqueueNewsStoryVideosForVideos(const std::vector<F2NewsStoryVideo>& videos) {
    for (const auto& video : videos) {
        const std::string videoId = video.attachmentId;
        enqueueJob("Auto download of video " + videoId, [videoId](F2NewsAutoDownloader& self, const JobEnd& end) {
            if (!self.m_fetchers.videoFetcher) return false;
            // Fetches the description of the video, not the video itself. A null task means that
            // no request was made, and returning false then ends the job without waiting for the
            // time-out.
            auto task = self.m_fetchers.videoFetcher->fetchVideoDescriptionForId(
                videoId, false, [end](const F2NewsVideoDescription&, bool, platform::Date) { end.finish(); },
                [end, videoId](const platform::Error& error) {
                    // An id the service does not know is skipped without a line.
                    if (error.domain == kF2NewsVideoDescriptionRequesterErrorDomain && error.code == kF2NewsVideoDescriptionRequesterErrorInvalidId)
                        end.finish();
                    else
                        end.failed("Failed auto downloading news story video: %s with error: %s", videoId, error.description());
                });
            return task != nullptr;
        });
    }
}

void F2NewsAutoDownloader::enqueueAttachments(const F2NewsStory& story) {
    // The setting is read again, because it may have been switched off between the arrival of the
    // list and that of the story.
    if (!m_researchManager || !m_newsConfiguration->downloadAttachments()) return;
    // Without metadata, or with metadata that has no date, a default Date stands in for the
    // publication date.
    const KXAResearchNewsStoryInfo info{story.suid, story.headline,
                                        story.metadata() ? story.metadata()->publicationDate().value_or(platform::Date{})
                                                         : platform::Date{}};
    for (const auto& attachment : story.attachments) {
        if (!attachment.hasValidDocId()) continue;
        // Looks for an existing document first, so later runs find the one made earlier instead of
        // creating it again.
        auto document = m_researchManager->findDocumentForID(attachment.attachmentId);
        if (!document) document = m_researchManager->createDocumentForNewsStory(info, attachment.attachmentId, attachment.attachmentDescription);
        if (!document) continue;
        // A document whose file was deleted is neither retried nor queued, so the run does not
        // bring it back; its access time is still updated below.
        if (!document->fileDeleted) {
            // Tested before the queue time: a failed document that has one would otherwise be
            // taken for queued and not be retried.
            if (document->failed) m_researchManager->retryFailedDocument(document);
            // The manager, too, leaves a document with a queue time where it is; asking only for
            // the unqueued ones spares it a write per attachment on every run.
            else if (!document->queueTime) m_researchManager->queueDocument(document);
        }
        // Runs for documents in each of the states above, so having the story in the run counts as
        // an access even when nothing is downloaded.
        m_researchManager->updateLastAccessTime(document);
    }
}
