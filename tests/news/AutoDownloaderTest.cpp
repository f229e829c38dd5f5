/*
 * Drives the news auto-downloader from its yes-or-no decision on a connection to the stories and
 * documents that a run leaves behind. The schedule tests put it on a virtual clock with a fake
 * configuration and a queue that only holds jobs, so a run comes when the test advances the main
 * run loop and ends when the test says so. The other tests use the scenario's gateway, transport
 * or owner, and those that need a whole run call forceAutoDownload and wait until an observer
 * hears the queue finish. That observer has to be added before the run starts, or the end could
 * pass unheard. The fake settings announce nothing by themselves: a changed field counts when the
 * downloader next reads it, or when changed() tells the observers.
 */
#include <gtest/gtest.h>

#include <atomic>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/network/Reachability.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfiguration.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloader.h"
#include "src/news/Model/AutoDownload/F2NewsDownloadQueue.h"
#include "src/news/Model/F2NewsModel.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/dataservices/news/KXAResearchNewsStoryInfo.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/news/Model/AutoDownload/F2NewsResearchFetcher.h"
#include "src/news/Model/NewsNodes/F2NewsMyNewsModel.h"
#include "src/news/Model/NewsNodes/F2NewsTopicsNode.h"
#include "src/news/Model/Store/F2NewsStoryStateStore.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/news/NewsListServices.h"
#include "testing/gateway/news/NewsMediaServer.h"
#include "platform/network/UrlCache.h"
#include "src/news/Model/Fetcher/F2NewsVideoFetcher.h"
#include "src/news/Model/Requester/F2NewsURLRequester.h"
#include "tests/news/NewsTestSupport.h"

namespace {

// Counts the download queue's ends of all its operations.
struct QueueEnds : platform::Object, F2NewsDownloadQueueObserver {
    // A count rather than a flag, so that one observer can serve two runs on the same queue: the
    // test waits for ends > 0 after the first run and ends > 1 after the second.
    int ends = 0;
    void didFinishAllOperations(F2NewsDownloadQueueProtocol&) override { ++ends; }
};

using Status = platform::Reachability::Status;

// The news settings the downloader reads, set by the test.
class FakeNewsConfiguration : public F2NewsConfigurationProtocol {
public:
    F2Observers& observers() override { return observers_; }
    double downloadTimeInterval() const override { return interval; }
    // 0 never downloads, 1 accepts reachability 1 only, and 2 accepts reachability 1 or 2; the
    // decision table below goes through each pairing.
    int autoDownloadConnectivity() const override { return connectivity; }
    bool downloadAttachments() const override { return attachments; }
    bool downloadImages() const override { return images; }
    float fontSize() const override { return 1; }
    void setFontSize(float) override {}
    // This limit reaches the fetchers: the research fetcher is asked for 50 headlines, and the
    // ticker-list search stops once its companies have brought in at least 50.
    std::uint32_t maxHeadlineCount() const override { return 50; }
    std::optional<std::int64_t> newsPageHeadlinesPerSectionLimit() const override { return std::nullopt; }
    // Assigning a field tells nobody. Keeping the notice separate lets a test show both what an
    // announced change does and that a silent one goes unnoticed when no run is pending.
    void changed() { observers_.performSelector(&F2NewsConfigurationObserver::didChangeConfiguration,
                                                static_cast<F2NewsConfigurationProtocol&>(*this)); }

