// The lock managers against the test gateway: a logged-in session whose market data the demo
// services say is at the desktop, the transaction layer and the JSON request layer told of locked
// replies through the session's adapter, and the password screen played by a fake.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/dispatch/Queue.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/dataservices/Request/F2ServiceRequest.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/dataservices/ViewLib/ViewLibDataProvider.h"
#include "src/dataservices/ViewLib/ViewLibDataProviderUICallback.h"
#include "src/foundation/kxcpplib/viewlib/TextParameter.h"
#include "src/settings/Authentication/F2FunctionLockManager.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/transport/appframe/ITransactionManagerMarketDataLockAdapter.h"
#include "testing/gateway/DataRequestServices.h"
#include "testing/gateway/MarketDataLockServices.h"
#include "testing/gateway/ViewServices.h"
#include "tests/dataservices/DataServicesTestSupport.h"
#include "tests/settings/LockTestSupport.h"

namespace {

using dataservices_test::waitFor;
using lock_test::FakeLockedScreen;
using lock_test::FakeMetrics;
using lock_test::FakePasswordScreen;
using lock_test::FakeUserView;
using lock_test::SessionLockAdapter;
using lock_test::StatusListener;
using testgateway::DataRequestServices;
using testgateway::MarketDataLockServices;
using testgateway::ViewServices;

class QuoteScreen : public ViewLibDataProviderUICallback {
public:
    void dataProviderLoadedViewData(ViewLibDataProvider&, const std::shared_ptr<ViewData>&, double, bool) override {
        ++loaded;
    }
    void dataProviderLoadingFailedWithType(ViewLibDataProvider&, std::int32_t type, const std::string&) override {
        failures.push_back(type);
    }
    void provideArgumentsForParameters(ParameterList&) override {}
    int loaded = 0;
    std::vector<std::int32_t> failures;
};

class SnapshotRequest : public F2ServiceRequest {
public:
    SnapshotRequest() : F2ServiceRequest(DataRequestServices::kApplicationId) {
        setRequestDictionary(platform::Value::dictionary(
            {{"snapshot", platform::Value::dictionary({{"security", "ABC US"}})}}));
    }
    bool isSuccessResponse(const platform::Value& response) const override { return response.contains("snapshot"); }
    bool canStoreOfflineResponse(const platform::Value&) const override { return false; }
};

class LockGatewayTest : public dataservices_test::TransactionLayerScenario {
protected:
    static constexpr std::int64_t kOwner = 4242;

    void SetUp() override {
        TransactionLayerScenario::SetUp();
        locks_ = MarketDataLockServices::install(*gateway_);
        views_ = ViewServices::install(*gateway_);
        views_->setMarketDataLock(locks_);
        data_ = DataRequestServices::install(*gateway_);
        data_->setMarketDataLock(locks_);
        locks_->setAtDesktop(kUser, true);
        ASSERT_TRUE(login());

        manager_ = F2MarketDataLockManager::create(transport_);
        listener_ = std::make_unique<StatusListener>(manager_);
        view_ = std::make_shared<FakeUserView>();
        manager_->setReclaimPresenter(view_);
        metrics_ = std::make_shared<FakeMetrics>();
        manager_->setMetrics(metrics_);
        adapter_ = std::make_shared<SessionLockAdapter>(manager_);
        factory_->getInstance()->setMarketDataLockAdapter(adapter_);
        owner_ = KXATarvoManager::create(kOwner, kUser, transport_);
        requester_ = F2DataRequester::create(transport_, owner_);
        requester_->setMarketDataLockAdapter(adapter_);
    }
    void TearDown() override {
        provider_.reset();
        requester_.reset();
        listener_.reset();
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        owner_.reset();
        TransactionLayerScenario::TearDown();
    }

    // One second at a time: a larger jump would disconnect the transport.
    void ticks(int seconds) {
        for (int i = 0; i < seconds; ++i) ASSERT_TRUE(tick());
    }
    void requestQuote() {
        quote_ = std::make_shared<QuoteScreen>();
        provider_ = ViewLibDataProvider::create();
        provider_->setUiCallback(quote_);
        auto security = TextParameter::createTextParameter("security", "", "", true, true);
        security->setCurrentValue("ABC US Equity");
        provider_->startViewRequestWithParameters(ViewServices::kQuoteViewKey, {security}, 1,
                                                  ViewServices::kApplicationId, "iPhone", 0);
    }
    std::size_t quoteRequests() const { return views_->countRequests(ViewServices::kViewAndDataFunctionId); }
    // A snapshot through the JSON request layer; the fail code, or -1 for a reply.
    int snapshot() {
        auto outcome = std::make_shared<std::optional<int>>();
        requester_->executeLive(
            std::make_shared<SnapshotRequest>(),
            [outcome](const auto&, const platform::Value&, platform::Date, bool) {
                platform::dispatch::Queue::main()->async([outcome] { *outcome = -1; });
            },
            [outcome](const auto&, const std::string&, int code) {
                platform::dispatch::Queue::main()->async([outcome, code] { *outcome = code; });
            });
        EXPECT_TRUE(waitFor([&] { return outcome->has_value(); }));
        return outcome->value_or(-2);
    }
    std::shared_ptr<FakePasswordScreen> openReclaim() {
        manager_->showMarketDataReclaim();
        EXPECT_FALSE(view_->marketDataScreens.empty());
        return view_->marketDataScreens.empty() ? nullptr : view_->marketDataScreens.back();
    }
    bool waitForVerdicts(const FakePasswordScreen& screen, std::size_t count) {
        return waitFor([&] { return screen.verdicts.size() >= count; });
    }

