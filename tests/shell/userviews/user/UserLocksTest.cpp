// The user view as the presenter of both lock managers' password screens, and the place it gives
// up when it goes while the next sign-in's user view already presents for them; a locked screen
// of an app, its overlays and what a tap on them opens.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/MetricDatabase.h"
#include "src/diagnostics/metrics/MetricManager.h"
#include "src/settings/Authentication/F2FunctionDeniedPresenter.h"
#include "src/settings/Authentication/F2FunctionLockManager.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/settings/Authentication/F2PasswordEntryScreenFactory.h"
#include "src/settings/ui/Authentication/UI/F2PasswordEntryViewController.h"
#include "src/settings/ui/KXDeniedView/KXDeniedFunctionView.h"
#include "src/settings/ui/KXDeniedView/KXDeniedView.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "tests/shell/userviews/user/UserViewFixture.h"

namespace {

using user_view_test::UserViewFixture;

// A screen of market data, or of a function that locks after inactivity, as a feature's screen
// answers the screen base.
class LockedScreen : public F2ViewController {
public:
    static constexpr const char* kFunction = "quotes";
    LockedScreen(const std::shared_ptr<F2UserContext>& context, bool functionLock)
        : F2ViewController(context), functionLock_(functionLock) {}
    bool usesMarketData() const override { return !functionLock_; }
    bool usesFunctionLock() const override { return functionLock_; }
    bool needsFunctionLock() const override { return userContext()->functionLockManager()->needsLock(kFunction); }
    void reportUserActivityImmediately(bool immediately) override {
        userContext()->functionLockManager()->reportUserActivity(kFunction, immediately);
    }

private:
    bool functionLock_;
};

class UserLocksTest : public ::testing::TestWithParam<platform::Device::Idiom> {
protected:
    UserLocksTest() : fixture_(GetParam()) {
        F2PasswordEntryViewController::installScreenMaker();
        fixture_.registerApps({"News"});
        fixture_.setLastRunApp("News");
    }
    ~UserLocksTest() override { F2PasswordEntryScreenFactory::install({}); }

    std::shared_ptr<F2PasswordEntryViewController> presentedPasswordScreen(const F2UserViewController& view) const {
        return std::dynamic_pointer_cast<F2PasswordEntryViewController>(view.presentedViewController());
    }
    // The screen opened in the news app as a segue opens it.
    std::shared_ptr<LockedScreen> open(bool functionLock) {
        auto screen = std::make_shared<LockedScreen>(fixture_.context, functionLock);
        auto segue = F2Segue::segueWithApp("News");
        segue->setPerform([screen](F2Segue& s) { s.appStack()->pushViewController(screen, s.animated()); });
        fixture_.context->performSegue(segue, false);
        fixture_.harness.advance(1);
        return screen;
    }
    // The usage events recorded so far: "TYPE eventName" each.
    std::vector<std::string> usageEvents() const {
        fixture_.metrics->waitForQueue();
        std::vector<F2Metric::MetricUsageEvent> events;
        fixture_.metrics->manager()->database().getEvents(events, F2Metric::MetricTypeUsage, F2Metric::Unsent, 100);
        std::vector<std::string> named;
        for (const auto& event : events) named.push_back(event.metricName() + " " + event.metaData()["eventName"].asString());
        return named;
    }
    std::string picture(const char* name) const {
        return std::string(name) + (GetParam() == platform::Device::Idiom::Pad ? "-pad" : "-phone");
    }

    UserViewFixture fixture_;
};

TEST_P(UserLocksTest, TheUserViewPresentsBothUnlockScreens) {
    const auto view = fixture_.show();
    fixture_.marketDataLocks->marketDataLockRequired(std::string("Your market data is in use at your desktop terminal."));
    fixture_.marketDataLocks->showMarketDataReclaim();
    fixture_.harness.pump();
    auto screen = presentedPasswordScreen(*view);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen, fixture_.marketDataLocks->reclaimViewController());
    EXPECT_EQ(screen->reclaimLabel->text(), "Your market data is in use at your desktop terminal.");
    fixture_.harness.savePng(GetParam() == platform::Device::Idiom::Pad ? "user-reclaim-market-data-pad"
                                                                        : "user-reclaim-market-data-phone");
    fixture_.harness.tap("Cancel");
    EXPECT_FALSE(view->presentedViewController());

    fixture_.functionLocks->showFunctionLockReclaim();
    fixture_.harness.pump();
    screen = presentedPasswordScreen(*view);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->titleLabel->text(), F2FunctionLockManager::kUnlockTitle);
    fixture_.harness.tap("Cancel");
    EXPECT_FALSE(view->presentedViewController());
}

