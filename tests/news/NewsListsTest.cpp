/*
 * Tests the news lists from the request bodies up to the news model. The first tests work without
 * a connection: they compare request dictionaries and keys with expected text and feed canned
 * replies to the response types. The gateway tests then log in to a test gateway and send real
 * requests through requesters and fetchers, where run turns the success and failure blocks into an
 * Outcome that can be examined. ListsFactory records the stories a reply delivers, so many checks
 * compare its list of suids, which grows from call to call until a test clears it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Value.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/API/F2NewsBookmarkRequest.h"
#include "src/news/API/F2NewsBookmarkedOrRecentlyReadHeadlineListRequest.h"
#include "src/news/API/F2NewsFunctionRequest.h"
#include "src/news/API/F2NewsMissedHeadlineListRequest.h"
#include "src/news/API/F2NewsMostReadRequest.h"
#include "src/news/API/F2NewsPageRequest.h"
#include "src/news/API/F2NewsSectionRequest.h"
#include "src/news/API/F2NewsSortedCompanyDataRequest.h"
#include "src/news/API/F2NewsSqrlRequest.h"
#include "src/news/Model/F2NewsModel.h"
#include "src/news/Model/NewsNodes/F2NewsTopicsNode.h"
#include "src/news/Model/Fetcher/F2NewsMostReadHeadlineListFetcher.h"
#include "src/news/Model/Fetcher/F2NewsPageFetcher.h"
#include "src/news/Model/Fetcher/F2NewsPrambleListFetcher.h"
#include "src/news/Model/Fetcher/F2NewsRefinableHeadlineListFetcher.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListResponse.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Headlines/F2NewsMostReadHeadlineList.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"
#include "src/news/Model/NewsEntities/F2NewsPageParameters.h"
#include "src/news/Model/Requester/F2NewsBookmarkedOrRecentlyReadHeadlineListRequester.h"
#include "src/news/Model/Requester/F2NewsMarketDataLockListener.h"
#include "src/news/Model/Requester/F2NewsMissedHeadlineListRequester.h"
#include "src/news/Model/Requester/F2NewsPageRequester.h"
#include "src/news/Model/Requester/F2NewsSearchRequester.h"
#include "src/news/Model/Requester/F2NewsSectionRequester.h"
#include "src/news/Model/Requester/F2NewsTopCategoriesRequester.h"
#include "src/news/Model/Store/F2NewsStoryStateStore.h"
#include "src/news/Utils/F2NewsServiceError.h"
#include "src/uihelpers/core/Utility/F2Parsekey.h"
#include "testing/gateway/MarketDataLockServices.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/news/NewsListServices.h"
#include "tests/news/NewsTestSupport.h"

// Designated initializers name only the fields a case sets; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using platform::Value;
using testgateway::NewsListServices;
using testgateway::NewsServices;

std::string listsJson(const Value& value) { return platform::JsonSerialization::write(value); }

Value listsParse(const char* text) { return platform::JsonSerialization::parse(text); }

// Stands in for the article-info factory: remembers the suids it was given, one entry each.
struct ListsFactory {
    std::vector<std::string> suids;
    // The returned function refers to this object, so the factory must outlive the requesters that
    // receive it. Marks are appended to the suid: "*" for a best story and "+" for a read one, so
    // a best story already read appears as "A*+".
    F2NewsHeadlinesFromStories function() {
        return [this](const Value& stories) {
            std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> entries;
            for (const auto& story : *stories["stories"].arrayPtr()) {
                suids.push_back(story["suid"].stringValue() + (story["isBest"].boolValue() ? "*" : "") +
                                (story["readStatus"].stringValue() == "READ" ? "+" : ""));
                // The entry is null because these tests only need the number of entries to match
                // the number of stories; the news model test uses real entries.
                entries.push_back(nullptr);
            }
            return entries;
        };
    }
};

TEST(NewsLists, PageSectionAndCompanyBodiesAndKeys) {
    auto page = F2NewsPageRequest::create("PAGE::CATEGORY::TOP", true, true);
    // Bodies are compared as JSON text, with the names at each level in alphabetical order, so an
    // added or renamed field shows up at once.
    EXPECT_EQ(listsJson(page->requestDictionary()),
              R"({"TopPageRequest":{"isAutoDownload":true,"isCustomPage":true,"ticl":"PAGE::CATEGORY::TOP"}})");
    // The key is the page id with _1 or _0 behind it. With both flags set it ends in _1 and with
    // both clear in _0, so the two requests do not share a key.
    EXPECT_EQ(page->requestKey(), "PAGE::CATEGORY::TOP_1");
    EXPECT_EQ(F2NewsPageRequest::create("PAGE::CATEGORY::TOP", false, false)->requestKey(), "PAGE::CATEGORY::TOP_0");
    EXPECT_EQ(page->appId(), 71);
    // One day: 24 * 3600 seconds.
    EXPECT_EQ(page->responseCacheExpiryTimeInSeconds(), 86400.0);
    EXPECT_FALSE(page->isSuccessResponse(listsParse(R"({"ErrorResponse":{"code":20}})")));
    EXPECT_TRUE(page->canStoreOfflineResponse(listsParse(R"({"TopPageResponse":{}})")));

    auto section = F2NewsSectionRequest::create({"PAGE::CATEGORY::TOP", "Top", "TOP", 7}, false);
    EXPECT_EQ(listsJson(section->requestDictionary()),
              R"({"SectionRequest":{"criteria":[{"contentType":"TOP","numRecords":7,"ticl":"PAGE::CATEGORY::TOP"}],"isAutoDownload":false}})");
    EXPECT_EQ(section->requestKey(), "F2NewsSectionRequest-PAGE::CATEGORY::TOP-TOP-7");
    // Neither the display name nor the auto-download flag is part of the key. Changing both still
    // gives the same key, because only the page id, the content type and the record count identify
    // a section.
    EXPECT_EQ(F2NewsSectionRequest::create({"PAGE::CATEGORY::TOP", "", "TOP", 7}, true)->requestKey(), section->requestKey());

    // The sort type is translated into a field and a direction: 1 and 2 are the same field,
    // descending and ascending. Types 7 and 0 send no sort fields at all, which leaves the order
    // to the service.
    const struct {
        int sortType;
        const char* body;
    } sorts[] = {
        {2, R"({"SortedCompanyDataRequest":{"prambleId":["TL"],"sortAscending":true,"sortBy":"BEST_PERFORMER"}})"},
        {1, R"({"SortedCompanyDataRequest":{"prambleId":["TL"],"sortAscending":false,"sortBy":"BEST_PERFORMER"}})"},
        {4, R"({"SortedCompanyDataRequest":{"prambleId":["TL"],"sortAscending":true,"sortBy":"ALPHABETICAL"}})"},
        {6, R"({"SortedCompanyDataRequest":{"prambleId":["TL"],"sortAscending":false,"sortBy":"USER_ACTIVITY"}})"},
        {7, R"({"SortedCompanyDataRequest":{"prambleId":["TL"]}})"},
        {0, R"({"SortedCompanyDataRequest":{"prambleId":["TL"]}})"},
    };
    for (const auto& s : sorts) {
        SCOPED_TRACE(s.sortType);
        EXPECT_EQ(listsJson(F2NewsSortedCompanyDataRequest::create("TL", s.sortType)->requestDictionary()), s.body);
    }
    auto companies = F2NewsSortedCompanyDataRequest::create("TL", 0);
    EXPECT_TRUE(companies->isSuccessResponse(listsParse(R"({"SortedCompanyDataResponse":{}})")));
    // A successful reply is not necessarily one to keep. Without the market data lock it must not
    // be stored for offline use, which the gateway test on company prices relies on.
    EXPECT_FALSE(companies->canStoreOfflineResponse(listsParse(R"({"SortedCompanyDataResponse":{"hasMarketDataLock":false}})")));
    EXPECT_TRUE(companies->canStoreOfflineResponse(listsParse(R"({"SortedCompanyDataResponse":{"hasMarketDataLock":true}})")));

    // Page parameters: values.
    EXPECT_EQ(F2NewsPageParameters(std::nullopt, true), F2NewsPageParameters(std::nullopt, true));
    EXPECT_NE(F2NewsPageParameters("A", true), F2NewsPageParameters("A", false));
    // The flag adds exactly one to the hash, so two parameters that differ only in the flag also
    // differ in their hash.
    EXPECT_EQ(F2NewsPageParameters("A", true).hash(), F2NewsPageParameters("A", false).hash() + 1);
}

TEST(NewsLists, HeadlineRequestBodies) {
    // Clauses are joined with AND, except wires, which are alternatives and share one OR group.
    // Extra parameters go in as they are, without parentheses. The ticker list enters the query
    // only with sort type 7. With type 1 it is left out, and since that case has nothing else to
    // ask for, there is no query at all.
    const struct {
        const char* name;
        F2NewsSqrlRequest::Parameters parameters;
        std::optional<std::string> sqrl;
    } queries[] = {
        {"nothing", {}, std::nullopt},
        {"wires", {.wires = {"X", "Y"}}, "(WIRE:X OR WIRE:Y)"},
        {"extra", {.extraSqrlParameters = {"p", "q"}}, "p AND q"},
        {"subjects, wires, major",
         {.subjects = {"A", "B"}, .wires = {"X", "Y"}, .majorOnly = true},
         "(TOPIC:A) AND (TOPIC:B) AND (WIRE:X OR WIRE:Y) AND (TOPIC:MAJOR)"},
        {"ticker list by date", {.companies = {"IBM US"}, .tickerListCode = "TL", .tickerListSortType = 7},
         "(COMPANY:IBM US) AND (TICKERLIST:TL)"},
        {"ticker list otherwise", {.tickerListCode = "TL", .tickerListSortType = 1}, std::nullopt},
        {"people", {.people = {"P1"}}, "(TOPIC:P1)"},
    };
    for (const auto& q : queries) {
        SCOPED_TRACE(q.name);
        EXPECT_EQ(F2NewsSqrlRequest::sqrlFromSearchParameters(q.parameters), q.sqrl);
        const Value body = F2NewsSqrlRequest(q.parameters, 5).requestDictionary()["NewsSqrlRequest"];
        // Without a query the field is missing from the body, not sent as an empty string.
        EXPECT_EQ(body.contains("sqrl"), q.sqrl.has_value());
    }

    // Shows how the numeric codes are spelled in the body: relevance 1 becomes MEDIUM, language
    // filter 3 CUSTOMIZED with its codes as filterData, and best stories 2 USE_USER_PREFERENCE.
    // Keywords are joined with AND inside one pair of parentheses, while the tail words are joined
    // with a blank.
    F2NewsSqrlRequest::Parameters full{.keywords = {"k1", "k2"}, .tail = {"t1", "t2"}, .suggestions = {"s"}, .relevance = 1,
                                       .sourceFilterText = "SRC", .langFilterType = 3, .customizedLangCodes = {1, 7},
                                       .includeBestStories = 2};
    F2NewsSqrlRequest search(full, 20);
    EXPECT_EQ(listsJson(search.requestDictionary()),
              R"x({"NewsSqrlRequest":{"includeBestStories":"USE_USER_PREFERENCE","keywords":"(k1 AND k2)",)x"
              R"("langFilter":{"filterData":[1,7],"filterType":"CUSTOMIZED"},"numSearchResultsWanted":20,)"
              R"("relevanceFilter":"MEDIUM","sourceFilter":"SRC","suggestions":["s"],"tail":"t1 t2"}})");
    // More after a last headline only with both its id and its time.
    const std::string key = search.requestKey();
    search.loadMoreFromLastSUID("S1", std::nullopt);
    EXPECT_EQ(search.requestKey(), key);
    // Date 0 is a real time and counts as present; only nullopt means that the time is missing.
    // Once both parts are there, the last headline becomes part of the key, so a further page is
    // not confused with the first.
    search.loadMoreFromLastSUID("S1", platform::Date{0});
    EXPECT_NE(search.requestKey(), key);
    EXPECT_EQ(search.requestDictionary()["NewsSqrlRequest"]["lastHeadline"]["suid"], Value("S1"));
    EXPECT_TRUE(search.requestDictionary()["NewsSqrlRequest"]["lastHeadline"]["toa"].isString());

    // Establishes that blanks alone give no parsekey. The two requests below depend on it when
    // they are handed a blank ticker.
    ASSERT_EQ(F2Parsekey::parsekeyWithString("   "), nullptr);
    auto ibm = F2Parsekey::parsekeyWithString("IBM US EQUITY");
    ASSERT_TRUE(ibm);
    // The mnemonic is upper-cased and each ticker is sent in the spelling of its parsekey. The
    // blank ticker is dropped, but the empty tail was given and is therefore sent.
    auto command = F2NewsFunctionRequest::create({.mnemonic = "cn", .tickers = {"ibm us equity", "   "}, .tail = ""}, 10);
    ASSERT_TRUE(command);
    EXPECT_EQ(listsJson(command->requestDictionary()),
              R"({"NewsFunctionRequest":{"function":{"mnemonic":"CN","security":[")" + ibm->asString() +
                  R"("],"tail":""},"numSearchResultsWanted":10}})");
    // When no ticker survives, the security field is left out instead of being sent as an empty
    // array.
    EXPECT_FALSE(F2NewsFunctionRequest(F2NewsFunctionRequest::Parameters{.mnemonic = "TOP", .tickers = {"   "}}, 1)
                     .requestDictionary()["NewsFunctionRequest"]["function"]
                     .contains("security"));
    // A command needs a mnemonic. Without one there is no request object, which the requester
    // later reports as an error with code -1.
    EXPECT_EQ(F2NewsFunctionRequest::create({}, 10), nullptr);

    EXPECT_EQ(listsJson(F2NewsMostReadRequest::create(1, 25)->requestDictionary()),
              R"({"MostReadRequest":{"numResultsWanted":25,"timeRange":"EIGHT_HOURS"}})");
    // A ticker wins over a topic when both are given. In the next case the ticker is an empty
    // string, which counts as not given, so the topic is used.
    EXPECT_EQ(listsJson(F2NewsMostReadRequest::create(5, 3, "IBM US", "TECH")->requestDictionary()),
              R"({"MostReadRequest":{"numResultsWanted":3,"timeRange":"ONE_YEAR","topicOrTicker":{"ticker":"IBM US"}}})");
    EXPECT_EQ(listsJson(F2NewsMostReadRequest::create(0, 3, "", "TECH")->requestDictionary()),
              R"({"MostReadRequest":{"numResultsWanted":3,"timeRange":"ONE_HOUR","topicOrTicker":{"topic":"TECH"}}})");
    // The time ranges run from 0 to 5, and 6 is the first value outside them: it gives neither a
    // request nor a display text.
    EXPECT_EQ(F2NewsMostReadRequest::create(6, 3), nullptr);
    EXPECT_EQ(F2NewsMostReadHeadlineList::stringFromMostReadNewsTimeRange(3), "1 Week");
    EXPECT_EQ(F2NewsMostReadHeadlineList::stringFromMostReadNewsTimeRange(6), std::nullopt);

    auto recent = F2NewsBookmarkedOrRecentlyReadHeadlineListRequest::create(1, 10, 20);
    EXPECT_EQ(listsJson(recent->requestDictionary()),
              R"({"BookmarkRequest":{"bookmarkType":"RECENTLY_READ","numResultsWanted":10,"offset":20}})");
    // The key is only the type word; count and offset do not enter it. F2NewsBookmarkRequest below
    // differs, since its key is the whole body and therefore changes with the offset.
    EXPECT_EQ(recent->requestKey(), "RECENTLY_READ");
    EXPECT_EQ(F2NewsBookmarkedOrRecentlyReadHeadlineListRequest::create(0, 5, 0)->requestKey(), "BOOKMARKED");
    EXPECT_EQ(F2NewsBookmarkedOrRecentlyReadHeadlineListRequest::create(2, 5, 0), nullptr);
    F2NewsBookmarkRequest bookmarks(30);
    EXPECT_EQ(bookmarks.requestKey(), R"({"BookmarkRequest":{"bookmarkType":"BOOKMARKED","numResultsWanted":10,"offset":30}})");
    EXPECT_EQ(listsJson(F2NewsMissedHeadlineListRequest(15, 5).requestDictionary()),
              R"({"MissedRequest":{"numResultsWanted":15,"offset":5}})");
}

TEST(NewsLists, HeadlineAndCompanyReplies) {
    ListsFactory factory;
    // Each reply leaves out or distorts something. An unknown or missing relevance gives 4, and
    // "high" is unknown because case matters. A missing source or the unlisted "S9" gives 20,
    // while REALESTATE and REAL_ESTATE both give 12. CUSTOMIZED with no language codes gives 4,
    // the same as no language filter. Without isComplete, nothing more is assumed to be available.
    const struct {
        const char* reply;
        bool more;
        int relevance;
        int source;
        int language;
        std::size_t languages;
        std::optional<std::string> sqrl;
    } cases[] = {
        {R"({"content":{"stories":[{"suid":"A","isBest":true},{"suid":"B"}],"isComplete":false},"sqrl":{"nutStr":"q","keywordStr":"k"},
            "relevanceFilter":"LOW","sourceFilter":"NO_WEB","langFilter":{"filterType":"CUSTOMIZED","filterData":[3]}})",
         true, 2, 1, 3, 1, "q"},
        {R"({"content":{"stories":[],"isComplete":true},"relevanceFilter":"ANY","sourceFilter":"S9",
            "langFilter":{"filterType":"CUSTOMIZED","filterData":[]}})",
         false, 4, 20, 4, 0, std::nullopt},
        {R"({"sqrl":{"nutStr":"q"},"sourceFilter":"REALESTATE","langFilter":{"filterType":"UNFILTERED"}})", false, 4, 12, 1, 0, "q"},
        {R"({"sourceFilter":"REAL_ESTATE","relevanceFilter":"high"})", false, 4, 12, 4, 0, std::nullopt},
        {R"({"sqrl":{"keywordStr":"k"}})", false, 4, 20, 4, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        F2NewsHeadlineListResponse response(listsParse(c.reply), factory.function());
        EXPECT_EQ(response.moreAvailable, c.more);
        EXPECT_EQ(response.relevanceFilter, c.relevance);
        EXPECT_EQ(response.sourceFilter, c.source);
        EXPECT_EQ(response.langFilterType, c.language);
        EXPECT_EQ(response.customizedLangCodes.size(), c.languages);
        EXPECT_EQ(response.sqrl, c.sqrl);
    }
    // The factory is shared by all the cases, and only the first reply holds stories, so the
    // others must have added nothing.
    EXPECT_EQ(factory.suids, (std::vector<std::string>{"A*", "B"}));

    // A row without a parsekey field is dropped, but one whose parsekey cannot be read is kept
    // with a null key, so two of the three rows remain. Market data is read field by field: the
    // text "x" gives no change on the day, while the price and the percentage beside it are still
    // used.
    auto companies = F2NewsCompanyDataRequester::companyDataFromDictionary(listsParse(
        R"({"SortedCompanyDataResponse":{"hasMarketDataLock":true,"companyData":[
            {"parsekey":"IBM US Equity","name":"I","newsTicker":"IBM","marketData":{"lastPrice":1.5,"changeOnDay":"x","changeOnDayPercent":2}},
            {"name":"no key"},{"parsekey":"   ","name":"bad key"}]}})"));
    ASSERT_TRUE(companies);
    ASSERT_EQ(companies->size(), 2u);
    EXPECT_TRUE((*companies)[0]->parsekey);
    EXPECT_EQ((*companies)[0]->lastPrice, 1.5);
    EXPECT_EQ((*companies)[0]->changeOnDay, std::nullopt);
    EXPECT_EQ((*companies)[0]->changeOnDayPercent, 2.0);
    EXPECT_FALSE((*companies)[1]->parsekey);
    EXPECT_EQ((*companies)[1]->lastPrice, std::nullopt);
    // A reply of another kind gives no list, which is different from an empty list of companies.
    EXPECT_FALSE(F2NewsCompanyDataRequester::companyDataFromDictionary(listsParse(R"({"other":1})")));
    EXPECT_FALSE(F2NewsCompanyDataRequester::hasMarketDataLockFromDictionary(listsParse(R"({"SortedCompanyDataResponse":{}})")));
}

class ListsLockListener : public F2NewsMarketDataLockListener {
public:
    // Keeps the notices in order, so a test can check both what was said and that nothing was said
    // twice.
    std::vector<std::string> heard;
    void setLockStatusToAcquired() override { heard.push_back("acquired"); }
    void marketDataLockRequired() override { heard.push_back("required"); }
};

class NewsListsGatewayTest : public news_test::NewsGatewayScenario {
protected:
    void SetUp() override {
        NewsGatewayScenario::SetUp();
        shared_ = testgateway::SharedRequestServices::install(*gateway_);
        lock_ = testgateway::MarketDataLockServices::install(*gateway_);
        // The list services are built on the story, shared request and lock services, so those
        // must exist first. Login comes last, when the gateway can answer for each of them.
        lists_ = NewsListServices::install(*gateway_, services_, shared_, lock_);
        ASSERT_TRUE(login());
    }

    template <typename T>
    struct Outcome {
        bool done = false;
        std::optional<T> value;
        bool fromCache = false;
        std::optional<platform::Error> error;
        // Set only by a failure, and true when the failure block ran before the requesting call
        // returned. This tells a request refused on the device from one the service refused.
        bool synchronous = false;
    };

    // Runs `start` with blocks that fill an outcome, and waits for it.
    template <typename T, typename Start>
    Outcome<T> run(Start start) {
        // The blocks write into locals of this function, which is why it waits for an outcome
        // before returning. The start function must lead to one of the two blocks being called,
        // otherwise the wait fails the test.
        Outcome<T> outcome;
        bool returned = false;
        start(
            [&](const T& value, bool fromCache) {
                outcome.done = true;
                outcome.value = value;
                outcome.fromCache = fromCache;
            },
            [&](const platform::Error& error) {
                outcome.done = true;
                // returned is still false while start() is running, so a block called from within
                // it sees the request as synchronous.
                outcome.synchronous = !returned;
                outcome.error = error;
            });
        returned = true;
        EXPECT_TRUE(news_test::waitFor([&] { return outcome.done; }));
        return outcome;
    }

    using Headlines = std::shared_ptr<F2NewsHeadlineListResponse>;
    template <typename Requester, typename Call>
    Outcome<Headlines> headlines(Requester& requester, Call call) {
        // Headline requesters pass the date before the cache flag, while page and section
        // requesters pass it after. This adapter drops the date so that both kinds can go through
        // run.
        return run<Headlines>([&](auto done, auto failed) {
            call(requester, [done](const Headlines& r, platform::Date, bool fromCache) { done(r, fromCache); }, failed);
        });
    }

    std::shared_ptr<testgateway::SharedRequestServices> shared_;
    std::shared_ptr<testgateway::MarketDataLockServices> lock_;
    std::shared_ptr<NewsListServices> lists_;
    ListsFactory factory_;
};

TEST_F(NewsListsGatewayTest, PagesAndSections) {
    auto pages = F2NewsPageRequester::create(dataRequester_, factory_.function());
    // The four arguments before the blocks start with the page id and the custom flag and end with
    // the force flag. Here nothing is forced, but nothing has been stored yet either, so the
    // service is asked.
    auto page = run<F2NewsPage>([&](auto done, auto failed) {
        pages->requestNewsPageWithTicl("PAGE::CATEGORY::TOP", false, false, false,
                                       [done](const F2NewsPage& p, bool fromCache, platform::Date) { done(p, fromCache); }, failed);
    });
    ASSERT_TRUE(page.value);
    EXPECT_FALSE(page.fromCache);
    EXPECT_EQ(page.value->name, "Top News");
    ASSERT_EQ(page.value->sections.size(), 2u);
    EXPECT_EQ(page.value->sections[1].name, "Markets");
    EXPECT_EQ(page.value->sections[1].contentType, "MARKETS");
    EXPECT_EQ(page.value->sections[0].headlines.size(), 3u);
    // Both sections go through the same factory in page order, three stories each. NEWSDEMO0001
    // and NEWSDEMO0006 stand in both and are recorded twice; nothing removes duplicates across
    // sections.
    EXPECT_EQ(factory_.suids, (std::vector<std::string>{"NEWSDEMO0001*", "NEWSDEMO0002", "NEWSDEMO0006", "NEWSDEMO0001*",
                                                        "NEWSDEMO0006", "NEWSDEMO0008"}));

    // Within 300 seconds, not forced: the stored reply, nothing sent.
    const auto sent = lists_->listRequests().size();
    // The third flag differs from the first call's, and the stored reply is used all the same.
    auto again = run<F2NewsPage>([&](auto done, auto failed) {
        pages->requestNewsPageWithTicl("PAGE::CATEGORY::TOP", false, true, false,
                                       [done](const F2NewsPage& p, bool fromCache, platform::Date) { done(p, fromCache); }, failed);
    });
    EXPECT_TRUE(again.fromCache);
    EXPECT_EQ(lists_->listRequests().size(), sent);

    // Code 0 marks a refusal by the service and -1 one made on the device. An empty page id never
    // leaves the device, so its failure arrives before the call returns.
    const struct {
        const char* ticl;
        bool custom;
        const char* domain;
        int code;
    } failures[] = {
        {"PAGE::NOPE", false, "failed to request headlines", 0},
        {"PAGE::CUSTOM::MY", false, "failed to request headlines", 0},
        {"", false, "Missing page id", -1},
    };
    auto pageRun = [&](const char* ticl, bool custom, bool force) {
        return run<F2NewsPage>([&](auto done, auto fail) {
            pages->requestNewsPageWithTicl(ticl, custom, false, force,
                                           [done](const F2NewsPage& p, bool fromCache, platform::Date) { done(p, fromCache); }, fail);
        });
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.ticl);
        auto failed = pageRun(f.ticl, f.custom, true);
        ASSERT_TRUE(failed.error);
        EXPECT_EQ(failed.error->domain, f.domain);
        EXPECT_EQ(failed.error->code, f.code);
        EXPECT_EQ(failed.synchronous, f.code == -1);
        // Only a refusal from the service can be checked this way; the request without a page id
        // adds nothing to the count.
        if (f.code != 0) continue;
        // The refusal was not kept: asked again unforced, the service is asked and refuses again.
        const auto before = lists_->listRequests().size();
        auto again = pageRun(f.ticl, f.custom, false);
        ASSERT_TRUE(again.error);
        EXPECT_EQ(again.error->code, 0);
        // Exactly one more request. Had the refusal been stored, the unforced call would have been
        // answered from it and the count would not have moved.
        EXPECT_EQ(lists_->listRequests().size(), before + 1);
    }

    auto sections = F2NewsSectionRequester::create(dataRequester_, factory_.function());
    auto sectionRun = [&](F2NewsSectionCriterion criterion) {
        return run<F2NewsSection>([&](auto done, auto failed) {
            sections->requestNewsSectionWithCriterion(
                criterion, false, true, [done](const F2NewsSection& s, bool fromCache, platform::Date) { done(s, fromCache); },
                failed);
        });
    };
    auto tech = sectionRun({"PAGE::CUSTOM::MY", "Technology", "TECH", 4});
    ASSERT_TRUE(tech.value);
    EXPECT_EQ(tech.value->name, "Technology");
    EXPECT_EQ(tech.value->headlines.size(), 4u);
    // A content type without stories is a success with an empty list, not a failure.
    auto empty = sectionRun({"PAGE::CUSTOM::MY", "None", "NOTHING", 4});
    ASSERT_TRUE(empty.value);
    EXPECT_TRUE(empty.value->headlines.empty());
    // The page id and the content type are both required. Leaving out either one is refused on the
    // device, before anything is sent.
    for (auto criterion : {F2NewsSectionCriterion{"", "x", "TECH", 1}, F2NewsSectionCriterion{"P", "x", "", 1}}) {
        auto refused = sectionRun(criterion);
        ASSERT_TRUE(refused.error);
        EXPECT_EQ(refused.error->code, -1);
        EXPECT_TRUE(refused.synchronous);
    }
}

// A page without sections and a section whose content array is empty, as the service may send them.
TEST_F(NewsListsGatewayTest, EmptySectionsAndContentGiveNoHeadlines) {
    // Replaces the handler of the list service for this test. One handler serves both kinds of
    // request and tells them apart by the name at the top of the body.
    gateway_->setHandler(NewsListServices::kListApplicationId, [](const testgateway::GatewayFrame& request,
                                                                  const testgateway::SessionInfo&) {
        const bool page = request.bodyText().find("\"TopPageRequest\"") != std::string::npos;
        return std::optional(testgateway::Reply::ofText(
            page ? R"({"TopPageResponse":{"page":{"header":{"title":"Quiet","ticl":"PAGE::CATEGORY::QUIET"},"sections":[]}}})"
                 : R"({"SectionResponse":{"content":[]}})"));
    });
    // The requester is a temporary that the test does not hold on to, so the outcome has to arrive
    // without the caller keeping it alive. The same goes for the section below.
    auto page = run<F2NewsPage>([&](auto done, auto failed) {
        F2NewsPageRequester::create(dataRequester_, factory_.function())
            ->requestNewsPageWithTicl("PAGE::CATEGORY::QUIET", false, false, true,
                                      [done](const F2NewsPage& p, bool fromCache, platform::Date) { done(p, fromCache); }, failed);
    });
    ASSERT_TRUE(page.value);
    EXPECT_EQ(page.value->name, "Quiet");
    EXPECT_TRUE(page.value->sections.empty());
    auto section = run<F2NewsSection>([&](auto done, auto failed) {
        F2NewsSectionRequester::create(dataRequester_, factory_.function())
            ->requestNewsSectionWithCriterion(
                {"PAGE::CATEGORY::QUIET", "Quiet", "NONE", 4}, false, true,
                [done](const F2NewsSection& s, bool fromCache, platform::Date) { done(s, fromCache); }, failed);
    });
    ASSERT_TRUE(section.value);
    // The reply names no content type, so this one comes from the criterion that was asked for.
    EXPECT_EQ(section.value->contentType, "NONE");
    EXPECT_TRUE(section.value->headlines.empty());
}

// A task cancelled while its reply is on the way hears nothing of it, a success or a refusal.
TEST_F(NewsListsGatewayTest, TasksCancelledBeforeTheirRepliesCallNothing) {
    auto pages = F2NewsPageRequester::create(dataRequester_, factory_.function());
    auto sections = F2NewsSectionRequester::create(dataRequester_, factory_.function());
    auto categories = F2NewsTopCategoriesRequester::create(dataRequester_);
    auto missed = std::make_shared<F2NewsMissedHeadlineListRequester>(dataRequester_, factory_.function());
    int calls = 0;
    auto page = [&](const F2NewsPage&, bool, platform::Date) { ++calls; };
    auto failed = [&](const platform::Error&) { ++calls; };
    const auto sent = lists_->listRequests().size();
    // Replies must be held before the first request goes out; otherwise one could arrive before
    // its task is cancelled and would rightly be counted.
    gateway_->setHoldReplies(true);
    // One task for each kind of requester, plus a page the service refuses, so that both the
    // success and the failure blocks are covered.
    const std::shared_ptr<F2AsyncTask> tasks[] = {
        pages->requestNewsPageWithTicl("PAGE::CATEGORY::TOP", false, false, true, page, failed),
        pages->requestNewsPageWithTicl("PAGE::NOPE", false, false, true, page, failed),
        sections->requestNewsSectionWithCriterion({"PAGE::CUSTOM::MY", "Technology", "TECH", 4}, false, true,
                                                  [&](const F2NewsSection&, bool, platform::Date) { ++calls; }, failed),
        categories->requestTopCategoriesWithAllowSelectableParentNodes(
            true, false, true, [&](const auto&, bool, platform::Date) { ++calls; }, failed),
        missed->requestNewsMissedWithNumResultsWanted(3, 0, true, [&](const auto&, platform::Date, bool) { ++calls; }, failed),
    };
    for (const auto& task : tasks) task->cancel();
    // Waits until the service has seen all five requests. Cancelling does not take them back, so
    // five replies really are held when the hold is lifted.
    ASSERT_TRUE(news_test::waitFor([&] { return lists_->listRequests().size() == sent + std::size(tasks); }));
    gateway_->setHoldReplies(false);
    // Sent once the held replies are on their way, this page's outcome comes after anything theirs queued.
    auto later = run<F2NewsPage>([&](auto done, auto fail) {
        pages->requestNewsPageWithTicl("PAGE::CATEGORY::WW", false, false, true,
                                       [done](const F2NewsPage& p, bool fromCache, platform::Date) { done(p, fromCache); }, fail);
    });
    ASSERT_TRUE(later.value);
    EXPECT_EQ(calls, 0);
}

TEST_F(NewsListsGatewayTest, SearchesPagedAndRefused) {
    auto searcher = std::make_shared<F2NewsSearchRequester>(dataRequester_, factory_.function());
    F2NewsSqrlRequest::Parameters tech{.subjects = {"TECH"}, .relevance = 0};
    // Three headlines are wanted and more exist, so moreAvailable is true. The query in the
    // response is the one built from the subject, sent back by the service.
    auto first = headlines(*searcher, [&](auto& r, auto done, auto failed) {
        r.requestNewsSearchWithRefinableHeadlineListParameters(tech, 3, true, done, failed);
    });
    ASSERT_TRUE(first.value);
    EXPECT_TRUE((*first.value)->moreAvailable);
    EXPECT_EQ((*first.value)->sqrl, "(TOPIC:TECH)");
    EXPECT_EQ((*first.value)->relevanceFilter, 0);
    // Continues after the last headline of the first page, naming it by its suid and its time, one
    // hour before 1797586200. Only three of the ten wanted are left, so nothing more is available.
    auto more = headlines(*searcher, [&](auto& r, auto done, auto failed) {
        r.requestMoreNewsForRefinableHeadlineListParameters(tech, "NEWSDEMO0004", platform::Date{1797586200 - 3600}, 10, true, done,
                                                            failed);
    });
    ASSERT_TRUE(more.value);
    EXPECT_FALSE((*more.value)->moreAvailable);
    // The list was not cleared between the two calls: the first three suids are the first page and
    // the last three the second. None is repeated, so the continuation starts after the named
    // headline and does not include it.
    EXPECT_EQ(factory_.suids, (std::vector<std::string>{"NEWSDEMO0002", "NEWSDEMO0003*", "NEWSDEMO0004", "NEWSDEMO0007",
                                                        "NEWSDEMO0009", "NEWSDEMO0011"}));

    factory_.suids.clear();
    auto company = headlines(*searcher, [&](auto& r, auto done, auto failed) {
        r.requestNewsSearchWithCommandParameters({.mnemonic = "CN", .tickers = {"AAPL US EQUITY"}}, 10, true, done, failed);
    });
    ASSERT_TRUE(company.value);
    EXPECT_EQ(factory_.suids, (std::vector<std::string>{"NEWSDEMO0004", "NEWSDEMO0011"}));

    // The service's refusals carry its error object; the screens' texts come from it.
    const struct {
        F2NewsSqrlRequest::Parameters search;
        std::optional<F2NewsFunctionRequest::Parameters> command;
        int serviceCode;
        const char* text;
    } refusals[] = {
        {{.keywords = {"invalid"}}, std::nullopt, 17, "Invalid search term"},
        {{}, F2NewsFunctionRequest::Parameters{.mnemonic = "CN", .tickers = {"ZZZZ US EQUITY"}}, 19, "Security Not Supported"},
        {{}, F2NewsFunctionRequest::Parameters{.mnemonic = "XYZ"}, 20, "Security Not Supported"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.serviceCode);
        auto refused = headlines(*searcher, [&](auto& s, auto done, auto failed) {
            // A row with a command is sent as a command; the search parameters of such a row are
            // empty and unused.
            if (r.command) s.requestNewsSearchWithCommandParameters(*r.command, 10, true, done, failed);
            else s.requestNewsSearchWithRefinableHeadlineListParameters(r.search, 10, true, done, failed);
        });
        ASSERT_TRUE(refused.error);
        EXPECT_EQ(refused.error->domain, "Failed to request headlines");
        EXPECT_EQ(refused.error->code, 0);
        EXPECT_EQ(refused.error->userInfo["ErrorResponse"]["code"].intValue(), r.serviceCode);
        EXPECT_EQ(F2NewsServiceError::errorMessage(*refused.error), r.text);
    }

    // A command without a mnemonic, and no request at all: refused before the call returns.
    auto noMnemonic = headlines(*searcher, [&](auto& s, auto done, auto failed) {
        s.requestNewsSearchWithCommandParameters({}, 10, true, done, failed);
    });
    ASSERT_TRUE(noMnemonic.error);
    EXPECT_TRUE(noMnemonic.synchronous);
    EXPECT_EQ(noMnemonic.error->code, -1);
    // A null request has its own domain, so it can be told from a request that was sent and
    // refused.
    auto nothing = headlines(*searcher, [&](auto& s, auto done, auto failed) { s.request(nullptr, true, done, failed); });
    ASSERT_TRUE(nothing.error);
    EXPECT_TRUE(nothing.synchronous);
    EXPECT_EQ(nothing.error->domain, "Attempt to send nil request");

    // A transport failure whose text is no JSON: the text is the domain.
    lists_->setMode(NewsServices::Mode::NotJson);
    auto broken = headlines(*searcher, [&](auto& s, auto done, auto failed) {
        s.requestNewsSearchWithRefinableHeadlineListParameters({.subjects = {"WORLD"}}, 10, true, done, failed);
    });
    ASSERT_TRUE(broken.error);
    EXPECT_EQ(broken.error->domain, "<html>not json");
    // There is no error object to read a service code from, so code that handles such an error
    // must not count on ErrorResponse being present.
    EXPECT_FALSE(broken.error->userInfo.isDictionary() && broken.error->userInfo.contains("ErrorResponse"));
}

TEST_F(NewsListsGatewayTest, PersonalAndRankedLists) {
    // Read two stories, bookmark one: the lists follow.
    services_->answerStoryRequest(R"({"markAsReadRequest":{"suid":"NEWSDEMO0003"}})", kUser);
    services_->answerStoryRequest(R"({"markAsReadRequest":{"suid":"NEWSDEMO0001"}})", kUser);
    auto personal = std::make_shared<F2NewsBookmarkedOrRecentlyReadHeadlineListRequester>(dataRequester_, factory_.function());
    auto recent = headlines(*personal, [](auto& r, auto done, auto failed) {
        r.requestNewsHeadlinesWithType(1, 10, 0, true, done, failed);
    });
    ASSERT_TRUE(recent.value);
    EXPECT_EQ(factory_.suids, (std::vector<std::string>{"NEWSDEMO0001*+", "NEWSDEMO0003*+"}));
    // Type 2 has no request, as the test of the bodies shows, so the failure is reported before
    // the call returns.
    auto invalid = headlines(*personal, [](auto& r, auto done, auto failed) {
        r.requestNewsHeadlinesWithType(2, 10, 0, true, done, failed);
    });
    ASSERT_TRUE(invalid.error);
    EXPECT_TRUE(invalid.synchronous);
    EXPECT_EQ(invalid.error->code, -1);

    factory_.suids.clear();
    auto missed = std::make_shared<F2NewsMissedHeadlineListRequester>(dataRequester_, factory_.function());
    auto unread = headlines(*missed, [](auto& r, auto done, auto failed) {
        r.requestNewsMissedWithNumResultsWanted(3, 0, true, done, failed);
    });
    ASSERT_TRUE(unread.value);
    EXPECT_TRUE((*unread.value)->moreAvailable);
    // The two stories read above are missing, and the list closes up over them to reach the three
    // wanted.
    EXPECT_EQ(factory_.suids, (std::vector<std::string>{"NEWSDEMO0002", "NEWSDEMO0004", "NEWSDEMO0005"}));

    factory_.suids.clear();
    auto mostRead = std::make_shared<F2NewsMostReadHeadlineListFetcher>(
        std::make_shared<F2NewsMostReadRequester>(dataRequester_, factory_.function()));
    // The fetcher wraps the reply in a headline list that remembers its time range. Its list id is
    // made of the list type and that range, so lists for different ranges have different ids.
    auto ranked = run<std::shared_ptr<F2NewsMostReadHeadlineList>>([&](auto done, auto failed) {
        mostRead->fetchHeadlinesForTimeRange(
            2, 3, true, [done](const auto& list, bool fromCache, platform::Date) { done(list, fromCache); }, failed);
    });
    ASSERT_TRUE(ranked.value);
    EXPECT_EQ((*ranked.value)->timeRange(), 2u);
    const F2NewsHeadlineList& asList = **ranked.value;  // read like every other headline list
    EXPECT_EQ(asList.articleInfoList().size(), 3u);
    // Three entries were asked for and three came, yet nothing more is offered: a ranked list is
    // not continued.
    EXPECT_FALSE(asList.moreAvailable());
    EXPECT_EQ((*ranked.value)->listId(), platform::Value::dictionary({{"articleListType", F2NewsArticleListId::F2NewsArticleListIdMostReadType},
                                                                    {"mostReadTime", 2}}));
    // Ranked order, not the order of the suids: the two stories that were read stand before the
    // unread NEWSDEMO0002.
    EXPECT_EQ(factory_.suids, (std::vector<std::string>{"NEWSDEMO0001*+", "NEWSDEMO0003*+", "NEWSDEMO0002"}));
    auto badRange = run<std::shared_ptr<F2NewsMostReadHeadlineList>>([&](auto done, auto failed) {
        mostRead->fetchHeadlinesForTimeRange(
            6, 3, true, [done](const auto& list, bool fromCache, platform::Date) { done(list, fromCache); }, failed);
    });
    ASSERT_TRUE(badRange.error);
    EXPECT_EQ(badRange.error->code, -1);

    // A cancelled fetch calls nothing.
    bool called = false;
    // Cancelled in the same statement, before the test waits for anything. The blocks refer to a
    // local flag, which stays valid to the end of the test.
    mostRead->fetchHeadlinesForTimeRange(3, 3, true, [&](auto&, bool, platform::Date) { called = true; },
                                         [&](const platform::Error&) { called = true; })
        ->cancel();
    // Another time range, so this is a separate request. Waiting for its outcome gives a reply to
    // the cancelled one time to show itself before the flag is checked.
    auto after = run<std::shared_ptr<F2NewsMostReadHeadlineList>>([&](auto done, auto failed) {
        mostRead->fetchHeadlinesForTimeRange(
            4, 3, true, [done](const auto& list, bool fromCache, platform::Date) { done(list, fromCache); }, failed);
    });
    EXPECT_TRUE(after.value);
    EXPECT_FALSE(called);
}

TEST_F(NewsListsGatewayTest, CompaniesWithPricesOnlyWhileUnlocked) {
    auto listener = std::make_shared<ListsLockListener>();
    auto requester = F2NewsCompanyDataRequester::create(dataRequester_, listener);
    F2NewsPrambleListFetcher fetcher(requester);
    auto tech = F2PrambleItem::itemWithName("Demo Tech", "TL-DEMO-TECH");
    using Companies = F2NewsCompanyDataRequester::Companies;
    // The force flag decides between the service and a stored reply, and the sort type is passed
    // on unchanged: 1 is best performer, descending, and 4 alphabetical, ascending.
    auto fetch = [&](int sortType, bool force) {
        return run<Companies>([&](auto done, auto failed) {
            fetcher.fetchCompanyDataForPrambleItem(*tech, sortType, force,
                                                   [done](const Companies& c, bool fromCache, platform::Date) { done(c, fromCache); },
                                                   failed);
        });
    };
    auto best = fetch(1, true);
    ASSERT_TRUE(best.value);
    ASSERT_EQ(best.value->size(), 4u);  // the row without a key is dropped
    EXPECT_EQ((*best.value)[0]->name, "Bad Key Holdings");
    // A key that cannot be read does not remove the company. Only its parsekey is null, so code
    // that uses the list has to check it.
    EXPECT_FALSE((*best.value)[0]->parsekey);
    EXPECT_EQ((*best.value)[1]->newsTicker, "IBM");
    EXPECT_EQ((*best.value)[1]->lastPrice, 151.25);
    auto cached = fetch(1, false);
    EXPECT_TRUE(cached.fromCache);
    // Two fetches but one notice: the answer from the cache does not tell the listener about the
    // lock again.
    EXPECT_EQ(listener->heard, std::vector<std::string>{"acquired"});

    // With the user at the desktop, the lock is no longer held by the device. The companies still
    // arrive, but without prices, and the listener hears that the lock is required.
    lock_->setAtDesktop(kUser, true);
    auto locked = fetch(4, true);
    ASSERT_TRUE(locked.value);
    EXPECT_FALSE(locked.fromCache);
    EXPECT_EQ((*locked.value)[0]->name, "Bad Key Holdings");
    EXPECT_EQ((*locked.value)[1]->name, "Demo Devices Inc");
    EXPECT_EQ((*locked.value)[1]->lastPrice, std::nullopt);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"acquired", "required"}));
    // Not kept offline: with the service silent, the forced fetch finds nothing stored.
    lists_->setMode(NewsServices::Mode::Error);
    // Same sort type as the fetch before it, so a stored reply would have been found if there were
    // one. The failure also leaves the listener alone, as the count of two shows.
    auto offline = fetch(4, true);
    ASSERT_TRUE(offline.error);
    EXPECT_EQ(offline.error->domain, "failed to request headlines");
    EXPECT_EQ(listener->heard.size(), 2u);

    // Goes past the fetcher straight to the requester, since a null request is refused there,
    // before anything is sent.
    auto unknown = run<Companies>([&](auto done, auto failed) {
        requester->request(nullptr, true, [done](const Companies& c, bool fromCache, platform::Date) { done(c, fromCache); }, failed);
    });
    ASSERT_TRUE(unknown.error);
    EXPECT_TRUE(unknown.synchronous);
    EXPECT_EQ(unknown.error->code, -1);

    // The lists the list service offers to news search have companies too.
    lists_->setMode(NewsServices::Mode::Answer);
    auto offered = run<Companies>([&](auto done, auto failed) {
        fetcher.fetchCompanyDataForPrambleItem(*F2PrambleItem::itemWithName("Europe", "IDX:2"), 4, true,
                                               [done](const Companies& c, bool fromCache, platform::Date) { done(c, fromCache); },
                                               failed);
    });
    ASSERT_TRUE(offered.value);
    EXPECT_EQ(offered.value->size(), 2u);
}

TEST_F(NewsListsGatewayTest, NewsModelListsCarryTheDeviceStoryStateAndRefine) {
    // The model wires up its own requesters, fetchers and article-info factory, so from here on
    // the entries are real and have headers, unlike the null entries of ListsFactory.
    auto model = F2NewsModel::create(kOwner, transport_, owner_, nullptr);
    ASSERT_TRUE(model->newsPageFetcher && model->refinableHeadlineListFetcher && model->articleInfoFactory);
    // The Topics node's own request is answered before the test looks at the bodies sent.
    ASSERT_TRUE(news_test::waitFor([&] { return !model->topicsNode->childNodes().empty(); }));
    // Set only in the device's store and before the page is fetched. The service knows nothing of
    // it, so the "+" expected below can only come from the store.
    model->storyStateStore->setRead("NEWSDEMO0006");
    auto page = run<F2NewsPage>([&](auto done, auto failed) {
        model->newsPageFetcher->fetchNewsPageWithTicl(
            "PAGE::CATEGORY::WW", false, false, true,
            [done](const F2NewsPage& p, bool fromCache, platform::Date) { done(p, fromCache); }, failed);
    });
    ASSERT_TRUE(page.value);
    ASSERT_EQ(page.value->sections.size(), 1u);
    std::vector<std::string> entries;
    for (const auto& entry : page.value->sections[0].headlines) {
        entries.push_back(entry->header()->link() + (entry->header()->isRead() ? "+" : ""));
    }
    // The corpus marks nothing read for this user; the device's read flag shows.
    EXPECT_EQ(entries, (std::vector<std::string>{"NEWSDEMO0005", "NEWSDEMO0006+", "NEWSDEMO0008"}));

    // A search list through the refinable fetcher: the filters the service echoes come back as
    // the search-list codes (the source filter read against the source-filter rows).
    auto search = F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(F2NewsSearchParameters::createFromDictionary(
        Value::dictionary({{"SUBJECT:", Value::array({"TELECOM"})},
                           {"SOURCEFILTER:", Value::array({"REAL_ESTATE"})},
                           {"RELEVANCE:", Value::array({"MEDIUM"})}})));
    auto list = run<std::shared_ptr<F2NewsRefinableHeadlineList>>([&](auto done, auto failed) {
        model->refinableHeadlineListFetcher->fetchHeadlinesForSearchHeadlineListParameters(
            search, 10, true,
            [done](const std::shared_ptr<F2NewsRefinableHeadlineList>& l, bool fromCache, std::optional<platform::Date>) {
                done(l, fromCache);
            },
            failed);
    });
    // The error's domain is added to the message, because a missing value alone would not say why
    // the list failed to come.
    ASSERT_TRUE(list.value) << (list.error ? list.error->domain : "");
    const auto& refined = *list.value;
    EXPECT_EQ(refined->sourceFilter(), 12);
    EXPECT_EQ(refined->relevance(), 1);
    EXPECT_EQ(refined->sqrl(), std::optional<std::string>("(TOPIC:TELECOM)"));
    ASSERT_FALSE(refined->articleInfoList().empty());
    for (const auto& entry : refined->articleInfoList()) EXPECT_TRUE(entry && entry->header());
    // The last body sent is the one of this search only because the Topics node has already had
    // its answer; a late request of its own would otherwise stand here.
    const auto sent = lists_->listRequests().back();
    EXPECT_NE(sent.find(R"("sourceFilter":"REAL_ESTATE")"), std::string::npos) << sent;

    // A command list, and none for parameters fails at once.
    auto command = run<std::shared_ptr<F2NewsRefinableHeadlineList>>([&](auto done, auto failed) {
        model->refinableHeadlineListFetcher->fetchHeadlinesForCommandParameters(
            F2NewsCommandParameters::create("CN", std::nullopt, std::vector<std::string>{"VOD LN Equity"}, "VOD LN Equity CN"), 5,
            true,
            [done](const std::shared_ptr<F2NewsRefinableHeadlineList>& l, bool fromCache, std::optional<platform::Date>) {
                done(l, fromCache);
            },
            failed);
    });
    ASSERT_TRUE(command.value) << (command.error ? command.error->domain : "");
    EXPECT_FALSE((*command.value)->articleInfoList().empty());
    // Null parameters give an error with code -1, as other requests refused on the device do, and
    // not an empty list.
    auto none = run<std::shared_ptr<F2NewsRefinableHeadlineList>>([&](auto done, auto failed) {
        model->refinableHeadlineListFetcher->fetchHeadlinesForSearchHeadlineListParameters(
            nullptr, 5, true,
            [done](const std::shared_ptr<F2NewsRefinableHeadlineList>& l, bool fromCache, std::optional<platform::Date>) {
                done(l, fromCache);
            },
            failed);
    });
    ASSERT_TRUE(none.error);
    EXPECT_EQ(none.error->code, -1);
}

}  // namespace
