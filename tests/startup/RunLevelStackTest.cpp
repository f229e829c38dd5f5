// The run-level stack: dropped pushes, pops, pop-to order and what happens to a pop-to whose
// target has left the stack.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "src/startup/RunLevel/F2RunLevelBase.h"
#include "src/startup/RunLevel/F2RunLevelManager.h"
#include "src/startup/RunLevel/F2RunLevelManagerDelegate.h"

namespace {

using Journal = std::vector<std::string>;

// A level that writes every hook it receives into a shared journal.
class RecordingLevel : public F2RunLevelBase {
public:
    RecordingLevel(std::string name, std::shared_ptr<Journal> journal)
        : name_(std::move(name)), journal_(std::move(journal)) {}
    void enterFromPush() override {
        journal_->push_back("push " + name_);
        if (onPush) onPush(*this);
    }
    void willPop() override { journal_->push_back("willPop " + name_); }
    void enterFromPoppedLevel(const std::shared_ptr<F2RunLevelBase>& popped,
                              const std::shared_ptr<F2RunLevelBase>& target) override {
        journal_->push_back("back " + name_ + " from " + static_cast<RecordingLevel&>(*popped).name_ + " to " +
                            static_cast<RecordingLevel&>(*target).name_);
    }
    std::function<void(RecordingLevel&)> onPush;
    std::string name_;

private:
    std::shared_ptr<Journal> journal_;
};

class RunLevelStackTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingLevel> level(const std::string& name) {
        return std::make_shared<RecordingLevel>(name, journal_);
    }
    void drain() { platform::RunLoop::main().pump(); }

    std::shared_ptr<Journal> journal_ = std::make_shared<Journal>();
};

TEST_F(RunLevelStackTest, CreationPushesTheFirstLevelAtOnceAndLaterPushesOneTurnLater) {
    auto first = level("1");
    auto second = level("2");
    first->onPush = [&](RecordingLevel& self) { self.pushLevel(second); };
    auto manager = F2RunLevelManager::create(first);
    EXPECT_EQ(*journal_, Journal({"push 1"}));
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(first->manager(), manager);
    drain();
    EXPECT_EQ(*journal_, Journal({"push 1", "push 2"}));
    EXPECT_EQ(second->parent(), first);
}

TEST_F(RunLevelStackTest, OfTwoPushesFromTheSameTopOnlyTheFirstHappens) {
    auto first = level("1");
    auto manager = F2RunLevelManager::create(first);
    first->pushLevel(level("a"));
    first->pushLevel(level("b"));
    drain();
    EXPECT_EQ(*journal_, Journal({"push 1", "push a"}));
    ASSERT_EQ(manager->levels().size(), 2u);
}

// A level's push goes ahead only while that level is the top: one asked by a covered level, or by
// one a pop-to took off the stack (it still knows its manager), is dropped, whatever the top is.
TEST_F(RunLevelStackTest, APushAskedByALevelThatIsNotTheTopIsDropped) {
    auto first = level("1");
    auto second = level("2");
    auto third = level("3");
    auto manager = F2RunLevelManager::create(first);
    manager->pushLevel(second, false);
    first->pushLevel(level("over 2"));  // covered by 2
    drain();
    EXPECT_EQ(manager->top(), second);

    manager->pushLevel(third, false);
    EXPECT_TRUE(manager->popToLevel(first, [] {}));
    drain();
    ASSERT_EQ(manager->top(), first);
    ASSERT_EQ(third->manager(), manager) << "a pop-to leaves the popped levels their manager";
    third->pushLevel(level("late"));  // popped: asks in vain
    second->pushLevel(level("later"));
    drain();
    EXPECT_EQ(manager->levels(), std::vector<std::shared_ptr<F2RunLevelBase>>({first}));
    EXPECT_EQ(std::count(journal_->begin(), journal_->end(), "push late"), 0);
    EXPECT_EQ(std::count(journal_->begin(), journal_->end(), "push over 2"), 0);
    EXPECT_EQ(std::count(journal_->begin(), journal_->end(), "push later"), 0);

    // The top itself still pushes.
    first->pushLevel(level("next"));
    drain();
    EXPECT_EQ(journal_->back(), "push next");
}

TEST_F(RunLevelStackTest, PopOnlyTakesTheTopAndTellsTheNewTop) {
    auto first = level("1");
    auto second = level("2");
    auto manager = F2RunLevelManager::create(first);
    manager->pushLevel(second, false);
    EXPECT_FALSE(manager->popLevel(first));
    EXPECT_TRUE(manager->popLevel(second));
    drain();
    EXPECT_EQ(*journal_, Journal({"push 1", "push 2", "willPop 2", "back 1 from 2 to 1"}));
    EXPECT_EQ(manager->top(), first);
}