    // In seconds, counted on the virtual clock in the schedule tests, which step 599 and then 1 to
    // pin the exact moment of a run.
    double interval = 600;
    int connectivity = 1;
    bool images = true;
    bool attachments = false;

private:
    F2Observers observers_;
};

// Holds the jobs without running them; the test ends a run.
class HeldQueue : public platform::Object, public F2NewsDownloadQueueProtocol {
public:
    // A job kept here is never started, so jobs.size() is the number queued since the list was
    // last cleared.
    void enqueue(const std::shared_ptr<F2NewsDownloadJob>& job) override { jobs.push_back(job); }
    // Drops the jobs without telling the observers. A test that wants the end of a cancelled run
    // reported has to call endRun() as well.
    void cancelAll() override {
        ++cancelled;
        jobs.clear();
    }
    // The transport reports its running state on its own threads.
    void pause() override { record("pause"); }
    void resume() override { record("resume"); }
    // Returns a copy made under the lock, so a test can compare the whole history while the
    // transport's threads are still adding to it.
    std::vector<std::string> states() const {
        std::lock_guard lock(statesMutex_);
        return states_;
    }
    F2Observers& observers() override { return observers_; }
    std::size_t operationCount() const override { return jobs.size(); }
    // The jobs go before the observers are told: an observer that asks for operationCount() in the
    // callback reads 0, and a job it enqueues there is not wiped afterwards.
    void endRun() {
        jobs.clear();
        observers_.performSelector(&F2NewsDownloadQueueObserver::didFinishAllOperations, static_cast<F2NewsDownloadQueueProtocol&>(*this));
    }
    std::vector<std::shared_ptr<F2NewsDownloadJob>> jobs;
    int cancelled = 0;

private:
    void record(const char* state) {
        std::lock_guard lock(statesMutex_);
        states_.emplace_back(state);
    }
    F2Observers observers_;
    mutable std::mutex statesMutex_;  // guards states_
    std::vector<std::string> states_;
};

// Under setting 0 a connection gives neither a download nor a retry. Under 1 or 2 exactly one of
// the two is true: 2/1 cannot download now but asks to be rescheduled, since the connection may
// change, while 2/2 downloads at once.
TEST(NewsAutoDownloaderDecision, ConnectionAgainstTheSetting) {
    const struct {
        int reachability, connectivity;
        bool download, reschedule;
    } cases[] = {{0, 0, false, false}, {0, 1, false, true}, {0, 2, false, true}, {1, 0, false, false}, {1, 1, true, false},
                 {1, 2, true, false},  {2, 0, false, false}, {2, 1, false, true}, {2, 2, true, false}};
    for (const auto& c : cases) {
        // Names the failing row, for instance "2/1", as every row runs through the same two
        // expectations.
        SCOPED_TRACE(std::to_string(c.reachability) + "/" + std::to_string(c.connectivity));
        const auto decision = F2NewsAutoDownloader::shouldDownload(c.reachability, c.connectivity);
        EXPECT_EQ(decision.download, c.download);
        EXPECT_EQ(decision.reschedule, c.reschedule);
    }
}

// Holds a downloader whose only working partners are the fake settings and the held queue, so
// these tests see the schedule and nothing of the fetching.
class AutoDownloaderScheduleTest : public ::testing::Test {
protected:
    // Clock and reachability are process-wide, so both are set before the downloader is created
    // and nothing it schedules can depend on real time or on the machine's own connection.
    void SetUp() override {
        platform::Clock::useVirtual(platform::Date{1800000000});
        platform::Reachability::setSimulatedStatus(Status::WiFi);
        settings_ = std::make_shared<FakeNewsConfiguration>();
        queue_ = std::make_shared<HeldQueue>();
        // The transport, the fetchers and the document manager are left out. With an empty
        // download configuration a run then queues a single job, which is why queued() can be read
        // as 0 or 1.
        downloader_ = F2NewsAutoDownloader::create(F2NewsAutoDownloadConfiguration::create(), settings_, nullptr, {}, queue_, nullptr);
    }
    // The downloader goes first, while time and connection are still simulated. The global
    // overrides are lifted after it, so that the next test starts from the real ones.
    void TearDown() override {
        downloader_.reset();
        platform::Reachability::setSimulatedStatus(std::nullopt);
        platform::Clock::useReal();
    }
    // Runs so far: each run queues the bookmarks job first.
    std::size_t queued() const { return queue_->jobs.size(); }
    void advance(double seconds) { platform::RunLoop::main().advance(seconds); }

