/*
 * Runs the news provider against a test gateway and checks what it sends, what it hands back and
 * how it keeps the device's stores, notifiers and download selection in step. The fixture installs
 * the gateway's services, signs in and builds a model, whose provider the tests call. Replies
 * arrive asynchronously, so callbacks set local variables and waitFor waits on them. Request
 * contents are checked through the last list body the gateway recorded. A derived fixture adds the
 * transaction layer, without which the bookmark request fails. Category trees and page headers are
 * also parsed straight from JSON, with no session.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfiguration.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfigurationHeadlineListIdAdapter.h"
#include "src/news/Model/F2NewsModel.h"
#include "src/news/Model/NewsNodes/F2NewsTopicsNode.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsEntities/F2NewsSection.h"
#include "src/news/Model/NewsEntities/F2NewsSectionCriterion.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeader.h"
#include "src/news/Model/NewsEntities/F2NewsStoryMetadata.h"
#include "src/news/Model/NewsEntities/F2NewsPageHeader.h"
#include "src/news/Model/NewsEntities/F2NewsTopCategory.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/Model/Requester/F2NewsPageGroupRequester.h"
#include "src/news/Model/Requester/F2NewsTopCategoriesRequester.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsNotifier.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsNotifierObserver.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStore.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStoreRecord.h"
#include "src/news/Model/Store/F2NewsStoryStateNotifier.h"
#include "src/news/Model/Store/F2NewsStoryStateStore.h"
#include "testing/gateway/MarketDataLockServices.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/news/NewsListServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"
#include "tests/news/NewsTestSupport.h"

namespace {

using testgateway::NewsListServices;

// Writes down the page notifier's callbacks as short strings such as "move 0 2", so that one
// comparison covers which events came, their order and that no others did.
struct PageEar : platform::Object, F2NewsMyMobileNewsNotifierObserver {
    std::vector<std::string> heard;
    void myMobileNewsNotifierDidAddMyMobileNewsRecord(F2NewsMyMobileNewsNotifier&, const F2NewsMyMobileNewsStoreRecord& r) override {
        heard.push_back("add " + r.fullTitle());
    }
    void myMobileNewsNotifierDidRemoveMyMobileNewsRecord(F2NewsMyMobileNewsNotifier&,
                                                         const F2NewsMyMobileNewsStoreRecord& r) override {
        heard.push_back("remove " + r.fullTitle());
    }
    void myMobileNewsNotifierDidMoveRecordFromIndex(F2NewsMyMobileNewsNotifier&, std::size_t from, std::size_t to) override {
        heard.push_back("move " + std::to_string(from) + " " + std::to_string(to));
    }
};

// Signed-in session with a model and its provider. A derived fixture chooses the transaction layer
// in its constructor, which gtest runs before SetUp.
class NewsProviderTest : public news_test::NewsGatewayScenario {
protected:
    void SetUp() override {
        NewsGatewayScenario::SetUp();
        // The old factory is cleared before a new one is fetched. The instance has to exist before
        // the model is created below, since the model is handed the transaction manager at that
        // point.
        if (withTransactionLayer_) {
            DatabaseManager::resetForTesting();
            TransactionManagerFactory::replaceFactoryForTesting(nullptr);
            factory_ = TransactionManagerFactory::getFactory();
            factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
        }
        // The services have to be in place before the model is created, because its Topics node
        // sends a request of its own.
        shared_ = testgateway::SharedRequestServices::install(*gateway_);
        services_->registerFunctions(*shared_);
        lists_ = NewsListServices::install(*gateway_, services_, shared_, nullptr);
        ASSERT_TRUE(login());
        model_ = F2NewsModel::create(kOwner, transport_, owner_, factory_ ? TransactionManager::getInstance() : nullptr);
        ASSERT_TRUE(model_->provider);
        provider_ = model_->provider;
        // The Topics node's own request is answered before the tests look at the bodies sent.
        ASSERT_TRUE(news_test::waitFor([&] { return !model_->topicsNode->childNodes().empty(); }));
    }
    void TearDown() override {
        // Provider and model go first, while the transport and the factory they were built on
        // still exist.
        provider_.reset();
        model_.reset();
        if (factory_) {
            // gtest calls TearDown even after a fatal failure in SetUp, so the transport is
            // checked before use.
            if (transport_) transport_->stop();
            // Late deliveries of the stopped transport find a factory without managers.
            TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
            factory_.reset();
            DatabaseManager::resetForTesting();
        }
        NewsGatewayScenario::TearDown();
    }
    // Gives an empty string when nothing was recorded, so a search for an expected field then
    // fails as a missing match instead of reading from an empty vector.
    std::string lastListBody() const {
        const auto bodies = lists_->listRequests();
        return bodies.empty() ? "" : bodies.back();
    }
    // Builds a new object at each call, so tests that add and then remove with it rely on the list
    // id and not on the object.
    static std::shared_ptr<F2NewsMyMobileNewsStoreRecord> record(const std::string& ticl, const std::string& title) {
        return F2NewsMyMobileNewsStoreRecord::create(F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters(ticl, "ALL"),
                                                     title, std::nullopt);
    }

    // Read in SetUp alone; setting it later has no effect on the session.
    bool withTransactionLayer_ = false;
    // Stays null without the transaction layer, and TearDown goes by that to decide whether the
    // factory and the database have to be reset.
    std::shared_ptr<TransactionManagerFactory> factory_;
    std::shared_ptr<testgateway::SharedRequestServices> shared_;
    std::shared_ptr<NewsListServices> lists_;
    std::shared_ptr<F2NewsModel> model_;
    std::shared_ptr<F2NewsProvider> provider_;
};

// A session with the transaction layer, so that the provider's flag requests reach the gateway.
class NewsProviderTransactionTest : public NewsProviderTest {
protected:
    NewsProviderTransactionTest() { withTransactionLayer_ = true; }
};

// Covers how a reply's bookmark flag and the device's record combine. A live reply keeps its own
// value and removes the record; a cached one takes the record's value if there is one. In the
// second row the cached reply says true and the record false, so the merged flag is false and the
// record stays.
TEST_F(NewsProviderTest, StoryStateMergeByOrigin) {
    auto& store = *model_->storyStateStore;
    const struct {
        const char* name;
        // Three states: nullopt means no record at all, while false is a record that says not
        // bookmarked.
        std::optional<bool> record;  // the device's bookmark record before
        bool replySays;
        bool fromCache;
        bool merged;
        bool recordAfter;
    } cases[] = {
        {"live reply drops the record", true, false, false, false, false},
        {"cached reply takes the record", false, true, true, false, true},
        {"cached reply without a record keeps its value", std::nullopt, true, true, true, false},
        {"live reply without a record keeps its value", std::nullopt, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A suid per row keeps the record of one row from reaching the next.
        const std::string suid = std::string("MERGE-") + c.name;
        if (c.record) store.setBookmarked(*c.record, suid);
        auto story = F2NewsStory::create();
        story->suid = suid;
        auto metadata = F2NewsStoryMetadata::create();
        metadata->isBookmarked = c.replySays;
        story->setMetadata(metadata);
        provider_->updateNewsStoryState(*story, c.fromCache);
        EXPECT_EQ(story->metadata()->isBookmarked, c.merged);
        EXPECT_EQ(store.bookmarkedFlagExistsForSuid(suid), c.recordAfter);
        // Registered: a bookmark change elsewhere reaches the story's metadata.
        model_->storyStateNotifier->notifyObserversOfBookmarkedStatusChange(suid, !c.merged);
        EXPECT_EQ(story->metadata()->isBookmarked, !c.merged);
    }
}

// The device's bookmark record speaks for a cached copy of the story only; a live reply is the
// server's word and the record goes.
TEST_F(NewsProviderTest, StoryBookmarkFromTheDeviceForACachedReply) {
    auto& store = *model_->storyStateStore;
    const std::string suid = testgateway::NewsServices::kMarketStorySuid;  // the server says not bookmarked
    const struct {
        bool force;
        bool fromCache;
        bool bookmarked;
        bool recordAfter;
    } cases[] = {{true, false, false, false}, {false, true, true, true}};
    // The order of the rows matters: the forced request of the first brings the story from the
    // server, and the second, not forced, is answered from a copy kept on the device.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.force ? "live" : "cached");
        // Set again in each pass, since the live reply of the first one removes the record.
        store.setBookmarked(true, suid);
        std::shared_ptr<F2NewsStory> story;
        // Starts as the opposite of the expected value, so the check holds only if the callback
        // reported the right one.
        bool fromCache = !c.fromCache;
        provider_->getStoryForSuid(
            suid, c.force,
            [&](const std::shared_ptr<F2NewsStory>& s, bool cached, platform::Date) {
                story = s;
                fromCache = cached;
            },
            [](const platform::Error&) {});
        // The failure callback is empty, so a failed request shows up here as a story that never
        // came.
        ASSERT_TRUE(news_test::waitFor([&] { return story != nullptr; }));
        ASSERT_TRUE(story->metadata());
        EXPECT_EQ(fromCache, c.fromCache);
        EXPECT_EQ(story->metadata()->isBookmarked, c.bookmarked);
        EXPECT_EQ(store.bookmarkedFlagExistsForSuid(suid), c.recordAfter);
    }
}

TEST_F(NewsProviderTest, StoryBookmarkKeptWhenTheRequestFails) {
    std::shared_ptr<F2NewsStory> story;
    provider_->getStoryForSuid(
        testgateway::NewsServices::kMarketStorySuid, true,
        [&](const std::shared_ptr<F2NewsStory>& s, bool, platform::Date) { story = s; }, [](const platform::Error&) {});
    ASSERT_TRUE(news_test::waitFor([&] { return story != nullptr; }));
    ASSERT_TRUE(story->metadata());
    // The new value is derived from the current one, so the test makes a real change whichever way
    // the server's story stands.
    const bool before = story->metadata()->isBookmarked;

    // Store and open story first; the server request comes after, and its failure (this session
    // has no transaction layer) undoes neither.
    std::optional<platform::Error> failed;
    bool done = false;
    provider_->setBookmarked(!before, story->suid, [&] { done = true; }, [&](const platform::Error& e) {
        failed = e;
        done = true;
    });
    // Checked before any waiting: the open story has to change within the call itself and not on
    // the server's answer.
    EXPECT_EQ(story->metadata()->isBookmarked, !before);
    ASSERT_TRUE(news_test::waitFor([&] { return done; }));
    // The caller still hears of the failure, although the local change stands.
    EXPECT_TRUE(failed);
    EXPECT_EQ(story->metadata()->isBookmarked, !before);
    EXPECT_EQ(model_->storyStateStore->isBookmarked(story->suid), !before);
}

TEST_F(NewsProviderTransactionTest, MarkingReadReachesTheServerAndEveryHeaderOfTheStory) {
    // Two lists of the same stories: each has header objects of its own, both registered.
    auto command = F2NewsCommandParameters::create("NI", std::string("TECH"), std::nullopt, "NI TECH");
    std::vector<std::shared_ptr<F2NewsRefinableHeadlineList>> lists;
    for (std::size_t i = 0; i < 2; ++i) {
        provider_->getHeadlineListForCommandParameters(
            command, 5u, true, [&](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool, auto) { lists.push_back(list); },
            [&](const platform::Error&) { lists.push_back(nullptr); });
        // A failure adds a null list, so the wait ends either way and the next assertion tells the
        // two apart.
        ASSERT_TRUE(news_test::waitFor([&] { return lists.size() == i + 1; }));
        ASSERT_TRUE(lists.back());
        // Row 1 is needed below as the story that must stay unread.
        ASSERT_GE(lists.back()->articleInfoList().size(), 2u);
    }
    const auto header = [&](std::size_t list, std::size_t row) { return lists[list]->articleInfoList()[row]->header(); };
    const std::string suid = header(0, 0)->link();
    ASSERT_EQ(header(1, 0)->link(), suid);
    // Compares pointers: if both lists shared one header object, the second read flag would say
    // nothing about reaching them both.
    ASSERT_NE(header(0, 0), header(1, 0));
    ASSERT_FALSE(header(0, 0)->isRead());

    // Takes no callback. The device's flag and the headers change before the call returns, and the
    // server's part is awaited at the end of the test.
    provider_->setStoryWithSuidAsRead(suid);
    // Before the server has answered: the device's flag and every header of that story, no other.
    EXPECT_TRUE(model_->storyStateStore->isRead(suid));
    EXPECT_TRUE(header(0, 0)->isRead());
    EXPECT_TRUE(header(1, 0)->isRead());
    EXPECT_FALSE(header(0, 1)->isRead());
    // Looks at the read stories the gateway's services hold for this user, which is why this test
    // needs the transaction layer.
    EXPECT_TRUE(news_test::waitFor([&] { return services_->readStories(kUser).count(suid) == 1; }));
}

// Swaps two collaborators after the provider was built and shows that later calls use the new
// ones, not those it got from the model.
TEST_F(NewsProviderTest, ReplacedCollaboratorsServeTheNextCalls) {
    auto notifier = F2NewsStoryStateNotifier::create();
    auto header = F2NewsStoryHeader::create();
    // The header is registered with the new notifier alone, so its flag turns only if the provider
    // notifies through that one.
    notifier->addObserver(header, "SWAPPED");
    provider_->collaborators().storyStateNotifier = notifier;
    provider_->setStoryWithSuidAsRead("SWAPPED");
    EXPECT_TRUE(header->isRead());

    auto selection = F2NewsAutoDownloadConfiguration::create();
    const auto before = model_->autoDownloaderConfiguration->newsSections().size();
    // The adapter wraps a selection of its own. Adding one record brings that to 1, while the
    // model's selection keeps its count.
    provider_->setAutoDownloadConfigurationHeadlineListIdAdapter(F2NewsAutoDownloadConfigurationHeadlineListIdAdapter::create(selection));
    provider_->addRecordToMyMobileNews(record("TOP::MNEMONIC::TECH", "Tech"));
    EXPECT_EQ(selection->newsSections().size(), 1u);
    EXPECT_EQ(model_->autoDownloaderConfiguration->newsSections().size(), before);
}

TEST_F(NewsProviderTest, ListCountsAndTheSectionCriterion) {
    auto command = F2NewsCommandParameters::create("NI", std::string("TECH"), std::nullopt, "NI TECH");
    // An absent count becomes 50, while an explicit 0 goes out as 0 and still brings headlines, so
    // zero must not be treated as absent.
    const struct {
        std::optional<std::uint32_t> given;
        const char* wanted;
    } cases[] = {{std::nullopt, "\"numSearchResultsWanted\":50"}, {5u, "\"numSearchResultsWanted\":5"},
                 {0u, "\"numSearchResultsWanted\":0"}};  // 0: the service's own number (a contact card's news)
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        bool done = false;
        std::size_t headlines = 0;
        provider_->getHeadlineListForCommandParameters(
            command, c.given, true,
            [&](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool, auto) {
                headlines = list ? list->articleInfoList().size() : 0;
                done = true;
            },
            [&](const platform::Error&) { done = true; });
        ASSERT_TRUE(news_test::waitFor([&] { return done; }));
        EXPECT_NE(lastListBody().find(c.wanted), std::string::npos) << lastListBody();
        EXPECT_GT(headlines, 0u);
    }

    F2NewsSectionCriterion criterion;
    criterion.ticl = "PAGE::CATEGORY::WW";
    criterion.contentType = "MARKETS";
    // The criterion says 3, yet the body below carries 50: this number does not set the size of
    // the request.
    criterion.numRecords = 3;
    bool done = false;
    provider_->getNewsSectionWithCriterion(
        criterion, true, [&](const F2NewsSection&, bool, platform::Date) { done = true; }, [&](const platform::Error&) { done = true; });
    ASSERT_TRUE(news_test::waitFor([&] { return done; }));
    EXPECT_NE(lastListBody().find("\"numRecords\":50"), std::string::npos) << lastListBody();

    // The two lists of the device's own stories differ only in the type they ask for.
    using Get = std::shared_ptr<F2AsyncTask> (F2NewsProvider::*)(bool, F2NewsProvider::Headlines::Success,
                                                                 F2NewsProvider::Headlines::Failure);
    const struct {
        // A pointer to member lets one loop call both methods, which share a signature. Their
        // success callback takes the date before the cache flag, the reverse of the order used for
        // command lists.
        Get get;
        const char* type;
    } own[] = {{&F2NewsProvider::getHeadlineListForBookmarksForced, "\"bookmarkType\":\"BOOKMARKED\""},
               {&F2NewsProvider::getHeadlineListForRecentlyReadForced, "\"bookmarkType\":\"RECENTLY_READ\""}};
    for (const auto& c : own) {
        SCOPED_TRACE(c.type);
        // The flag is shared with the section request above, so without this reset the wait would
        // end at once, before this row's reply.
        done = false;
        ((*provider_).*c.get)(
            true, [&](const auto&, platform::Date, bool) { done = true; }, [&](const platform::Error&) { done = true; });
        ASSERT_TRUE(news_test::waitFor([&] { return done; }));
        EXPECT_NE(lastListBody().find(c.type), std::string::npos) << lastListBody();
        EXPECT_NE(lastListBody().find("\"numResultsWanted\":50"), std::string::npos) << lastListBody();
    }
}

// A further page asks for the configured number, whatever the first page asked for.
TEST_F(NewsProviderTest, FurtherPagesAskForTheConfiguredNumber) {
    auto command = F2NewsCommandParameters::create("NI", std::string("TECH"), std::nullopt, "NI TECH");
    auto search = F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(F2NewsSearchParameters::create());
    using List = std::shared_ptr<F2NewsRefinableHeadlineList>;
    using Done = std::function<void(const List&)>;
    // These two wrappers fold both outcomes into one callback, with a null list standing for
    // failure, so the table below needs a single callback type.
    const auto succeed = [](Done done) { return [done](const List& list, bool, auto) { done(list); }; };
    const auto fail = [](Done done) { return [done](const platform::Error&) { done(nullptr); }; };
    // First pages ask for 5, so a 50 in the follow-up request cannot have been carried over from
    // them.
    const struct {
        const char* name;
        std::function<void(Done)> first;
        std::function<void(const List&, Done)> more;
    } cases[] = {
        {"command list",
         [&](Done d) { provider_->getHeadlineListForCommandParameters(command, 5u, true, succeed(d), fail(d)); },
         [&](const List& l, Done d) { provider_->getMoreHeadlinesForHeadlineList(l, command, true, succeed(d), fail(d)); }},
        {"search list",
         [&](Done d) { provider_->getHeadlineListForRefinableHeadlineListParameters(search, 5u, true, succeed(d), fail(d)); },
         [&](const List& l, Done d) { provider_->getMoreHeadlinesForHeadlineList(l, search, true, succeed(d), fail(d)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty in two ways: no value means no answer yet, and a null list inside means the
        // request failed. The wait looks at the outer state, the assertion after it at the inner
        // one.
        std::optional<List> first;
        c.first([&](const List& list) { first = list; });
        ASSERT_TRUE(news_test::waitFor([&] { return first.has_value(); }));
        ASSERT_TRUE(*first);
        ASSERT_EQ((*first)->articleInfoList().size(), 5u);
        // The link of the last story held goes out as the suid in the next request, which tells
        // the service where to continue.
        const std::string last = (*first)->articleInfoList().back()->header()->link();
        std::optional<List> next;
        c.more(*first, [&](const List& list) { next = list; });
        ASSERT_TRUE(news_test::waitFor([&] { return next.has_value(); }));
        EXPECT_NE(lastListBody().find("\"numSearchResultsWanted\":50"), std::string::npos) << lastListBody();
        EXPECT_NE(lastListBody().find("\"suid\":\"" + last + "\""), std::string::npos) << lastListBody();
        EXPECT_TRUE(*next);
    }
}

TEST_F(NewsProviderTest, DeRuzaruRuziKeepsTheSelectionAndTheScreensInStep) {
    // The new installation's page joined the selection at sign-in: three sections.
    ASSERT_EQ(provider_->getMyMobileNewsRecords()->size(), 3u);
    auto& selection = *model_->autoDownloaderConfiguration;
    EXPECT_EQ(selection.newsSections().size(), 3u);

    auto ear = std::make_shared<PageEar>();
    // Added after sign-in, so the three sections that joined then are not among the events it
    // hears.
    model_->myMobileNewsNotifier->addObserver(ear);
    provider_->addRecordToMyMobileNews(record("TOP::MNEMONIC::TECH", "Tech"));
    // Another title but the same list id. Identity rests on the id, so there is neither a second
    // event nor a fifth section.
    provider_->addRecordToMyMobileNews(record("TOP::MNEMONIC::TECH", "Tech again"));  // held: nothing more
    EXPECT_EQ(selection.newsSections().size(), 4u);
    // A different object with the same id is enough to remove the held record.
    provider_->removeRecordFromMyMobileNews(record("TOP::MNEMONIC::TECH", "Tech"));
    // The list went from the selection with its one occurrence.
    EXPECT_EQ(selection.newsSections().size(), 3u);
    provider_->removeRecordFromMyMobileNews(record("TOP::MNEMONIC::TECH", ""));  // not held: a widget's stays
    // Moves leave the number of selected sections alone. With three records the valid indexes are
    // 0 to 2, so this one takes the first record to the end, and the next call, with 9, is ignored
    // without an event.
    provider_->moveMyMobileNewsRecordAtIndex(0, 2);
    provider_->moveMyMobileNewsRecordAtIndex(0, 9);  // out of range
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"add Tech", "remove Tech", "move 0 2"}));
    EXPECT_EQ(selection.newsSections().size(), 3u);
    const auto records = *provider_->getMyMobileNewsRecords();
    // The record taken from the front now stands last, and the other two have moved up.
    EXPECT_EQ(records[2]->title(), std::optional<std::string>("Business"));
    EXPECT_TRUE(provider_->myMobileNewsContainsHeadlineListId(
        *F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("TOP::MNEMONIC::TOPW", "BUSINESS")));
    EXPECT_FALSE(provider_->myMobileNewsContainsHeadlineListId(
        *F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("TOP::MNEMONIC::TECH", "ALL")));
}

}  // namespace

namespace {

// Renders a category tree as one line, so a whole structure can be compared as a string. A
// separator is "|", a symbol follows "=", and children are rendered by recursion inside
// parentheses: A with symbol a and child C with symbol c gives "A=a(C=c)". A missing title shows
// as "?", and a child list that is set but empty would show as "()".
std::string categoryText(const std::vector<F2NewsTopCategory>& categories) {
    std::string text;
    for (const auto& c : categories) {
        if (!text.empty()) text += " ";
        text += c.isSeparator ? "|" : c.title.value_or("?");
        if (c.symbol) text += "=" + *c.symbol;
        if (c.childCategories) text += "(" + categoryText(*c.childCategories) + ")";
    }
    return text;
}

TEST(NewsNavigation, CategoryTreesAndPageHeaders) {
    // Mixes good and malformed entries. D's isSeparator is a string and does not make it a
    // separator, its children are no array and so count as absent, and the bare 7 is dropped.
    const auto nodes = platform::JsonSerialization::parse(R"([
        {"title":"A","topCategory":"a","categoriesOrGroups":[{"title":"B","isSeparator":true},{"title":"C","topCategory":"c"}]},
        {"isSeparator":true},
        {"title":"D","isSeparator":"yes","categoriesOrGroups":"none"},
        7])");
    // The flag decides whether separators are kept, at the top level and among children alike:
    // with false both vanish, with true both appear as "|".
    EXPECT_EQ(categoryText(F2NewsTopCategoriesRequester::buildTopCategoriesArrayFromResponse(nodes, false)), "A=a(C=c) D");
    EXPECT_EQ(categoryText(F2NewsTopCategoriesRequester::buildTopCategoriesArrayFromResponse(nodes, true)), "A=a(| C=c) | D");
    // A response without the tree gives no value, so callers can tell it from a tree that came
    // back empty.
    EXPECT_FALSE(F2NewsTopCategoriesRequester::topCategoriesArrayFromResponseDictionary(
        platform::JsonSerialization::parse(R"({"TopCategoriesResponse":{}})"), false));

    // One of the three entries survives: the first has no ticl and the last is no object.
    const auto headers = F2NewsPageGroupRequester::pageHeadersFromPageGroupResponse(platform::JsonSerialization::parse(
        R"({"pageHeaders":[{"title":"No id"},{"title":"Mine","ticl":"PAGE::CUSTOM::MY"},"x"]})"));
    ASSERT_TRUE(headers);
    ASSERT_EQ(headers->size(), 1u);
    // The JSON has no such field, yet the header with this ticl counts as a custom page, and its
    // list id passes that on.
    EXPECT_TRUE((*headers)[0].isCustomPage);
    EXPECT_EQ((*headers)[0].articleListId()["ticl"].stringValue(), "PAGE::CUSTOM::MY");
    EXPECT_TRUE((*headers)[0].articleListId()["isCustomPage"].boolValue());
    // A pageHeaders value that is no array fails the whole parse, whereas bad entries inside an
    // array are merely skipped.
    EXPECT_FALSE(F2NewsPageGroupRequester::pageHeadersFromPageGroupResponse(platform::JsonSerialization::parse(R"({"pageHeaders":{}})")));
}

TEST_F(NewsProviderTest, PageGroupsAndTopCategoriesOverTheGateway) {
    std::optional<std::string> title;
    std::vector<F2NewsPageHeader> headers;
    bool done = false;
    provider_->getPageForGroup(
        "MY_PAGES", true, true,
        [&](const std::optional<std::string>& t, const std::vector<F2NewsPageHeader>& h, bool, platform::Date) {
            title = t;
            headers = h;
            done = true;
        },
        [&](const platform::Error&) { done = true; });
    ASSERT_TRUE(news_test::waitFor([&] { return done; }));
    EXPECT_EQ(title, std::optional<std::string>("My Pages"));
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[1].ticl, "PAGE::CUSTOM::EARNINGS");
    // The auto-download flag has to travel in the request body, where the server can see it.
    EXPECT_NE(lastListBody().find(R"("isAutoDownload":true)"), std::string::npos);

    std::optional<platform::Error> unknown;
    // The flag is still true from the first request and has to be cleared, or the next wait would
    // end before the reply.
    done = false;
    provider_->getPageForGroup(
        "OTHER", true, false, [&](const auto&, const auto&, bool, platform::Date) { done = true; },
        [&](const platform::Error& e) {
            unknown = e;
            done = true;
        });
    ASSERT_TRUE(news_test::waitFor([&] { return done; }));
    ASSERT_TRUE(unknown);
    // A group the service does not know arrives through the failure callback, under the
    // requester's own domain.
    EXPECT_EQ(unknown->domain, F2NewsPageGroupRequester::kErrorDomain);

    // Selectable parents carry their symbol, as in "Markets=MARKETS(...)"; otherwise the same
    // parent prints as "Markets(...)". Leaves such as Technology keep theirs both ways.
    for (bool selectable : {true, false}) {
        std::optional<std::vector<F2NewsTopCategory>> tree;
        done = false;
        provider_->getTopCategoriesWithAllowSelectableParentNodes(
            selectable, false, true,
            [&](const std::optional<std::vector<F2NewsTopCategory>>& t, bool, platform::Date) {
                tree = t;
                done = true;
            },
            [&](const platform::Error&) { done = true; });
        ASSERT_TRUE(news_test::waitFor([&] { return done; }));
        ASSERT_TRUE(tree);
        EXPECT_EQ(categoryText(*tree), selectable ? "Markets=MARKETS(Earnings=EARNINGS Commodities=OIL) Technology=TECH "
                                                    "World=WORLD(Telecoms=TELECOM)"
                                                  : "Markets(Earnings=EARNINGS Commodities=OIL) Technology=TECH World(Telecoms=TELECOM)");
    }
}

// The navigation lookups tell a failure in their own terms: the service's refusal, a reply that is
// no JSON, a page group that is no object, and the list service's own message for the sort items.
TEST_F(NewsProviderTest, NavigationFailuresInTheirOwnTerms) {
    // Held by shared pointer, because the gateway's handler keeps a reference of its own and may
    // outlive the test body.
    struct Scripted {
        std::mutex mutex;  // guards text, read on the gateway's thread
        std::string text;
    };
    auto scripted = std::make_shared<Scripted>();
    // Takes over the list service from here on: whatever is asked, the current text comes back.
    // The session's opening requests were answered before this, in SetUp.
    gateway_->setHandler(NewsListServices::kListApplicationId, [scripted](const testgateway::GatewayFrame&,
                                                                          const testgateway::SessionInfo&) {
        std::lock_guard lock(scripted->mutex);
        return std::optional(testgateway::Reply::ofText(scripted->text));
    });
    using Fail = std::function<void(const platform::Error&)>;
    using Succeeded = std::function<void()>;
    // The start functions drop the success arguments, so calls whose success callbacks differ in
    // signature fit one table.
    const struct {
        const char* reply;
        std::function<void(Succeeded, Fail)> start;
        const char* domain;
        int serviceCode;  // the refusal's code in the user info; 0: no user info
    } cases[] = {
        {R"({"ErrorResponse":{"code":20,"message":"Unknown page group"}})",
         [&](Succeeded ok, Fail fail) {
             // The refusal stays readable in the user info: this row expects the service's 20
             // there, while the error's own code is 0.
             provider_->getPageForGroup("G1", true, false, [ok](const auto&, const auto&, bool, platform::Date) { ok(); }, fail);
         },
         "Failed to request page group", 20},
        {"<html>not json",
         [&](Succeeded ok, Fail fail) {
             // Text that does not parse becomes the error's domain word for word, with no user
             // info.
             provider_->getPageForGroup("G2", true, false, [ok](const auto&, const auto&, bool, platform::Date) { ok(); }, fail);
         },
         "<html>not json", 0},
        {R"({"PageGroupResponse":[]})",
         [&](Succeeded ok, Fail fail) {
             // Valid JSON of the wrong shape: an array where an object is due gets a fixed message
             // as its domain.
             provider_->getPageForGroup("G3", true, false, [ok](const auto&, const auto&, bool, platform::Date) { ok(); }, fail);
         },
         "error parsing response", 0},
        // Not the tree the Topics node keeps: nothing stored stands in for the refusal.
        {R"({"ErrorResponse":{"code":22,"message":"Bad request"}})",
         [&](Succeeded ok, Fail fail) {
             // Unlike the page group's refusal, this one does not pass the service's code on: 22
             // appears nowhere and the user info is null.
             provider_->getTopCategoriesWithAllowSelectableParentNodes(
                 false, false, true, [ok](const auto&, bool, platform::Date) { ok(); }, fail);
         },
         "Failed to request Top Categories", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        {
            // The lock ends before the request starts. Held across the wait, it would block the
            // handler on the gateway's thread and no reply would come.
            std::lock_guard lock(scripted->mutex);
            scripted->text = c.reply;
        }
        std::optional<platform::Error> error;
        // A success ends the wait as well, so an unexpected one fails at the assertion on the
        // error and not by running out of time.
        bool succeeded = false;
        c.start([&] { succeeded = true; }, [&](const platform::Error& e) { error = e; });
        ASSERT_TRUE(news_test::waitFor([&] { return succeeded || error.has_value(); }));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain, c.domain);
        EXPECT_EQ(error->code, 0);
        // gtest's macros are built to stand as single statements, so the else on the next line
        // belongs to this if.
        if (c.serviceCode) EXPECT_EQ(error->userInfo["ErrorResponse"]["code"].intValue(), c.serviceCode);
        else EXPECT_TRUE(error->userInfo.isNull());
    }

    // Here the list service has no transaction connection: its response is a connection error.
    std::optional<platform::Error> sortError;
    bool sorted = false;
    provider_->getSortItemsForced(
        true, [&](const auto&, bool) { sorted = true; }, [&](const platform::Error& e) { sortError = e; });
    ASSERT_TRUE(news_test::waitFor([&] { return sorted || sortError.has_value(); }));
    ASSERT_TRUE(sortError);
    EXPECT_EQ(sortError->domain, "Not connected");
    // This error brings a code of its own, -1, where the lookups above report 0.
    EXPECT_EQ(sortError->code, -1);
}

}  // namespace
