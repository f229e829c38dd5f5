// The research search: its body bytes, the headers of its reports (server and local read state,
// document ids, live changes), and against the gateway the reports, the cached fallback, the
// failure, cancelling and an unanswered search.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Converters/F2ResearchHeaderFactory.h"
#include "src/news/Model/Converters/F2ResearchStoryHeader.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListResponse.h"
#include "src/news/Model/NewsEntities/F2NewsStoryObservers.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/Model/OldNews/F2NewsArticleSummary.h"
#include "src/news/Model/Store/F2NewsStoryStateNotifier.h"
#include "src/news/Model/Store/F2NewsStoryStateStore.h"
#include "src/news/news/NewsHeadlinesRequest.h"
#include "src/research/Model/F2ResearchHeadlineListFetcher.h"
#include "src/research/Model/F2ResearchHeadlineListRequester.h"
#include "src/research/Model/F2ResearchProvider.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "src/transport/appframe/TransactionManager.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/news/NewsListServices.h"
#include "testing/gateway/news/NewsServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using F2::News::NewsHeadlinesRequest;
using transport_test::waitFor;

// Goes the way of a real search without sending anything: parameters become a list id, the id's
// query dictionary becomes a request query, and the request renders its body. A change in any of
// these steps shows up in the expected strings below.
std::string bodyOf(const F2NewsSearchParameters& parameters, std::uint32_t count) {
    const auto id = F2NewsArticleListId::F2ArticleListIdForResearchParameters(&parameters);
    return NewsHeadlinesRequest::createMultiSearchRequest(
               F2::News::RSE, NewsHeadlinesRequest::queryFromQueryDictionary(F2NewsArticleListId::F2ArticleListIdQuery(id)), count)
        ->multiSearchBody();
}

// A report summary whose fields are fixed apart from the story id, the document id and the
// server's read mark. The header tests compare against the fixed values, such as 7 for the broker
// wire number and 12 for the page count, so change both together.
std::shared_ptr<F2NewsArticleSummary> summary(const std::string& suid, const std::string& docid, bool serverRead) {
    auto s = F2NewsArticleSummary::create("RSE", "Autos outlook", "", suid, platform::Date{1797500000}, 4, "BRK", 7, docid,
                                          "Demo Research", "BUY", 12, {}, "ABC US Equity", nullptr);
    s->setIsServerRead(serverRead);
    return s;
}

// Counts the calls a header makes to its observer; it does not record which field changed.
struct Watcher : platform::Object, F2NewsStoryHeaderObserver {
    int updates = 0;
    void storyHeaderDidUpdate(F2NewsStoryHeaderProtocol&) override { ++updates; }
};

}  // namespace

TEST(ResearchDataTest, SearchBodies) {
    using Items = F2NewsSearchParameters::Items;
    // One change to the default parameters and the exact body it must give.
    struct Case {
        const char* what;
        std::function<void(F2NewsSearchParameters&)> change;
        std::string body;
    };
    // After the command, each value is written as name, length and text: a count of 50 is
    // COUNT|2|50. The query names come out in alphabetical order, so COMPANY and KEYWORD stand
    // before RSCHTYPE and WIRE after it, with COUNT and ENCID at the end.
    const Case cases[] = {
        {"default", [](F2NewsSearchParameters&) {}, "5|CMD|3|RSE|RSCHTYPE|5|PRIME|COUNT|2|50|ENCID|1|Y|"},
        {"company", [](F2NewsSearchParameters& p) { p.setCompanies({F2ListItem::itemWithName("ABC", "ABC")}); },
         "5|CMD|3|RSE|COMPANY|3|ABC|RSCHTYPE|5|PRIME|COUNT|2|50|ENCID|1|Y|"},
        {"three values and a bar",
         [](F2NewsSearchParameters& p) {
             // Several values repeat the name instead of being joined. The bar inside "A|B" is not
             // escaped: its length of 3 counts the bar, so a reader has to go by the length and
             // not split at bars.
             p.setWires(Items{F2ListItem::itemWithName("a", "A|B"), F2ListItem::itemWithName("b", "C"), F2ListItem::itemWithName("c", "D")});
         },
         "5|CMD|3|RSE|RSCHTYPE|5|PRIME|WIRE|3|A|B|WIRE|1|C|WIRE|1|D|COUNT|2|50|ENCID|1|Y|"},
        {"keywords", [](F2NewsSearchParameters& p) { p.setKeywords({F2ListItem::itemWithName("oil", "OIL")}); },
         "5|CMD|3|RSE|KEYWORD|3|OIL|RSCHTYPE|5|PRIME|COUNT|2|50|ENCID|1|Y|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // New default parameters for each case, so that one case's change does not reach the next.
        auto parameters = F2NewsSearchParameters::createWithDefaultResearchParameters();
        c.change(*parameters);
        EXPECT_EQ(bodyOf(*parameters, 50), c.body);
    }
    // An empty list writes nothing; the ticker list and its sort are sent under their own names.
    NewsHeadlinesRequest::Query query{{"EMPTY:", {}}, {"TICKERLIST:", {"TL1"}}, {"SORT:", {"BEST"}}};
    // The query is given with the ticker list before the sort, yet SORT is written first, and the
    // colons of the names are dropped. No RSCHTYPE appears, because that value comes from the
    // default parameters and not from the request.
    EXPECT_EQ(NewsHeadlinesRequest::createMultiSearchRequest(F2::News::RSE, query, 5)->multiSearchBody(),
              "5|CMD|3|RSE|SORT|4|BEST|TICKERLIST|3|TL1|COUNT|1|5|ENCID|1|Y|");
}

class ResearchHeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        notifier_ = F2NewsStoryStateNotifier::create();
        // With no state store, a header's first read state can only come from the summary. The
        // factory shares the notifier with the test, which is how the live changes below reach the
        // headers.
        factory_ = F2ResearchHeaderFactory::initWithStoryStateStore(nullptr, notifier_);
    }
    std::shared_ptr<F2NewsStoryStateNotifier> notifier_;
    std::shared_ptr<F2ResearchHeaderFactory> factory_;
};

