/*
 * Builds a TransactionManager whose surroundings a test can script and read back. The fixture
 * installs a factory holding the fake cache and queue, gives it the fake transport, then fetches
 * the manager by server type. A test calls start, finds the request in the transport's sent list
 * and answers it with reply, which goes back in through a static TransportInterface call; results
 * gather in a TxnMgrCallback. Cache rows and queue events are both named by the transport's
 * request key, so they can be matched to each other. The transport, cache, queue and callback each
 * lock their own records.
 */
#pragma once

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

namespace txnmgr_test {

using namespace std::chrono_literals;

// The transport is constructed with this name, and getInstance and reply both look it up by the
// same name, so the three must agree.
constexpr const char* kTxnServerType = "Fake";

// A request whose identity text is given; its policy switches are plain fields.
class TxnMgrRequest : public Request, public std::enable_shared_from_this<TxnMgrRequest> {
public:
    explicit TxnMgrRequest(std::string identity) : identity_(std::move(identity)) {}
    // Requests must be owned by a shared_ptr, because createResponse calls shared_from_this; one
    // built on the stack would throw std::bad_weak_ptr there.
    static std::shared_ptr<TxnMgrRequest> create(const std::string& identity) {
        return std::make_shared<TxnMgrRequest>(identity);
    }

    std::shared_ptr<Response> createResponse() const override;
    // No server request is needed, since the fake transport reads the identity text straight from
    // the request object.
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string&) const override { return nullptr; }
    bool isCachable() const override { return cachable; }
    int cacheRefreshTime() const override { return refreshTime; }
    bool isPersistent() const override { return persistent; }
    bool responsesNeedToBeParsed() const override { return parsedSeparately; }
    bool requireCompleteResponse() const override { return requireComplete; }
    bool isSimilarRequest(std::shared_ptr<const Request> other, const TransportInterface&) const override {
        // With no function set this is false, so by default a request is similar to no other.
        // Testing the std::function first also avoids the std::bad_function_call that an empty one
        // throws.
        return similarTo && similarTo(other);
    }

    const std::string& identity() const { return identity_; }

    bool cachable = false;
    int refreshTime = 59;
    bool persistent = false;
    bool parsedSeparately = false;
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
    // Sets payload only when the status is 0, so a response that threw keeps its earlier text. For
    // example "0|hello" stores hello, while "12|Busy" throws BackendErrorException with code 12
    // and reason Busy.
    void initWithPayload(const char* data, std::size_t length, const std::string&) override {
        const std::string text(data, length);
        // Checked before the tokenizer, which would otherwise turn this text into a failed number
        // parse and a different kind of exception.
        if (text == "boom") throw std::runtime_error("boom");
        ByteArrayTokenizer tokenizer(data, static_cast<int>(length));
        const int status = tokenizer.nextInt();
        // A reply may end after its status; the missing token then becomes an empty text instead
        // of a further read.
        const std::string rest = tokenizer.hasMoreTokens() ? *tokenizer.nextString() : std::string();
        if (status != 0) throw BackendErrorException(status, rest);
        payload = rest;
    }
    std::string payload;
};

// Defined outside the class because it needs the complete TxnMgrResponse, which is declared after
// the request.
inline std::shared_ptr<Response> TxnMgrRequest::createResponse() const {
    return std::make_shared<TxnMgrResponse>(shared_from_this());
}

inline std::string txnPayloadOf(const std::shared_ptr<TransactionResult>& result) {
    auto response = std::dynamic_pointer_cast<TxnMgrResponse>(result->getResponse());
    return response ? response->payload : std::string("<none>");
}

// The transport: records every send; may fail every send at once, as the gateway binding does
// without a connection (the failure re-enters the manager on the sending thread).
class TxnMgrTransport : public TransportInterface {
public:
    TxnMgrTransport() : TransportInterface(kTxnServerType) {}
    ~TxnMgrTransport() override {
        // The flag is shared with the test, so it can still be read after the transport is gone.
        if (destroyed) *destroyed = true;
    }
    using TransportInterface::getServerRequest;

