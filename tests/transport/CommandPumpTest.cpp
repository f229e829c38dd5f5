#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "src/transport/commands/queue/CommandPump.h"
#include "src/transport/commands/queue/CommandQueue.h"
#include "src/transport/commands/queue/ICommand.h"

// The command queue and its pump: commands posted from any thread run on the main run loop, one at
// a time, in queue order; the pump can be destroyed at any point of its thread's life.

namespace {

// What the commands of one test did, in order.
class PumpJournal {
public:
    void add(std::string entry) {
        std::lock_guard guard(mutex_);
        entries_.push_back(std::move(entry));
    }
    std::vector<std::string> entries() const {
        std::lock_guard guard(mutex_);
        return entries_;
    }
    std::size_t size() const {
        std::lock_guard guard(mutex_);
        return entries_.size();
    }

private:
    mutable std::mutex mutex_;  // guards entries_
    std::vector<std::string> entries_;
};

// Writes "<name>" on entry and "/<name>" on return, and notes any run away from the main thread.
class PumpRecordingCommand : public ICommand {
public:
    PumpRecordingCommand(std::shared_ptr<PumpJournal> journal, std::string name)
        : journal_(std::move(journal)), name_(std::move(name)) {}
    void process() override {
        journal_->add(platform::RunLoop::main().isCurrent() ? name_ : name_ + "@other-thread");
        journal_->add("/" + name_);
    }

private:
    std::shared_ptr<PumpJournal> journal_;
    std::string name_;
};

std::shared_ptr<ICommand> pumpCommand(const std::shared_ptr<PumpJournal>& journal, const std::string& name) {
    return std::make_shared<PumpRecordingCommand>(journal, name);
}

bool pumpWaitFor(const std::function<bool()>& pred) { return platform::RunLoop::main().runUntil(pred, 10); }

class CommandPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        queue_ = CommandQueue::create();
        pump_ = CommandPump::create(queue_);
        pump_->start();
    }
    void TearDown() override {
        pump_.reset();
        // Nothing posted by this test may run in the next one.
        platform::RunLoop::main().pump();
    }

    std::shared_ptr<PumpJournal> journal_ = std::make_shared<PumpJournal>();
    std::shared_ptr<CommandQueue> queue_;
    std::shared_ptr<CommandPump> pump_;
};

TEST_F(CommandPumpTest, CommandsRunInQueueOrderOnTheMainThreadOneAtATime) {
    queue_->enqueue(pumpCommand(journal_, "A"));
    queue_->enqueue(pumpCommand(journal_, "B"));
    queue_->enqueue(pumpCommand(journal_, "C"));
    // The main thread is busy here (in the test), so nothing can have run yet: enqueue returned
    // long before.
    EXPECT_EQ(journal_->size(), 0u);
    ASSERT_TRUE(pumpWaitFor([&] { return journal_->size() == 6; }));
    EXPECT_EQ(journal_->entries(), (std::vector<std::string>{"A", "/A", "B", "/B", "C", "/C"}));
}

TEST_F(CommandPumpTest, CommandsFromSeveralThreadsAllRunKeepingEachThreadsOrder) {
    constexpr int kPerThread = 200;
    auto post = [&](const std::string& prefix) {
        for (int i = 0; i < kPerThread; ++i) queue_->enqueue(pumpCommand(journal_, prefix + std::to_string(i)));
    };
    std::thread first(post, "x");
    std::thread second(post, "y");
    first.join();
    second.join();
    ASSERT_TRUE(pumpWaitFor([&] { return journal_->size() == 4 * kPerThread; }));

    int nextX = 0;
    int nextY = 0;
    const auto entries = journal_->entries();
    for (std::size_t i = 0; i < entries.size(); i += 2) {
        const std::string& name = entries[i];
        ASSERT_EQ(entries[i + 1], "/" + name);  // one at a time
        int& next = name[0] == 'x' ? nextX : nextY;
        ASSERT_EQ(name.substr(1), std::to_string(next)) << "out of order";
        ++next;
    }
    EXPECT_EQ(nextX, kPerThread);
    EXPECT_EQ(nextY, kPerThread);
}

TEST_F(CommandPumpTest, CommandIsReleasedOnceProcessed) {
    auto command = pumpCommand(journal_, "A");
    std::weak_ptr<ICommand> watch = command;
    queue_->enqueue(std::move(command));
    ASSERT_TRUE(pumpWaitFor([&] { return journal_->size() == 2 && watch.expired(); }));
}

TEST_F(CommandPumpTest, EmptyCommandsAreNotQueued) {
    pump_.reset();  // nothing consumes from here on
    const auto before = queue_->size();
    queue_->enqueue(nullptr);
    EXPECT_EQ(queue_->size(), before);
}

// The pump destroyed while its thread waits for a command: the destruction wakes the thread and
// waits for it, so nothing of the pump is read after it is gone, and nothing more is posted.
TEST_F(CommandPumpTest, DestroyingThePumpWhileItsThreadWaitsStopsAndJoinsIt) {
    queue_->enqueue(pumpCommand(journal_, "A"));
    ASSERT_TRUE(pumpWaitFor([&] { return journal_->size() == 2; }));
    // The thread has posted A and is back waiting on the empty queue.
    pump_.reset();

    queue_->enqueue(pumpCommand(journal_, "B"));
    EXPECT_GE(queue_->size(), 1u);  // B stays queued: no thread is left to post it
    platform::RunLoop::main().pump();
    EXPECT_EQ(journal_->entries(), (std::vector<std::string>{"A", "/A"}));
}

TEST_F(CommandPumpTest, PumpsMadeAndDestroyedAtOnceLeaveCleanly) {
    pump_.reset();
    for (int i = 0; i < 50; ++i) {
        auto queue = CommandQueue::create();
        auto pump = CommandPump::create(queue);
        if (i % 2 == 0) pump->start();
        if (i % 5 == 0) queue->enqueue(pumpCommand(journal_, "n" + std::to_string(i)));
        pump.reset();
    }
    platform::RunLoop::main().pump();
    for (const auto& entry : journal_->entries()) EXPECT_EQ(entry.find("@other-thread"), std::string::npos);
}

}  // namespace