TEST_F(ResearchHeaderTest, FieldsDocIdsAndLiveChanges) {
    struct Case {
        std::string docid;
        bool valid;
    };
    // An empty document id and "0" both mean that the report has no document; "123" stands for a
    // usable id.
    for (const auto& c : {Case{"", false}, Case{"0", false}, Case{"123", true}}) {
        // The factory returns the general header type, so the cast also proves that it built a
        // research header.
        const auto header = std::dynamic_pointer_cast<F2ResearchStoryHeader>(factory_->articleHeaderForSummary(*summary("S1", c.docid, false)));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->isValidDocId(), c.valid) << c.docid;
    }
    const auto header = std::dynamic_pointer_cast<F2ResearchStoryHeader>(factory_->articleHeaderForSummary(*summary("S2", "99", true)));
    EXPECT_EQ(header->broker(), "Demo Research");
    EXPECT_EQ(header->rating(), "BUY");
    EXPECT_EQ(header->pageCount(), 12);
    EXPECT_EQ(header->brokerWireNum(), 7);
    EXPECT_EQ(header->ticker(), "ABC US Equity");
    // Comes from the summary's server read mark, as there is no store here.
    EXPECT_TRUE(header->isRead());
    EXPECT_FALSE(header->isMarketMover());

    auto watcher = std::make_shared<Watcher>();
    header->addObserver(watcher);
    // Changes are addressed by story id. The test never registers the header with the notifier;
    // the header from the factory follows changes for "S2" by itself.
    notifier_->notifyObserversOfDownloadedStatusChange("S2", true);
    EXPECT_TRUE(header->isDownloaded());
    notifier_->notifyObserversOfBookmarkedStatusChange("S2", true);
    notifier_->notifyObserversOfReadStatusChange("S2", false);
    // A live change replaces the read state the header started with, even though the server had
    // marked the report as read.
    EXPECT_FALSE(header->isRead());
    // Three changes were sent but only two updates arrive, so one kind of change does not call the
    // observer.
    EXPECT_EQ(watcher->updates, 2);
}

