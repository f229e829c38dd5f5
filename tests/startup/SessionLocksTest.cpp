// The session's lock managers as the signed-in levels run them, against the test gateway: a view
// refused as locked reaches the market-data manager through the session's own adapter, the reclaim
// goes through the user view's password screen to the gateway, and a log-off ends what both
// managers knew of the session.

#include "tests/startup/StartupScenario.h"

#include <memory>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/input/Gestures.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/dataservices/ViewLib/ViewLibDataProvider.h"
#include "src/dataservices/ViewLib/ViewLibDataProviderUICallback.h"
#include "src/foundation/kxcpplib/viewlib/TextParameter.h"
#include "src/settings/Authentication/F2FunctionLockManager.h"
#include "src/settings/Authentication/F2FunctionReclaimPresenter.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/settings/Authentication/F2ReclaimMarketDataPresenter.h"
#include "src/settings/ui/Authentication/UI/F2PasswordEntryViewController.h"
#include "src/theme/F2ThemedInput/F2DarkTextField.h"
#include "src/shell/User/F2UserContext.h"
#include "src/startup/Auth/F2RunLevelAuthLock.h"
#include "src/startup/Auth/F2RunLevelAuthLogin.h"
#include "src/startup/Auth/F2RunLevelAuthMarketData.h"
#include "src/startup/Levels/F2RunLevelApplication.h"
#include "src/startup/Levels/F2RunLevelService.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "testing/gateway/MarketDataLockServices.h"
#include "testing/gateway/ViewServices.h"

namespace startup_test {
namespace {

using testgateway::MarketDataLockServices;
using testgateway::ViewServices;

// A quote screen's view request: what it was told.
class QuoteScreen : public ViewLibDataProviderUICallback {
public:
    void dataProviderLoadedViewData(ViewLibDataProvider&, const std::shared_ptr<ViewData>&, double, bool) override { ++loaded; }
    void dataProviderLoadingFailedWithType(ViewLibDataProvider&, std::int32_t type, const std::string&) override {
        failures.push_back(type);
    }
    void provideArgumentsForParameters(ParameterList&) override {}
    int loaded = 0;
    std::vector<std::int32_t> failures;
};

class SessionLocksTest : public StartupScenario {
protected:
    void SetUp() override {
        StartupScenario::SetUp();
        locks_ = MarketDataLockServices::install(*gateway_);
        views_ = ViewServices::install(*gateway_);
        views_->setMarketDataLock(locks_);
    }
    void TearDown() override {
        provider_.reset();
        StartupScenario::TearDown();
    }

    std::shared_ptr<F2UserContext> context() const { return level<F2RunLevelService>()->userContext(); }
    // The quote view asked for over the session's transaction layer.
    void requestQuote() {
        quote_ = std::make_shared<QuoteScreen>();
        provider_ = ViewLibDataProvider::create();
        provider_->setUiCallback(quote_);
        auto security = TextParameter::createTextParameter("security", "", "", true, true);
        security->setCurrentValue("ABC US Equity");
        provider_->startViewRequestWithParameters(ViewServices::kQuoteViewKey, {security}, 1, ViewServices::kApplicationId,
                                                  "iPhone", 0);
    }