    void send(std::shared_ptr<Request> request) const override {
        {
            // The lock covers only the push. A failure reported below can lead to another send on
            // this same thread, and a std::mutex can't be locked twice by one thread.
            std::lock_guard<std::mutex> guard(sentMutex);
            sent.push_back(request);
        }
        if (failAtOnce) {
            // The request has already been recorded, so a send that fails this way still counts in
            // sentCount.
            processResponseError(std::make_shared<TransactionResult>(request, nullptr, false, true, -1, "Not connected",
                                                                     true, getServerType()));
        }
    }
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

    std::vector<std::string> sentIdentities() const {
        std::lock_guard<std::mutex> guard(sentMutex);
        std::vector<std::string> out;
        // getSerialisedRequest takes no lock, so it can be called while sentMutex is held.
        // Identities come out in send order, with repeats kept.
        for (const auto& request : sent) out.push_back(getSerialisedRequest(request));
        return out;
    }
    std::size_t sentCount() const {
        std::lock_guard<std::mutex> guard(sentMutex);
        return sent.size();
    }

    mutable std::mutex sentMutex;  // guards sent
    // The shared pointers keep the requests alive, so a test can take one from here and answer it
    // later.
    mutable std::vector<std::shared_ptr<Request>> sent;
    std::atomic<bool> failAtOnce{false};
    std::shared_ptr<std::atomic<bool>> destroyed;
};

// The cache: payloads by key with their arrival time, parsed again on every read. A payload
// "0|cachefail" makes the write fail.
class TxnMgrCache : public Cache {
public:
    TxnMgrCache() : Cache(nullptr) {}  // no database: every operation below is the test's own
    std::shared_ptr<Response> getCacheEntry(std::shared_ptr<const Request> request,
                                            const TransportInterface& transport) override {
        const std::string key = transport.getRequestKey(request);
        std::lock_guard<std::mutex> guard(mutex);
        auto found = rows.find(key);
        if (found == rows.end()) return nullptr;
        // A fresh response is parsed for each hit, so two reads don't share one object. A row
        // whose payload is a failure, such as "5|x", makes the read itself throw, and the guard
        // releases the mutex on the way out.
        auto response = request->createResponse();
        transport.initResponseWithPayload(response, found->second.payload.data(), found->second.payload.size());
        // The parsed object is new, so the stored time has to be copied onto it; otherwise the age
        // of the row would be lost.
        response->setUpdateTime(found->second.updateTime);
        return response;
    }
    bool setCacheEntry(std::shared_ptr<const Request> request, std::shared_ptr<Response> response, const void* data,
                       std::size_t length, const TransportInterface& transport) override {
        const std::string payload(static_cast<const char*>(data), length);
        // Thrown before the map is touched, so an earlier row for the same key survives a failed
        // write.
        if (payload == "0|cachefail") throw KXException("cache write failed");
        const std::string key = transport.getRequestKey(request);
        std::lock_guard<std::mutex> guard(mutex);
        auto found = rows.find(key);
        // True only for an existing row with identical bytes: writing "0|a" twice under one key
        // returns false, then true, and a following "0|b" returns false. It has to be worked out
        // before the assignment below, which overwrites the old payload.
        const bool unchanged = found != rows.end() && found->second.payload == payload;
        // Runs for an unchanged payload too, so the row takes the new response's time even when
        // its text stays the same.
        rows[key] = Row{payload, response->getUpdateTime()};
        return unchanged;
    }
    bool hasCache(std::shared_ptr<const Request> request, const TransportInterface& transport) override {
        std::lock_guard<std::mutex> guard(mutex);
        return rows.count(transport.getRequestKey(request)) != 0;
    }
    void cleanCache(int seconds) override {
        std::lock_guard<std::mutex> guard(mutex);
        // Records the argument only; the rows stay as they are.
        cleaned.push_back(seconds);
    }
    void clearMemoryCache() override {
        std::lock_guard<std::mutex> guard(mutex);
        ++memoryClears;
    }

