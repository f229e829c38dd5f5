#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/settings/Authentication/F2FunctionLockManager.h"
#include "tests/settings/LockTestSupport.h"

namespace {

using lock_test::FakeLockedScreen;
using lock_test::FakeUserView;

constexpr const char* kWebApp = "RADIO";
constexpr int kDelayMinutes = 5;

// The function lock manager on the virtual clock, without a session (no transport): timers fire
// as the main run loop is advanced.
class FunctionLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::useVirtual(platform::Date{1700000000});
        kxConsole_resetForTesting();
        kxConsole_overrideConfig(
            platform::Value::dictionary({{"DEFAULT", platform::Value::dictionary({{"stdoutLevel", "DEBUG"}})}}));
        kxConsole_installTap([this](LogLevelType, const std::string& text) {
            std::lock_guard guard(linesMutex_);
            lines_.push_back(text);
        });
        manager_ = F2FunctionLockManager::create(nullptr);
        view_ = std::make_shared<FakeUserView>();
        manager_->setReclaimPresenter(view_);
        manager_->registerLock(kWebApp, kDelayMinutes);
    }
    void TearDown() override {
        manager_.reset();
        platform::RunLoop::main().pump();
        kxConsole_installTap(KXConsoleTap());
        kxConsole_resetForTesting();
        platform::Clock::useReal();
    }
    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }
    bool logged(const std::string& text) {
        std::lock_guard guard(linesMutex_);
        for (const auto& line : lines_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    lock_test::PasswordScreens screens_;
    std::shared_ptr<F2FunctionLockManager> manager_;
    std::shared_ptr<FakeUserView> view_;

private:
    std::mutex linesMutex_;  // guards lines_
    std::vector<std::string> lines_;
};

TEST_F(FunctionLockTest, AFunctionNeedsTheLockWhenNewOrIdleLongerThanItsDelay) {
    // First use in a session: no activity recorded yet.
    EXPECT_TRUE(manager_->needsLock(kWebApp));
    EXPECT_TRUE(logged("RADIO needs locking"));
    manager_->reportUserActivity(kWebApp, true);
    struct Case {
        double after;
        bool needs;
    };
    const Case cases[] = {{1, false}, {299, false}, {300, false}, {301, true}};
    double elapsed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        platform::Clock::advance(c.after - elapsed);  // the clock only: the timer is not the subject here
        elapsed = c.after;
        EXPECT_EQ(manager_->needsLock(kWebApp), c.needs);
    }
    EXPECT_TRUE(logged("RADIO doesn't need locking"));
    // A clock set back counts by its distance.
    platform::Clock::set(platform::Date{1700000000 - 400});
    EXPECT_TRUE(manager_->needsLock(kWebApp));
    // Without a registered delay any recorded activity older than an instant needs the lock.
    manager_->reportUserActivity("UNREGISTERED", true);
    platform::Clock::advance(0.5);
    EXPECT_TRUE(manager_->needsLock("UNREGISTERED"));
}

// Taps within 15 s of the last accepted one are ignored: they neither renew the time nor restart
// the countdown. A report with `immediately` always does.
TEST_F(FunctionLockTest, TheFifteenSecondRuleDecidesWhichTapsCount) {
    manager_->reportUserActivity(kWebApp, false);  // accepted: first report
    advance(10);
    manager_->reportUserActivity(kWebApp, false);  // ignored
    advance(290);                                  // 300 s after the first tap
    ASSERT_EQ(view_->functionScreens.size(), 1u);  // the countdown ran from the first tap

    manager_->reportUserActivity(kWebApp, false);  // accepted: long after
    advance(16);
    manager_->reportUserActivity(kWebApp, false);  // accepted: 16 s later, restarts the countdown
    advance(299);
    EXPECT_EQ(view_->functionScreens.size(), 1u);
    EXPECT_FALSE(manager_->needsLock(kWebApp));
    advance(1);
    EXPECT_EQ(view_->functionScreens.size(), 2u);

    manager_->reportUserActivity(kWebApp, true);
    advance(1);
    manager_->reportUserActivity(kWebApp, true);  // immediate: restarts even 1 s later
    advance(299);
    EXPECT_EQ(view_->functionScreens.size(), 2u);
    advance(1);
    EXPECT_EQ(view_->functionScreens.size(), 3u);
}

