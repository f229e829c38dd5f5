/*
 * Tests how one story is requested, parsed, kept offline and reported. The first tests look at the
 * request and the parser alone; the fixture then logs in to a test gateway and runs the fetcher
 * with a real state store, notifier and metrics recorder behind it. A fetch answers through a
 * success or an error block on the main thread, and the tests wait for that before looking at
 * anything. They then compare four traces of the same fetch: what the block received, whether the
 * server was asked, whether the story was marked as downloaded and what was counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/JsonSerialization.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/API/F2NewsAppIds.h"
#include "src/news/API/F2NewsStoryRequest.h"
#include "src/news/Model/Fetcher/F2NewsMetricsRecorder.h"
#include "src/news/Model/Fetcher/F2NewsStoryFetcher.h"
#include "src/news/Model/FlagSetters/F2NewsDownloadedFlagSetter.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeader.h"
#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"
#include "src/news/Model/Requester/F2NewsStoryRequester.h"
#include "src/news/Model/Store/F2NewsStoryStateNotifier.h"
#include "src/news/Model/Store/F2NewsStoryStateStore.h"
#include "tests/news/NewsTestSupport.h"

namespace {

using testgateway::NewsServices;

// Seconds in a day, so that copy ages can be written in days next to the 604800 seconds, 7 *
// 86400, that a copy lasts.
constexpr double kDay = 86400;

// Stands in for the metrics service and turns both kinds of call into text in one list, so a test
// can compare their order and count.
class StoryFetchMetrics : public F2NewsMetricsRecorder {
public:
    std::vector<std::string> events;
    void logEvent(const std::string& eventName) override { events.push_back("event " + eventName); }
    void logUsageEvent(int usageType, const std::string& eventName, const std::optional<std::string>& eventArg) override {
        // The argument is added only when there is one, so a usage event without it ends at the
        // name, as in "usage 12 NEWS_STORY_DOWNLOAD".
        events.push_back("usage " + std::to_string(usageType) + " " + eventName + (eventArg ? " " + *eventArg : ""));
    }
};

// What one fetch delivered. The blocks write into it through a reference, so it has to outlive the
// fetch or at least its last block.
struct StoryFetchOutcome {
    // Set by both blocks, so waiting for it covers success and failure alike.
    bool done = false;
    std::shared_ptr<F2NewsStory> story;
    bool fromCache = false;
    std::optional<platform::Error> error;
    // Noted inside the block, since the current queue can only be asked while the block runs.
    bool onMain = false;
};

TEST(NewsStoryRequestTest, BodyKeyAndExpiry) {
    auto request = F2NewsStoryRequest::create("ABC", false);
    EXPECT_EQ(request->appId(), 345);
    EXPECT_EQ(request->requestKey(), "F2GetStoryRequest-mobnview-ABC");
    // The key leaves the automatic-download flag out, so a scheduled download and a user's fetch
    // of the same story share one offline copy.
    EXPECT_EQ(F2NewsStoryRequest::create("ABC", true)->requestKey(), request->requestKey());
    EXPECT_EQ(request->responseCacheExpiryTimeInSeconds(), 604800.0);
    const auto data = request->requestData();
    // The body is parsed before it is compared, so the order of the keys and the spacing in the
    // JSON do not matter.
    EXPECT_EQ(platform::JsonSerialization::parse(std::string(data.begin(), data.end())),
              platform::Value::dictionary({{"getStoryRequest", platform::Value::dictionary({{"suid", "ABC"},
                                                                                            {"isAutoDownload", false},
                                                                                            {"getImageCaptions", false}})}}));
    EXPECT_TRUE(request->isSuccessResponse(platform::Value::dictionary({{"getStoryResponse", 1}})));
    EXPECT_FALSE(request->isSuccessResponse(platform::Value::dictionary({{"error", "x"}})));
    // An error reply must not be kept offline, or later fetches would find it in place of the
    // story until it expired.
    EXPECT_FALSE(request->canStoreOfflineResponse(platform::Value::dictionary({{"error", "x"}})));
    EXPECT_EQ(F2NewsAppIds::tarvoNews(), 71);
    EXPECT_EQ(F2NewsAppIds::tarvoNsvw(), 75);
}

TEST(NewsStoryRequestTest, ReplyParsingKeepsWhatFitsAndDropsTheRest) {
    auto services = NewsServices::create();
    // The reply comes from the test service's own answer to a request body and goes straight to
    // the parser, with no transport or cache between them.
    auto reply = platform::JsonSerialization::parse(
        services->answerStoryRequest(R"({"getStoryRequest":{"suid":"NEWSDEMO0002"}})", "alice"));
    // The suid is passed in beside the reply because the reply need not carry one, as the bare
    // reply at the end shows.
    auto story = F2NewsStoryRequester::newsStoryFromResponseDictionary(reply, "NEWSDEMO0002");
    EXPECT_EQ(story->suid, "NEWSDEMO0002");
    EXPECT_EQ(story->wireId, 7u);
    EXPECT_EQ(story->wireMnemonic, "DJN");
    ASSERT_EQ(story->links.size(), 10u);  // the link without a content type is dropped
    EXPECT_EQ(story->links[0].functionLinkAsString(), "IBM US Equity DES");
    // The people and video links arrive as numbers and are read back as text.
    EXPECT_EQ(story->links[2].peopleLinkAsString(), "4242");
    EXPECT_EQ(story->links[7].videoLinkAsString(), "555");
    EXPECT_EQ(story->links[9].tagId, "l10");
    // Attachments are sorted while parsing: the videos are checked in a list of their own and are
    // not among these two. The ASSERT on the size keeps the index reads below within the list.
    ASSERT_EQ(story->attachments.size(), 2u);
    EXPECT_EQ(story->attachments[0].attachmentId, "DOC-DEMO-1");
    EXPECT_EQ(story->attachments[0].attachmentDescription, "Annual report");
    EXPECT_EQ(story->attachments[1].type, 4);
    EXPECT_EQ(story->attachments[1].attachmentId, "CF_123");
    EXPECT_EQ(story->attachments[1].attachmentDescription, "Company Filings Document");
    ASSERT_EQ(story->videos.size(), 1u);
    EXPECT_EQ(story->videos[0].attachmentId, "VID-DEMO-1");
    // The metadata must exist before its fields are read; a date that cannot be parsed leaves only
    // the timestamp empty and does not cost the story its metadata.
    ASSERT_TRUE(story->metadata());
    EXPECT_EQ(story->metadata()->timestamp, std::nullopt);  // "not a date"
    EXPECT_TRUE(story->metadata()->isBookmarked);
    EXPECT_EQ(story->bodyContent(), "See the company and its filing.");

    auto market = F2NewsStoryRequester::newsStoryFromResponseDictionary(
        platform::JsonSerialization::parse(
            services->answerStoryRequest(R"({"getStoryRequest":{"suid":"NEWSDEMO0001"}})", "alice")),
        "NEWSDEMO0001");
    ASSERT_EQ(market->images.size(), 1u);
    EXPECT_EQ(market->images[0].imageDescription, "Traders at work");
    ASSERT_TRUE(market->metadata()->timestamp);
    EXPECT_EQ(market->metadata()->timestamp->secondsSince1970, 1797586200.0);
    // The authors stay the array from the reply rather than being joined into one text.
    EXPECT_EQ(market->metadata()->authors, platform::Value::array({"Ann Writer"}));
    EXPECT_TRUE(market->wireClassAttributes.isContentTransferable);
    EXPECT_FALSE(market->wireClassAttributes.isServeFromWeb);
    EXPECT_EQ(market->bodyContent(), "Markets closed higher on Friday. Rates held. Traders cheered.");

    // A success without "getStoryResponse": the suid, empty parts and cleared metadata.
    auto bare = F2NewsStoryRequester::newsStoryFromResponseDictionary(platform::Value::dictionary({{"other", 1}}), "S9");
    EXPECT_EQ(bare->suid, "S9");
    EXPECT_TRUE(bare->links.empty());
    EXPECT_TRUE(bare->headline.empty());
    ASSERT_TRUE(bare->metadata());
    EXPECT_FALSE(bare->metadata()->isBookmarked);
    EXPECT_FALSE(bare->wireClassAttributes.isDisplayBrowser);
}

// Logs in and builds the fetcher on top of the scenario's database and requester. The store and
// notifier are kept as members because the flag setter writes through the same two objects, so a
// test sees directly what a fetch marked.
class StoryFetchTest : public news_test::NewsGatewayScenario {
protected:
    void SetUp() override {
        // The base set-up comes first: it provides the database and requester used below, and
        // login needs it too.
        NewsGatewayScenario::SetUp();
        ASSERT_TRUE(login());
        store_ = F2NewsStoryStateStore::create(newsDatabase_);
        notifier_ = F2NewsStoryStateNotifier::create();
        metrics_ = std::make_shared<StoryFetchMetrics>();
        fetcher_ = F2NewsStoryFetcher::create(F2NewsStoryRequester::create(dataRequester_),
                                              F2NewsDownloadedFlagSetter::create(store_, notifier_), metrics_);
    }

    // Starts a fetch without waiting and returns its task, so a test can cancel it. The outcome is
    // captured by reference and must stay alive for as long as a block may still run.
    std::shared_ptr<F2AsyncTask> start(StoryFetchOutcome& outcome, const std::string& suid, bool force, bool autoDownload) {
        return fetcher_->fetchStoryForSuid(
            suid, force, autoDownload,
            [&outcome](const std::shared_ptr<F2NewsStory>& story, bool fromCache, platform::Date) {
                outcome.done = true;
                outcome.story = story;
                outcome.fromCache = fromCache;
                outcome.onMain = platform::dispatch::Queue::main()->isCurrent();
            },
            [&outcome](const platform::Error& error) {
                outcome.done = true;
                outcome.error = error;
                outcome.onMain = platform::dispatch::Queue::main()->isCurrent();
            });
    }

    // Runs one fetch to its end. The task from start is not kept, and the fetch carries on without
    // it. The outcome is returned only after the wait, once one of the two blocks has filled it
    // in.
    StoryFetchOutcome fetch(const std::string& suid, bool force, bool autoDownload = false) {
        StoryFetchOutcome outcome;
        start(outcome, suid, force, autoDownload);
        EXPECT_TRUE(news_test::waitFor([&] { return outcome.done; }));
        EXPECT_TRUE(outcome.onMain);
        return outcome;
    }

    std::shared_ptr<F2NewsStoryStateStore> store_;
    std::shared_ptr<F2NewsStoryStateNotifier> notifier_;
    std::shared_ptr<StoryFetchMetrics> metrics_;
    std::shared_ptr<F2NewsStoryFetcher> fetcher_;
};

// A copy of 1 day is used without asking the server unless the fetch is forced. One of 6 days is
// old enough to ask, yet still serves when the server fails, and so does a fresh copy after a
// failed forced fetch. One of 8 days is past its 7 and cannot help, so the error comes through.
TEST_F(StoryFetchTest, ForceAndCopyAgeDecideBetweenCopyAndServer) {
    const std::optional<double> none;
    const struct {
        const char* name;
        std::optional<double> copyAge;
        bool force;
        NewsServices::Mode live;
        bool story;
        bool fromCache;
        // Whether the server must have been asked, which fromCache alone does not tell: a fetch
        // can ask, fail and still deliver the copy.
        bool asked;
        // The expected error code, compared only in rows without a story; -1 fills the place in
        // the others.
        int code;
    } cases[] = {
        {"no copy, live", none, false, NewsServices::Mode::Answer, true, false, true, -1},
        {"fresh copy", 1 * kDay, false, NewsServices::Mode::Answer, true, true, false, -1},
        {"fresh copy, forced", 1 * kDay, true, NewsServices::Mode::Answer, true, false, true, -1},
        {"stale copy", 6 * kDay, false, NewsServices::Mode::Answer, true, false, true, -1},
        {"stale copy, live fails", 6 * kDay, false, NewsServices::Mode::Error, true, true, true, -1},
        {"fresh copy, forced, live fails", 1 * kDay, true, NewsServices::Mode::Error, true, true, true, -1},
        {"expired copy, live fails", 8 * kDay, false, NewsServices::Mode::Error, false, false, true, 2},
        {"no copy, forced, live fails", none, true, NewsServices::Mode::Error, false, false, true, 2},
        {"no copy, reply no JSON", none, false, NewsServices::Mode::NotJson, false, false, true, 0},
    };
    const std::string suid = NewsServices::kMarketStorySuid;
    // Key and bucket have to be the ones the requester uses itself, 345 being the request's app
    // id. Otherwise the planted copy would never be found and the rows with a copy would test
    // nothing.
    const std::string key = F2NewsStoryRequest::create(suid, false)->requestKey();
    const std::string bucket = F2DataRequester::offlineBucket(345);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own copy (or none) and a new requester over the same store.
        dataRequester_->cacheDatabase()->deleteDatabaseRecordForKey(key, bucket);
        // The flag outlives a row in the store, so it is cleared here; otherwise the check after
        // the fetch could pass on an earlier row's mark.
        store_->setDownloaded(false, suid);
        if (c.copyAge) {
            const std::string reply =
                services_->answerStoryRequest(R"({"getStoryRequest":{"suid":")" + suid + R"("}})", kUser);
            const auto now = platform::Date::now();
            // The copy is dated back and given only the time it has left: at 6 days that is 604800
            // - 518400 = 86400 seconds, at 1 day 518400. At 8 days the result is -86400, so the
            // copy has expired before the fetch starts.
            dataRequester_->cacheDatabase()->storeData(platform::Data(reply.begin(), reply.end()), key, bucket,
                                                       604800 - *c.copyAge,
                                                       platform::Date{now.secondsSince1970 - *c.copyAge});
        }
        fetcher_ = F2NewsStoryFetcher::create(F2NewsStoryRequester::create(F2DataRequester::create(transport_, owner_)),
                                              F2NewsDownloadedFlagSetter::create(store_, notifier_), metrics_);
        services_->setStoryMode(c.live);
        // Counted right before the fetch, so requests of earlier rows do not matter.
        const auto askedBefore = services_->storyRequests().size();
        metrics_->events.clear();
        const auto outcome = fetch(suid, c.force);
        EXPECT_EQ(outcome.story != nullptr, c.story);
        if (c.story) {
            EXPECT_EQ(outcome.story->suid, suid);
            // The copy and the live answer carry the same headline, so only fromCache shows which
            // of them was delivered.
            EXPECT_EQ(outcome.story->headline, "Demo Markets Close Higher as Rates Hold");
            EXPECT_EQ(outcome.fromCache, c.fromCache);
        } else {
            // The ASSERT ends the test before an empty error would be read on the next line.
            ASSERT_TRUE(outcome.error);
            EXPECT_EQ(outcome.error->code, c.code);
        }
        // Asks for more requests than before, not for exactly one more.
        EXPECT_EQ(services_->storyRequests().size() > askedBefore, c.asked);
        // The downloaded flag follows the delivery, not its source: a story from the copy is
        // marked too, and a failed fetch marks nothing.
        EXPECT_EQ(store_->isDownloaded(suid), c.story);
        const bool counted = c.story && !c.fromCache;
        // A counted story leaves two entries, one event and one usage event. A story from the copy
        // leaves none, even when the server was asked first.
        EXPECT_EQ(metrics_->events.size(), counted ? 2u : 0u);
    }
}

TEST_F(StoryFetchTest, LiveStoryIsMarkedDownloadedAndCountedOnlyForTheUser) {
    // Registering a header shows that the mark is also announced to objects already in use, not
    // just written to the store.
    auto header = F2NewsStoryHeader::create();
    notifier_->addObserver(header, NewsServices::kMarketStorySuid);
    auto live = fetch(NewsServices::kMarketStorySuid, false);
    ASSERT_TRUE(live.story);
    EXPECT_FALSE(live.fromCache);
    EXPECT_TRUE(header->isDownloaded());
    EXPECT_EQ(metrics_->events, (std::vector<std::string>{"event NEWS_STORY_DOWNLOAD", "usage 12 NEWS_STORY_DOWNLOAD"}));

    // From the copy: marked, not counted.
    metrics_->events.clear();
    // The fetch above left a fresh copy, so without force this one is answered from it.
    auto cached = fetch(NewsServices::kMarketStorySuid, false);
    EXPECT_TRUE(cached.fromCache);
    EXPECT_TRUE(metrics_->events.empty());

    // The scheduled download from the server: marked, not counted.
    auto scheduled = fetch(NewsServices::kLinksStorySuid, true, true);
    ASSERT_TRUE(scheduled.story);
    EXPECT_FALSE(scheduled.fromCache);
    EXPECT_TRUE(store_->isDownloaded(NewsServices::kLinksStorySuid));
    EXPECT_TRUE(metrics_->events.empty());

    // A refusal: the service's text as the domain, code 0; nothing marked.
    auto refused = fetch(NewsServices::kRestrictedStorySuid, false);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code, 0);
    // Searched for rather than compared as a whole, because the domain may hold more than this
    // text.
    EXPECT_NE(refused.error->domain.find("Not privileged for this story"), std::string::npos);
    EXPECT_FALSE(store_->isDownloaded(NewsServices::kRestrictedStorySuid));
}

// Cancelling stops the delivery and what hangs on it, not the request already under way. The test
// first waits for the late reply to reach the offline store, then runs a second fetch to its end,
// and only then checks that the first one did nothing more.
TEST_F(StoryFetchTest, CancelledFetchCallsNoBlockMarksAndCountsNothing) {
    StoryFetchOutcome cancelled;
    // Forced, so the fetch has to wait for the server and is still pending when it is cancelled.
    auto task = start(cancelled, NewsServices::kMarketStorySuid, true, false);
    EXPECT_TRUE(task->isPending());
    task->cancel();
    EXPECT_FALSE(task->isPending());
    // The reply still arrives and is kept offline.
    ASSERT_TRUE(news_test::waitFor([&] {
        return dataRequester_->cacheDatabase()
            ->dataForKey(F2NewsStoryRequest::create(NewsServices::kMarketStorySuid, false)->requestKey(),
                         F2DataRequester::offlineBucket(345))
            .has_value();
    }));
    // A later fetch's delivery comes after anything the first could have queued for the main thread.
    auto later = fetch(NewsServices::kLinksStorySuid, true);
    ASSERT_TRUE(later.story);
    // Both blocks set done, so this one check covers success and failure.
    EXPECT_FALSE(cancelled.done);
    EXPECT_FALSE(store_->isDownloaded(NewsServices::kMarketStorySuid));
    EXPECT_EQ(metrics_->events.size(), 2u);  // the later fetch's only
}

}  // namespace