    std::shared_ptr<FakeNewsConfiguration> settings_;
    std::shared_ptr<HeldQueue> queue_;
    std::shared_ptr<F2NewsAutoDownloader> downloader_;
};

// The first start() alone would run at second 3. The second one, at second 2, replaces that wait:
// nothing is queued at 4.9, and the single run comes at 5, three seconds after the later call.
TEST_F(AutoDownloaderScheduleTest, StartTwiceGivesOneRunAndTheIntervalCountsFromTheEnd) {
    downloader_->start();
    advance(2);
    downloader_->start();
    advance(2.9);
    EXPECT_EQ(queued(), 0u);
    advance(0.1);
    EXPECT_EQ(queued(), 1u);  // one run: the bookmarks
    // Well past the 600-second interval. A schedule counted from the beginning of the run would
    // have queued a second job by now.
    advance(1000);
    EXPECT_EQ(queued(), 1u);  // nothing while the run lasts
    // The 600 seconds start here, at the end of the run.
    queue_->endRun();
    advance(599);
    EXPECT_EQ(queued(), 0u);
    // A configuration change restarts the wait.
    settings_->changed();
    // This is 1198 seconds after the run ended, so the old wait would have fired long ago. The new
    // one is due 600 seconds after the change, one second from now.
    advance(599);
    EXPECT_EQ(queued(), 0u);
    advance(1);
    EXPECT_EQ(queued(), 1u);

    // Stopped with a run pending: the queue and the pending run are cancelled, and neither the
    // end of the run nor a later change schedules another.
    settings_->changed();
    downloader_->stop();
    // cancelAll() also emptied the held queue, so queued() is 0 from here on, and a job seen later
    // could only come from a new run.
    EXPECT_EQ(queue_->cancelled, 1);
    queue_->endRun();
    settings_->changed();
    // Many times the interval, so a timer left behind by stop(), by the end of the run or by the
    // change would have fired.
    advance(10000);
    EXPECT_EQ(queued(), 0u);
}

TEST_F(AutoDownloaderScheduleTest, UnsuitableConnectionsRetryNeverWaitsShortIntervalsAreRaised) {
    platform::Reachability::setSimulatedStatus(Status::Mobile);
    downloader_->start();
    advance(3);
    EXPECT_EQ(queued(), 0u);  // "WiFiOnly" on a mobile connection: retried one interval later
    // The new status does not start a run by itself here; the retry that is already pending finds
    // WiFi when its 600 seconds are over.
    platform::Reachability::setSimulatedStatus(Status::WiFi);
    advance(600);
    EXPECT_EQ(queued(), 1u);
    queue_->endRun();

    // Set without changed(), so the run pending since endRun() still comes due 600 seconds later.
    // It reads the setting then, downloads nothing and schedules no successor.
    settings_->connectivity = 0;  // "Never": no run, nothing pending
    advance(600);
    EXPECT_EQ(queued(), 0u);
    settings_->connectivity = 2;  // not reported: only a pending run could notice it
    advance(100000);
    EXPECT_EQ(queued(), 0u);
    settings_->connectivity = 2;
    settings_->interval = 0;  // read as missing: at least five minutes
    // After "Never" nothing is pending, so this notice is what sets the schedule going again. The
    // wait is 300 seconds, seen as 299 without a run and one more with it, rather than the 0 in
    // the settings.
    settings_->changed();
    advance(299);
    EXPECT_EQ(queued(), 0u);
    advance(1);
    EXPECT_EQ(queued(), 1u);
}

// Adds nothing of its own; it gives a suite name to the tests that work with the scenario's
// gateway, transport or owner.
class AutoDownloaderRunTest : public news_test::NewsGatewayScenario {};

TEST_F(AutoDownloaderRunTest, TheTransportsRunningStatePausesAndResumesTheQueue) {
    // The transport is signed in before either downloader exists, so the first state that a queue
    // records is the pause caused by the dropped line.
    ASSERT_TRUE(login());
    // Given the transport when made, and given it afterwards in place of none.
    auto atCreation = std::make_shared<HeldQueue>();
    auto later = std::make_shared<HeldQueue>();
    auto first = F2NewsAutoDownloader::create(F2NewsAutoDownloadConfiguration::create(), std::make_shared<FakeNewsConfiguration>(),
                                              transport_, {}, atCreation, nullptr);
    // Made without a transport. setTransport() must do the same subscribing that create() does for
    // the first downloader, or this queue would record nothing.
    auto second = F2NewsAutoDownloader::create(F2NewsAutoDownloadConfiguration::create(), std::make_shared<FakeNewsConfiguration>(),
                                               nullptr, {}, later, nullptr);
    second->setTransport(transport_);
    EXPECT_EQ(second->transport(), transport_);
    // The gateway drops the line; the transport leaves its running state and signs in again.
    gateway_->closeSessions();
    const std::vector<std::string> expected{"pause", "resume"};
    // The histories are compared whole, so the pause has to come before the resume with nothing
    // ahead of them. Waiting is needed because the states arrive on the transport's threads.
    EXPECT_TRUE(news_test::waitFor([&] { return atCreation->states() == expected && later->states() == expected; }))
        << atCreation->states().size() << " / " << later->states().size();
}

TEST_F(AutoDownloaderRunTest, ARunFetchesTheListsThenTheirStories) {
    auto shared = testgateway::SharedRequestServices::install(*gateway_);
    services_->registerFunctions(*shared);
    auto lists = testgateway::NewsListServices::install(*gateway_, services_, shared, nullptr);
    ASSERT_TRUE(login());
    auto model = F2NewsModel::create(kOwner, transport_, owner_, nullptr);
    auto settings = std::make_shared<FakeNewsConfiguration>();
    auto queue = F2NewsDownloadQueue::create();
    // The media service of the stories' videos, with a cache that keeps nothing.
    auto media = testgateway::NewsMediaServer::create();
    // The server is started before its base URL is read, and its certificate authority goes into a
    // file because the URL requester takes a path to it.
    media->start();
    const std::string mediaCa = (dir_.path() / "media-ca.pem").string();
    media->writeCaFile(mediaCa);
    auto videos = F2NewsVideoFetcher::create(F2NewsVideoDescriptionRequester::create(
        F2NewsURLRequester::create(platform::UrlCache::create(0, 0, {}), mediaCa), "iPhone", media->baseUrl()));
    // The fetchers are the model's own except the video one, which points at the local media
    // server so that the test can count the descriptions asked for.
    auto downloader = F2NewsAutoDownloader::create(
        model->autoDownloaderConfiguration, settings, transport_,
        {.articleFetcher = model->storyFetcher,
         .refinableHeadlineFetcher = model->refinableHeadlineListFetcher,
         .bookmarkedOrRecentlyReadHeadlineListFetcher = model->bookmarkedOrRecentlyReadHeadlineListFetcher,
         .newsPageFetcher = model->newsPageFetcher,
         .imageFetcher = model->imageFetcher,
         .newsSectionFetcher = model->newsSectionFetcher,
         .missedFetcher = model->missedHeadlineListFetcher,
         .mostReadFetcher = model->mostReadHeadlineListFetcher,
         .prambleListFetcher = model->prambleListFetcher,
         .videoFetcher = videos,
         .urlRequester = nullptr,
         .cache = nullptr},
        queue, nullptr);
    // The page's three default sections joined the selection at sign-in; add a page.
    model->autoDownloaderConfiguration->addNewsPage({"PAGE::CATEGORY::WW", false});
    auto ear = std::make_shared<QueueEnds>();
    // Added before the run is forced. The count has to start at 0 for the two waits below to tell
    // the runs apart.
    queue->observers().addObserver(ear);
    downloader->forceAutoDownload();
    ASSERT_TRUE(news_test::waitFor([&] { return ear->ends > 0; }));

    // Lists in the order of kinds: bookmarks, then the page, then the sections.
    std::vector<std::string> bodies;  // the run's (the model's Topics node and My News load their nodes too)
    // The model sends list requests of its own at times the test does not control. Leaving out
    // their two kinds makes the positions in bodies depend on the run alone.
    for (const auto& body : lists->listRequests())
        if (body.find("TopCategoriesRequest") == std::string::npos && body.find("PageGroupRequest") == std::string::npos)
            bodies.push_back(body);
    // Five is one bookmarks list, one page and three sections. An assertion rather than an
    // expectation, because the lines below index into the vector.
    ASSERT_GE(bodies.size(), 5u);
    EXPECT_NE(bodies[0].find("BookmarkRequest"), std::string::npos) << bodies[0];
    EXPECT_NE(bodies[1].find("TopPageRequest"), std::string::npos) << bodies[1];
    EXPECT_NE(bodies[2].find("SectionRequest"), std::string::npos) << bodies[2];
    // The page's stories were fetched and marked downloaded; a story no list named was not.
    for (const char* suid : {"NEWSDEMO0005", "NEWSDEMO0006", "NEWSDEMO0008"}) {
        EXPECT_TRUE(model->storyStateStore->isDownloaded(suid)) << suid;
    }
    EXPECT_FALSE(model->storyStateStore->isDownloaded("NEWSDEMO0099"));
    // The video of NEWSDEMO0005 was described (once per list that holds the story); without
    // images, no media job at all.
    const auto described = media->requests();
    // Without this check an empty list would let the loop below pass with nothing compared, and
    // the comparison of counts after the second run would prove nothing.
    ASSERT_FALSE(described.empty());
    for (const auto& request : described) EXPECT_EQ(request.id, "VID-DEMO-1");
    // No changed() is needed: the forced run reads the setting when it queues its jobs.
    settings->images = false;
    downloader->forceAutoDownload();
    ASSERT_TRUE(news_test::waitFor([&] { return ear->ends > 1; }));
    // The server's list of requests keeps growing over both runs, so an unchanged size means that
    // the second run asked for no video.
    EXPECT_EQ(media->requests().size(), described.size());
    downloader->stop();
}

}  // namespace