    std::shared_ptr<MarketDataLockServices> locks_;
    std::shared_ptr<ViewServices> views_;
    std::shared_ptr<QuoteScreen> quote_;
    std::shared_ptr<ViewLibDataProvider> provider_;
};

TEST_F(SessionLocksTest, MarketDataRefusedIsReclaimedThroughTheUserViewAndForgottenAtLogOff) {
    locks_->setAtDesktop(kUser, true);
    signInFresh();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    const auto marketData = context()->marketDataLockManager();
    ASSERT_TRUE(marketData);
    EXPECT_EQ(marketData->status(), F2MarketDataLockStatusUnknown);
    EXPECT_TRUE(marketData->metrics()) << "the market-data level gives the manager the session's metrics";

    requestQuote();
    ASSERT_TRUE(waitWhileTimePasses([&] { return !quote_->failures.empty() && marketData->status() == F2MarketDataLockStatusLocked; }));
    EXPECT_EQ(quote_->failures, std::vector<std::int32_t>{0});
    EXPECT_EQ(marketData->reclaimPrompt(), std::string(MarketDataLockServices::kLockedMessage));

    // The screen's overlay tap: the user view presents the password screen; the person types the
    // login password and the gateway locks the terminal to this device.
    marketData->showMarketDataReclaim();
    const auto userView = std::dynamic_pointer_cast<platform::ui::ViewController>(marketData->reclaimPresenter());
    ASSERT_TRUE(userView);
    platform::ui::input::Gestures gestures;
    ASSERT_TRUE(waitWhileTimePasses([&] { return userView->presentedViewController() != nullptr; }));
    const auto screen = std::dynamic_pointer_cast<F2PasswordEntryViewController>(userView->presentedViewController());
    ASSERT_TRUE(screen);
    gestures.tap(screen->passwordField);
    gestures.type(std::string(kPassword) + "\n");
    ASSERT_TRUE(waitWhileTimePasses([&] { return marketData->status() == F2MarketDataLockStatusAcquired; }));
    ASSERT_TRUE(waitWhileTimePasses([&] { return userView->presentedViewController() == nullptr; }));
    EXPECT_EQ(locks_->terminalLocks(), 1);
    EXPECT_FALSE(locks_->isLocked(kUser));
    EXPECT_FALSE(marketData->reclaimPrompt());

    requestQuote();
    ASSERT_TRUE(waitWhileTimePasses([&] { return quote_->loaded > 0; }));
    EXPECT_TRUE(quote_->failures.empty());

    context()->logoff();
    ASSERT_TRUE(waitForTop<F2RunLevelAuthLogin>());
    EXPECT_EQ(marketData->status(), F2MarketDataLockStatusUnknown);
    EXPECT_FALSE(marketData->metrics()) << "the market-data level took its metrics back";
}

// Unlocking a function locks the terminal to this device as well: the gateway's report of it
// brings the session's market data back.
TEST_F(SessionLocksTest, AFunctionUnlockBringsMarketDataBack) {
    locks_->setAtDesktop(kUser, true);
    signInFresh();
    ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
    const auto marketData = context()->marketDataLockManager();
    const auto functions = context()->functionLockManager();
    requestQuote();
    ASSERT_TRUE(waitWhileTimePasses([&] { return marketData->status() == F2MarketDataLockStatusLocked; }));

    functions->registerLock("rif", 5);
    functions->showFunctionLockReclaim();
    const auto userView = std::dynamic_pointer_cast<platform::ui::ViewController>(functions->reclaimPresenter());
    ASSERT_TRUE(userView);
    ASSERT_TRUE(waitWhileTimePasses([&] { return userView->presentedViewController() != nullptr; }));
    const auto screen = std::dynamic_pointer_cast<F2PasswordEntryViewController>(userView->presentedViewController());
    ASSERT_TRUE(screen);
    platform::ui::input::Gestures gestures;
    gestures.tap(screen->passwordField);
    gestures.type(std::string(kPassword) + "\n");
    // The unlock's reply and the gateway's report of the terminal lock may come in either order.
    ASSERT_TRUE(waitWhileTimePasses(
        [&] { return marketData->status() == F2MarketDataLockStatusAcquired && !functions->needsLock("rif"); }));
    EXPECT_EQ(locks_->terminalLocks(), 1);
}

// The next user finds every function locked: the earlier session's activity, delays and countdown
// went with it, however it ended (a log-off, one with wipe, the V-Fob log-out after too many wrong
// passwords at the lock screen).
TEST_F(SessionLocksTest, FunctionLocksEndWithTheSession) {
    auto& application = platform::Application::shared();
    struct Ending {
        const char* name;
        std::function<void()> before;  // up to the moment the session ends
        std::function<void()> end;
    };
    const Ending endings[] = {
        {"log-off", [] {}, [&] { context()->logoff(); }},
        {"log-off with wipe", [] {}, [&] { context()->logoffAndWipe(); }},
        {"V-Fob log-out",
         [&] {
             platform::Clock::advance(TarvoTransportUserStore::kLoginMaxAgeSeconds + 1);
             application.resignActive();
             application.becomeActive();
             ASSERT_TRUE(waitForTop<F2RunLevelAuthLock>());
         },
         // What the lock screen does once the person has guessed wrong too often.
         [&] { lockScreens_.back()->actions()->passwordGuessLimitReached(kUser); }},
    };
    signInFresh();
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        ASSERT_TRUE(waitForTop<F2RunLevelApplication>());
        const auto functions = context()->functionLockManager();
        ASSERT_TRUE(functions);
        ending.before();
        functions->registerLock("rif", 5);
        functions->reportUserActivity("rif", true);
        ASSERT_FALSE(functions->needsLock("rif"));
        ASSERT_TRUE(functions->isLockTimerRunning());

        ending.end();
        ASSERT_TRUE(waitForTop<F2RunLevelAuthLogin>());
        EXPECT_FALSE(functions->isLockTimerRunning());
        EXPECT_TRUE(functions->needsLock("rif"));
        ASSERT_TRUE(waitWhileTimePasses([&] { return loginScreen() && loginScreen()->actions() == level<F2RunLevelAuthLogin>(); }));
        loginScreen()->vfobFieldShown = true;
        loginScreen()->login(kUser, kPassword, kVfob);
    }
}

}  // namespace
}  // namespace startup_test