    // Seeds a row directly, without a response or the failure check in setCacheEntry, so even a
    // payload that can't be parsed may be stored, with a time the test picks.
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
        // The hook is taken out and cleared before it runs, so an addToQueue made from inside it
        // doesn't start it again. It runs with the queue's lock held, after the event has been
        // recorded.
        if (onAdd) std::exchange(onAdd, {})();
    }
    void removeFromQueue(std::shared_ptr<const Request> request, const TransportInterface& transport) override {
        std::lock_guard<std::recursive_mutex> guard(mutex);
        events.push_back("remove " + transport.getRequestKey(request));
    }
    void sendNextRequest(const TransportInterface& transport) override {
        std::lock_guard<std::recursive_mutex> guard(mutex);
        events.push_back("replay " + transport.getServerType());
        // Runs on the calling thread under the lock. Because the mutex is recursive, the replay
        // may call back into this queue, while another thread has to wait until it returns.
        if (replay) replay();
    }
    std::vector<std::string> takeEvents() {
        std::lock_guard<std::recursive_mutex> guard(mutex);
        // Hands over the list and leaves it empty, so a call shows just the events since the
        // previous one.
        return std::exchange(events, {});
    }

    std::recursive_mutex mutex;  // guards events; held while a replay starts
    std::vector<std::string> events;
    std::function<void()> replay;
    std::function<void()> onAdd;  // run once, inside the next addToQueue
};

class TxnMgrCallback : public TransactionCallback {
public:
    void processResponseImp(std::shared_ptr<TransactionResult> result) const override {
        std::function<void()> then;
        {
            std::lock_guard<std::mutex> guard(mutex);
            results.push_back(result);
            // Copied under the lock and called after its release, so the function may use count or
            // all on this callback, which would otherwise block on the same mutex. The result is
            // already stored by then.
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

class TxnMgrAdapter : public ITransactionManagerMarketDataLockAdapter {
public:
    // Reads the field at the time of the call, so a test can change the answer midway.
    bool shouldRetryMarketDataTransactions() override { return retry; }
    int intervalSinceLastLockRequested() override { return 3; }
    void notifyNeedsMarketDataLock(const std::string& message) override { messages.push_back(message); }

    bool retry = false;
    std::vector<std::string> messages;
};

class TransactionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is made virtual first, so that nothing built below takes the machine's time
        // from it.
        platform::Clock::useVirtual(platform::Date{1700000000});
        cache = std::make_shared<TxnMgrCache>();
        queue = std::make_shared<TxnMgrQueue>();
        factory = std::make_shared<TransactionManagerFactory>(queue, cache);
        TransactionManagerFactory::replaceFactoryForTesting(factory);
        auto owned = std::make_unique<TxnMgrTransport>();
        // The raw pointer has to be taken before the move below leaves owned empty. It is valid
        // only while the manager keeps the transport.
        transport = owned.get();  // the manager owns it
        factory->createInstance(std::move(owned));
        // Must follow createInstance, which is given the transport for this server type.
        manager = TransactionManager::getInstance(kTxnServerType);
    }
    void TearDown() override {
        // This and the next line undo the process-wide settings, so a later test doesn't inherit
        // this factory or the virtual clock.
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        platform::Clock::useReal();
    }

    // The usual options: cached replies allowed, checked in the posted step, throttled.
    bool start(const std::shared_ptr<Request>& request, const std::shared_ptr<TxnMgrCallback>& callback,
               bool queueAtFront = true, long throttle = 3000) {
        return manager->startTransaction(request, callback, true, true, false, queueAtFront, throttle);
    }
    // A reply as the transport hands it over: found by server type.
    static void reply(const std::shared_ptr<Request>& request, const std::string& payload) {
        // No transport object is passed, so the server type alone decides who gets the reply. A
        // successful payload must carry its status, as in "0|hello".
        TransportInterface::processResponse(kTxnServerType, request, payload.data(), payload.size());
    }
    // Whole seconds of the virtual clock, the cast dropping any fraction; 1700000000 until a test
    // moves the clock.
    long now() const { return static_cast<long>(platform::Clock::now().secondsSince1970); }

    std::shared_ptr<TxnMgrCache> cache;
    std::shared_ptr<TxnMgrQueue> queue;
    std::shared_ptr<TransactionManagerFactory> factory;
    TxnMgrTransport* transport = nullptr;  // owned by the manager
    TransactionManager* manager = nullptr;
};

}  // namespace txnmgr_test
