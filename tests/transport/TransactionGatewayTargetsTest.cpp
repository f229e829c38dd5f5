// Over the test gateway: targets that went, background requests, no gateway at all.
#include "tests/transport/TransactionGatewayTestSupport.h"

namespace txngw_test {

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
        manager_->startTransaction(GwRequest::echo("6|GHI US|"), callback, {.allowCachedResponse = false});
    }
    ASSERT_TRUE(frame([](const testgateway::GatewayFrame& f) { return f.bodyText() == "6|GHI US|"; }));
    destroyed.reset();  // gone before its reply
    gateway_->setHoldReplies(false);
    // The results are queued for the main thread but not yet run (this thread does not pump).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!delivered && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(delivered.load());
    toDeregistered->deRegisterTarget();  // between the background result and its main-thread delivery

    ASSERT_TRUE(waitFor([&] { return calls->load() >= 1; }));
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
    factory_->deleteAllInstances();
    factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(std::weak_ptr<TarvoTransport>()));
    manager_ = factory_->getInstance(kGwServerType);

    auto recorder = std::make_shared<GwRecorder>();
    start(GwRequest::echo("6|offline|"), recorder);
    ASSERT_EQ(recorder->count(), 1u);
    const auto entry = recorder->all()[0];
    EXPECT_TRUE(entry.insideStart);
    EXPECT_EQ(entry.result->getErrorCode(), -1);
    EXPECT_EQ(entry.result->getErrorMessage(), "Not connected");
    EXPECT_TRUE(entry.result->isConnectionError());
}

}  // namespace txngw_test