// The user view made for the next sign-in takes the presenter's place while the one before may
// still be on its way out: when that one goes, the next one keeps presenting.
TEST_P(UserLocksTest, AUserViewThatGoesLeavesTheNextOnePresenting) {
    auto earlier = F2UserViewController::controllerWithUserContext(fixture_.context);
    const auto next = fixture_.show();
    std::weak_ptr<F2UserViewController> gone = earlier;
    earlier.reset();
    fixture_.harness.pump();
    ASSERT_TRUE(gone.expired());
    EXPECT_EQ(fixture_.marketDataLocks->reclaimPresenter().get(), static_cast<F2ReclaimMarketDataPresenter*>(next.get()));
    EXPECT_EQ(fixture_.functionLocks->reclaimPresenter().get(), static_cast<F2FunctionReclaimPresenter*>(next.get()));

    fixture_.functionLocks->showFunctionLockReclaim();
    fixture_.harness.pump();
    EXPECT_TRUE(presentedPasswordScreen(*next));
}

// Market data refused: the screen's overlay covers it; a tap opens the reclaim over the user view
// and is recorded as a usage event.
TEST_P(UserLocksTest, TappingAMarketDataScreensOverlayOpensTheReclaim) {
    const auto view = fixture_.show();
    const auto screen = open(false);
    ASSERT_TRUE(screen->deniedView());
    EXPECT_FALSE(screen->deniedView()->superview());
    fixture_.marketDataLocks->marketDataLockRequired(std::string("Your market data is in use at your desktop terminal."));
    fixture_.harness.advance(1);
    ASSERT_TRUE(screen->deniedView()->superview());
    fixture_.harness.savePng(picture("user-market-data-locked"));

    fixture_.harness.tap(screen->deniedView());
    fixture_.harness.advance(1);
    const auto reclaim = presentedPasswordScreen(*view);
    ASSERT_TRUE(reclaim);
    EXPECT_EQ(reclaim->reclaimLabel->text(), "Your market data is in use at your desktop terminal.");
    EXPECT_EQ(usageEvents(), std::vector<std::string>{"MARKET_DATA RECLAIM_PROMPT"});
}

// A function opened for the first time in the session is covered, and a tap on its overlay opens
// the unlock. Opened again after activity it is not covered; left alone for its delay, the unlock
// opens by itself over whatever is on screen.
TEST_P(UserLocksTest, AFunctionScreenIsCoveredUntilActiveAndLocksAfterItsDelay) {
    fixture_.functionLocks->registerLock(LockedScreen::kFunction, 5);
    const auto view = fixture_.show();
    const auto first = open(true);
    ASSERT_TRUE(first->deniedFunctionView());
    EXPECT_TRUE(first->deniedFunctionView()->superview());
    const auto presenters = fixture_.functionLocks->deniedPresenters().arrayOf<F2FunctionDeniedPresenter>();
    ASSERT_EQ(presenters.size(), 1u);
    EXPECT_EQ(presenters[0].get(), static_cast<F2FunctionDeniedPresenter*>(first.get()));
    EXPECT_FALSE(fixture_.functionLocks->isLockTimerRunning());
    fixture_.harness.savePng(picture("user-function-locked"));

    fixture_.harness.tap(first->deniedFunctionView());
    fixture_.harness.advance(1);
    ASSERT_TRUE(presentedPasswordScreen(*view));
    EXPECT_EQ(presentedPasswordScreen(*view)->titleLabel->text(), F2FunctionLockManager::kUnlockTitle);
    fixture_.harness.tap("Cancel");
    fixture_.harness.advance(1);
    ASSERT_FALSE(view->presentedViewController());

    // Active a minute ago: not covered, and the countdown starts again as the screen appears.
    fixture_.functionLocks->reportUserActivity(LockedScreen::kFunction, true);
    fixture_.harness.advance(60);
    const auto second = open(true);
    EXPECT_FALSE(second->deniedFunctionView()->superview());
    ASSERT_TRUE(fixture_.functionLocks->isLockTimerRunning());
    fixture_.harness.advance(5 * 60 - 3);
    EXPECT_FALSE(view->presentedViewController());
    fixture_.harness.advance(2);
    EXPECT_TRUE(presentedPasswordScreen(*view));
}

INSTANTIATE_TEST_SUITE_P(Idioms, UserLocksTest, ::testing::Values(platform::Device::Idiom::Phone, platform::Device::Idiom::Pad),
                         [](const auto& info) { return info.param == platform::Device::Idiom::Pad ? "Pad" : "Phone"; });

}  // namespace