namespace {

struct FakeResearchFetcher : F2NewsResearchFetcher {
    std::vector<std::pair<std::string, std::uint32_t>> calls;
    void fetchNewsResearchHeadlinesForSearchParameters(const std::shared_ptr<platform::Object>& parameters, std::uint32_t count, bool,
                                                       Success success, Failure fail) override {
        // Answers inside the call. The first call succeeds with an empty list and every later one
        // fails, so with the two searches below "coverage" succeeds and "banks" is the one whose
        // failure is logged.
        calls.emplace_back(parameters->description(), count);
        if (calls.size() == 1) success({});
        else fail(platform::Error("Research", 7));
    }
};

struct Named : platform::Object {
    explicit Named(std::string n) : name(std::move(n)) {}
    std::string description() const override { return name; }
    std::string name;
};

TEST_F(AutoDownloaderRunTest, ResearchListsRunThroughTheResearchAppsFetcherWhenThereIsOne) {
    auto configuration = F2NewsAutoDownloadConfiguration::create();
    configuration->addResearchSearchParameters(std::make_shared<Named>("coverage"));
    configuration->addResearchSearchParameters(std::make_shared<Named>("banks"));
    for (bool withFetcher : {false, true}) {
        SCOPED_TRACE(withFetcher);
        const char* failure = "Failed auto downloading research stories with search parameters banks";
        // The log is counted as a whole, so lines already there have to be subtracted; only the
        // difference belongs to this pass.
        const std::size_t failuresBefore = countLines(failure);
        auto queue = F2NewsDownloadQueue::create();
        auto downloader = F2NewsAutoDownloader::create(configuration, std::make_shared<FakeNewsConfiguration>(), transport_, {}, queue, nullptr);
        // A new fetcher for each pass, because its success or failure depends on how many calls it
        // has taken.
        auto research = std::make_shared<FakeResearchFetcher>();
        if (withFetcher) downloader->setResearchFetcher(research);
        auto ear = std::make_shared<QueueEnds>();
        queue->observers().addObserver(ear);
        downloader->forceAutoDownload();
        // Expected in both passes: neither a missing fetcher nor a failing search may keep the
        // queue from finishing.
        ASSERT_TRUE(news_test::waitFor([&] { return ear->ends == 1; }));
        if (!withFetcher) {
            // Nothing to fetch research lists with: they end at once, and no failure is reported.
            EXPECT_EQ(countLines(failure), failuresBefore);
            continue;
        }
        // Both searches are asked in the order they were added, each with the settings' maximum of
        // 50 headlines.
        EXPECT_EQ(research->calls, (std::vector<std::pair<std::string, std::uint32_t>>{{"coverage", 50}, {"banks", 50}}));
        EXPECT_GT(countLines(failure), failuresBefore);
    }
}

// The list service of one ticker list of 20 companies with 4 headlines each, recording the bodies.
struct TwentyCompanies {
    std::mutex mutex;  // guards bodies
    std::vector<std::string> bodies;

