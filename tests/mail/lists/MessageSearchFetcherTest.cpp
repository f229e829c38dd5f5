/*
 * Exercises a search fetcher against a transport that records requests and answers only when a
 * test tells it to. A fetch is served from cached replies where they reach far enough; otherwise
 * it sends a request whose reply is handled on the main run loop, which the tests pump before
 * looking at the delivered pages and the state. Time runs backwards in a search: datesFrom is the
 * newer end of a range and datesTo the older one. The clock is set to kNow, so the one-year limit
 * falls on an exact second.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/lists/F2MessageSearchFetcher.h"
#include "MailListsTestSupport.h"

namespace {

using mail_lists_test::kOwner;
using mail_lists_test::kNow;

// Stores the callbacks instead of calling them, so a test decides when a request is answered and
// whether it succeeds. Changing ready tells nobody: the test has to call readyChanged afterwards.
class FakeTransport : public F2MessageSearchTransport {
public:
    struct Sent {
        Json::Value search;
        std::function<void(const Json::Value&)> reply;
        std::function<void(Error)> error;
    };
    void sendRequest(std::int32_t applicationId, const std::string& text, std::function<void(const Json::Value&)> onReply,
                     std::function<void(Error)> onError) override {
        EXPECT_EQ(applicationId, 201);
        Json::Value body;
        Json::Reader().parse(text, body);
        // Only the "search" object is kept, since that is the part the tests compare.
        sent.push_back({body["search"], std::move(onReply), std::move(onError)});
    }
    bool isReadyForRequests() const override { return ready; }
    std::shared_ptr<void> observeReadyForRequests(std::function<void()> changed) override {
        readyChanged = std::move(changed);
        return std::make_shared<int>(0);
    }
    std::vector<Sent> sent;
    bool ready = true;
    std::function<void()> readyChanged;
};

// Turns each delivery into one string of comma-separated ids, so that both the order within a page
// and the number of deliveries can be checked. Interruptions and recoveries go to a list of their
// own.
class SearchReceiver : public F2MessageFetcherDelegate {
public:
    void messageFetcherDidReceiveMessages(F2MessageFetcher&, const std::vector<F2MessageHeader::Ptr>& messages) override {
        std::string page;
        for (const auto& m : messages) page += (page.empty() ? "" : ",") + m->messageId();
        pages.push_back(page);
    }
    void messageFetcherDidInterrupt(F2MessageFetcher&) override { events.push_back("interrupt"); }
    void messageFetcherDidRecover(F2MessageFetcher&) override { events.push_back("recover"); }
    std::vector<std::string> pages;
    std::vector<std::string> events;
};

// A reply over [from, to] with messages (id, timestamp, flags).
Json::Value reply(std::int64_t from, std::int64_t to, const std::vector<std::tuple<std::string, std::int64_t, std::string>>& messages) {
    // The from value is the newer end, so callers pass the larger timestamp first. The events and
    // folder arrays run in parallel, one folder per event; a reply whose two lists differ in
    // length would yield no messages.
    Json::Value result(Json::objectValue);
    result["datesFrom"] = Json::Int64(from);
    result["datesTo"] = Json::Int64(to);
    result["events"] = Json::Value(Json::arrayValue);
    result["folder"] = Json::Value(Json::arrayValue);
    for (const auto& [id, t, flag] : messages) {
        Json::Value e(Json::objectValue);
        e["id"] = id;
        e["timestamp"] = Json::Int64(t);
        // Appending to a member that does not exist yet turns it into an array, so an event
        // without a flag has no "flags" member at all.
        if (!flag.empty()) e["flags"].append(flag);
        result["events"].append(e);
        result["folder"].append("INBOX");
    }
    Json::Value body(Json::objectValue);
    body["searchResult"] = result;
    return body;
}

// A header that only marks a point in time for a fetch to start from. Its id "x" occurs in none of
// the replies, so it cannot be mistaken for a delivered message.
F2MessageHeader::Ptr at(std::int64_t t) {
    Json::Value json(Json::objectValue);
    json["timestamp"] = Json::Int64(t);
    return F2MessageHeader::fromJSONObject(json, F2MessageIndexPath("x", "INBOX", kOwner));
}

class MessageSearchFetcherTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Clock::useVirtual(platform::Date{static_cast<double>(kNow)}); }
    void TearDown() override {
        // The fetcher is released before the run loop and the clock are put back, so it does not
        // outlive the surroundings it was made in.
        fetcher_.reset();
        platform::RunLoop::main().resetForTesting();
        platform::Clock::useReal();
    }
    // Without a matcher, the messages are delivered as the server sent them; with one, the fetcher
    // also filters them itself.
    void make(F2MessageMatcher::Ptr matcher = nullptr) {
        auto filter = F2MessageFilter::filter();
        filter->setOwner(kOwner);
        filter->setFolder(F2MessageFolder::mailboxWithIdPath({"INBOX", kOwner}));
        filter->setSearchPhrase(F2MessageSearchPhrase::phraseWithKeywords("rates"));
        filter->setMatcher(std::move(matcher));
        fetcher_ = F2MessageSearchFetcher::fetcherWithFilter(filter, transport_);
    }
    // Answers the latest request, so at least one must have been sent. The reply is only processed
    // once the loop is pumped.
    void answer(const Json::Value& body) {
        transport_->sent.back().reply(body);
        platform::RunLoop::main().pump();
    }

    std::shared_ptr<FakeTransport> transport_ = std::make_shared<FakeTransport>();
    std::shared_ptr<SearchReceiver> receiver_ = std::make_shared<SearchReceiver>();
    std::shared_ptr<F2MessageSearchFetcher> fetcher_;
};

TEST_F(MessageSearchFetcherTest, PagesFromTheServerThenTheCache) {
    make();
    fetcher_->startWithDelegate(receiver_, 10, nullptr);
    ASSERT_EQ(transport_->sent.size(), 1u);
    EXPECT_EQ(transport_->sent[0].search["resultsLimit"].asInt(), 10);
    // No start message was given, so the request names no newer end and the search begins at the
    // latest messages.
    EXPECT_FALSE(transport_->sent[0].search.isMember("datesFrom"));
    EXPECT_EQ(transport_->sent[0].search["keywords"].asString(), "rates");
    answer(reply(kNow, kNow - 1000, {{"a", kNow - 10, ""}, {"b", kNow - 500, ""}}));
    EXPECT_EQ(receiver_->pages, std::vector<std::string>{"a,b"});
    // The range ends 1000 seconds back, well within a year, so there may be more to fetch.
    EXPECT_EQ(fetcher_->state(), F2MessageFetcherStateFinishedHasMore);

    // Older from "b", the cached range's oldest: asked below the range, "b" comes again with the
    // reply; the server answers without progress: not cached, the end, its messages delivered.
    fetcher_->fetchOlderMessagesFromMessage(fetcher_->lastFetchedMessage());
    ASSERT_EQ(transport_->sent.size(), 2u);
    // The request starts at the end of the cached range, kNow - 1000, and not at the time of "b",
    // kNow - 500: the server has already accounted for everything between the two.
    EXPECT_EQ(transport_->sent[1].search["datesFrom"].asInt64(), kNow - 1000);
    EXPECT_FALSE(transport_->sent[1].search.isMember("resultsLimit"));
    answer(reply(kNow - 1000, kNow - 1000, {{"c", kNow - 1000, ""}}));
    EXPECT_EQ(fetcher_->state(), F2MessageFetcherStateFinishedNoMore);
    // The second reply begins and ends at the same second. Caching it would extend nothing, so
    // only the first reply remains.
    EXPECT_EQ(fetcher_->cache().size(), 1u);
    EXPECT_EQ(receiver_->pages.back(), "b,c");

    // Newer with nothing cached above: no request, no more.
    fetcher_->fetchNewerMessagesFromMessage(at(kNow - 10));
    // Message "a" lies at exactly this second, and a message at the starting point does not count
    // as something newer.
    EXPECT_EQ(fetcher_->state(), F2MessageFetcherStateFinishedNoMore);
    EXPECT_EQ(transport_->sent.size(), 2u);

    // A recreated fetcher keeps the cache: its start asks the server nothing.
    const auto again = fetcher_->recreate();
    auto receiver = std::make_shared<SearchReceiver>();
    again->startWithDelegate(receiver, 10, nullptr);
    platform::RunLoop::main().pump();
    // "c" is missing because its reply was never cached. The new fetcher delivers the first page
    // although the old one had already reached the end.
    EXPECT_EQ(receiver->pages, std::vector<std::string>{"a,b"});
    EXPECT_EQ(transport_->sent.size(), 2u);
}

TEST_F(MessageSearchFetcherTest, SeamsAndTheYearBoundary) {
    make();
    const std::int64_t t = kNow - 5000;
    fetcher_->startWithDelegate(receiver_, 10, at(t + 500));
    // A start message sets the newer end of the first request to its own timestamp.
    EXPECT_EQ(transport_->sent[0].search["datesFrom"].asInt64(), t + 500);
    answer(reply(t + 500, t - 100, {{"a", t + 200, ""}, {"b", t, ""}}));
    // From the oldest cached message's own second: the server is asked below the cached range,
    // and the message at the seam comes again with the next page.
    fetcher_->fetchOlderMessagesFromMessage(at(t));
    ASSERT_EQ(transport_->sent.size(), 2u);
    // The cached range reaches 100 seconds below "b", so the next request continues from t - 100
    // and not from t.
    EXPECT_EQ(transport_->sent[1].search["datesFrom"].asInt64(), t - 100);
    answer(reply(t - 100, kNow - F2MessageSearchResult::kOneYear, {{"c", t - 300, ""}}));
    // The starting second is included when fetching older messages. Otherwise another message
    // sharing the second of "b" could be missed.
    EXPECT_EQ(receiver_->pages.back(), "b,c");
    EXPECT_EQ(fetcher_->state(), F2MessageFetcherStateFinishedNoMore);  // a year back: the end
}

TEST_F(MessageSearchFetcherTest, InterruptedRequestGoesAgainWhenTheTransportIsReady) {
    make();
    fetcher_->startWithDelegate(receiver_, 10, nullptr);
    // The transport is marked as not ready before the error arrives, so that the fetcher has to
    // wait for readyChanged.
    transport_->ready = false;
    transport_->sent[0].error(F2MessageSearchTransport::Error::NotReady);
    platform::RunLoop::main().pump();
    EXPECT_EQ(receiver_->events, std::vector<std::string>{"interrupt"});
    // An interruption does not end the fetch: the state stays at fetching, and the same request is
    // sent once more after the recovery.
    EXPECT_EQ(fetcher_->state(), F2MessageFetcherStateFetchingOlder);
    transport_->ready = true;
    transport_->readyChanged();
    platform::RunLoop::main().pump();
    EXPECT_EQ(receiver_->events, (std::vector<std::string>{"interrupt", "recover"}));
    ASSERT_EQ(transport_->sent.size(), 2u);
    EXPECT_EQ(transport_->sent[1].search, transport_->sent[0].search);
    transport_->sent[1].error(F2MessageSearchTransport::Error::Failed);
    platform::RunLoop::main().pump();
    // Unlike NotReady, a failed request ends the fetch, and no third attempt is waited for.
    EXPECT_EQ(fetcher_->state(), F2MessageFetcherStateFinishedNoMore);
}

TEST_F(MessageSearchFetcherTest, ClientSideFilteringRewritesTheCachedReply) {
    make(F2MessageMatcher::matcherForAttachmentMessages());
    fetcher_->startWithDelegate(receiver_, 10, nullptr);
    answer(reply(kNow, kNow - 1000, {{"a", kNow - 10, "ATTACHMENT"}, {"b", kNow - 20, ""}, {"c", kNow - 30, "ATTACHMENT"}}));
    EXPECT_EQ(receiver_->pages, std::vector<std::string>{"a,c"});
    ASSERT_EQ(fetcher_->cache().size(), 1u);
    // The count is that of the messages left after filtering, two of the three received.
    EXPECT_EQ(fetcher_->cache()[0].count, 2u);
    // The cached text itself has lost the event, so a later fetch from the cache cannot bring it
    // back. The quotes make this a search for the id and not for a letter somewhere in the text.
    EXPECT_EQ(fetcher_->cache()[0].responseData.find("\"b\""), std::string::npos);
}

TEST_F(MessageSearchFetcherTest, RunawayFetchesStop) {
    make();
    fetcher_->startWithDelegate(receiver_, 10, nullptr);
    answer(reply(kNow, kNow - 1000, {{"a", kNow - 10, ""}}));
    // Six older fetches within a second: the sixth fires the alarm; every later one is refused.
    for (int i = 0; i < 6; ++i) {
        fetcher_->fetchOlderMessagesFromMessage(at(kNow - 2000 - i));
        fetcher_->didNotUseAllResults();
        // Each reply begins where the one before ended: for i = 1 it covers kNow - 1010 down to
        // kNow - 1020. The search therefore makes progress every time, and a range that stands
        // still is not what ends it.
        answer(reply(kNow - 1000 - 10 * i, kNow - 1010 - 10 * i, {{"o" + std::to_string(i), kNow - 1005 - 10 * i, ""}}));
    }
    // Counted after the loop, so the check concerns only the one extra fetch that follows.
    const auto sent = transport_->sent.size();
    fetcher_->fetchOlderMessagesFromMessage(at(kNow - 9000));
    EXPECT_EQ(transport_->sent.size(), sent);
    EXPECT_EQ(fetcher_->state(), F2MessageFetcherStateFinishedNoMore);
}

// Newer from the cache: the cached reply serves it. When the target moves above that reply
// before it is processed, the fetcher says so and ends; the line names the fetcher and the
// operation.
TEST_F(MessageSearchFetcherTest, NewerFromTheCacheAndATargetAboveIt) {
    make();
    fetcher_->startWithDelegate(receiver_, 10, nullptr);
    answer(reply(kNow, kNow - 1000, {{"a", kNow - 10, ""}, {"b", kNow - 500, ""}}));
    fetcher_->fetchNewerMessagesFromMessage(at(kNow - 700));
    platform::RunLoop::main().pump();
    EXPECT_EQ(receiver_->pages.back(), "a,b");
    // Both messages are newer than kNow - 700, so the cache has something to give and the fetch
    // ends with more to come, in contrast to a fetch that finds nothing above its start.
    EXPECT_EQ(fetcher_->state(), F2MessageFetcherStateFinishedHasMore);
    EXPECT_EQ(transport_->sent.size(), 1u);

    std::vector<std::string> errors;
    kxConsole_resetForTesting();
    platform::Value level = platform::Value::dictionary();
    level["stdoutLevel"] = "ERROR";
    level["logfileLevel"] = "NONE";
    kxConsole_overrideConfig(platform::Value::dictionary({{"MESSAGE", level}}));
    kxConsole_installTap([&errors](LogLevelType, const std::string& text) { errors.push_back(text); });
    fetcher_->fetchNewerMessagesFromMessage(at(kNow - 700));
    // The loop has not been pumped since the first call, so that operation is still open. Its
    // predicate keeps kNow - 700 while the target becomes kNow + 100, above the cached reply's
    // newer end, kNow.
    fetcher_->fetchNewerMessagesFromMessage(at(kNow + 100));  // still fetching: only the target moves
    platform::RunLoop::main().pump();
    // The tap comes out before the ASSERT checks, because a failing one returns from the test and
    // would leave the tap pointing at a vector that is gone.
    kxConsole_installTap(KXConsoleTap());
    kxConsole_resetForTesting();
    EXPECT_EQ(fetcher_->state(), F2MessageFetcherStateFinishedNoMore);
    ASSERT_EQ(errors.size(), 1u);
    // "<F2MessageSearchFetcher: 0x…>[state:… targetTimestamp:… resultPredicate:…] processResponse: …"
    const auto begin = errors[0].find("<F2MessageSearchFetcher: 0x");  // after the category
    ASSERT_NE(begin, std::string::npos) << errors[0];
    const std::string text = errors[0].substr(begin);
    // The object's address and the state vary or are not fixed here, so the line is checked in
    // pieces: its start, this exact ending, and the order of the fields in between.
    const std::string tail = " resultPredicate:timestamp >= " + std::to_string(kNow - 700) +
                             "] processResponse: unimplmented: fetching newer, targetTimestamp:" + std::to_string(kNow + 100) +
                             " > result.datesFrom:" + std::to_string(kNow) + " ";
    EXPECT_TRUE(text.ends_with(tail)) << text;
    const auto state = text.find(">[state:");
    const auto target = text.find(" targetTimestamp:");
    EXPECT_TRUE(state != std::string::npos && target > state && target < text.size() - tail.size()) << text;
    // The tail starts at text.size() - tail.size(), so adding the bracket's place within the tail
    // gives its expected place in the line. An earlier closing bracket would be found first and
    // fail the check.
    EXPECT_EQ(text.find(']'), text.size() - tail.size() + tail.find(']')) << text;  // one bracket group
}

}  // namespace