    lock_test::PasswordScreens screens_;
    std::shared_ptr<MarketDataLockServices> locks_;
    std::shared_ptr<ViewServices> views_;
    std::shared_ptr<DataRequestServices> data_;
    std::shared_ptr<F2MarketDataLockManager> manager_;
    std::unique_ptr<StatusListener> listener_;
    std::shared_ptr<FakeUserView> view_;
    std::shared_ptr<FakeMetrics> metrics_;
    std::shared_ptr<SessionLockAdapter> adapter_;
    std::shared_ptr<KXATarvoManager> owner_;
    std::shared_ptr<F2DataRequester> requester_;
    std::shared_ptr<QuoteScreen> quote_;
    std::shared_ptr<ViewLibDataProvider> provider_;
};

// Nine seconds after market data was acquired a locked reply was still in flight: it is resent
// (a second later) and the screen never hears of it.
TEST_F(LockGatewayTest, ALockedReplyNineSecondsAfterAcquiringIsResent) {
    manager_->setLockStatusToAcquired();
    ticks(9);
    requestQuote();
    // Logged once the resend is scheduled, so the next tick is the second it waits.
    ASSERT_TRUE(waitForLines("Market Data Locked. Retrying. Time since lock requested 9 seconds"));
    EXPECT_EQ(quoteRequests(), 1u);
    locks_->setAtDesktop(kUser, false);  // the gateway has caught up with the reclaim
    ticks(1);
    ASSERT_TRUE(waitFor([&] { return quote_->loaded == 1; }));
    EXPECT_EQ(quoteRequests(), 2u);
    EXPECT_TRUE(quote_->failures.empty());
    EXPECT_EQ(manager_->status(), F2MarketDataLockStatusAcquired);
    EXPECT_EQ(listener_->statuses, (std::vector<std::int32_t>{2}));
}

// Ten seconds after: the refusal is real. The screens lock, with the reply's text as the prompt.
TEST_F(LockGatewayTest, ALockedReplyTenSecondsAfterAcquiringLocksWithTheRepliesPrompt) {
    manager_->setLockStatusToAcquired();
    ticks(10);
    requestQuote();
    ASSERT_TRUE(waitFor([&] { return !quote_->failures.empty() && manager_->status() == F2MarketDataLockStatusLocked; }));
    EXPECT_EQ(quote_->failures, std::vector<std::int32_t>{0});  // "Market Data Locked"
    EXPECT_EQ(manager_->reclaimPrompt(), std::string(MarketDataLockServices::kLockedMessage));
    EXPECT_EQ(quoteRequests(), 1u);
    EXPECT_EQ(listener_->statuses, (std::vector<std::int32_t>{2, 1}));
}

// The reclaim through the password screen: a wrong password, the right one, then a user the
// gateway wants on a V-Fob. Each change of status is told once.
TEST_F(LockGatewayTest, ReclaimingMarketDataThroughThePasswordScreen) {
    EXPECT_TRUE(locks_->isLocked("locked"));  // the demo user LOCKED starts at the desktop
    EXPECT_FALSE(locks_->isLocked("someone"));
    EXPECT_EQ(snapshot(), F2DataRequester::FailCodeMarketDataLocked);
    ASSERT_TRUE(waitFor([&] { return manager_->status() == F2MarketDataLockStatusLocked; }));
    auto screen = openReclaim();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->prompt, std::string(MarketDataLockServices::kLockedMessage));

    screen->enter("not-the-password");
    EXPECT_EQ(manager_->status(), F2MarketDataLockStatusUnlocking);
    ASSERT_TRUE(waitForVerdicts(*screen, 1));
    EXPECT_FALSE(screen->verdicts[0].success);
    EXPECT_EQ(screen->verdicts[0].message, "Incorrect password entered");
    EXPECT_EQ(manager_->status(), F2MarketDataLockStatusLocked);
    EXPECT_TRUE(locks_->isLocked(kUser));