class ResearchGatewayTest : public dataservices_test::TransactionLayerScenario {
protected:
    // The manager, the key-value database and the wipe in TearDown must all use this id, or stored
    // state would stay behind for the next test.
    static constexpr std::int64_t kOwner = 4242;
    // The gateway's services are installed before the login, and the list services last because
    // they are built on the other two. A failed login leaves SetUp early with the later members
    // null; TearDown still runs then and copes with that.
    void SetUp() override {
        TransactionLayerScenario::SetUp();
        news_ = testgateway::NewsServices::install(*gateway_);
        shared_ = testgateway::SharedRequestServices::install(*gateway_);
        news_->registerFunctions(*shared_);
        lists_ = testgateway::NewsListServices::install(*gateway_, news_, shared_, nullptr);
        ASSERT_TRUE(login());
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        store_ = F2NewsStoryStateStore::create(F2KeyValueDatabase::create(kOwner, owner_, F2KeyValueDatabaseContextNews));
        auto factory = F2ResearchHeaderFactory::initWithStoryStateStore(store_, F2NewsStoryStateNotifier::create());
        auto requester = F2ResearchHeadlineListRequester::initWithTransactionManager(TransactionManager::getInstance(), factory);
        // The provider under test passes a search to the fetcher, which uses the requester; the
        // requester sends it through the transaction manager and has the factory make the headers.
        provider_ = F2ResearchProvider::initWithNewsConfiguration(nullptr, F2ResearchHeadlineListFetcher::initWithResearchRequester(requester));
    }
    void TearDown() override {
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        owner_.reset();
        TransactionLayerScenario::TearDown();
    }
    // What one search reported. Either block sets done, so a test looks at list or error to see
    // which of the two ran; while done is false neither has.
    struct Outcome {
        bool done = false;
        std::shared_ptr<F2NewsHeadlineListResponse> list;
        bool fromCache = false;
        std::optional<platform::Error> error;
    };
    // Outcomes are shared with the blocks, which may outlive a failed test.
    std::shared_ptr<F2AsyncTaskBlock> search(const std::shared_ptr<Outcome>& outcome, bool force, const char* company = nullptr) {
        // Without a company this is the same default search each time, which lets a later call
        // find the reply cached by an earlier one. A company makes it a different search.
        auto parameters = F2NewsSearchParameters::createWithDefaultResearchParameters();
        if (company) parameters->setCompanies({F2ListItem::itemWithName(company, company)});
        return provider_->getHeadlineListForResearchWithSearchParameters(
            *parameters, force,
            [outcome](const std::shared_ptr<F2NewsHeadlineListResponse>& list, platform::Date, bool fromCache) {
                outcome->done = true, outcome->list = list, outcome->fromCache = fromCache;
            },
            [outcome](const platform::Error& error) { outcome->done = true, outcome->error = error; });
    }

    std::shared_ptr<testgateway::NewsServices> news_;
    std::shared_ptr<testgateway::SharedRequestServices> shared_;
    std::shared_ptr<testgateway::NewsListServices> lists_;
    std::shared_ptr<KXATarvoManager> owner_;
    std::shared_ptr<F2NewsStoryStateStore> store_;
    std::shared_ptr<F2ResearchProvider> provider_;
};

TEST_F(ResearchGatewayTest, ReportsCachedFallbackAndFailure) {
    // Without a cached reply a failure is "Failed to download research.".
    lists_->setMode(testgateway::NewsServices::Mode::Error);
    auto failed = std::make_shared<Outcome>();
    // Has to come before any answered search in this test, as a cached reply would turn the
    // failure into a list.
    search(failed, true);
    ASSERT_TRUE(waitFor([&] { return failed->done; }));
    ASSERT_TRUE(failed->error);
    EXPECT_EQ(failed->error->code, 2);
    EXPECT_EQ(failed->error->userInfo["Reason"].stringValue(), "Failed to download research.");

    lists_->setMode(testgateway::NewsServices::Mode::Answer);
    auto live = std::make_shared<Outcome>();
    // Besides checking a live reply, this fills the cache that the fallback below depends on.
    auto task = search(live, true);
    ASSERT_TRUE(waitFor([&] { return live->done; }));
    ASSERT_TRUE(live->list) << (live->error ? live->error->description() : "");
    EXPECT_FALSE(live->fromCache);
    EXPECT_FALSE(task->isPending());
    ASSERT_FALSE(live->list->headlineList.empty());
    const auto header = std::dynamic_pointer_cast<F2ResearchStoryHeader>(live->list->headlineList[0]->header());
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->isValidDocId());
    EXPECT_EQ(header->broker(), "Demo Research");
    // rfind from position 0 compared with 0 is a starts-with check, so the request may carry more
    // after this part. The count of 50 is not set by the test.
    EXPECT_EQ(lists_->multiSearchRequests().back().rfind("5|CMD|3|RSE|RSCHTYPE|5|PRIME|COUNT|2|50|ENCID|1|Y|", 0), 0u);

    // A failing forced search falls back to the cached reply.
    lists_->setMode(testgateway::NewsServices::Mode::Error);
    auto fallback = std::make_shared<Outcome>();
    search(fallback, true);
    ASSERT_TRUE(waitFor([&] { return fallback->done; }));
    ASSERT_TRUE(fallback->list);
    EXPECT_TRUE(fallback->fromCache);
    EXPECT_EQ(fallback->list->headlineList.size(), live->list->headlineList.size());
}