TEST_F(FunctionLockTest, TheTimerOpensTheUnlockDialogueForTheFunctionOnScreen) {
    manager_->reportUserActivity(kWebApp, true);
    EXPECT_TRUE(manager_->isLockTimerRunning());
    manager_->cancelLockTimer("OTHER");  // not the current function: keeps running
    EXPECT_TRUE(manager_->isLockTimerRunning());
    advance(kDelayMinutes * 60);
    ASSERT_EQ(view_->functionScreens.size(), 1u);
    const auto& screen = view_->functionScreens[0];
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title, "Unlock Function");
    EXPECT_EQ(screen->prompt, "This function has been locked due to inactivity.");
    EXPECT_EQ(screen->delegate.lock(), manager_);
    EXPECT_FALSE(manager_->isLockTimerRunning());  // one shot

    // Leaving the screen stops the countdown of its function.
    manager_->reportUserActivity(kWebApp, true);
    manager_->cancelLockTimer(kWebApp);
    EXPECT_FALSE(manager_->isLockTimerRunning());
    advance(kDelayMinutes * 60 + 1);
    EXPECT_EQ(view_->functionScreens.size(), 1u);

    // Activity in another function takes the one timer over.
    manager_->registerLock("NEWS", 1);
    manager_->reportUserActivity(kWebApp, true);
    manager_->reportUserActivity("NEWS", true);
    EXPECT_EQ(manager_->currentFunction(), "NEWS");
    advance(60);
    EXPECT_EQ(view_->functionScreens.size(), 2u);
    advance(kDelayMinutes * 60);
    EXPECT_EQ(view_->functionScreens.size(), 2u);

    // Without a presenter neither the timer nor an overlay tap opens anything.
    manager_->setReclaimPresenter(nullptr);
    manager_->showFunctionLockReclaim();
    manager_->reportUserActivity("NEWS", true);
    advance(60);
    EXPECT_EQ(view_->functionScreens.size(), 2u);
}

// A cancelled dialogue changes nothing: the overlays stay, the times stay, no timer starts.
// Without a session to ask, the password gets the connection message and changes nothing either.
TEST_F(FunctionLockTest, CancelAndAFailedUnlockKeepTheOverlays) {
    auto overlay = std::make_shared<FakeLockedScreen>();
    manager_->deniedPresenters().addObject(overlay);
    manager_->reportUserActivity(kWebApp, true);
    advance(kDelayMinutes * 60 + 1);
    ASSERT_EQ(view_->functionScreens.size(), 1u);
    auto screen = view_->functionScreens[0];

    screen->enter("secret");
    platform::RunLoop::main().pump();
    ASSERT_EQ(screen->verdicts.size(), 1u);
    EXPECT_FALSE(screen->verdicts[0].success);
    EXPECT_EQ(screen->verdicts[0].message, "Problem connecting to Kestrolan");
    EXPECT_TRUE(screen->verdictOnMain);

    screen->cancel();
    EXPECT_EQ(screen->dismissals, 1);
    EXPECT_TRUE(screen->dismissedAnimated);
    EXPECT_EQ(overlay->hides, 0);
    EXPECT_TRUE(manager_->needsLock(kWebApp));
    EXPECT_FALSE(manager_->isLockTimerRunning());
}

TEST_F(FunctionLockTest, StopForgetsTheSession) {
    manager_->reportUserActivity(kWebApp, true);
    manager_->stop();
    EXPECT_FALSE(manager_->isLockTimerRunning());
    advance(kDelayMinutes * 60 + 1);
    EXPECT_TRUE(view_->functionScreens.empty());
    EXPECT_TRUE(manager_->needsLock(kWebApp));
}

}  // namespace