    // Index 0 gives CMPA, 12 gives CMPM and 19 gives CMPT, so the twenty names are distinct and
    // their letter shows the place in the list.
    static std::string ticker(int i) { return std::string("CMP") + static_cast<char>('A' + i); }
    // Copies the bodies of one kind in order of arrival, so the caller can index them without
    // holding the lock and without minding other requests in between.
    std::vector<std::string> received(const char* kind) {
        std::lock_guard lock(mutex);
        std::vector<std::string> found;
        for (const auto& body : bodies)
            if (body.find(kind) != std::string::npos) found.push_back(body);
        return found;
    }
    std::string answer(const std::string& body) {
        {
            std::lock_guard lock(mutex);
            bodies.push_back(body);
        }
        // The company list, in the order of the index. The companies have to come back in this
        // order for the test to tell which of them were asked.
        if (body.find("SortedCompanyDataRequest") != std::string::npos) {
            std::string rows;
            for (int i = 0; i < 20; ++i)
                rows += std::string(i ? "," : "") + R"({"parsekey":")" + ticker(i) + R"( US Equity","name":"Company )" + ticker(i) +
                        R"(","newsTicker":")" + ticker(i) + R"("})";
            return R"({"SortedCompanyDataResponse":{"hasMarketDataLock":false,"companyData":[)" + rows + "]}}";
        }
        if (body.find("NewsFunctionRequest") != std::string::npos || body.find("NewsSqrlRequest") != std::string::npos) {
            std::string stories;
            for (int i = 0; i < 4; ++i)
                stories += std::string(i ? "," : "") + R"({"suid":"S)" + std::to_string(bodies.size()) + "-" + std::to_string(i) +
                           R"(","headline":"h","wire":"W","toa":"2026-12-18T09:30:00Z","publicationTime":1797586200})";
            return R"({"HeadlineListResponse":{"content":{"stories":[)" + stories + R"(],"isComplete":true},"sqrl":{"nutStr":"","keywordStr":""}}})";
        }
        // An unexpected request gets an error instead of an empty list, so it cannot pass for a
        // search that found nothing.
        return R"({"ErrorResponse":{"code":22,"message":"Bad request"}})";
    }
};