TEST_F(ResearchGatewayTest, LocalStoryStateCompletesTheHeader) {
    // The server's read mark wins; an unread report takes the local read state, and the
    // downloaded state always comes from the store.
    store_->setRead("L2");
    store_->setDownloaded(true, "L3");
    // The provider keeps its own factory out of reach, so the test builds another over the same
    // store.
    const auto factory = F2ResearchHeaderFactory::initWithStoryStateStore(store_, F2NewsStoryStateNotifier::create());
    struct Case {
        const char* suid;
        bool serverRead;
        bool read;
        bool downloaded;
    };
    // L1 is read by the server's mark alone and L2 by the local one alone. L3 is downloaded yet
    // unread, which shows that the two states are independent, and L4 has neither.
    for (const auto& c : {Case{"L1", true, true, false}, Case{"L2", false, true, false}, Case{"L3", false, false, true},
                          Case{"L4", false, false, false}}) {
        SCOPED_TRACE(c.suid);
        const auto header = factory->articleHeaderForSummary(*summary(c.suid, "9", c.serverRead));
        EXPECT_EQ(header->isRead(), c.read);
        EXPECT_EQ(header->isDownloaded(), c.downloaded);
    }
}

TEST_F(ResearchGatewayTest, UnansweredSearchesEndInTheTransportsTimeOut) {
    auto live = std::make_shared<Outcome>();
    // Answered on purpose: it leaves a cached reply for the default search and is the first of the
    // four requests counted below.
    search(live, true);
    ASSERT_TRUE(waitFor([&] { return live->done; }));
    ASSERT_TRUE(live->list) << (live->error ? live->error->description() : "");

    lists_->setMode(testgateway::NewsServices::Mode::Silent);
    auto cancelled = std::make_shared<Outcome>();
    auto task = search(cancelled, true, "ABC");
    task->cancel();
    // Cancelling takes effect at once, without the run loop having to turn.
    EXPECT_FALSE(task->isPending());
    // The same search as the answered one, and one that was never answered.
    auto cached = std::make_shared<Outcome>();
    auto cachedTask = search(cached, true);
    auto uncached = std::make_shared<Outcome>();
    search(uncached, true, "XYZ");
    // The answered search, "ABC", the default search again and "XYZ" make four; the cancelled one
    // counts as well, since it was already sent. Time may only move on once all have arrived.
    ASSERT_TRUE(waitFor([&] { return lists_->multiSearchRequests().size() == 4; }));
    // Only the research lists are silent: the gateway still answers heartbeats, and each second
    // waits for that answer, or a loaded machine cuts the connection before the searches time out.
    for (int second = 1; second < 55; ++second) ASSERT_TRUE(liveTick());
    // A condition that is never true simply runs the loop for 0.1 seconds, so a block that came
    // too early would be noticed.
    waitFor([] { return false; }, 0.1);
    EXPECT_FALSE(cached->done);
    EXPECT_TRUE(cachedTask->isPending());
    // After 54 ticks nothing may have ended; at most 20 more are allowed, so the time-out has to
    // fall within ticks 55 to 74. The loop stops as soon as both searches have ended.
    for (int second = 0; second < 20 && !(cached->done && uncached->done); ++second) {
        ASSERT_TRUE(liveTick());
        waitFor([&] { return cached->done && uncached->done; }, 0.1);
    }
    ASSERT_TRUE(cached->done);
    ASSERT_TRUE(cached->list) << (cached->error ? cached->error->description() : "");
    // A time-out is treated like an error reply: the cached list if there is one, otherwise the
    // failure checked below.
    EXPECT_TRUE(cached->fromCache);
    EXPECT_EQ(cached->list->headlineList.size(), live->list->headlineList.size());
    EXPECT_FALSE(cachedTask->isPending());
    ASSERT_TRUE(uncached->done);
    ASSERT_TRUE(uncached->error);
    EXPECT_EQ(uncached->error->code, 2);
    EXPECT_EQ(uncached->error->userInfo["Reason"].stringValue(), "Failed to download research.");
    waitFor([] { return false; }, 0.2);
    // Past the time-out of the other searches the cancelled one has still called neither block.
    EXPECT_FALSE(cancelled->done);
}
