/*
 * Checks the callbacks that carry a transaction result from the delivering thread to a screen
 * method, a block or a plain function. Results are built by hand and delivered from a short-lived
 * worker or straight from the test thread. The test thread is also the main thread and runs the
 * main run loop only when a test asks for it, so a delivery queued for the main thread stays
 * queued until then. The manager tests put a recording transport under a real transaction manager,
 * so a request is answered only when the test replies to it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/dispatch/PoolActivity.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/appframe/CocoaTransactionBlockCallback.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/PersistentRequestManager.h"
#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"
#include "src/transport/appframe/Cache.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/TransportInterface.h"
#include "src/transport/profile/BoundTransactionCallback.h"

// The bridges that hand transaction results to screen objects and functions: where and when they
// deliver, and that nothing reaches a target that is gone or has deregistered.

namespace {

using Mode = CocoaTransactionCallback::InvokeOnMainThread;

// Runs the main run loop on the calling thread while it waits, so deliveries queued for the main
// thread can arrive during the wait. A plain sleep on the test thread would leave them queued.
bool bridgeWait(const std::function<bool()>& pred) { return platform::RunLoop::main().runUntil(pred, 10); }

// The request and response are null because these tests look only at the error code and at where
// the result arrives. The two flags are always opposite: a cached result is built with true, false
// and a network one with false, true.
std::shared_ptr<TransactionResult> bridgeResult(bool fromCache, int code = 0) {
    return std::make_shared<TransactionResult>(nullptr, nullptr, fromCache, !fromCache, code, "", false, "TrSv");
}

// A screen object that records where each result arrived.
class BridgeScreen : public platform::Object {
public:
    // The constructor is private, so std::make_shared cannot reach it and the object is created
    // with new here. Going through create() means each screen is owned by a shared_ptr from the
    // start.
    static std::shared_ptr<BridgeScreen> create() { return std::shared_ptr<BridgeScreen>(new BridgeScreen()); }

    struct Call {
        std::thread::id thread;
        int code;
    };
    // Records the call first and runs the hook afterwards, so a hook that reads count() already
    // sees the call it belongs to.
    void onTransResponse(std::shared_ptr<CocoaTransactionResult> result) {
        std::function<void()> then;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            calls_.push_back({std::this_thread::get_id(), result->getTransactionResult()->getErrorCode()});
            then = onCall;
        }
        // The hook runs on a copy and after mutex_ is released. It may then deregister, start
        // transactions whose results come back to this screen, or call count(); with the
        // non-recursive mutex still held, the last of these would lock up.
        if (then) then();
    }
    // Returns a copy, so a test can index the list while other threads go on adding to it.
    std::vector<Call> calls() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return calls_;
    }
    std::size_t count() const { return calls().size(); }

    // Optional hook, run on the delivering thread after each recorded call. The tests assign it
    // directly, without taking mutex_, so it has to be set before the first delivery starts.
    std::function<void()> onCall;

private:
    BridgeScreen() = default;
    mutable std::mutex mutex_;  // guards calls_ and onCall
    std::vector<Call> calls_;
};

// Delivers `result` from a thread of its own, as the transport does; returns that thread's id.
std::thread::id bridgeDeliverFromWorker(const TransactionCallback& callback, std::shared_ptr<TransactionResult> result) {
    std::thread::id id;
    std::thread worker([&] {
        id = std::this_thread::get_id();
        callback.processResponse(std::move(result));
    });
    // After the join, processResponse has returned and id can be read without a lock. A
    // same-thread delivery is therefore already recorded when this function returns, while one
    // meant for the main thread can only be queued, as the main thread was blocked here.
    worker.join();
    return id;
}

TEST(CocoaTransactionCallbackTest, DeliversWhereTheModeSays) {
    struct Case {
        Mode mode;
        bool fromCache;
        bool onDeliveringThread;
    };
    // UnlessCached is the one mode where the source of the result matters: its network result goes
    // to the main thread, its cached result stays on the worker. Always and Never give the same
    // answer in both of their rows.
    const std::vector<Case> cases = {
        {CocoaTransactionCallback::Always, false, false},      {CocoaTransactionCallback::Always, true, false},
        {CocoaTransactionCallback::UnlessCached, false, false}, {CocoaTransactionCallback::UnlessCached, true, true},
        {CocoaTransactionCallback::Never, false, true},         {CocoaTransactionCallback::Never, true, true},
    };
    const auto mainThread = std::this_thread::get_id();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.fromCache ? ", cached" : ", network"));
        auto screen = BridgeScreen::create();
        auto callback = CocoaTransactionCallback::create(screen, &BridgeScreen::onTransResponse, c.mode);
        const auto worker = bridgeDeliverFromWorker(*callback, bridgeResult(c.fromCache));
        if (c.onDeliveringThread) {
            ASSERT_EQ(screen->count(), 1u);
            EXPECT_EQ(screen->calls()[0].thread, worker);
        } else {
            // Zero at this point is not a race: the main thread has not run its loop since the
            // worker delivered. It proves that the result was queued and not handed over on the
            // worker.
            EXPECT_EQ(screen->count(), 0u);
            ASSERT_TRUE(bridgeWait([&] { return screen->count() == 1; }));
            EXPECT_EQ(screen->calls()[0].thread, mainThread);
        }
    }
    // Always queues even on the main thread.
    auto screen = BridgeScreen::create();
    // Passing true gives the same behaviour as Always: processResponse returns with nothing
    // recorded, even though it was called on the main thread, and the pump makes the call.
    auto callback = CocoaTransactionCallback::create(screen, &BridgeScreen::onTransResponse, true);
    callback->processResponse(bridgeResult(true));
    EXPECT_EQ(screen->count(), 0u);
    platform::RunLoop::main().pump();
    EXPECT_EQ(screen->count(), 1u);
}

// Covers three ways to have no target: destroyed, deregistered and null from the beginning. The
// destroyed screen has no count left to read, so for it the test relies on the pump passing
// without touching the dead object.
TEST(CocoaTransactionCallbackTest, NothingReachesATargetThatIsGoneOrDeregistered) {
    auto gone = BridgeScreen::create();
    std::weak_ptr<BridgeScreen> goneWatch = gone;
    auto deregistered = BridgeScreen::create();
    auto toGone = CocoaTransactionCallback::create(gone, &BridgeScreen::onTransResponse, true);
    auto toDeregistered = CocoaTransactionCallback::create(deregistered, &BridgeScreen::onTransResponse, true);
    auto noTarget = CocoaTransactionCallback::create(std::shared_ptr<BridgeScreen>(), &BridgeScreen::onTransResponse,
                                                     CocoaTransactionCallback::Never);

    // Results queued for the main thread, then the targets go before the main thread runs them.
    bridgeDeliverFromWorker(*toGone, bridgeResult(false));
    bridgeDeliverFromWorker(*toDeregistered, bridgeResult(false));
    gone.reset();
    // Expiry here shows that neither the callback nor the result already queued holds a strong
    // reference to the screen, so a pending delivery does not prolong its life.
    EXPECT_TRUE(goneWatch.expired());
    // The test still owns this screen, so only the deregistration can stop the queued call. The
    // result was queued before it, which means the target has to be checked when the task runs and
    // not just when it is posted.
    toDeregistered->deRegisterTarget();
    bridgeDeliverFromWorker(*toDeregistered, bridgeResult(false));  // and after deregistration
    noTarget->processResponse(bridgeResult(false));                  // accepted and dropped
    // The pump gives the queued deliveries their chance to run. Without it the zero count below
    // would hold even if deregistration did nothing.
    platform::RunLoop::main().pump();
    EXPECT_EQ(deregistered->count(), 0u);

    // Same-thread deliveries after deregistration are dropped too.
    auto screen = BridgeScreen::create();
    auto direct = CocoaTransactionCallback::create(screen, &BridgeScreen::onTransResponse, false);
    direct->deRegisterTarget();
    direct->processResponse(bridgeResult(false));
    EXPECT_EQ(screen->count(), 0u);
}

// deRegisterTarget is called on the same thread while processResponse is still on the stack, so it
// must not wait for that delivery to end. The first result is counted and deregisters, the second
// is dropped, and the count stays at 1.
TEST(CocoaTransactionCallbackTest, ATargetMayDeregisterFromInsideItsMethod) {
    auto screen = BridgeScreen::create();
    auto callback = CocoaTransactionCallback::create(screen, &BridgeScreen::onTransResponse, false);
    std::weak_ptr<CocoaTransactionCallback> weak = callback;
    // The hook is stored in the screen, so it holds the callback weakly; a shared_ptr here would
    // let the screen keep its own callback alive.
    screen->onCall = [weak] {
        if (auto self = weak.lock()) self->deRegisterTarget();
    };
    callback->processResponse(bridgeResult(false));
    callback->processResponse(bridgeResult(false));
    EXPECT_EQ(screen->count(), 1u);
}

TEST(CocoaTransactionBlockCallbackTest, DeliversWhereTheModeSaysAndDropsAfterDeregistration) {
    const auto mainThread = std::this_thread::get_id();
    // Thread ids in order of arrival, shared by all the callbacks below. The expected counts
    // therefore build up: 1 after the direct delivery, 2 after the cached one, 3 after the
    // main-thread one, and still 3 at the end.
    std::vector<std::thread::id> threads;
    std::mutex threadsMutex;
    auto block = [&](std::shared_ptr<CocoaTransactionResult>) {
        std::lock_guard<std::mutex> guard(threadsMutex);
        threads.push_back(std::this_thread::get_id());
    };
    auto count = [&] {
        std::lock_guard<std::mutex> guard(threadsMutex);
        return threads.size();
    };

    auto direct = CocoaTransactionBlockCallback::create(block, false);
    const auto worker = bridgeDeliverFromWorker(*direct, bridgeResult(false));
    ASSERT_EQ(count(), 1u);
    EXPECT_EQ(threads[0], worker);

    auto cachedDirect = CocoaTransactionBlockCallback::create(block, CocoaTransactionCallback::UnlessCached);
    bridgeDeliverFromWorker(*cachedDirect, bridgeResult(true));
    EXPECT_EQ(count(), 2u);

    auto onMain = CocoaTransactionBlockCallback::create(block, true);
    bridgeDeliverFromWorker(*onMain, bridgeResult(false));
    EXPECT_EQ(count(), 2u);
    ASSERT_TRUE(bridgeWait([&] { return count() == 3; }));
    EXPECT_EQ(threads[2], mainThread);

    // Deregistered while a main-thread delivery is queued: the block is not called, and the
    // queued task, which kept the callback alive, lets it go.
    auto queued = CocoaTransactionBlockCallback::create(block, true);
    std::weak_ptr<CocoaTransactionBlockCallback> watch = queued;
    bridgeDeliverFromWorker(*queued, bridgeResult(false));
    queued->deRegisterTarget();
    queued.reset();
    EXPECT_FALSE(watch.expired());
    platform::RunLoop::main().pump();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(count(), 3u);
}

// ---- Deregistration against the transaction manager -------------------------------------------

constexpr const char* kBridgeServerType = "BridgeFake";

// Must be owned by a shared_ptr, because createResponse calls shared_from_this. The tests number
// the identities, such as r0 and r1, so that no two requests serialise to the same text.
class BridgeRequest : public Request, public std::enable_shared_from_this<BridgeRequest> {
public:
    explicit BridgeRequest(std::string identity) : identity_(std::move(identity)) {}
    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string&) const override { return nullptr; }
    bool isCachable() const override { return false; }
    const std::string& identity() const { return identity_; }

private:
    std::string identity_;
};

class BridgeResponse : public Response {
public:
    using Response::Response;
    // Ignores the payload, so the content of a reply cannot make a bridge response fail to parse.
    void initWithPayload(const char*, std::size_t, const std::string&) override {}
};

// Defined after BridgeResponse because make_shared needs the complete type.
std::shared_ptr<Response> BridgeRequest::createResponse() const {
    return std::make_shared<BridgeResponse>(shared_from_this());
}

// Records sends; replies are given by the test.
class BridgeTransport : public TransportInterface {
public:
    BridgeTransport() : TransportInterface(kBridgeServerType) {}
    using TransportInterface::getServerRequest;
    // send is const in the interface, which is why the list and its mutex are mutable. The list
    // shares ownership of the request until a test takes it.
    void send(std::shared_ptr<Request> request) const override {
        std::lock_guard<std::mutex> guard(sentMutex);
        sent.push_back(std::move(request));
    }
    std::string getSerialisedRequest(std::shared_ptr<const Request> request) const override {
        auto own = std::dynamic_pointer_cast<const BridgeRequest>(request);
        if (!own) throw KXException("not a bridge request");
        return own->identity();
    }
    std::shared_ptr<const ByteBuffer> getSerialisedRequestBlob(std::shared_ptr<const Request> request) const override {
        return std::make_shared<ByteBuffer>(getSerialisedRequest(request));
    }
    std::shared_ptr<const ServerRequest> getServerRequest(std::shared_ptr<const Request>) const override { return nullptr; }
    void initResponseWithPayload(std::shared_ptr<Response> response, const void* data, std::size_t length) const override {
        response->initWithPayload(static_cast<const char*>(data), length, getServerType());
    }
    std::string getPersistentServerRequestData(std::shared_ptr<const Request>) const override { return {}; }
    std::shared_ptr<const ServerRequest> getServerRequest(std::shared_ptr<const Request>, std::shared_ptr<const ByteBuffer>,
                                                          const std::string&) const override {
        return nullptr;
    }
    // Swaps the list for an empty one under the lock, so each recorded send goes to exactly one
    // caller even when several threads take at once.
    std::vector<std::shared_ptr<Request>> takeSent() const {
        std::lock_guard<std::mutex> guard(sentMutex);
        return std::exchange(sent, {});
    }

    mutable std::mutex sentMutex;  // guards sent
    mutable std::vector<std::shared_ptr<Request>> sent;
};

class BridgeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        factory = std::make_shared<TransactionManagerFactory>(nullptr, nullptr);
        TransactionManagerFactory::replaceFactoryForTesting(factory);
        auto owned = std::make_unique<BridgeTransport>();
        // The raw pointer has to be read before the move below, which leaves owned empty. It is
        // valid only as long as the manager lives.
        transport = owned.get();  // the manager owns it
        factory->createInstance(std::move(owned));
        manager = factory->getInstance(kBridgeServerType);
    }
    void TearDown() override {
        // Puts a fresh factory in place, so a later test cannot pick up this test's manager and
        // transport through the global one.
        TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
    }
    // The length 2 covers the two characters of the payload and leaves out its terminator.
    static void reply(const std::shared_ptr<Request>& request) {
        TransportInterface::processResponse(kBridgeServerType, request, "0|", 2);
    }

    std::shared_ptr<TransactionManagerFactory> factory;
    BridgeTransport* transport = nullptr;  // owned by the manager
    TransactionManager* manager = nullptr;
};

TEST_F(BridgeManagerTest, DeregistrationCancelsWaitingTransactionsAndDropsOutstandingResults) {
    auto screen = BridgeScreen::create();
    auto callback = CocoaTransactionCallback::create(screen, &BridgeScreen::onTransResponse, false);
    // Eleven starts meet a limit of ten outstanding sends: r0 to r9 reach the transport and r10 is
    // held back by the manager.
    for (int i = 0; i < 11; ++i)
        manager->startTransaction(std::make_shared<BridgeRequest>("r" + std::to_string(i)), callback, false, true, false,
                                  false, 3000);
    auto sent = transport->takeSent();
    ASSERT_EQ(sent.size(), 10u);  // the eleventh waits

    callback->deRegisterTarget();
    reply(sent[0]);  // an outstanding one completes and is dropped; the waiting one was cancelled
    // The reply to the first request frees a place, which would let the waiting request go out. An
    // empty list shows that deregistration had removed it, not merely marked its result to be
    // dropped.
    EXPECT_TRUE(transport->takeSent().empty());
    EXPECT_EQ(screen->count(), 0u);
}

TEST_F(BridgeManagerTest, DeregistrationWhileTargetsStartTransactionsFromResultsNeverDeadlocks) {
    // The target starts a new transaction from each result (taking the manager's lock while the
    // callback's lock is held), while other threads deliver results and the main thread
    // deregisters: no lock order can close a cycle, and nothing arrives after deRegisterTarget.
    auto screen = BridgeScreen::create();
    auto callback = CocoaTransactionCallback::create(screen, &BridgeScreen::onTransResponse, false);
    // Set only after deRegisterTarget has returned, so a hook that reads true is running too late
    // and counts itself in lateCalls.
    std::atomic<bool> deregistered{false};
    std::atomic<int> lateCalls{0};
    std::atomic<int> next{0};
    std::weak_ptr<CocoaTransactionCallback> weak = callback;
    // Runs on whichever thread delivers the result, so the counters it shares are atomic. The
    // again and first prefixes with running numbers keep every identity distinct.
    screen->onCall = [&, weak] {
        if (deregistered) ++lateCalls;
        if (auto self = weak.lock())
            manager->startTransaction(std::make_shared<BridgeRequest>("again" + std::to_string(next++)), self, false,
                                      true, false, true, 0);
    };
    for (int i = 0; i < 40; ++i)
        manager->startTransaction(std::make_shared<BridgeRequest>("first" + std::to_string(i)), callback, false, true,
                                  false, true, 0);

    std::atomic<bool> stop{false};
    std::vector<std::thread> deliverers;
    for (int t = 0; t < 4; ++t) {
        deliverers.emplace_back([&] {
            while (!stop) {
                // Each reply runs the hook on this thread, and the hook starts another transaction
                // whose send any of the four threads may take. The traffic thus feeds itself and
                // keeps going until the callback is deregistered.
                for (auto& request : transport->takeSent()) reply(request);
                std::this_thread::yield();
            }
        });
    }
    // The first 40 requests can give at most 40 results, so reaching 200 means that at least 160
    // came from transactions started inside the hook. Deregistration then falls in the middle of
    // live traffic.
    ASSERT_TRUE(bridgeWait([&] { return screen->count() >= 200; }));
    callback->deRegisterTarget();
    deregistered = true;
    // Read once deRegisterTarget has returned. For the final comparison to hold, that call must
    // not return while another thread is still about to enter the screen's method.
    const auto settled = screen->count();
    stop = true;
    for (auto& thread : deliverers) thread.join();
    // Answers whatever the deliverers left behind, so results arriving well after deregistration
    // are tried as well.
    for (auto& request : transport->takeSent()) reply(request);
    EXPECT_EQ(lateCalls.load(), 0);
    EXPECT_EQ(screen->count(), settled);
}

// ---- BoundTransactionCallback -----------------------------------------------------------------

// Set on a thread while it delivers a result to the callback under test.
thread_local bool boundTestDelivering = false;

// Counts calls, notices two at once, and whether each ran inside a delivery.
struct BoundCallProbe {
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> calls{0};
    std::atomic<int> callsInsideDelivery{0};

    // fetch_add returns the value before the addition. A lone call gets 0; a second call entering
    // while the first sleeps gets 1 and raises overlaps.
    void call() {
        if (inside.fetch_add(1) != 0) ++overlaps;
        // The flag is thread_local, so a call moved to another thread reads that thread's own
        // false, even while the delivering thread has its copy set.
        if (boundTestDelivering) ++callsInsideDelivery;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // widen the window an overlap would need
        inside.fetch_sub(1);
        // Raised last, so a waiter that sees 2 calls knows that the other counters are final.
        ++calls;
    }
};

TEST(BoundTransactionCallbackTest, CallsNeverOverlapOnTheCallersThreadsOrInTheBackground) {
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "background" : "on the callers' threads");
        auto probe = std::make_shared<BoundCallProbe>();
        // The function owns the probe through a shared_ptr, so a posted call can still use it
        // after the callback has been reset.
        auto callback = std::make_shared<BoundTransactionCallback>(
            [probe](std::shared_ptr<TransactionResult>) { probe->call(); }, background);
        auto deliver = [&] {
            boundTestDelivering = true;
            callback->processResponse(bridgeResult(false));
            boundTestDelivering = false;
        };
        std::thread first(deliver);
        std::thread second(deliver);
        first.join();
        second.join();
        callback.reset();  // a posted call outlives the callback
        ASSERT_TRUE(bridgeWait([&] { return probe->calls.load() == 2; }));
        EXPECT_EQ(probe->overlaps.load(), 0);
        // Without background both calls run inside processResponse on the two delivering threads,
        // giving 2. With it neither does, giving 0.
        EXPECT_EQ(probe->callsInsideDelivery.load(), background ? 0 : 2);
    }
}

TEST(BoundTransactionCallbackTest, AnEmptyFunctionIgnoresEveryResult) {
    std::mutex logMutex;
    std::vector<std::string> logged;  // guarded by logMutex
    // The tap captures the local mutex and vector by reference, so it has to be replaced at the
    // end of the test before they are destroyed.
    kxConsole_installTap([&](LogLevelType, const std::string& text) {
        std::lock_guard guard(logMutex);
        logged.push_back(text);
    });
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "background" : "inline");
        BoundTransactionCallback callback(nullptr, background);
        EXPECT_NO_THROW(callback.processResponse(bridgeResult(false)));
        // Whatever the callback may have posted has run by now.
        ASSERT_TRUE(platform::dispatch::waitForPoolIdle(std::chrono::seconds(10)));
        // Taken only after the wait: the tap needs this mutex, so holding it earlier would block
        // any pool work that logs.
        std::lock_guard guard(logMutex);
        // An exception on a pool thread could not reach the EXPECT_NO_THROW above, so the
        // background case also requires that nothing was logged.
        EXPECT_EQ(logged, std::vector<std::string>{});
    }
    kxConsole_installTap(KXConsoleTap());
}

}  // namespace
