#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "src/chat/core/DelayedExecutor.h"
#include "src/chat/core/session/HeartbeatManager.h"
#include "tests/chat/ChatTestSupport.h"

// The heartbeat clock and the delayed executor, on virtual time.

namespace {

using chat_test::kStart;

// Heartbeats arrive on the heartbeat thread: the record is locked.
class HeartbeatRequester : public chat_test::RecordingRequester {
public:
    void sendHeartbeat(const std::shared_ptr<IHeartbeatListener>& listener) override {
        std::lock_guard guard(mutex);
        sentAt.push_back(static_cast<long>(platform::Clock::now().secondsSince1970));
        pending = listener;
    }
    std::size_t count() {
        std::lock_guard guard(mutex);
        return sentAt.size();
    }
    std::shared_ptr<IHeartbeatListener> takePending() {
        std::lock_guard guard(mutex);
        return std::exchange(pending, nullptr);
    }

    std::mutex mutex;  // guards sentAt and pending
    std::vector<long> sentAt;
    std::shared_ptr<IHeartbeatListener> pending;
};

class OutcomeRecorder : public IHeartbeatListener {
public:
    std::vector<std::string> outcomes;
    void onHeartbeatSuccessful(HeartbeatAction::Value action) override {
        outcomes.push_back("ok " + std::to_string(static_cast<int>(action)));
    }
    void onHeartbeatFailed(int code, const std::string& message) override {
        outcomes.push_back("failed " + std::to_string(code) + " " + message);
    }
};

class HeartbeatManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::useVirtual(platform::Date{kStart});
        manager = HeartbeatManager::create(requester, 540);
        manager->addHeartbeatListener(outcomes);
    }
    void TearDown() override {
        manager->stop();
        manager->join();
    }
    bool waitForHeartbeats(std::size_t n) {
        return platform::RunLoop::main().runUntil([&] { return requester->count() >= n; }, 10);
    }

    std::shared_ptr<HeartbeatRequester> requester = std::make_shared<HeartbeatRequester>();
    std::shared_ptr<OutcomeRecorder> outcomes = std::make_shared<OutcomeRecorder>();
    std::shared_ptr<HeartbeatManager> manager;
};

TEST_F(HeartbeatManagerTest, FirstAfterTheIntervalThenTenSecondsAfterAFailureAndOneInFlight) {
    manager->start();
    platform::Clock::advance(539);
    EXPECT_EQ(requester->count(), 0u);
    platform::Clock::advance(1);
    ASSERT_TRUE(waitForHeartbeats(1));
    EXPECT_EQ(requester->sentAt.front(), static_cast<long>(kStart) + 540);

    manager->sendHeartbeat();  // one is in flight: nothing more
    EXPECT_EQ(requester->count(), 1u);
    platform::Clock::advance(5);
    requester->takePending()->onHeartbeatFailed(-1, "timed out");
    EXPECT_EQ(manager->nextHeartbeatDueTime(), static_cast<long>(kStart) + 555);
    EXPECT_EQ(manager->lastSuccessfulHeartbeatTime(), static_cast<long>(kStart));
    platform::Clock::advance(10);
    ASSERT_TRUE(waitForHeartbeats(2));
    EXPECT_EQ(requester->sentAt.back(), static_cast<long>(kStart) + 555);

    // A reply asking for sign-out reaches the listeners; the manager keeps running.
    requester->takePending()->onHeartbeatSuccessful(HeartbeatAction::SignOut);
    EXPECT_EQ(manager->nextHeartbeatDueTime(), static_cast<long>(kStart) + 555 + 540);
    EXPECT_EQ(manager->lastSuccessfulHeartbeatTime(), static_cast<long>(kStart) + 555);
    manager->sendHeartbeat();  // a reconnection sends one at once
    ASSERT_TRUE(waitForHeartbeats(3));
    EXPECT_EQ(outcomes->outcomes, (std::vector<std::string>{"failed -1 timed out", "ok 1"}));
}

TEST_F(HeartbeatManagerTest, StopAndJoinWhileWaitingForTheDueTimeOrForAReply) {
    manager->start();
    manager->stop();
    manager->join();
    platform::Clock::advance(1000);
    EXPECT_EQ(requester->count(), 0u);

    auto second = HeartbeatManager::create(requester, 540);
    second->start();
    second->sendHeartbeat();
    ASSERT_TRUE(waitForHeartbeats(1));
    second->stop();  // the thread waits for the reply
    second->join();
    EXPECT_EQ(requester->count(), 1u);
}

TEST_F(HeartbeatManagerTest, AnOutcomeAfterTheManagerIsGoneIsDropped) {
    manager->sendHeartbeat();
    auto listener = requester->takePending();
    manager->stop();
    manager->join();
    manager.reset();
    listener->onHeartbeatSuccessful(HeartbeatAction::Continue);
    EXPECT_TRUE(outcomes->outcomes.empty());
    manager = HeartbeatManager::create(requester, 540);  // for TearDown
}

class CountingExecutor : public DelayedExecutor {
public:
    explicit CountingExecutor(std::vector<long>* runs) : runs_(runs) {}

protected:
    void onExecute() override { runs_->push_back(static_cast<long>(platform::Clock::now().secondsSince1970)); }

private:
    std::vector<long>* runs_;
};

TEST(DelayedExecutorTest, ReplacedCancelledAndDestroyed) {
    platform::Clock::useVirtual(platform::Date{kStart});
    auto& loop = platform::RunLoop::main();
    std::vector<long> runs;
    {
        CountingExecutor executor(&runs);
        executor.executeAfter(2);
        loop.advance(1);
        executor.executeAfter(5);  // replaces the first
        loop.advance(4.5);
        EXPECT_TRUE(runs.empty());
        loop.advance(1);
        EXPECT_EQ(runs, (std::vector<long>{static_cast<long>(kStart) + 6}));
        EXPECT_FALSE(executor.isPending());

        executor.executeAfter(1);
        executor.cancel();
        loop.advance(5);
        EXPECT_EQ(runs.size(), 1u);
        executor.executeAfter(1);
    }
    loop.advance(5);  // destroyed with a run pending: nothing
    EXPECT_EQ(runs.size(), 1u);
}

}  // namespace