// A ticker-list search not sorted by date goes company by company, in list order, until the
// headlines reach the maximum (50: companies 1 to 13, 52 headlines); the others end unasked. Sorted
// by date it is one search.
TEST_F(AutoDownloaderRunTest, ATickerListSearchFetchesCompaniesUntilTheMaximum) {
    auto service = std::make_shared<TwentyCompanies>();
    gateway_->setServiceHandler(testgateway::NewsListServices::kListApplicationId, service,
                                [](TwentyCompanies& self, const testgateway::GatewayFrame& request, const testgateway::SessionInfo&) {
                                    const std::string text = self.answer(request.bodyText());
                                    testgateway::Reply reply;
                                    reply.payload.assign(text.begin(), text.end());
                                    return std::optional<testgateway::Reply>(reply);
                                });
    ASSERT_TRUE(login());
    auto model = F2NewsModel::create(kOwner, transport_, owner_, nullptr);
    for (bool byDate : {false, true}) {
        SCOPED_TRACE(byDate);
        auto criteria = F2NewsSearchParameters::create();
        criteria->setTickerList(F2PrambleItem::itemWithName("Twenty", "TL-TWENTY"));
        // Only the sort differs between the two passes. Any item other than the date sort will do
        // to send the search company by company.
        criteria->setSort(byDate ? F2NewsSearchParameters::dateSortItem() : F2ListItem::itemWithName("Alphabetical", "ABC"));
        auto search = F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(criteria);
        auto configuration = F2NewsAutoDownloadConfiguration::create();
        configuration->addSearchHeadlineListParameters(search);
        auto queue = F2NewsDownloadQueue::create();
        // Two fetchers are enough: one turns the ticker list into companies, the other runs the
        // headline searches.
        F2NewsAutoDownloader::Fetchers fetchers;
        fetchers.refinableHeadlineFetcher = model->refinableHeadlineListFetcher;
        fetchers.prambleListFetcher = model->prambleListFetcher;
        auto downloader =
            F2NewsAutoDownloader::create(configuration, std::make_shared<FakeNewsConfiguration>(), transport_, fetchers, queue, nullptr);
        auto ear = std::make_shared<QueueEnds>();
        queue->observers().addObserver(ear);
        {
            // Requests from the previous pass are still recorded, and they would spoil the counts
            // and positions checked below.
            std::lock_guard lock(service->mutex);
            service->bodies.clear();
        }
        const std::size_t monitorLinesBefore = countLines("Autodownloading News on Monitor");
        downloader->forceAutoDownload();
        ASSERT_TRUE(news_test::waitFor([&] { return ear->ends == 1; }, 30));
        downloader->stop();
        if (byDate) {
            EXPECT_TRUE(service->received("SortedCompanyDataRequest").empty());
            EXPECT_EQ(service->received("NewsSqrlRequest").size(), 1u);
            continue;
        }
        // One line for each of the twenty companies, including the seven that end without a
        // request, so the cut-off shows in the requests and not in this count.
        EXPECT_EQ(countLines("Autodownloading News on Monitor") - monitorLinesBefore, 20u);
        const auto commands = service->received("NewsFunctionRequest");
        // Twelve companies bring 48 headlines, still under 50, so a thirteenth is asked and the
        // total of 52 stops the rest.
        ASSERT_EQ(commands.size(), 13u);
        for (int i = 0; i < 13; ++i) {
            // Request i must name company i, which proves list order: commands[0] holds CMPA and
            // commands[12] holds CMPM. The quotes make the match cover the whole name.
            EXPECT_NE(commands[i].find("\"" + TwentyCompanies::ticker(i) + " US Equity\""), std::string::npos) << commands[i];
            EXPECT_NE(commands[i].find("\"CN\""), std::string::npos) << commands[i];
        }
        // The company searches work on copies: the configured search keeps its best-stories preference.
        EXPECT_EQ(search->includeBestStories(), 2);
    }
}

