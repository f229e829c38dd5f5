/*
 * Sends requests through a transaction manager, over a logged-in transport and a test gateway, and
 * checks what the callbacks get: live replies, cached copies, error texts, and the replay of a
 * request whose process was killed. GwRequest builds the server request, GwResponse parses the
 * reply and GwRecorder stores the results, so a typical test starts a request, waits for the
 * recorder's count and then reads the entries. GwLayerTest holds the shared state; startLayer()
 * has to run before start(), because it sets manager_. Further tests call the binding and the
 * reply parser directly, without a gateway. The last two tests are a pair: one runs as a child
 * process, the other starts it, kills it and takes over its home.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/transport/appframe/CocoaTransactionBlockCallback.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/PersistentRequestManager.h"
#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"
#include "src/transport/appframe/TransactionCallback.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerResponse.h"
#include "src/transport/profile/BoundTransactionCallback.h"
#include "testing/gateway/TransactionServices.h"
#include "testing/support/ChildTest.h"
#include "tests/transport/TarvoTransportTestSupport.h"

// The transaction layer end to end: the manager, the real response cache and persistent queue in
// a temporary home, and the gateway binding over a logged-in transport and the test gateway.

namespace {

using testgateway::TransactionServices;
using transport_test::waitFor;

constexpr const char* kGwServerType = TransactionServerRequest::TYPE_NAME;

// A gateway request: a body for an application id, with its policy switches as plain fields.
class GwRequest : public Request, public std::enable_shared_from_this<GwRequest> {
public:
    GwRequest(int appId, std::string body) : appId_(appId), body_(std::move(body)) {}
    // Instances must be owned by a shared_ptr: createResponse() and getServerRequest() call
    // shared_from_this(), which throws std::bad_weak_ptr for an object on the stack. The
    // constructor is public because make_shared needs it.
    static std::shared_ptr<GwRequest> create(int appId, const std::string& body) {
        return std::make_shared<GwRequest>(appId, body);
    }
    static std::shared_ptr<GwRequest> echo(const std::string& body) {
        return create(TransactionServices::kEchoApplicationId, body);
    }

    std::shared_ptr<Response> createResponse() const override;
    // The answer is null for a server type other than the gateway's. The once switch is read here,
    // at the time of the call, so a test has to set it before it starts the request.
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override {
        if (serverType != kGwServerType) return nullptr;
        auto body = std::make_shared<ByteBuffer>(body_);
        return once ? TransactionServerRequest::createOnceTransactionServerRequest(shared_from_this(), appId_, body)
                    : TransactionServerRequest::createTransactionServerRequest(shared_from_this(), appId_, body);
    }
    bool isCachable() const override { return cachable; }
    int cacheRefreshTime() const override { return refreshTime; }
    bool isPersistent() const override { return persistent; }
    bool isBackground() const override { return background; }

    const std::string& body() const { return body_; }

    bool once = false;
    bool background = false;
    bool cachable = true;
    // With the defaults a reply is cached and counts as fresh for 59 seconds, so a second request
    // with the same body is answered without the gateway. A test that wants two live replies sets
    // this to 0, or uses another body.
    int refreshTime = 59;
    bool persistent = false;

private:
    int appId_;
    std::string body_;
};

// The echo service's reply: the pairs "echo" and "serial".
class GwResponse : public Response, public TransactionServerResponse {
public:
    using Response::Response;
    // Joins the two bases: the three-argument entry point of Response ends in the parser of
    // TransactionServerResponse, which takes no server type. A bad payload leaves here as a
    // BackendErrorException.
    void initWithPayload(const char* data, std::size_t length, const std::string&) override {
        TransactionServerResponse::initWithPayload(data, length);
    }
    bool processPairImp(const std::string& key, const std::string& value) override {
        if (key == "echo") echo = value;
        else if (key == "serial") serial = value;
        else return false;
        // True means that the key was taken. A false return turns the whole reply into an
        // "Unrecognized field" failure, as the tests expect for the key XYZ, so a new field of the
        // echo reply needs its own branch here.
        return true;
    }
    std::string echo;
    std::string serial;
};

// Defined out of the class because make_shared needs the complete GwResponse, which in turn is
// declared after GwRequest.
std::shared_ptr<Response> GwRequest::createResponse() const { return std::make_shared<GwResponse>(shared_from_this()); }

std::string gwSerialOf(const std::shared_ptr<TransactionResult>& result) {
    auto response = std::dynamic_pointer_cast<GwResponse>(result->getResponse());
    return response ? response->serial : std::string("<none>");
}

// Records every result it gets, with whether startTransaction delivered it itself: inside the call,
// on the starting thread (a live reply on another thread may come before a slow start returns).
class GwRecorder : public TransactionCallback {
public:
    void processResponseImp(std::shared_ptr<TransactionResult> result) const override {
        // Worked out before the lock is taken, from two atomics, because start() writes them
        // without holding mutex_.
        const bool inside = insideStart.load() && startingThread.load() == std::this_thread::get_id();
        std::lock_guard<std::mutex> guard(mutex_);
        results_.push_back({result, inside});
    }
    struct Entry {
        std::shared_ptr<TransactionResult> result;
        bool insideStart;
    };
    // Returns a copy, so a test can go on reading its entries while another thread appends a
    // result and the vector moves its storage.
    std::vector<Entry> all() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return results_;
    }
    std::size_t count() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return results_.size();
    }

    // Both marks are written by GwLayerTest::start(). A recorder handed straight to
    // startTransaction() keeps the false and the empty thread id, and its entries then say that
    // they came from outside.
    std::atomic<bool> insideStart{false};
    std::atomic<std::thread::id> startingThread{};

private:
    mutable std::mutex mutex_;  // guards results_
    mutable std::vector<Entry> results_;
};

// The transaction layer over the scenario's transport, its databases in the scenario's home.
class GwLayerTest : public transport_test::GatewayScenario {
protected:
    // Installs the services but builds no transaction layer. The derived fixture does that at
    // once, while the persistent test first has to let the child die and switch to its home.
    void SetUp() override {
        GatewayScenario::SetUp();
        services_ = TransactionServices::install(*gateway_);
    }

    void TearDown() override {
        // GoogleTest calls TearDown() even after a fatal failure in SetUp(), so there may be no
        // transport yet. It is stopped first, while the objects that its deliveries reach still
        // exist.
        if (transport_) transport_->stop();
        // Late deliveries of the stopped transport find a factory without managers and are dropped.
        TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        // Drops the fixture's own reference to the replaced factory before the databases are
        // reset. From here on manager_ must not be used.
        factory_.reset();
        DatabaseManager::resetForTesting();
        GatewayScenario::TearDown();
    }

    // A factory over the databases of the current home, with the gateway binding registered.
    void startLayer() {
        // The order matters: the databases are reset so that they are opened again in the current
        // home, then the installed factory is taken away so that getFactory() makes a new one. A
        // test that changes DeviceHome has to do so before this call.
        DatabaseManager::resetForTesting();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
        // Can only follow createInstance(), which registers the binding for this server type.
        manager_ = factory_->getInstance(kGwServerType);
    }

    bool start(const std::shared_ptr<Request>& request, const std::shared_ptr<GwRecorder>& recorder,
               bool allowCached = true, bool deferCacheCheck = true) {
        // The marks are set before the call because a cached reply or an immediate failure is
        // delivered inside it. Use one recorder for one start at a time: a second start would
        // overwrite the thread and the flag that the first one still relies on.
        recorder->startingThread = std::this_thread::get_id();
        recorder->insideStart = true;
        const bool started = manager_->startTransaction(request, recorder, allowCached, deferCacheCheck, false, true, 3000);
        recorder->insideStart = false;
        return started;
    }

    std::size_t framesWithBody(std::int32_t appId, const std::string& body) {
        return countFrames([&](const testgateway::GatewayFrame& frame) {
            return frame.applicationId == appId && frame.bodyText() == body;
        });
    }
    // Sends a request of its own and waits for its reply: every frame enqueued before it has then
    // reached the gateway (the transport sends in order).
    void flushThroughGateway() {
        // The counter makes each body new ("marker|1|", then "marker|2|") and caching is off. A
        // repeated body could be joined to a request in flight or answered from the cache, and
        // then nothing would pass through the gateway.
        auto marker = GwRequest::echo("marker|" + std::to_string(++markers_) + "|");
        marker->cachable = false;
        auto recorder = std::make_shared<GwRecorder>();
        start(marker, recorder);
        ASSERT_TRUE(waitFor([&] { return recorder->count() == 1; }));
    }

    std::shared_ptr<TransactionServices> services_;
    std::shared_ptr<TransactionManagerFactory> factory_;
    // Not owned: it comes from factory_ and has to be fetched again after deleteAllInstances() or
    // a new startLayer().
    TransactionManager* manager_ = nullptr;
    int markers_ = 0;
};

class TransactionGatewayTest : public GwLayerTest {
protected:
    // The layer is built over a transport that is not logged in yet. If the login fails, the fatal
    // assertion in SetUp() keeps GoogleTest from running the test body.
    void SetUp() override {
        GwLayerTest::SetUp();
        startLayer();
        ASSERT_TRUE(login());
    }
};

TEST_F(TransactionGatewayTest, ReplyTravelsAsAFrameAndComesBackParsedAndCached) {
    auto request = GwRequest::echo("6|ABC US|");
    request->once = true;
    auto recorder = std::make_shared<GwRecorder>();
    ASSERT_TRUE(start(request, recorder));
    ASSERT_TRUE(waitFor([&] { return recorder->count() == 1; }));

    const auto result = recorder->all()[0].result;
    EXPECT_EQ(result->getErrorCode(), 0) << result->getErrorMessage();
    EXPECT_EQ(result->getRequest(), request);
    EXPECT_FALSE(result->getFromCache());
    EXPECT_TRUE(result->getComplete());
    auto response = std::dynamic_pointer_cast<GwResponse>(result->getResponse());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->echo, "6|ABC US|");

    auto sent = frame([&](const testgateway::GatewayFrame& f) { return f.bodyText() == "6|ABC US|"; });
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->applicationId, TransactionServices::kEchoApplicationId);
    // The mask looks at this bit alone, on a request started with once set; other flags of the
    // frame do not matter here.
    EXPECT_EQ(sent->flags & 0x8, 0x8);
    // Asked with another object that has the same application id and body but not the once switch,
    // so the cache must find the reply by what the request says and not by its pointer.
    EXPECT_TRUE(manager_->hasCachedResponse(GwRequest::echo("6|ABC US|")));
}

TEST_F(TransactionGatewayTest, FreshCachedReplyAnswersInsideStartAndNothingIsSent) {
    {
        auto first = std::make_shared<GwRecorder>();
        start(GwRequest::echo("6|XYZ US|"), first);
        ASSERT_TRUE(waitFor([&] { return first->count() == 1; }));
    }
    for (const bool deferCacheCheck : {true, false}) {
        SCOPED_TRACE(deferCacheCheck ? "cache checked in the posted step" : "cache checked at once");
        auto request = GwRequest::echo("6|XYZ US|");
        auto recorder = std::make_shared<GwRecorder>();
        ASSERT_TRUE(start(request, recorder, true, deferCacheCheck));
        // There is no wait before this check on purpose: the cached reply has to be there when
        // start() returns, for both values of deferCacheCheck.
        ASSERT_EQ(recorder->count(), 1u);
        const auto entry = recorder->all()[0];
        EXPECT_TRUE(entry.insideStart);
        EXPECT_TRUE(entry.result->getFromCache());
        EXPECT_TRUE(entry.result->getComplete());
        EXPECT_EQ(entry.result->getRequest(), request);
        // The service numbers its replies, so "1" is the reply that the first request stored. A
        // second trip to the gateway would have brought "2", as in the test for stale replies.
        EXPECT_EQ(gwSerialOf(entry.result), "1");
    }
    // Without this step a count of one would prove little, since a surplus frame might still be on
    // its way. Once the marker has been answered, such a frame would have arrived and been
    // counted.
    flushThroughGateway();
    EXPECT_EQ(framesWithBody(TransactionServices::kEchoApplicationId, "6|XYZ US|"), 1u);
}

TEST_F(TransactionGatewayTest, StaleCachedReplyGivesTwoCallbacks) {
    auto first = GwRequest::echo("6|QRS LN|");
    // A refresh time of 0 makes the reply stale as soon as it has any age. The tick below supplies
    // that age: one second is more than 0, while a second request in the same second might still
    // find it fresh.
    first->refreshTime = 0;
    auto firstRecorder = std::make_shared<GwRecorder>();
    start(first, firstRecorder);
    ASSERT_TRUE(waitFor([&] { return firstRecorder->count() == 1; }));
    ASSERT_TRUE(tick());  // one second later the reply is older than its refresh time

    auto again = GwRequest::echo("6|QRS LN|");
    again->refreshTime = 0;
    auto recorder = std::make_shared<GwRecorder>();
    ASSERT_TRUE(start(again, recorder));
    // The stale copy came inside start; on a busy machine the live reply may have come too.
    ASSERT_GE(recorder->count(), 1u);
    ASSERT_TRUE(waitFor([&] { return recorder->count() == 2; }));

    const auto results = recorder->all();
    EXPECT_TRUE(results[0].insideStart);
    EXPECT_TRUE(results[0].result->getFromCache());
    // Not complete means that another result follows for the same request. The live reply after it
    // carries true, and a callback can wait for that one.
    EXPECT_FALSE(results[0].result->getComplete());
    EXPECT_EQ(gwSerialOf(results[0].result), "1");
    EXPECT_FALSE(results[1].insideStart);
    EXPECT_FALSE(results[1].result->getFromCache());
    EXPECT_TRUE(results[1].result->getComplete());
    EXPECT_EQ(gwSerialOf(results[1].result), "2");
    EXPECT_EQ(framesWithBody(TransactionServices::kEchoApplicationId, "6|QRS LN|"), 2u);
}

TEST_F(TransactionGatewayTest, TwoIdenticalRequestsGiveOneFrameAndTwoCallbacks) {
    // Holding the replies keeps the first request in flight while the second one starts. Otherwise
    // the first could be answered in between, and the second would then send a frame of its own
    // because both refuse cached replies.
    gateway_->setHoldReplies(true);
    auto firstRequest = GwRequest::echo("6|DEF US|");
    auto secondRequest = GwRequest::echo("6|DEF US|");
    auto first = std::make_shared<GwRecorder>();
    auto second = std::make_shared<GwRecorder>();
    start(firstRequest, first, false);
    start(secondRequest, second, false);
    ASSERT_TRUE(frame([](const testgateway::GatewayFrame& f) { return f.bodyText() == "6|DEF US|"; }));
    gateway_->setHoldReplies(false);

    ASSERT_TRUE(waitFor([&] { return first->count() == 1 && second->count() == 1; }));
    // Each callback gets its own request object back although one reply serves both; the equal
    // serials below show that it is the same reply.
    EXPECT_EQ(first->all()[0].result->getRequest(), firstRequest);
    EXPECT_EQ(second->all()[0].result->getRequest(), secondRequest);
    EXPECT_EQ(gwSerialOf(first->all()[0].result), gwSerialOf(second->all()[0].result));
    flushThroughGateway();
    EXPECT_EQ(framesWithBody(TransactionServices::kEchoApplicationId, "6|DEF US|"), 1u);
}

TEST_F(TransactionGatewayTest, ErrorFramesAndErrorRepliesCarryTheGatewaysOwnTextAndCode) {
    struct Case {
        std::int32_t appId;
        std::string body;
        int code;
        std::string message;
    };
    // After "raw|" comes the reply as the service sends it: "raw|7|" is answered with "7|", which
    // gives code 7 and no text, and "raw|" alone with an empty reply. In an error frame a leading
    // number becomes the code ("12|Quota exceeded|" gives 12); plain text is kept whole with code
    // -1.
    const std::vector<Case> cases = {
        // Error frames (request type 158): the gateway's words, never "Timed out".
        {TransactionServices::kEchoApplicationId, "notice|Service closed for maintenance", -1,
         "Service closed for maintenance"},
        {TransactionServices::kEchoApplicationId, "notice|12|Quota exceeded|", 12, "Quota exceeded"},
        {4999, "6|nobody serves this|", -1, "Unknown application 4999"},
        // Error replies of the service.
        {TransactionServices::kEchoApplicationId, "raw|7|", 7, ""},
        {TransactionServices::kEchoApplicationId, "raw|-3|Not entitled|", -3, "Not entitled"},
        {TransactionServices::kEchoApplicationId, "raw|x|", -1, "Failed to parse error code"},
        {TransactionServices::kEchoApplicationId, "raw|", -1, "Empty reply"},
        {TransactionServices::kEchoApplicationId, "raw|0|KEY|", -1, "No value for key 'KEY'"},
        {TransactionServices::kEchoApplicationId, "raw|0|XYZ|2|ab|", -1,
         "XYZ: Unrecognized field; key = 'XYZ'; value = 'ab'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        auto request = GwRequest::create(c.appId, c.body);
        auto recorder = std::make_shared<GwRecorder>();
        start(request, recorder);
        ASSERT_TRUE(waitFor([&] { return recorder->count() == 1; }));
        const auto result = recorder->all()[0].result;
        EXPECT_EQ(result->getErrorCode(), c.code);
        EXPECT_EQ(result->getErrorMessage(), c.message);
        EXPECT_FALSE(result->isConnectionError());
        EXPECT_TRUE(result->getComplete());
        // The request is cachable by default, so it is the failure alone that keeps this reply
        // out. A cached failure would answer the next requests until its refresh time had passed.
        EXPECT_FALSE(manager_->hasCachedResponse(request));
    }
}

TEST_F(TransactionGatewayTest, StatusOnlyReplies) {
    for (const auto& [code, message] : std::vector<std::pair<int, std::string>>{{0, ""}, {1013, "Folder is full"}}) {
        services_->setStatus(code, message);
        // The code is part of the body, so the two rounds send "1|0|" and "1|1013|". With one body
        // for both, the second round could be answered from the cached success of the first.
        auto request = GwRequest::create(TransactionServices::kStatusApplicationId, "1|" + std::to_string(code) + "|");
        auto recorder = std::make_shared<GwRecorder>();
        start(request, recorder);
        ASSERT_TRUE(waitFor([&] { return recorder->count() == 1; }));
        EXPECT_EQ(recorder->all()[0].result->getErrorCode(), code);
        EXPECT_EQ(recorder->all()[0].result->getErrorMessage(), message);
    }
}

TEST_F(TransactionGatewayTest, AResultNeverReachesADestroyedOrDeregisteredTarget) {
    // Screen objects receive their results on the main thread, through the proxy of the callback.
    class Screen : public platform::Object {
    public:
        static std::shared_ptr<Screen> create(std::shared_ptr<std::atomic<int>> calls) {
            auto screen = std::shared_ptr<Screen>(new Screen());
            screen->calls_ = std::move(calls);
            return screen;
        }
        ~Screen() override { alive_ = 0; }
        void onTransResponse(std::shared_ptr<CocoaTransactionResult>) {
            EXPECT_EQ(alive_, 0x5eed);  // a destroyed screen would show here (and to the sanitizer)
            ++*calls_;
        }

    private:
        int alive_ = 0x5eed;
        std::shared_ptr<std::atomic<int>> calls_;
    };

    // The counter is shared and outlives the screens, so a call that came too late would still be
    // counted after its screen is gone.
    auto calls = std::make_shared<std::atomic<int>>(0);
    auto destroyed = Screen::create(calls);
    auto deregistered = Screen::create(calls);
    auto living = Screen::create(calls);
    auto toDestroyed = CocoaTransactionCallback::create(destroyed, &Screen::onTransResponse, true);
    auto toDeregistered = CocoaTransactionCallback::create(deregistered, &Screen::onTransResponse, true);
    auto toLiving = CocoaTransactionCallback::create(living, &Screen::onTransResponse, true);
    // Runs on the delivering thread after the three above were given the same reply.
    std::atomic<bool> delivered{false};
    auto last = CocoaTransactionBlockCallback::create([&](std::shared_ptr<CocoaTransactionResult>) { delivered = true; },
                                                      false);

    gateway_->setHoldReplies(true);
    for (const auto& callback : std::vector<std::shared_ptr<TransactionCallback>>{toDestroyed, toDeregistered, toLiving,
                                                                                 last}) {
        // The four requests have the same body and refuse cached replies, so they are joined while
        // the replies are held and one reply is handed to the four callbacks.
        manager_->startTransaction(GwRequest::echo("6|GHI US|"), callback, {.allowCachedResponse = false});
    }
    ASSERT_TRUE(frame([](const testgateway::GatewayFrame& f) { return f.bodyText() == "6|GHI US|"; }));
    // This is the test's only reference to the screen. The callback may hold it weakly at most; a
    // strong reference would keep the screen alive and raise the count to 2.
    destroyed.reset();  // gone before its reply
    gateway_->setHoldReplies(false);
    // The results are queued for the main thread but not yet run (this thread does not pump).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!delivered && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(delivered.load());
    // By now the result for this target is already queued. A check made only when the result is
    // queued would miss this call, so the target has to be looked up again when the main thread
    // runs the delivery.
    toDeregistered->deRegisterTarget();  // between the background result and its main-thread delivery

    ASSERT_TRUE(waitFor([&] { return calls->load() >= 1; }));
    // The wait above ends at the first call. This extra pump runs what is still queued, so that a
    // wrong second call is counted before the final check.
    platform::RunLoop::main().pump();
    EXPECT_EQ(calls->load(), 1);  // the living screen only
}

TEST_F(TransactionGatewayTest, BackgroundRequestsAreNotForegroundActivity) {
    class ActivityObserver : public platform::Object, public TarvoTransportRequestManagerActivityObserver {
    public:
        void tarvoTransportRequestManagerHasForegroudActivity(TarvoTransportRequestManager&) override { ++foreground; }
        std::atomic<int> foreground{0};
    };
    auto observer = std::make_shared<ActivityObserver>();
    transport_->addStateObserver(observer);
    // The counter is not reset between the rounds, so the background request has to come first: it
    // leaves 0 and the foreground request then makes it 1. The bodies differ so that the second is
    // not answered from the cache of the first.
    for (const bool background : {true, false}) {
        SCOPED_TRACE(background ? "background" : "foreground");
        auto request = GwRequest::echo(background ? "6|chat heartbeat|" : "6|quote|");
        request->background = background;
        auto recorder = std::make_shared<GwRecorder>();
        start(request, recorder);
        ASSERT_TRUE(waitFor([&] { return recorder->count() == 1; }));
        EXPECT_EQ(observer->foreground.load(), background ? 0 : 1);
    }
    transport_->removeStateObserver(observer);
}

TEST_F(TransactionGatewayTest, NoGatewayTransportFailsAtOnceAsAConnectionError) {
    // The old manager is bound to the working transport and goes first; manager_ points to it and
    // is fetched again below. The fixture's transport stays logged in, so the failure can only
    // come from the binding's empty weak pointer.
    factory_->deleteAllInstances();
    factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(std::weak_ptr<TarvoTransport>()));
    manager_ = factory_->getInstance(kGwServerType);

    auto recorder = std::make_shared<GwRecorder>();
    start(GwRequest::echo("6|offline|"), recorder);
    // No wait here: the failure has to be delivered before start() returns.
    ASSERT_EQ(recorder->count(), 1u);
    const auto entry = recorder->all()[0];
    EXPECT_TRUE(entry.insideStart);
    EXPECT_EQ(entry.result->getErrorCode(), -1);
    EXPECT_EQ(entry.result->getErrorMessage(), "Not connected");
    EXPECT_TRUE(entry.result->isConnectionError());
}

// ---- The binding's own rules, without a gateway ------------------------------------------------

// A request whose server request is of another transport.
class GwForeignRequest : public Request {
public:
    std::shared_ptr<Response> createResponse() const override { return nullptr; }
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string&) const override {
        // A plain ServerRequest is not a TransactionServerRequest, and this is what makes the
        // binding throw. The request is never started, so it needs no response object.
        return std::make_shared<ServerRequest>(nullptr);
    }
};

// A request that names its own identity.
class GwNamedRequest : public GwRequest {
public:
    using GwRequest::GwRequest;
    // Takes the place of the body in the request key: "149|quote:ABC" instead of "149|B|x|". Two
    // requests with different bodies would share one identity this way.
    std::string getCachedRequestString(const std::string&) const override { return "quote:ABC"; }
};

TEST(TransactionServerAppframeTransportTest, KeysPersistentDataAndRebuilding) {
    TransactionServerAppframeTransport binding{std::weak_ptr<TarvoTransport>()};
    EXPECT_EQ(binding.getServerType(), "TrSv");

    auto plain = GwRequest::create(149, "B|x|");
    EXPECT_EQ(binding.getSerialisedRequest(plain), "B|x|");
    EXPECT_EQ(plain->getCachedRequestString("TrSv"), "B|x|");  // remembered
    // The key is the application id, a bar and the body as it stands; bars inside the body are not
    // escaped. The rows of the persistent queue use the same form, as the last test checks.
    EXPECT_EQ(binding.getRequestKey(plain), "149|B|x|");
    EXPECT_EQ(binding.getPersistentServerRequestData(plain), "149");
    EXPECT_EQ(binding.getRequestKey(std::make_shared<GwNamedRequest>(149, "B|x|")), "149|quote:ABC");

    auto once = GwRequest::create(101, "once|");
    once->once = true;
    // Only the application id and the options go into this string. The body is stored apart from
    // it and comes back as the blob handed to getServerRequest() below.
    EXPECT_EQ(binding.getPersistentServerRequestData(once), "101|ONCE|YES");
    EXPECT_EQ(binding.getSerialisedRequestBlob(once)->toString(), "once|");

    struct Case {
        std::string data;
        int appId;
        bool once;
    };
    // The first field is the application id, then names and values alternate. In
    // "7|OTHER|1|ONCE|YES" the unknown pair OTHER, 1 is skipped and ONCE, YES sets the flag. A
    // name without a value, or any value shown other than YES, leaves it off, and an empty string
    // gives the id 0.
    for (const auto& c : std::vector<Case>{{"101|ONCE|YES", 101, true}, {"149", 149, false}, {"", 0, false},
                                           {"149|ONCE", 149, false}, {"149|ONCE|NO", 149, false},
                                           {"7|OTHER|1|ONCE|YES", 7, true}}) {
        SCOPED_TRACE(c.data);
        auto body = std::make_shared<ByteBuffer>(std::string("stored|"));
        auto rebuilt = std::dynamic_pointer_cast<const TransactionServerRequest>(
            binding.getServerRequest(plain, body, c.data));
        ASSERT_TRUE(rebuilt);
        EXPECT_EQ(rebuilt->getAppId(), c.appId);
        EXPECT_EQ(rebuilt->flagOnce(), c.once);
        // The body must be the stored blob and not "B|x|", the body of the request that was passed
        // along with it.
        EXPECT_EQ(rebuilt->serialise()->toString(), "stored|");
    }

    auto foreign = std::make_shared<GwForeignRequest>();
    for (const auto& operation : std::vector<std::function<void()>>{
             [&] { binding.getServerRequest(foreign); }, [&] { binding.getSerialisedRequestBlob(foreign); },
             [&] { binding.getRequestKey(foreign); }}) {
        try {
            operation();
            // Reached only when the operation returns normally. An exception of another type
            // passes the handler and is reported by GoogleTest as a failure.
            ADD_FAILURE() << "no exception";
        } catch (const KXException& e) {
            EXPECT_STREQ(e.what(), "TransactionServerAppframeTransport called with non TransactionServerRequest");
        }
    }
}

TEST(TransactionServerAppframeTransportTest, GatewayFailuresBecomeResults) {
    struct Case {
        int code;
        std::string payload;
        int errorCode;
        std::string message;
        bool connectionError;
    };
    // Code 1 is the only row that counts as a connection error. With code 3 the payload is split
    // when it starts with a usable number: "12|Quota exceeded|" gives 12. A leading 0 would read
    // as success, so "0|odd|" becomes the text of a failure with -1. The code 9 shows the
    // fallback, which is the same as a timeout.
    for (const auto& c : std::vector<Case>{{1, "", -1, "Not connected", true},
                                           {2, "", -1, "Timed out", false},
                                           {3, "Unknown application 4999", -1, "Unknown application 4999", false},
                                           {3, "12|Quota exceeded|", 12, "Quota exceeded", false},
                                           {3, "0|odd|", -1, "0|odd|", false},
                                           {3, "", -1, "Gateway error reply", false},
                                           {9, "", -1, "Timed out", false}}) {
        SCOPED_TRACE(c.code);
        auto request = GwRequest::echo("x|");
        auto result = TransactionServerAppframeTransport::failureResult(request, c.code, c.payload);
        EXPECT_EQ(result->getRequest(), request);
        EXPECT_FALSE(result->getResponse());
        EXPECT_FALSE(result->getFromCache());
        EXPECT_TRUE(result->getComplete());
        EXPECT_EQ(result->getErrorCode(), c.errorCode);
        EXPECT_EQ(result->getErrorMessage(), c.message);
        EXPECT_EQ(result->isConnectionError(), c.connectionError);
    }
}

TEST(TransactionServerResponseTest, RepliesParseIntoPairsOrTheServersFailure) {
    struct Case {
        std::string payload;
        int code;  // 0: parsed
        std::string message;
        std::string echo;
    };
    // A value is preceded by its length, which lets it contain bars: in "0|echo|3|a|b|" the 3
    // takes in "a|b". RspHash and CacheMatch are accepted although processPairImp() does not know
    // them, while XYZ fails the reply.
    for (const auto& c : std::vector<Case>{
             {"0|", 0, "", ""},
             {"0|echo|3|a|b|", 0, "", "a|b"},
             {"0|RspHash|4|abcd|CacheMatch|1|1|echo|1|z|", 0, "", "z"},
             {"-5|Locked|", -5, "Locked", ""},
             {"7|", 7, "", ""},
             {"x|", -1, "Failed to parse error code", ""},
             {"", -1, "Empty reply", ""},
             {"0|KEY|", -1, "No value for key 'KEY'", ""},
             {"0|XYZ|2|ab|", -1, "XYZ: Unrecognized field; key = 'XYZ'; value = 'ab'", ""},
         }) {
        SCOPED_TRACE(c.payload);
        GwResponse response(GwRequest::echo("x|"));
        try {
            response.initWithPayload(c.payload.data(), c.payload.size(), "TrSv");
            // Reached when nothing was thrown, so a row that expects a failure code fails here
            // instead of passing unnoticed.
            EXPECT_EQ(c.code, 0);
            EXPECT_EQ(response.echo, c.echo);
        } catch (const BackendErrorException& e) {
            EXPECT_EQ(e.errorCode(), c.code);
            EXPECT_EQ(e.reason(), c.message);
        }
    }
}

// ---- A persistent request across a kill of the process ----------------------------------------

// Set in the environment of the child process that the test below starts.
constexpr const char* kGwChildHome = "KXA_TXN_CHILD_HOME";
// The child needs these three variables together; without one of them it skips itself, which is
// what happens in an ordinary run of all tests.
constexpr const char* kGwChildPort = "KXA_TXN_CHILD_PORT";
constexpr const char* kGwChildCa = "KXA_TXN_CHILD_CA";
constexpr const char* kGwPersistentBody = "22|story-4711|read|";

// The child: logs in at the parent's gateway with a home of the parent's choosing, starts the
// persistent request (which the gateway does not answer) and waits to be killed. It leaves nothing
// behind outside that home.
TEST(TransactionGatewayChild, StartsAPersistentRequestAndWaitsToBeKilled) {
    const char* home = std::getenv(kGwChildHome);
    const char* port = std::getenv(kGwChildPort);
    const char* ca = std::getenv(kGwChildCa);
    if (!home || !port || !ca) GTEST_SKIP() << "run by TransactionGatewayPersistentTest only";

    // The home comes first, so that the defaults and databases used below belong to it. The
    // certificate file and the address are set before the transport is created. These are settings
    // of the whole process, and since the child has a process to itself nothing is restored.
    platform::DeviceHome::use(home);
    platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());
    TarvoTransportSettings::setGatewayCaFile(ca);
    platform::UserDefaults::standard().set("gatewayAddressKey", std::string("localhost:") + port);
    DatabaseManager::resetForTesting();
    TransactionManagerFactory::replaceFactoryForTesting(nullptr);
    auto transport = TarvoTransport::create(nullptr, false);
    transport->startWithState(TarvoTransportStateLogoff::logoffStateNoReset());
    TransactionManagerFactory::getFactory()->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport));
    transport->moveToState(TarvoTransportStateAuthenticate::authenticateWithUsername("alice", "Pa55-word", "731904"));
    ASSERT_TRUE(waitFor([&] { return transport->isReadyForRequests(); }, 60));

    auto request = GwRequest::create(TransactionServices::kPersistentApplicationId, kGwPersistentBody);
    request->persistent = true;
    request->cachable = false;
    TransactionManager::getInstance(kGwServerType)
        ->startTransaction(request, std::make_shared<GwRecorder>(), {.allowCachedResponse = false});
    // The condition is never true, so this only keeps the process alive. The limit makes a child
    // whose parent has died end by itself, with a failure.
    waitFor([] { return false; }, 120);  // the parent kills this process long before
    ADD_FAILURE() << "not killed";
}

using TransactionGatewayPersistentTest = GwLayerTest;

TEST_F(TransactionGatewayPersistentTest, SurvivesAKillBeforeItsReplyAndIsReplayedAfterTheNextLogin) {
    const auto childHome = dir_.path() / "child-home";
    const auto caFile = dir_.path() / "child-ca.pem";
    const auto output = dir_.path() / "child.log";
    std::filesystem::create_directories(childHome);
    gateway_->writeCaFile(caFile.string());
    // With no answer the request is still open when the child dies, so its row has to stay in the
    // queue.
    services_->setPersistentAnswering(false);

    // The name must match the suite and test name of the child above; rename both together, or the
    // child runs no test and the wait for its frame fails.
    const pid_t child = testing_support::spawnChildTest(
        "TransactionGatewayChild.StartsAPersistentRequestAndWaitsToBeKilled",
        {std::string(kGwChildHome) + "=" + childHome.string(),
         std::string(kGwChildPort) + "=" + std::to_string(gateway_->port()),
         std::string(kGwChildCa) + "=" + caFile.string()},
        output);
    ASSERT_GT(child, 0);
    // The kill waits until the gateway has the frame, so the request is known to have been sent
    // and not merely started.
    const auto sent = gateway_->waitForFrame(
        [](const testgateway::GatewayFrame& f) {
            return f.applicationId == TransactionServices::kPersistentApplicationId && f.bodyText() == kGwPersistentBody;
        },
        120);
    ::kill(child, SIGKILL);
    // The child is killed and reaped before the first assertion about it, so a missing frame
    // leaves no process behind. The wait also ensures that the child no longer uses the databases
    // when this process opens them.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(sent) << testing_support::readTextFile(output);
    // An exit of its own accord, after a failed login for example, would not be the crash that is
    // tested here; the child's log then tells why.
    ASSERT_TRUE(WIFSIGNALED(status)) << testing_support::readTextFile(output);

    // The restart: the same home, a new transaction layer, the row still there.
    platform::DeviceHome::use(childHome);
    startLayer();
    const std::string key = std::to_string(TransactionServices::kPersistentApplicationId) + "|" + kGwPersistentBody;
    const auto queue = factory_->getPersistentRequestManager();
    auto rows = queue->getQueuedRequests(kGwServerType);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].requestKey, key);

    std::atomic<int> replayResults{0};
    std::atomic<int> replayCode{-100};
    // The recorder of the first start died with the child, so the replayed request has no callback
    // of its own and its result is seen through this listener. It is registered before the login,
    // or the result could come before anyone listens.
    auto listener = std::make_shared<BoundTransactionCallback>(
        [&](std::shared_ptr<TransactionResult> result) {
            // The code is stored before the count goes up, so the test thread, which waits for the
            // count, cannot read the initial -100.
            replayCode = result->getErrorCode();
            ++replayResults;
        },
        false);
    queue->registerPersistentListener(listener);
    services_->setPersistentAnswering(true);
    ASSERT_TRUE(login());
    manager_->onTransportConnected();  // as the login run level does when the running state starts

    ASSERT_TRUE(waitFor([&] { return replayResults.load() == 1; }, 20));
    EXPECT_EQ(replayCode.load(), 0);
    // One frame came from the child and one from the replay: the gateway belongs to this process
    // and kept its record across the kill.
    EXPECT_EQ(framesWithBody(TransactionServices::kPersistentApplicationId, kGwPersistentBody), 2u);
    EXPECT_EQ(services_->persistentRequests().size(), 2u);
    // Waited for, because the row may be removed only after the listener has been called.
    ASSERT_TRUE(waitFor([&] { return queue->getQueuedRequests().empty(); }));
    // The listener's lambda refers to local variables of this test, so it must be gone from the
    // queue before they are.
    queue->deRegisterPersistentListener(listener);
}

}  // namespace