TEST_F(RunLevelStackTest, PopSelfQueuesOnceAndCutsTheLevelOff) {
    auto first = level("1");
    auto second = level("2");
    auto manager = F2RunLevelManager::create(first);
    manager->pushLevel(second, false);
    second->popSelf();
    EXPECT_EQ(second->manager(), nullptr);
    second->popSelf();  // no manager any more: nothing is queued
    drain();
    EXPECT_EQ(manager->levels().size(), 1u);
    EXPECT_EQ(std::count(journal_->begin(), journal_->end(), "willPop 2"), 1);
}

TEST_F(RunLevelStackTest, PopToRemovesTopFirstThenCallsTheCompletionOnce) {
    std::vector<std::shared_ptr<RecordingLevel>> levels;
    for (const char* name : {"1", "2", "3", "4", "5"}) levels.push_back(level(name));
    auto manager = F2RunLevelManager::create(levels[0]);
    for (std::size_t i = 1; i < levels.size(); ++i) manager->pushLevel(levels[i], false);
    journal_->clear();
    int completions = 0;
    EXPECT_TRUE(manager->popToLevel(levels[1], [&] { journal_->push_back("done"); ++completions; }));
    drain();
    EXPECT_EQ(*journal_, Journal({"willPop 5", "back 4 from 5 to 2", "willPop 4", "back 3 from 4 to 2", "willPop 3",
                                  "back 2 from 3 to 2", "done"}));
    EXPECT_EQ(completions, 1);

    // To the top itself: nothing removed, the completion still runs.
    journal_->clear();
    EXPECT_TRUE(manager->popToLevel(levels[1], [&] { ++completions; }));
    drain();
    EXPECT_TRUE(journal_->empty());
    EXPECT_EQ(completions, 2);
}

TEST_F(RunLevelStackTest, PopToAnAbandonedTargetReleasesItsCompletionUncalled) {
    auto first = level("1");
    auto second = level("2");
    auto manager = F2RunLevelManager::create(first);
    manager->pushLevel(second, false);
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    EXPECT_TRUE(manager->popLevel(second));
    int calls = 0;
    EXPECT_TRUE(manager->popToLevel(second, [held, &calls] { ++calls; }));
    held.reset();
    drain();
    EXPECT_TRUE(watch.expired()) << "the completion (and what it holds) must not be kept";
    EXPECT_EQ(calls, 0) << "the target had gone: its completion never runs";
    EXPECT_EQ(manager->top(), first);
}

class Refusing : public F2RunLevelManagerDelegate {
public:
    bool shouldPushLevel(const std::shared_ptr<F2RunLevelBase>&, const std::shared_ptr<F2RunLevelBase>& from) override {
        return from == nullptr;  // only the first level
    }
};

TEST_F(RunLevelStackTest, ADelegateThatRefusesLeavesTheStackUnchanged) {
    auto delegate = std::make_shared<Refusing>();
    auto first = level("1");
    auto manager = F2RunLevelManager::create(first, delegate);
    first->pushLevel(level("2"));
    drain();
    EXPECT_EQ(manager->levels().size(), 1u);
    EXPECT_FALSE(F2RunLevelManager::create(nullptr));
}

}  // namespace

// The application's end: every level leaves at once, the top first, through its willPop only
// (nobody below is entered again); what was asked before or is asked after does nothing.
TEST_F(RunLevelStackTest, StopAllLevelsPopsEveryLevelTopFirstAndIgnoresLaterRequests) {
    auto first = level("1");
    auto second = level("2");
    auto third = level("3");
    auto manager = F2RunLevelManager::create(first);
    manager->pushLevel(second, false);
    manager->pushLevel(third, false);
    second->pushLevel(level("late"));  // dropped at once: 2 is covered by 3
    third->pushLevel(level("queued"));  // queued before the stop, run after it
    bool completed = false;
    first->popToSelfCompletion([&] { completed = true; });
    journal_->clear();
    manager->stopAllLevels();
    const bool stoppingSeen = third->isStopping();
    EXPECT_EQ(*journal_, Journal({"willPop 3", "willPop 2", "willPop 1"}));
    EXPECT_TRUE(manager->levels().empty());
    EXPECT_TRUE(manager->isStopping());
    EXPECT_TRUE(stoppingSeen);
    manager->pushLevel(level("after"), true);
    drain();
    EXPECT_EQ(*journal_, Journal({"willPop 3", "willPop 2", "willPop 1"}));
    EXPECT_TRUE(manager->levels().empty());
    EXPECT_FALSE(completed);
    manager->stopAllLevels();  // a second stop does nothing
    EXPECT_EQ(journal_->size(), 3u);
}
