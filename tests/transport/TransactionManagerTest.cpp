/*
 * Drives a transaction manager through whole request lifetimes and checks what was sent, cached,
 * queued and delivered after each step. A request enters through startTransaction and leaves
 * through a send that is only recorded; the test then feeds in reply text by server type, which is
 * parsed, perhaps cached, and handed to a recording callback. Replies and failures are delivered
 * inside the call that brings them, so most checks follow directly without waiting. The factory
 * and the virtual clock are set through static calls, so a fixture must install them before a
 * manager is looked up and reset them afterwards. The last tests work on the factory alone, with
 * no manager registered at the start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/transport/appframe/ITransactionManagerMarketDataLockAdapter.h"
#include "src/transport/appframe/PersistentRequestManager.h"
#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"
#include "src/transport/appframe/Cache.h"
#include "src/transport/appframe/TransactionCallback.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/TransportInterface.h"

// The transaction manager against a transport, cache and persistent queue of the test's own (same
// interfaces as the real ones), so that every send, cache call and queue row can be seen and
// every reply is delivered by hand. The runs over the test gateway are in the gateway binding's tests.

namespace {

using namespace std::chrono_literals;

// Key that ties the pieces together: the transport reports it, the manager is looked up by it, and
// replies and failures are routed by it. If these differed, a reply would not find its manager.
constexpr const char* kTxnServerType = "Fake";

// A request whose identity text is given; its policy switches are plain fields.
class TxnMgrRequest : public Request, public std::enable_shared_from_this<TxnMgrRequest> {
public:
    explicit TxnMgrRequest(std::string identity) : identity_(std::move(identity)) {}
    // Requests have to be owned by a shared_ptr, because createResponse calls shared_from_this,
    // which throws std::bad_weak_ptr for an object on the stack.
    static std::shared_ptr<TxnMgrRequest> create(const std::string& identity) {
        return std::make_shared<TxnMgrRequest>(identity);
    }

    // Defined below the response class, which is still unknown at this point.
    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string&) const override { return nullptr; }
    bool isCachable() const override { return cachable; }
    int cacheRefreshTime() const override { return refreshTime; }
    bool isPersistent() const override { return persistent; }
    bool responsesNeedToBeParsed() const override { return parsedSeparately; }
    bool requireCompleteResponse() const override { return requireComplete; }
    // With no predicate set a request counts as similar to nothing, so the override option drops
    // nothing on its behalf.
    bool isSimilarRequest(std::shared_ptr<const Request> other, const TransportInterface&) const override {
        return similarTo && similarTo(other);
    }

    const std::string& identity() const { return identity_; }

    bool cachable = false;
    // Greatest age in seconds at which a cached reply still counts as fresh. The tests sit on both
    // sides of the edge: a row 59 seconds old answers alone, one 60 seconds old is followed by a
    // send.
    int refreshTime = 59;
    bool persistent = false;
    // When true, two requests with equal identity text are sent separately and a reply goes only
    // to the request object it was given for.
    bool parsedSeparately = false;
    // When false, a network reply equal to the cached one already delivered is not delivered
    // again.
    bool requireComplete = true;
    std::function<bool(std::shared_ptr<const Request>)> similarTo;

private:
    std::string identity_;
};

// "0|text": success keeping the text; "<code>|<message>": the server's failure; "boom": a failure
// outside the KXException family; anything else fails in the tokenizer.
class TxnMgrResponse : public Response {
public:
    using Response::Response;
    // Splits the text into a status and a rest, for example "17|Denied" into 17 and "Denied", and
    // throws with both when the status is not 0. A text without a second token gives an empty
    // rest. The payload is assigned last, so a response that failed to parse keeps an empty one.
    void initWithPayload(const char* data, std::size_t length, const std::string&) override {
        const std::string text(data, length);
        // Checked before the tokenizer sees the text, which would otherwise fail on it with an
        // exception of its own and leave the foreign exception path untested.
        if (text == "boom") throw std::runtime_error("boom");
        ByteArrayTokenizer tokenizer(data, static_cast<int>(length));
        const int status = tokenizer.nextInt();
        const std::string rest = tokenizer.hasMoreTokens() ? *tokenizer.nextString() : std::string();
        if (status != 0) throw BackendErrorException(status, rest);
        payload = rest;
    }
    std::string payload;
};

std::shared_ptr<Response> TxnMgrRequest::createResponse() const {
    return std::make_shared<TxnMgrResponse>(shared_from_this());
}

std::string txnPayloadOf(const std::shared_ptr<TransactionResult>& result) {
    auto response = std::dynamic_pointer_cast<TxnMgrResponse>(result->getResponse());
    return response ? response->payload : std::string("<none>");
}

// The transport: records every send; may fail every send at once, as the gateway binding does
// without a connection (the failure re-enters the manager on the sending thread).
class TxnMgrTransport : public TransportInterface {
public:
    TxnMgrTransport() : TransportInterface(kTxnServerType) {}
    // Reports the destruction through a flag the test also holds, since the transport itself can
    // no longer be read by then.
    ~TxnMgrTransport() override {
        if (destroyed) *destroyed = true;
    }
    using TransportInterface::getServerRequest;

    void send(std::shared_ptr<Request> request) const override {
        {
            // The lock covers only the recording and is released before the failure below is
            // reported. That report can run a callback which starts another transaction and comes
            // back into send on this thread, where a std::mutex still held would deadlock.
            std::lock_guard<std::mutex> guard(sentMutex);
            sent.push_back(request);
        }
        if (failAtOnce) {
            // The result carries no response, is not from the cache, is complete, has code -1 and
            // is marked as a connection error.
            processResponseError(std::make_shared<TransactionResult>(request, nullptr, false, true, -1, "Not connected",
                                                                     true, getServerType()));
        }
    }
    // The identity text serves as the wire form. The tests also count on the request key being
    // that same text, both when they seed cache rows and when they compare queue events.
    std::string getSerialisedRequest(std::shared_ptr<const Request> request) const override {
        auto own = std::dynamic_pointer_cast<const TxnMgrRequest>(request);
        if (!own) throw KXException("not a test request");
        return own->identity();
    }
    std::shared_ptr<const ByteBuffer> getSerialisedRequestBlob(std::shared_ptr<const Request> request) const override {
        return std::make_shared<ByteBuffer>(getSerialisedRequest(request));
    }
    std::shared_ptr<const ServerRequest> getServerRequest(std::shared_ptr<const Request>) const override {
        return nullptr;
    }
    void initResponseWithPayload(std::shared_ptr<Response> response, const void* data, std::size_t length) const override {
        response->initWithPayload(static_cast<const char*>(data), length, getServerType());
    }
    std::string getPersistentServerRequestData(std::shared_ptr<const Request>) const override { return {}; }
    std::shared_ptr<const ServerRequest> getServerRequest(std::shared_ptr<const Request>, std::shared_ptr<const ByteBuffer>,
                                                          const std::string&) const override {
        return nullptr;
    }

    // Builds the list in send order, so back() is the latest send. getSerialisedRequest does not
    // take sentMutex, which is why it can be called while the lock is held.
    std::vector<std::string> sentIdentities() const {
        std::lock_guard<std::mutex> guard(sentMutex);
        std::vector<std::string> out;
        for (const auto& request : sent) out.push_back(getSerialisedRequest(request));
        return out;
    }
    std::size_t sentCount() const {
        std::lock_guard<std::mutex> guard(sentMutex);
        return sent.size();
    }

    mutable std::mutex sentMutex;  // guards sent
    // Mutable because send is const in the interface. Holding the shared_ptr keeps each request
    // alive after the test lets go of it.
    mutable std::vector<std::shared_ptr<Request>> sent;
    std::atomic<bool> failAtOnce{false};
    // Empty unless a test wants to observe the destruction.
    std::shared_ptr<std::atomic<bool>> destroyed;
};

// The cache: payloads by key with their arrival time, parsed again on every read. A payload
// "0|cachefail" makes the write fail.
class TxnMgrCache : public Cache {
public:
    TxnMgrCache() : Cache(nullptr) {}  // no database: every operation below is the test's own
    // Returns a newly parsed response on each read, or null when the key has no row. Rows hold the
    // raw text including its status, so a stored failure text would throw here just as it would on
    // arrival.
    std::shared_ptr<Response> getCacheEntry(std::shared_ptr<const Request> request,
                                            const TransportInterface& transport) override {
        const std::string key = transport.getRequestKey(request);
        std::lock_guard<std::mutex> guard(mutex);
        auto found = rows.find(key);
        if (found == rows.end()) return nullptr;
        auto response = request->createResponse();
        transport.initResponseWithPayload(response, found->second.payload.data(), found->second.payload.size());
        // Parsing does not set the arrival time, so it is copied from the row; the age of a cached
        // reply is judged by it.
        response->setUpdateTime(found->second.updateTime);
        return response;
    }
    // Returns true only when the row already held exactly the same text; a first write gives
    // false. The row is rewritten either way, so an unchanged reply still moves the update time
    // forward. The manager uses the answer to decide whether a repeated reply may be skipped.
    bool setCacheEntry(std::shared_ptr<const Request> request, std::shared_ptr<Response> response, const void* data,
                       std::size_t length, const TransportInterface& transport) override {
        const std::string payload(static_cast<const char*>(data), length);
        // Thrown before the rows are touched, so a failed write leaves an earlier row as it was.
        if (payload == "0|cachefail") throw KXException("cache write failed");
        const std::string key = transport.getRequestKey(request);
        std::lock_guard<std::mutex> guard(mutex);
        auto found = rows.find(key);
        const bool unchanged = found != rows.end() && found->second.payload == payload;
        rows[key] = Row{payload, response->getUpdateTime()};
        return unchanged;
    }
    // Looks at the key alone, neither at the row's age nor at whether the request is cachable.
    // When the manager denies a cached reply to a request that is not cachable, the decision is
    // therefore its own.
    bool hasCache(std::shared_ptr<const Request> request, const TransportInterface& transport) override {
        std::lock_guard<std::mutex> guard(mutex);
        return rows.count(transport.getRequestKey(request)) != 0;
    }
    // Records the age asked for and keeps the rows, so the tests can check which calls arrive and
    // in what order.
    void cleanCache(int seconds) override {
        std::lock_guard<std::mutex> guard(mutex);
        cleaned.push_back(seconds);
    }
    void clearMemoryCache() override {
        std::lock_guard<std::mutex> guard(mutex);
        ++memoryClears;
    }

    // Seeds a row behind the manager's back with an arrival time of the test's choice, which is
    // how stale and fresh replies are set up without moving the clock.
    void put(const std::string& key, const std::string& payload, long updateTime) {
        std::lock_guard<std::mutex> guard(mutex);
        rows[key] = Row{payload, updateTime};
    }

    struct Row {
        std::string payload;
        long updateTime;
    };
    std::mutex mutex;  // guards every field
    std::map<std::string, Row> rows;
    std::vector<int> cleaned;
    int memoryClears = 0;
};

// The persistent queue: records its calls. Like the real queue it holds its own lock while it
// starts a replay, so that a manager that called the queue under its own lock would deadlock
// against it.
class TxnMgrQueue : public PersistentRequestManager {
public:
    void addToQueue(std::shared_ptr<const Request> request, const TransportInterface& transport) override {
        std::lock_guard<std::recursive_mutex> guard(mutex);
        events.push_back("add " + transport.getRequestKey(request));
    }
    void removeFromQueue(std::shared_ptr<const Request> request, const TransportInterface& transport) override {
        std::lock_guard<std::recursive_mutex> guard(mutex);
        events.push_back("remove " + transport.getRequestKey(request));
    }
    // Runs the hook with the lock held. The mutex is recursive so that a replay calling back into
    // the queue on the same thread does not block itself; a manager on another thread still has to
    // wait.
    void sendNextRequest(const TransportInterface& transport) override {
        std::lock_guard<std::recursive_mutex> guard(mutex);
        events.push_back("replay " + transport.getServerType());
        if (replay) replay();
    }
    // Empties the list as it returns it, so each check sees just the events since the previous
    // one.
    std::vector<std::string> takeEvents() {
        std::lock_guard<std::recursive_mutex> guard(mutex);
        return std::exchange(events, {});
    }

    std::recursive_mutex mutex;  // guards events; held while a replay starts
    std::vector<std::string> events;
    // Empty by default, in which case a replay leaves its event and starts nothing.
    std::function<void()> replay;
};

// Keeps the results in order of arrival and can run a hook after each one. Tests with several
// threads read it too, so the accessors lock and return copies.
class TxnMgrCallback : public TransactionCallback {
public:
    // The result is stored first, so the hook already sees it in count(). The hook is copied under
    // the lock and called after its release, because it may read this callback or start a
    // transaction that delivers to it again on the same thread.
    void processResponseImp(std::shared_ptr<TransactionResult> result) const override {
        std::function<void()> then;
        {
            std::lock_guard<std::mutex> guard(mutex);
            results.push_back(result);
            then = onResult;
        }
        if (then) then();
    }
    std::vector<std::shared_ptr<TransactionResult>> all() const {
        std::lock_guard<std::mutex> guard(mutex);
        return results;
    }
    std::size_t count() const {
        std::lock_guard<std::mutex> guard(mutex);
        return results.size();
    }

    mutable std::mutex mutex;  // guards results and onResult
    mutable std::vector<std::shared_ptr<TransactionResult>> results;
    std::function<void()> onResult;
};

// Lets a test choose the manager's path on a locked refusal by flipping retry between replies, and
// keeps the texts of the lock prompts asked for.
class TxnMgrAdapter : public ITransactionManagerMarketDataLockAdapter {
public:
    bool shouldRetryMarketDataTransactions() override { return retry; }
    int intervalSinceLastLockRequested() override { return 3; }
    void notifyNeedsMarketDataLock(const std::string& message) override { messages.push_back(message); }

    bool retry = false;
    std::vector<std::string> messages;
};

class TransactionManagerTest : public ::testing::Test {
protected:
    // The clock is fixed first, so everything built afterwards reads the same time. The factory
    // has to be in place before the static getInstance lookup, which goes through it.
    void SetUp() override {
        // Time stands still until a test advances it, which lets timestamps be compared for
        // equality and cache ages be exact.
        platform::Clock::useVirtual(platform::Date{1700000000});
        cache = std::make_shared<TxnMgrCache>();
        queue = std::make_shared<TxnMgrQueue>();
        factory = std::make_shared<TransactionManagerFactory>(queue, cache);
        TransactionManagerFactory::replaceFactoryForTesting(factory);
        auto owned = std::make_unique<TxnMgrTransport>();
        // Taken before the move, which leaves owned empty.
        transport = owned.get();  // the manager owns it
        factory->createInstance(std::move(owned));
        manager = TransactionManager::getInstance(kTxnServerType);
    }
    // Factory and clock were set through static calls and would outlast the fixture, so both are
    // reset for the tests that follow.
    void TearDown() override {
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        platform::Clock::useReal();
    }

    // The usual options: cached replies allowed, checked in the posted step, throttled.
    bool start(const std::shared_ptr<Request>& request, const std::shared_ptr<TxnMgrCallback>& callback,
               bool queueAtFront = true, long throttle = 3000) {
        // The three literals mean, in order: a cached reply is allowed, the cache is checked in
        // the posted step, and similar waiting requests are not overridden.
        return manager->startTransaction(request, callback, true, true, false, queueAtFront, throttle);
    }
    // A reply as the transport hands it over: found by server type.
    static void reply(const std::shared_ptr<Request>& request, const std::string& payload) {
        // Works without a manager pointer, so it can also be called once the managers are deleted.
        // Parsing, caching and delivery are finished when it returns.
        TransportInterface::processResponse(kTxnServerType, request, payload.data(), payload.size());
    }
    // Whole seconds, the unit in which the cache rows keep their update time.
    long now() const { return static_cast<long>(platform::Clock::now().secondsSince1970); }

    std::shared_ptr<TxnMgrCache> cache;
    std::shared_ptr<TxnMgrQueue> queue;
    std::shared_ptr<TransactionManagerFactory> factory;
    TxnMgrTransport* transport = nullptr;  // owned by the manager
    // Lives until the factory deletes its instances; from then on neither this pointer nor
    // transport may be used.
    TransactionManager* manager = nullptr;
};

// Sends each payload through a full start and reply and expects exactly one result. A payload that
// fails to parse brings a code and no response: "17|Denied" makes the response throw with 17 and
// "Denied". The cache failure comes after parsing, so that result has both the response and code
// -1.
TEST_F(TransactionManagerTest, ReplyCodesReachTheCallback) {
    struct Case {
        const char* payload;
        int code;
        const char* message;
        bool hasResponse;
    };
    const Case cases[] = {
        {"0|quote", 0, "", true},
        {"17|Denied", 17, "Denied", false},
        {"-5|Locked", -5, "Locked", false},
        {"x|", -1, nullptr, false},          // the tokenizer's own reason
        {"boom", -1, "Unknown error", false},  // not of the KXException family
        {"0|cachefail", -1, "cache write failed", true},  // parsed, then the cache step failed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        // The payload is part of the identity so that each case has its own key. With a shared
        // key, the row cached for "0|quote" would answer the later cases from the cache.
        auto request = TxnMgrRequest::create(std::string("codes ") + c.payload);
        // Needed for the last case, whose failure arises in the cache write; a request that is not
        // cachable keeps no reply.
        request->cachable = true;
        auto callback = std::make_shared<TxnMgrCallback>();
        ASSERT_TRUE(start(request, callback));
        reply(request, c.payload);
        ASSERT_EQ(callback->count(), 1u);
        auto result = callback->all()[0];
        EXPECT_EQ(result->getErrorCode(), c.code);
        // A null message stands for a text this test does not fix; it must only be non-empty.
        if (c.message) {
            EXPECT_EQ(result->getErrorMessage(), c.message);
        } else {
            EXPECT_FALSE(result->getErrorMessage().empty());
        }
        EXPECT_EQ(result->getResponse() != nullptr, c.hasResponse);
        EXPECT_EQ(result->getRequest(), request);
        EXPECT_FALSE(result->getFromCache());
        EXPECT_TRUE(result->getComplete());
        // Code -1 is also used for a lost connection, so this flag is what tells the two apart.
        EXPECT_FALSE(result->isConnectionError());
    }
}

// The clock does not move between start and reply, so the read and update times must equal now()
// exactly.
TEST_F(TransactionManagerTest, SuccessfulReplyIsTimedAndCached) {
    auto request = TxnMgrRequest::create("timed");
    request->cachable = true;
    auto callback = std::make_shared<TxnMgrCallback>();
    start(request, callback);
    reply(request, "0|body");
    auto response = callback->all().at(0)->getResponse();
    EXPECT_EQ(response->getReadTime(), now());
    EXPECT_EQ(response->getUpdateTime(), now());
    EXPECT_TRUE(manager->hasCachedResponse(request));
    // The read parses the stored row again, so getting "body" back shows that the whole text
    // "0|body" was cached. The bare "body" would have failed in the tokenizer.
    EXPECT_EQ(std::dynamic_pointer_cast<TxnMgrResponse>(manager->getCachedResponse(request))->payload, "body");

    auto notCachable = TxnMgrRequest::create("timed");  // same key, but its class keeps no replies
    EXPECT_FALSE(manager->hasCachedResponse(notCachable));
    EXPECT_EQ(manager->getCachedResponse(notCachable), nullptr);
}

// The failure names only the first request, yet the second has the same text and waits on the same
// send. Both must hear of it, and the second gets a result carrying its own request, since a
// caller may compare the request to recognise its answer.
TEST_F(TransactionManagerTest, TransportFailureReachesEveryMatchingTransaction) {
    auto first = TxnMgrRequest::create("down");
    auto second = TxnMgrRequest::create("down");
    auto callback1 = std::make_shared<TxnMgrCallback>();
    auto callback2 = std::make_shared<TxnMgrCallback>();
    start(first, callback1);
    start(second, callback2);
    TransportInterface::processResponseError(
        kTxnServerType, std::make_shared<TransactionResult>(first, nullptr, false, true, -1, "Timed out", false, "Fake"));
    ASSERT_EQ(callback1->count(), 1u);
    ASSERT_EQ(callback2->count(), 1u);
    EXPECT_EQ(callback2->all()[0]->getRequest(), second);
    EXPECT_EQ(callback2->all()[0]->getErrorCode(), -1);
    EXPECT_EQ(callback2->all()[0]->getErrorMessage(), "Timed out");
}

TEST_F(TransactionManagerTest, MarketDataLockedGoesToTheAdapterFirst) {
    auto adapter = std::make_shared<TxnMgrAdapter>();
    manager->setMarketDataLockAdapter(adapter);
    auto request = TxnMgrRequest::create("locked");
    auto callback = std::make_shared<TxnMgrCallback>();
    start(request, callback);
    ASSERT_EQ(transport->sentCount(), 1u);

    // The lock was just acquired: nobody hears of the refusal and the same request goes out again,
    // a second later on the platform clock (not at once: a service still saying "locked" would
    // otherwise be asked in a tight loop).
    adapter->retry = true;
    reply(request, "-5|Locked");
    EXPECT_EQ(callback->count(), 0u);
    EXPECT_EQ(transport->sentCount(), 1u);
    // Half the delay has passed and the loop must turn without a second send; the other half below
    // makes 0.5 + 0.5 = 1 second and releases it.
    platform::Clock::advance(0.5);
    EXPECT_FALSE(platform::RunLoop::main().runUntil([&] { return transport->sentCount() == 2u; }, 0.2));
    platform::Clock::advance(0.5);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return transport->sentCount() == 2u; }, 10));
    EXPECT_TRUE(adapter->messages.empty());

    // Still locked and no retry: the lock prompt is asked for, then the callback hears -5.
    adapter->retry = false;
    // The resend made the same transaction outstanding again, so this reply still finds it.
    reply(request, "-5|Locked");
    EXPECT_EQ(adapter->messages, std::vector<std::string>{"Locked"});
    ASSERT_EQ(callback->count(), 1u);
    EXPECT_EQ(callback->all()[0]->getErrorCode(), -5);
    EXPECT_EQ(callback->all()[0]->getErrorMessage(), "Locked");
    // The count staying at 2 shows that this refusal was final and caused no further send.
    EXPECT_EQ(transport->sentCount(), 2u);

    // Without an adapter the refusal goes straight to the callback.
    manager->setMarketDataLockAdapter(nullptr);
    auto other = TxnMgrRequest::create("locked again");
    auto callback2 = std::make_shared<TxnMgrCallback>();
    start(other, callback2);
    reply(other, "-5|Locked");
    ASSERT_EQ(callback2->count(), 1u);
    EXPECT_EQ(callback2->all()[0]->getErrorCode(), -5);
}

// The second start joins the send already under way, and one reply finishes both transactions.
TEST_F(TransactionManagerTest, IdenticalRequestsShareOneSend) {
    auto first = TxnMgrRequest::create("6|ABC");
    auto second = TxnMgrRequest::create("6|ABC");
    auto callback1 = std::make_shared<TxnMgrCallback>();
    auto callback2 = std::make_shared<TxnMgrCallback>();
    start(first, callback1);
    start(second, callback2);
    EXPECT_EQ(transport->sentCount(), 1u);

    reply(first, "0|quote");
    ASSERT_EQ(callback1->count(), 1u);
    ASSERT_EQ(callback2->count(), 1u);
    EXPECT_EQ(callback1->all()[0]->getRequest(), first);
    EXPECT_EQ(callback2->all()[0]->getRequest(), second);  // each with its own request
    // Both results point to one response object, parsed once. A callback that changed it would
    // change what the other one sees.
    EXPECT_EQ(callback2->all()[0]->getResponse(), callback1->all()[0]->getResponse());
    EXPECT_EQ(txnPayloadOf(callback2->all()[0]), "quote");

    // A later reply for the same text finds nobody waiting.
    reply(first, "0|late");
    EXPECT_EQ(callback1->count(), 1u);
}

// Both requests have the text "news", so a match by text would deliver two results. One result,
// carrying the second request, shows that the reply was matched to the request object.
TEST_F(TransactionManagerTest, RequestsParsedSeparatelyAreNeverMerged) {
    auto first = TxnMgrRequest::create("news");
    auto second = TxnMgrRequest::create("news");
    first->parsedSeparately = second->parsedSeparately = true;
    auto callback = std::make_shared<TxnMgrCallback>();
    start(first, callback);
    start(second, callback);
    EXPECT_EQ(transport->sentCount(), 2u);
    reply(second, "0|b");
    ASSERT_EQ(callback->count(), 1u);
    EXPECT_EQ(callback->all()[0]->getRequest(), second);
}

// Ten sends may be outstanding before a throttled request has to wait. Here req0 to req9 go out
// and req10 waits.
TEST_F(TransactionManagerTest, ElevenThrottledRequestsSendTenThenOne) {
    auto callback = std::make_shared<TxnMgrCallback>();
    std::vector<std::shared_ptr<TxnMgrRequest>> requests;
    for (int i = 0; i < 11; ++i) {
        requests.push_back(TxnMgrRequest::create("req" + std::to_string(i)));
        ASSERT_TRUE(start(requests.back(), callback, false));
    }
    ASSERT_EQ(transport->sentCount(), 10u);

    // A request identical to the waiting eleventh waits too, and later goes with it.
    auto twin = TxnMgrRequest::create("req10");
    start(twin, callback, false);
    EXPECT_EQ(transport->sentCount(), 10u);

    // One reply leaves nine outstanding, so the waiting text goes out once for both its
    // transactions: 10 + 1 = 11 sends. Its reply then gives two results, and with the first that
    // makes three.
    reply(requests[0], "0|a");
    ASSERT_EQ(transport->sentCount(), 11u);
    EXPECT_EQ(transport->sentIdentities().back(), "req10");
    reply(requests[10], "0|k");
    EXPECT_EQ(callback->count(), 3u);  // the first, the eleventh and its twin
    EXPECT_EQ(transport->sentCount(), 11u);
}

TEST_F(TransactionManagerTest, ThrottleOrderAndUnthrottledRequests) {
    auto callback = std::make_shared<TxnMgrCallback>();
    std::vector<std::shared_ptr<TxnMgrRequest>> requests;
    for (int i = 0; i < 10; ++i) {
        requests.push_back(TxnMgrRequest::create("busy" + std::to_string(i)));
        start(requests.back(), callback);
    }
    start(TxnMgrRequest::create("back"), callback, false);
    // Started after "back" but placed ahead of it, so the order of sending below is not the order
    // of starting.
    start(TxnMgrRequest::create("front"), callback, true);
    EXPECT_EQ(transport->sentCount(), 10u);

    // Throttle 0 never waits.
    start(TxnMgrRequest::create("urgent"), callback, false, 0);
    EXPECT_EQ(transport->sentIdentities().back(), "urgent");

    // Eleven outstanding: one reply frees no place yet, the next does, for the one queued at the front.
    reply(requests[0], "0|");
    EXPECT_EQ(transport->sentCount(), 11u);
    // From ten outstanding down to nine: a place is free, "front" takes it and the count is ten
    // again. The next reply repeats this for "back".
    reply(requests[1], "0|");
    EXPECT_EQ(transport->sentIdentities().back(), "front");
    reply(requests[2], "0|");
    EXPECT_EQ(transport->sentIdentities().back(), "back");
}

// Covers both moments at which the cache may be checked. In either case a fresh row must answer
// before startTransaction returns and keep the transport silent.
TEST_F(TransactionManagerTest, FreshCachedReplyAnswersInsideStartAndNothingIsSent) {
    for (bool defer : {false, true}) {
        SCOPED_TRACE(defer ? "checked in the posted step" : "checked before posting");
        auto request = TxnMgrRequest::create(defer ? "fresh deferred" : "fresh");
        request->cachable = true;
        // Exactly as old as the refresh time of 59 seconds, the last age that still counts as
        // fresh.
        cache->put(request->identity(), "0|stored", now() - 59);
        auto callback = std::make_shared<TxnMgrCallback>();
        EXPECT_TRUE(manager->startTransaction(request, callback, true, defer, false, true, 3000));
        ASSERT_EQ(callback->count(), 1u);  // delivered before startTransaction returned
        auto result = callback->all()[0];
        EXPECT_TRUE(result->getFromCache());
        EXPECT_TRUE(result->getComplete());
        EXPECT_EQ(result->getErrorCode(), 0);
        EXPECT_EQ(txnPayloadOf(result), "stored");
        // The read time is that of this delivery, although the row itself is 59 seconds old.
        EXPECT_EQ(result->getResponse()->getReadTime(), now());
    }
    EXPECT_EQ(transport->sentCount(), 0u);

    // Not allowed to use the cache, or not cachable: sent.
    auto request = TxnMgrRequest::create("fresh");
    request->cachable = true;
    // The rows seeded in the loop are still stored under both keys, so each of these sends comes
    // from the request's or the caller's policy and not from an empty cache.
    manager->startTransaction(request, std::make_shared<TxnMgrCallback>(), {.allowCachedResponse = false});
    auto notCachable = TxnMgrRequest::create("fresh deferred");
    manager->startTransaction(notCachable, std::make_shared<TxnMgrCallback>(), {});
    EXPECT_EQ(transport->sentCount(), 2u);
}

// At 60 seconds the row is one second past the refresh time. It is delivered at once as an interim
// answer while the request still goes out, so the callback hears twice.
TEST_F(TransactionManagerTest, StaleCachedReplyThenTheNetworkReply) {
    auto request = TxnMgrRequest::create("stale");
    request->cachable = true;
    cache->put("stale", "0|old", now() - 60);
    auto callback = std::make_shared<TxnMgrCallback>();
    start(request, callback);
    ASSERT_EQ(callback->count(), 1u);
    EXPECT_TRUE(callback->all()[0]->getFromCache());
    // An incomplete result tells the caller that another one is to follow.
    EXPECT_FALSE(callback->all()[0]->getComplete());
    EXPECT_EQ(transport->sentCount(), 1u);

    reply(request, "0|new");
    ASSERT_EQ(callback->count(), 2u);
    EXPECT_FALSE(callback->all()[1]->getFromCache());
    EXPECT_TRUE(callback->all()[1]->getComplete());
    EXPECT_EQ(txnPayloadOf(callback->all()[1]), "new");
}

// The row is 600 seconds old, so it is delivered and the request is sent. The reply has the same
// text, for which the cache write reports unchanged.
TEST_F(TransactionManagerTest, UnchangedReplySkipsOnlyRequestsThatDoNotNeedIt) {
    for (bool requireComplete : {false, true}) {
        SCOPED_TRACE(requireComplete);
        auto request = TxnMgrRequest::create(requireComplete ? "complete" : "autocomplete");
        request->cachable = true;
        request->requireComplete = requireComplete;
        cache->put(request->identity(), "0|same", now() - 600);
        auto callback = std::make_shared<TxnMgrCallback>();
        start(request, callback);
        reply(request, "0|same");
        // The cached delivery counts as one. The unchanged reply adds a second only for the
        // request that requires a complete response.
        EXPECT_EQ(callback->count(), requireComplete ? 2u : 1u);
    }
}

// c0 to c9 are sent, while c10 and then "other" wait. Cancelling by callback takes out c10 and
// leaves the ten outstanding ones alone, so the place freed by c0 goes to "other". A reply for c10
// then finds no transaction and the count stays at one.
TEST_F(TransactionManagerTest, CancelDropsWaitingTransactionsOnly) {
    auto callback = std::make_shared<TxnMgrCallback>();
    auto other = std::make_shared<TxnMgrCallback>();
    std::vector<std::shared_ptr<TxnMgrRequest>> requests;
    for (int i = 0; i < 11; ++i) {
        requests.push_back(TxnMgrRequest::create("c" + std::to_string(i)));
        start(requests.back(), callback, false);
    }
    auto otherWaiting = TxnMgrRequest::create("other");
    start(otherWaiting, other, false);

    factory->cancelAllTransactions(callback);
    reply(requests[0], "0|");   // outstanding: still delivered
    EXPECT_EQ(callback->count(), 1u);
    EXPECT_EQ(transport->sentIdentities().back(), "other");  // the cancelled eleventh is skipped
    reply(requests[10], "0|");  // never sent, nobody waits for it
    EXPECT_EQ(callback->count(), 1u);
}

TEST_F(TransactionManagerTest, OverrideSimilarDropsWaitingRequestsOfTheSameCallback) {
    auto callback = std::make_shared<TxnMgrCallback>();
    auto otherCallback = std::make_shared<TxnMgrCallback>();
    // Ten requests take up all the places, so the searches below have to wait and can still be
    // dropped.
    for (int i = 0; i < 10; ++i) start(TxnMgrRequest::create("fill" + std::to_string(i)), otherCallback);
    auto isSearch = [](std::shared_ptr<const Request> other) {
        auto own = std::dynamic_pointer_cast<const TxnMgrRequest>(other);
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        return own && own->identity().rfind("search ", 0) == 0;
    };
    auto older = TxnMgrRequest::create("search a");
    older->similarTo = isSearch;
    auto foreign = TxnMgrRequest::create("search b");
    foreign->similarTo = isSearch;
    // The flags switch off cached replies and the posted cache check and switch on the override of
    // similar requests. Going to the front each time, "search b" ends up ahead of "search a".
    manager->startTransaction(older, callback, false, false, true, true, 3000);
    manager->startTransaction(foreign, otherCallback, false, false, true, true, 3000);

    auto newer = TxnMgrRequest::create("search ab");
    newer->similarTo = isSearch;
    // Similar to both waiting searches, but only "search a" belongs to this callback and is
    // dropped. The queue becomes "search b", then "search ab".
    manager->startTransaction(newer, callback, false, false, true, false, 3000);

    // Places free up one by one: the older search of the same callback never goes out.
    for (int i = 0; i < 3; ++i) {
        // Copied out of the vector first: the reply can lead to another send, whose push_back may
        // move the elements and leave a reference into the vector dangling. Three replies free
        // three places, enough for "search a" to go out too if it were still waiting.
        auto finished = transport->sent[i];
        reply(finished, "0|");
    }
    auto sent = transport->sentIdentities();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "search a"), 0);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "search b"), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "search ab"), 1);
}

// The row is written when the transaction starts, not when it is sent, and removed when the reply
// comes. A request still held back by the throttle therefore already has its row.
TEST_F(TransactionManagerTest, PersistentRequestsKeepARowUntilTheirReply) {
    auto callback = std::make_shared<TxnMgrCallback>();
    auto request = TxnMgrRequest::create("bookmark");
    request->persistent = true;
    start(request, callback);
    EXPECT_EQ(queue->takeEvents(), std::vector<std::string>{"add bookmark"});
    reply(request, "0|");
    EXPECT_EQ(queue->takeEvents(), std::vector<std::string>{"remove bookmark"});

    // Held back by the throttle: the row is written at once all the same.
    for (int i = 0; i < 10; ++i) start(TxnMgrRequest::create("p" + std::to_string(i)), callback);
    auto waiting = TxnMgrRequest::create("read story");
    waiting->persistent = true;
    start(waiting, callback);
    // p0 to p9 fill the ten places, so p9 being the last send shows that "read story" is still
    // waiting.
    EXPECT_EQ(transport->sentIdentities().back(), "p9");
    EXPECT_EQ(queue->takeEvents(), std::vector<std::string>{"add read story"});

    // A new connection makes the manager ask the queue to replay. No hook is set here, so the
    // request for it is all that is recorded.
    manager->onTransportConnected();
    EXPECT_EQ(queue->takeEvents(), std::vector<std::string>{"replay Fake"});
}

// Both deliveries are nested inside the first call: start, send, failure, callback, second start,
// second send, second failure. A non-recursive lock that the manager held across a send or a
// callback would deadlock on the way.
TEST_F(TransactionManagerTest, SendThatFailsAtOnceIsDeliveredWithoutDeadlock) {
    transport->failAtOnce = true;
    auto callback = std::make_shared<TxnMgrCallback>();
    std::shared_ptr<TxnMgrRequest> first = TxnMgrRequest::create("offline");
    // The callback starts the next transaction from inside the delivery, as features do.
    callback->onResult = [&] {
        // The first result is already stored, so the count is 1 here. On the nested delivery it is
        // 2 and the chain ends; without this condition each failure would start another failing
        // request.
        if (callback->count() == 1) start(TxnMgrRequest::create("offline 2"), callback);
    };
    EXPECT_TRUE(start(first, callback));
    ASSERT_EQ(callback->count(), 2u);  // both failed before startTransaction returned
    EXPECT_EQ(callback->all()[0]->getErrorMessage(), "Not connected");
    EXPECT_TRUE(callback->all()[0]->isConnectionError());
}

TEST_F(TransactionManagerTest, RepliesAfterTheManagersWereDeletedAreDropped) {
    auto callback = std::make_shared<TxnMgrCallback>();
    auto request = TxnMgrRequest::create("late");
    start(request, callback);
    // From here the fixture's manager and transport pointers dangle, so the rest of the test uses
    // only static calls. The late reply finds no manager for its server type.
    factory->deleteAllInstances();
    reply(request, "0|late");
    EXPECT_EQ(callback->count(), 0u);
    EXPECT_THROW(TransactionManager::getInstance(), KXException);
}

// The persistent queue holds its lock while its replay starts a transaction, and the manager adds
// and removes rows while transactions start and finish on other threads: neither may wait for the other.
TEST_F(TransactionManagerTest, ReplayAndPersistentStartsRunTogetherWithoutDeadlock) {
    // Runs on the replaying thread with the queue's lock held, so it takes the locks in the order
    // queue, then manager. Nobody answers "replayed", so its first send stays outstanding and
    // later starts with the same text join it.
    queue->replay = [] {
        auto replayed = TxnMgrRequest::create("replayed");
        TransactionManager::getInstance(kTxnServerType)
            ->startTransaction(replayed, std::make_shared<TxnMgrCallback>(), {});
    };
    auto callback = std::make_shared<TxnMgrCallback>();
    std::atomic<bool> stop{false};
    auto replayer = std::async(std::launch::async, [&] {
        for (int i = 0; i < 2000 && !stop; ++i) manager->onTransportConnected();
    });
    auto starter = std::async(std::launch::async, [&] {
        for (int i = 0; i < 300; ++i) {
            // Twenty texts are used in turn, 15 times each. A single thread starts and answers
            // them, so a text is finished before it comes round again.
            auto request = TxnMgrRequest::create("persist" + std::to_string(i % 20));
            request->persistent = true;
            // Throttle 0 sends at once, so the reply on the next line meets a transaction that is
            // already outstanding.
            start(request, callback, true, 0);
            reply(request, "0|");
        }
    });
    const bool finished = starter.wait_for(60s) == std::future_status::ready;
    // The starter has a fixed amount of work and is awaited first; the flag then cuts short
    // whatever is left of the replays.
    stop = true;
    if (!finished || replayer.wait_for(60s) != std::future_status::ready) {
        ADD_FAILURE() << "deadlock between the manager and the persistent queue";
        // Returning would not end the test: the destructor of a future from std::async waits for
        // its thread, and a deadlocked thread would keep it waiting for ever.
        std::abort();
    }
    EXPECT_EQ(callback->count(), 300u);
}

// Four threads use the same 25 texts, so one thread's reply can also finish another's transaction,
// and that thread's own reply then finds nobody. Whichever reply gets there first, each
// transaction must be delivered once, which gives 200 results per callback.
TEST_F(TransactionManagerTest, ConcurrentStartsAndRepliesDeliverEachTransactionOnce) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::vector<std::shared_ptr<TxnMgrCallback>> callbacks;
    for (int t = 0; t < kThreads; ++t) callbacks.push_back(std::make_shared<TxnMgrCallback>());
    std::vector<std::future<void>> workers;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop changes it while the workers
        // run; the callbacks are captured by reference and outlive the workers.
        workers.push_back(std::async(std::launch::async, [&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                auto request = TxnMgrRequest::create("shared" + std::to_string(i % 25));
                start(request, callbacks[t], (i % 2) == 0);
                reply(request, "0|x");
            }
        }));
    }
    // The counts may be read only after all workers are done, since a result for one callback can
    // be delivered on another worker's thread.
    for (auto& worker : workers) ASSERT_EQ(worker.wait_for(60s), std::future_status::ready);
    for (const auto& callback : callbacks) {
        EXPECT_EQ(callback->count(), static_cast<std::size_t>(kPerThread));
    }
}

// Factory

struct TxnFactoryFixture : ::testing::Test {
    // Registers no manager and leaves the clock alone, because the tests also check how the
    // factory behaves before the first createInstance.
    void SetUp() override {
        cache = std::make_shared<TxnMgrCache>();
        factory = std::make_shared<TransactionManagerFactory>(std::make_shared<TxnMgrQueue>(), cache);
        TransactionManagerFactory::replaceFactoryForTesting(factory);
    }
    void TearDown() override { TransactionManagerFactory::replaceFactoryForTesting(nullptr); }

    std::shared_ptr<TxnMgrCache> cache;
    std::shared_ptr<TransactionManagerFactory> factory;
};

using TransactionManagerFactoryTest = TxnFactoryFixture;

// A second transport for a server type already registered is destroyed and the first manager
// stays, so pointers to it remain valid. With no server type given, getInstance returns that same
// manager.
TEST_F(TransactionManagerFactoryTest, RegistersOneManagerPerServerType) {
    try {
        TransactionManager::getInstance();
        // Reached only when nothing was thrown. FAIL records the failure and returns from the
        // test, so the catch below cannot hide it.
        FAIL();
    } catch (const KXException& e) {
        EXPECT_EQ(e.reason(), "getInstance called on unitialised TransactionManager");
    }
    try {
        factory->createInstance(nullptr);
        FAIL();
    } catch (const KXException& e) {
        EXPECT_EQ(e.reason(), "createInstance called with null TransportInterface");
    }

    auto ownedFirst = std::make_unique<TxnMgrTransport>();
    TxnMgrTransport* first = ownedFirst.get();
    factory->createInstance(std::move(ownedFirst));
    TransactionManager* manager = TransactionManager::getInstance(kTxnServerType);
    EXPECT_EQ(&manager->getTransport(), first);
    EXPECT_EQ(TransactionManager::getInstance(), manager);

    auto second = std::make_unique<TxnMgrTransport>();
    // The flag is shared with the test because createInstance destroys this transport before it
    // returns, and a field of the transport could not be read afterwards.
    auto secondDestroyed = std::make_shared<std::atomic<bool>>(false);
    second->destroyed = secondDestroyed;
    factory->createInstance(std::move(second));
    EXPECT_TRUE(*secondDestroyed);
    EXPECT_EQ(TransactionManager::getInstance(kTxnServerType), manager);

    try {
        TransactionManager::getInstance("xyz");
        FAIL();
    } catch (const KXException& e) {
        EXPECT_EQ(e.reason(), "getInstance called on unitialised TransactionManager cannot find xyz");
    }

    auto firstDestroyed = std::make_shared<std::atomic<bool>>(false);
    // Set late through the raw pointer, which is still valid because the manager kept this
    // transport. Deleting the instances destroys it, and first and manager must not be used after
    // that.
    first->destroyed = firstDestroyed;
    factory->deleteAllInstances();
    EXPECT_TRUE(*firstDestroyed);
}

TEST_F(TransactionManagerFactoryTest, CacheOperationsReachTheSharedCache) {
    // With no manager registered (the wipe at log-off may come after the managers were deleted).
    factory->cleanAllCache();
    factory->deleteAllCache();
    factory->clearAllMemoryCache();
    // The 604800 seconds, or 7 * 24 * 3600, come from cleanAllCache, and the 0 from
    // deleteAllCache, which reaches the cache as a clean with age 0.
    EXPECT_EQ(cache->cleaned, (std::vector<int>{604800, 0}));
    EXPECT_EQ(cache->memoryClears, 1);

    factory->createInstance(std::make_unique<TxnMgrTransport>());
    factory->cleanAllCache();
    factory->clearAllMemoryCache();
    // With a manager registered each call still reaches the cache just once: one more entry here
    // and one more memory clear below, not one for the factory and another for the manager.
    EXPECT_EQ(cache->cleaned, (std::vector<int>{604800, 0, 604800}));
    EXPECT_EQ(cache->memoryClears, 2);
    // The manager uses the very cache object given to the factory, so a wipe through the factory
    // also covers its replies.
    EXPECT_EQ(TransactionManager::getInstance()->getCache(), std::static_pointer_cast<Cache>(cache));
}

}  // namespace