    screen->enter(kPassword);
    ASSERT_TRUE(waitForVerdicts(*screen, 2));
    EXPECT_TRUE(screen->verdicts[1].success);
    EXPECT_EQ(screen->verdicts[1].message, std::nullopt);
    EXPECT_TRUE(screen->verdictOnMain);
    EXPECT_EQ(manager_->status(), F2MarketDataLockStatusAcquired);
    EXPECT_EQ(manager_->reclaimPrompt(), std::nullopt);
    EXPECT_EQ(locks_->terminalLocks(), 1);
    EXPECT_EQ(snapshot(), -1);  // the data is served here now

    // The desktop takes it back; this time the gateway wants a V-Fob login.
    locks_->setAtDesktop(kUser, true);
    testgateway::User vfobUser;
    vfobUser.user = kUser;
    vfobUser.password = kPassword;
    vfobUser.uuid = 4242;
    vfobUser.vfobRequired = true;
    gateway_->addUser(vfobUser);
    manager_->marketDataLockRequired();
    auto again = openReclaim();
    ASSERT_TRUE(again);
    again->enter(kPassword);
    ASSERT_TRUE(waitForVerdicts(*again, 1));
    EXPECT_FALSE(again->verdicts[0].success);
    EXPECT_EQ(again->verdicts[0].message, "Please log in with your Vfob");
    EXPECT_EQ(manager_->status(), F2MarketDataLockStatusLocked);

    EXPECT_EQ(listener_->statuses, (std::vector<std::int32_t>{1, 3, 1, 3, 2, 1, 3, 1}));
    EXPECT_EQ(metrics_->events, (std::vector<std::string>{"4:UNLOCK_RESP:FAIL", "4:UNLOCK_RESP:SUCC",
                                                          "4:UNLOCK_RESP:FAIL"}));
    expectNeverLogged(kPassword);
    expectNeverLogged("not-the-password");
}

// The gateway refuses the exchange itself (its challenge fails): neither a wrong password nor a
// V-Fob demand, so the screen says the unlock failed and the data stays at the desktop.
TEST_F(LockGatewayTest, AReclaimWhoseChallengeIsRefusedCouldNotUnlock) {
    manager_->marketDataLockRequired();
    auto screen = openReclaim();
    ASSERT_TRUE(screen);
    gateway_->setRefuseChallenge(true);
    screen->enter(kPassword);
    ASSERT_TRUE(waitForVerdicts(*screen, 1));
    EXPECT_FALSE(screen->verdicts[0].success);
    EXPECT_EQ(screen->verdicts[0].message, "Could not unlock your market data");
    EXPECT_EQ(manager_->status(), F2MarketDataLockStatusLocked);
    EXPECT_TRUE(locks_->isLocked(kUser));
    EXPECT_EQ(locks_->terminalLocks(), 0);
    EXPECT_EQ(listener_->statuses, (std::vector<std::int32_t>{1, 3, 1}));
    EXPECT_EQ(metrics_->events, std::vector<std::string>{"4:UNLOCK_RESP:FAIL"});
}

// A function unlock is the same gateway operation: it also brings market data here, marks every
// registered function active and hides every locked screen's overlay.
TEST_F(LockGatewayTest, UnlockingAFunctionHidesEveryOverlay) {
    auto functions = F2FunctionLockManager::create(transport_);
    functions->setReclaimPresenter(view_);
    functions->registerLock("RADIO", 5);
    functions->registerLock("TV", 1);
    auto radio = std::make_shared<FakeLockedScreen>();
    auto tv = std::make_shared<FakeLockedScreen>();
    functions->deniedPresenters().addObject(radio);
    functions->deniedPresenters().addObject(tv);
    ASSERT_TRUE(functions->needsLock("RADIO"));
    functions->showFunctionLockReclaim();
    ASSERT_EQ(view_->functionScreens.size(), 1u);
    auto screen = view_->functionScreens[0];

    screen->enter("wrong");
    ASSERT_TRUE(waitForVerdicts(*screen, 1));
    EXPECT_EQ(screen->verdicts[0].message, "Incorrect password entered");
    EXPECT_EQ(radio->hides + tv->hides, 0);

    screen->enter(kPassword);
    ASSERT_TRUE(waitForVerdicts(*screen, 2));
    EXPECT_TRUE(screen->verdicts[1].success);
    EXPECT_EQ(radio->hides, 1);
    EXPECT_EQ(tv->hides, 1);
    EXPECT_TRUE(radio->hiddenAnimated);
    EXPECT_FALSE(functions->needsLock("RADIO"));
    EXPECT_FALSE(functions->needsLock("TV"));
    EXPECT_FALSE(functions->isLockTimerRunning());  // the next accepted activity starts one
    EXPECT_FALSE(locks_->isLocked(kUser));
    expectNeverLogged(kPassword);
}

}  // namespace
