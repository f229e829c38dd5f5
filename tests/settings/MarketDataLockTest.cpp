#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "tests/settings/LockTestSupport.h"

namespace {

using lock_test::FakeMetrics;
using lock_test::FakeUserView;
using lock_test::StatusListener;

constexpr double kMarketDataT0 = 1700000000;

// The market-data lock manager on the virtual clock, without a session.
class MarketDataLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::useVirtual(platform::Date{kMarketDataT0});
        manager_ = F2MarketDataLockManager::create(nullptr);
        listener_ = std::make_unique<StatusListener>(manager_);
    }
    void TearDown() override {
        platform::RunLoop::main().pump();
        listener_.reset();
        manager_.reset();
        platform::Clock::useReal();
    }

    std::shared_ptr<F2MarketDataLockManager> manager_;
    std::unique_ptr<StatusListener> listener_;
};

TEST_F(MarketDataLockTest, EveryChangeOfStatusPostsOneNotification) {
    EXPECT_EQ(manager_->status(), F2MarketDataLockStatusUnknown);
    EXPECT_FALSE(manager_->updatedTime());

    manager_->marketDataLockRequired(std::string("first"));
    manager_->marketDataLockRequired(std::string("second"));  // already locked: only the prompt changes
    EXPECT_EQ(manager_->reclaimPrompt(), "second");
    manager_->marketDataLockRequired();
    EXPECT_EQ(manager_->reclaimPrompt(),
              "If you choose to continue your terminal will be locked and Kestrolan API sessions will stop.");
    EXPECT_EQ(listener_->statuses, (std::vector<std::int32_t>{1}));

    manager_->setLockStatusToAcquired();
    const auto acquiredAt = manager_->updatedTime();
    platform::Clock::advance(3);
    manager_->setLockStatusToAcquired();  // no change: no notification, and the time stays
    EXPECT_EQ(manager_->updatedTime()->secondsSince1970, acquiredAt->secondsSince1970);
    manager_->logOff();
    EXPECT_EQ(listener_->statuses, (std::vector<std::int32_t>{1, 2, 0}));

    // From another thread the notification is queued to the main thread.
    std::thread([&] { manager_->setStatus(F2MarketDataLockStatusLocked); }).join();
    EXPECT_EQ(manager_->status(), F2MarketDataLockStatusLocked);
    EXPECT_EQ(listener_->statuses.size(), 3u);
    platform::RunLoop::main().pump();
    EXPECT_EQ(listener_->statuses, (std::vector<std::int32_t>{1, 2, 0, 1}));
    EXPECT_TRUE(listener_->onMain);
}

// Locked replies are retried only while market data was acquired less than 10 s ago.
TEST_F(MarketDataLockTest, TheRetryRuleFollowsTheStatusAndItsAge) {
    struct Case {
        std::int32_t status;
        double age;  // seconds since the status was set
        bool retry;
        std::int64_t interval;
    };
    const Case cases[] = {
        {F2MarketDataLockStatusAcquired, 0, true, 0},    {F2MarketDataLockStatusAcquired, 9, true, 9},
        {F2MarketDataLockStatusAcquired, 9.9, true, 9},  {F2MarketDataLockStatusAcquired, 10, false, 10},
        {F2MarketDataLockStatusAcquired, -5, true, -5},  // a clock set back counts as inside
        {F2MarketDataLockStatusUnknown, 1, false, 1},    {F2MarketDataLockStatusLocked, 1, false, 1},
        {F2MarketDataLockStatusUnlocking, 1, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " after " + std::to_string(c.age));
        platform::Clock::set(platform::Date{kMarketDataT0});
        manager_->setStatus(c.status == 0 ? 1 : 0);  // a change, so that the time is now
        manager_->setStatus(c.status);
        platform::Clock::set(platform::Date{kMarketDataT0 + c.age});
        EXPECT_EQ(manager_->shouldRetryMarketDataTranasactions(), c.retry);
        EXPECT_EQ(manager_->intervalSinceLastLockRequested(), c.interval);
    }
    // Never changed: no time to count from.
    auto fresh = F2MarketDataLockManager::create(nullptr);
    EXPECT_FALSE(fresh->shouldRetryMarketDataTranasactions());
    EXPECT_EQ(fresh->intervalSinceLastLockRequested(), 0);
}

TEST_F(MarketDataLockTest, TheReclaimDialogueNeedsAPresenterAndAScreenMaker) {
    manager_->marketDataLockRequired(std::string("Locked at your desk"));
    auto view = std::make_shared<FakeUserView>();

    manager_->showMarketDataReclaim();  // no presenter
    manager_->setReclaimPresenter(view);
    manager_->showMarketDataReclaim();  // no screen maker installed
    EXPECT_TRUE(view->marketDataScreens.empty());
    EXPECT_FALSE(manager_->reclaimViewController());

    lock_test::PasswordScreens screens;
    manager_->showMarketDataReclaim();
    ASSERT_EQ(view->marketDataScreens.size(), 1u);
    const auto screen = view->marketDataScreens[0];
    EXPECT_EQ(screen->title, std::nullopt);
    EXPECT_EQ(screen->prompt, "Locked at your desk");
    EXPECT_EQ(screen->delegate.lock(), manager_);
    EXPECT_EQ(manager_->reclaimViewController(), screen);
    EXPECT_EQ(manager_->status(), F2MarketDataLockStatusLocked);  // opening changes nothing

    // Cancel dismisses the screen and keeps the lock.
    screen->cancel();
    EXPECT_EQ(screen->dismissals, 1);
    EXPECT_TRUE(screen->dismissedAnimated);
    EXPECT_EQ(manager_->status(), F2MarketDataLockStatusLocked);
    EXPECT_EQ(listener_->statuses, (std::vector<std::int32_t>{1}));
}

// Without a session the reclaim fails as a connection problem: unlocking, then locked again.
TEST_F(MarketDataLockTest, AReclaimWithoutASessionFailsAsAConnectionProblem) {
    lock_test::PasswordScreens screens;
    auto view = std::make_shared<FakeUserView>();
    auto metrics = std::make_shared<FakeMetrics>();
    manager_->setReclaimPresenter(view);
    manager_->setMetrics(metrics);
    manager_->marketDataLockRequired();
    manager_->showMarketDataReclaim();
    ASSERT_EQ(view->marketDataScreens.size(), 1u);
    auto screen = view->marketDataScreens[0];
    screen->enter("secret");
    EXPECT_EQ(manager_->status(), F2MarketDataLockStatusUnlocking);
    platform::RunLoop::main().pump();
    ASSERT_EQ(screen->verdicts.size(), 1u);
    EXPECT_FALSE(screen->verdicts[0].success);
    EXPECT_EQ(screen->verdicts[0].message, "Problem connecting to Kestrolan");
    EXPECT_EQ(listener_->statuses, (std::vector<std::int32_t>{1, 3, 1}));
    EXPECT_EQ(metrics->events, std::vector<std::string>{"4:UNLOCK_RESP:FAIL"});
}

}  // namespace