// A story's attachments go to the document manager while the setting is on: a new document is
// queued, one whose download failed is tried again, one marked deleted is left unqueued, one queued
// before keeps its queue time and its place, an empty id is skipped; each document's access time is
// brought up to date. (The transport is not running, so nothing downloads.)
TEST_F(AutoDownloaderRunTest, AStorysAttachmentsGoToTheDocumentManagerWhileTheSettingIsOn) {
    auto keyStore = Tarvo::Key::Store::create(kOwner);
    ASSERT_TRUE(keyStore->unlock());
    const KXAResearchNewsStoryInfo info{"S1", "Story", platform::Date{1797586200}};
    {
        // A download that failed in an earlier session: queued once, then marked failed.
        auto earlier = KXAResearchManager::create(kOwner, transport_, keyStore, {});
        // The fields are set before updateLastAccessTime(), the last call on this manager. The
        // failure has to be stored by then, because the next manager is expected to find it.
        auto failed = earlier->createDocumentForNewsStory(info, "DOC-FAILED", "Failed");
        failed->queueTime = platform::Date::now();
        failed->failed = true;
        earlier->updateLastAccessTime(failed);
    }
    // Same owner and key store as the manager that has just gone out of scope, so this one reads
    // back what that one stored.
    auto documents = KXAResearchManager::create(kOwner, transport_, keyStore, {});
    ASSERT_EQ(documents->failedItems().size(), 1u);
    auto settings = std::make_shared<FakeNewsConfiguration>();
    // enqueueAttachments() is called directly, so no run is needed; the settings and the document
    // manager are what matter here.
    auto downloader =
        F2NewsAutoDownloader::create(F2NewsAutoDownloadConfiguration::create(), settings, nullptr, {}, F2NewsDownloadQueue::create(), documents);
    auto deleted = documents->createDocumentForNewsStory(info, "DOC-DELETED", "Deleted");
    deleted->fileDeleted = true;
    auto queuedBefore = documents->createDocumentForNewsStory(info, "DOC-QUEUED", "Queued");
    documents->queueDocument(queuedBefore);
    // A copy of the time, not a reference, so that it still holds the old value if the document's
    // own queue time is rewritten.
    const auto queuedAt = queuedBefore->queueTime;
    ASSERT_TRUE(queuedAt);

    auto story = F2NewsStory::create();
    story->suid = "S1";
    story->headline = "Story";
    // The empty id stands second on purpose: skipping it must not end the loop, since the three
    // documents after it still have to be handled.
    for (const char* id : {"DOC-NEW", "", "DOC-DELETED", "DOC-QUEUED", "DOC-FAILED"}) {
        F2NewsStoryAttachment attachment;
        attachment.attachmentId = id;
        attachment.attachmentDescription = std::string("About ") + id;
        story->attachments.push_back(attachment);
    }
    // The attachments setting starts as false, so this first call must neither create a document
    // nor touch the failed one.
    downloader->enqueueAttachments(*story);
    EXPECT_FALSE(documents->findDocumentForID("DOC-NEW")) << "the setting is off";
    EXPECT_EQ(documents->failedItems().size(), 1u) << "the setting is off";

    settings->attachments = true;
    // Moves time on, so that a rewritten queue time would differ from queuedAt and a refreshed
    // access time is clearly later.
    platform::Clock::advance(60);
    downloader->enqueueAttachments(*story);
    const auto made = documents->findDocumentForID("DOC-NEW");
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->queueTime);
    EXPECT_TRUE(made->lastAccessTime);
    EXPECT_FALSE(documents->findDocumentForID(""));
    EXPECT_FALSE(deleted->queueTime);
    EXPECT_TRUE(deleted->fileDeleted);
    ASSERT_TRUE(deleted->lastAccessTime);
    EXPECT_EQ(queuedBefore->queueTime->secondsSince1970, queuedAt->secondsSince1970);
    ASSERT_TRUE(queuedBefore->lastAccessTime);
    EXPECT_GT(queuedBefore->lastAccessTime->secondsSince1970, queuedAt->secondsSince1970);
    std::vector<std::string> queue;
    for (const auto& document : documents->downloadQueue()) queue.push_back(document->documentId);
    // DOC-QUEUED was there first and keeps its place. DOC-NEW and DOC-FAILED follow in the order
    // of the story's attachments, and DOC-DELETED does not appear.
    EXPECT_EQ(queue, (std::vector<std::string>{"DOC-QUEUED", "DOC-NEW", "DOC-FAILED"}));
    // The retry clears the failure as well as queueing the document, so it is not in both lists.
    EXPECT_TRUE(documents->failedItems().empty());
    EXPECT_FALSE(documents->findDocumentForID("DOC-FAILED")->failed);
}

// A fetcher that takes the call and never answers, as a service that has fallen silent.
struct SilentResearchFetcher : F2NewsResearchFetcher {
    // Atomic, so the test can poll it whichever thread the job makes the call on.
    std::atomic<int> calls{0};
    void fetchNewsResearchHeadlinesForSearchParameters(const std::shared_ptr<platform::Object>&, std::uint32_t, bool, Success,
                                                       Failure) override {
        ++calls;
    }
};

TEST_F(AutoDownloaderRunTest, AJobWhoseFetchNeverAnswersEndsAfterItsTimeOut) {
    auto configuration = F2NewsAutoDownloadConfiguration::create();
    configuration->addResearchSearchParameters(std::make_shared<Named>("coverage"));
    auto queue = F2NewsDownloadQueue::create();
    auto downloader = F2NewsAutoDownloader::create(configuration, std::make_shared<FakeNewsConfiguration>(), transport_, {}, queue, nullptr);
    auto research = std::make_shared<SilentResearchFetcher>();
    downloader->setResearchFetcher(research);
    auto ear = std::make_shared<QueueEnds>();
    queue->observers().addObserver(ear);
    downloader->forceAutoDownload();
    // Time is moved only once the fetch has been called; before that the job might not yet be
    // waiting for its answer.
    ASSERT_TRUE(news_test::waitFor([&] { return research->calls == 1; }));
    // One second short of the limit the queue must still be busy; the next second ends the job
    // although neither callback was ever used.
    platform::RunLoop::main().advance(F2NewsAutoDownloader::kJobTimeoutSeconds - 1);
    EXPECT_EQ(ear->ends, 0);
    platform::RunLoop::main().advance(1);
    ASSERT_TRUE(news_test::waitFor([&] { return ear->ends == 1; }));
    // Exactly one line: the job reports its time-out once, and under the name of its kind.
    EXPECT_EQ(countLines("Auto download of research timed out"), 1u);
    downloader->stop();
}

}  // namespace
