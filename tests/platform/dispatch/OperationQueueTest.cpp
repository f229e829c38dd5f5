/*
 * Runs operations through queues and by hand, checking when they start, when they count as
 * finished and what misuse throws. Most tests follow one path: operations are added, sometimes
 * while the queue is suspended, a bounded wait lets the queue empty, and then flags or a locked
 * log show what ran and in which order. Suspending first is what makes the cancel and dependency
 * tests repeatable, since nothing can start before the test has finished its setup. Blocks refer
 * to the test's local variables, so the wait must succeed before those go out of scope.
 */
#include "platform/dispatch/OperationQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dispatch/BlockOperation.h"
#include "platform/dispatch/Operation.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"

namespace {

using platform::dispatch::BlockOperation;
using platform::dispatch::Operation;
using platform::dispatch::OperationQueue;
using platform::dispatch::Queue;

// Upper bound in seconds for waits that should succeed; they return as soon as the queue is empty.
// Waits that are meant to time out use 0.1 or 0.2 instead, because they always take their full
// time.
constexpr double kOperationTestTimeout = 10.0;

// Order of events seen by the tests, from any thread.
class OperationTestLog {
public:
    void add(std::string entry) {
        std::lock_guard lock(entriesMutex_);
        entries_.push_back(std::move(entry));
    }
    // Returns a copy made under the lock, so a test can compare it while blocks may still be
    // adding entries.
    std::vector<std::string> entries() {
        std::lock_guard lock(entriesMutex_);
        return entries_;
    }

private:
    std::mutex entriesMutex_;  // guards entries_
    std::vector<std::string> entries_;
};

// An operation that starts its work and stays executing until `complete` is called, from any thread.
class OperationTestAsync : public Operation {
public:
    explicit OperationTestAsync(std::function<void(OperationTestAsync&)> onStart) : onStart_(std::move(onStart)) {}
    bool isAsynchronous() const override { return true; }
    void start() override {
        // False for an operation cancelled beforehand: the handler is skipped, and the operation
        // still ends up finished without `complete` being called. Without that a cancelled
        // operation would hold its place in the queue for good.
        if (!beginStart()) return;
        // Comes before the handler, so that a handler calling `complete` straight away finishes an
        // operation that is already executing.
        markExecuting();
        onStart_(*this);
    }
    void complete() { markFinished(); }

private:
    std::function<void(OperationTestAsync&)> onStart_;
};

TEST(OperationQueueTest, BlockRunsThenCompletionAndCountReturnsToZero) {
    auto queue = OperationQueue::create("test");
    std::vector<std::int64_t> counts;
    std::mutex countsMutex;
    auto observation = queue->keyValueObservable().observe("operationCount", [&](const platform::KeyValueChange& change) {
        // Changes can be reported from the thread that adds the operation and from the one that
        // finishes it, so the list needs a lock.
        std::lock_guard lock(countsMutex);
        counts.push_back(change.newValue.intValue());
    });
    std::atomic<bool> ran{false};
    std::atomic<bool> completed{false};
    auto operation = BlockOperation::create([&] { ran = true; });
    std::vector<std::string> finishedSeen;
    auto finishObservation = operation->keyValueObservable().observe("isFinished", [&](const platform::KeyValueChange& change) {
        finishedSeen.push_back(change.newValue.boolValue() ? "finished" : "not");
    });
    operation->setCompletionBlock([&] { completed = true; });
    queue->addOperation(operation);
    ASSERT_TRUE(queue->waitUntilAllOperationsAreFinished(kOperationTestTimeout));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(operation->isFinished());
    EXPECT_FALSE(operation->isExecuting());
    EXPECT_EQ(finishedSeen, std::vector<std::string>{"finished"});
    // The completion block runs on a global queue after the operation has finished.
    EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return completed.load(); }, kOperationTestTimeout));
    std::lock_guard lock(countsMutex);
    // One change when the operation is added, one when it leaves; nothing else may be reported in
    // between.
    EXPECT_EQ(counts, (std::vector<std::int64_t>{1, 0}));
}

TEST(OperationQueueTest, CancelledBeforeStartFinishesWithoutItsBlockAndLeavesTheQueue) {
    auto queue = OperationQueue::create();
    // Holds the operation back so that the cancel surely comes before the start; on a running
    // queue the block might already have run.
    queue->setSuspended(true);
    std::atomic<bool> ran{false};
    auto operation = BlockOperation::create([&] { ran = true; });
    queue->addOperation(operation);
    EXPECT_EQ(queue->operationCount(), 1u);
    operation->cancel();
    EXPECT_TRUE(operation->isCancelled());
    // Cancelling only marks the operation. It finishes when the resumed queue gets to it, and
    // until then it is cancelled but not finished.
    EXPECT_FALSE(operation->isFinished());
    queue->setSuspended(false);
    ASSERT_TRUE(queue->waitUntilAllOperationsAreFinished(kOperationTestTimeout));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(operation->isFinished());
    EXPECT_EQ(queue->operationCount(), 0u);

    // The same for an asynchronous operation started by hand.
    bool started = false;
    auto async = std::make_shared<OperationTestAsync>([&](OperationTestAsync&) { started = true; });
    async->cancel();
    async->start();
    EXPECT_FALSE(started);
    EXPECT_TRUE(async->isFinished());
}

TEST(OperationQueueTest, MaximumOfOneRunsOperationsOneAtATimeInOrder) {
    auto queue = OperationQueue::create();
    queue->setMaxConcurrentOperationCount(1);
    std::atomic<int> running{0};
    std::atomic<int> mostRunning{0};
    OperationTestLog log;
    for (int i = 0; i < 8; ++i) {
        // `i` is captured by value because the loop variable has moved on, or is gone, by the time
        // the block runs.
        queue->addOperation([&, i] {
            int now = ++running;
            int seen = mostRunning.load();
            // Raises the maximum without a lock. A failed exchange reloads `seen`, so the loop
            // ends either when `now` is stored or when another thread has stored a value at least
            // as high. With one slot it goes from 0 to 1 once and stays there.
            while (now > seen && !mostRunning.compare_exchange_weak(seen, now)) {
            }
            log.add(std::to_string(i));
            --running;
        });
    }
    ASSERT_TRUE(queue->waitUntilAllOperationsAreFinished(kOperationTestTimeout));
    EXPECT_EQ(mostRunning.load(), 1);
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
}

TEST(OperationQueueTest, AsynchronousOperationHoldsItsSlotUntilItFinishes) {
    auto queue = OperationQueue::create();
    queue->setMaxConcurrentOperationCount(1);
    OperationTestLog log;
    std::shared_ptr<OperationTestAsync> pending;
    std::mutex pendingMutex;
    auto first = std::make_shared<OperationTestAsync>([&](OperationTestAsync& self) {
        log.add("first started");
        std::lock_guard lock(pendingMutex);
        // The handler returns without finishing, so the operation stays executing. This pointer is
        // what lets another thread finish it later.
        pending = std::static_pointer_cast<OperationTestAsync>(self.shared_from_this());
    });
    queue->addOperation(first);
    queue->addOperation([&] { log.add("second"); });
    // Must time out: the first operation has returned from `start` but not finished, so it keeps
    // the only slot and the second can't begin.
    EXPECT_FALSE(queue->waitUntilAllOperationsAreFinished(0.2));
    EXPECT_EQ(log.entries(), std::vector<std::string>{"first started"});
    EXPECT_TRUE(first->isExecuting());
    // Finished from another thread.
    Queue::global()->async([&] {
        std::lock_guard lock(pendingMutex);
        pending->complete();
    });
    ASSERT_TRUE(queue->waitUntilAllOperationsAreFinished(kOperationTestTimeout));
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"first started", "second"}));
    EXPECT_TRUE(first->isFinished());
}

TEST(OperationQueueTest, DependenciesOrderOperationsAcrossQueues) {
    auto queueA = OperationQueue::create();
    auto queueB = OperationQueue::create();
    OperationTestLog log;
    auto first = BlockOperation::create([&] { log.add("first"); });
    auto second = BlockOperation::create([&] { log.add("second"); });
    auto third = BlockOperation::create([&] { log.add("third"); });
    // The chain is first, then second, then third. The operations are added in the opposite order
    // below, so the log can only come out right through the dependencies.
    third->addDependency(second);
    second->addDependency(first);
    EXPECT_FALSE(second->isReady());
    // Starting by hand doesn't get round a dependency: an operation that isn't ready throws and
    // can still be queued afterwards.
    EXPECT_THROW(second->start(), std::logic_error);
    queueB->addOperation(third);
    queueB->addOperation(second);
    // Suspended before `first` is added, which leaves everything in the other queue waiting on an
    // operation that can't run yet.
    queueA->setSuspended(true);
    queueA->addOperation(first);
    EXPECT_FALSE(queueB->waitUntilAllOperationsAreFinished(0.1));
    EXPECT_TRUE(log.entries().empty());
    queueA->setSuspended(false);
    // Waiting on this queue alone is enough, since `second` can't run until `first` in the other
    // queue has finished.
    ASSERT_TRUE(queueB->waitUntilAllOperationsAreFinished(kOperationTestTimeout));
    EXPECT_EQ(log.entries(), (std::vector<std::string>{"first", "second", "third"}));
}

TEST(OperationQueueTest, SuspendKeepsOperationsWaitingAndCancelAllEmptiesTheQueue) {
    auto queue = OperationQueue::create();
    queue->setSuspended(true);
    std::atomic<int> ran{0};
    for (int i = 0; i < 3; ++i) queue->addOperation([&] { ++ran; });
    EXPECT_FALSE(queue->waitUntilAllOperationsAreFinished(0.1));
    EXPECT_EQ(ran.load(), 0);
    EXPECT_EQ(queue->valueForKeyPath("operationCount").intValue(), 3);
    // Done while still suspended, so no block can slip through between the cancel and the resume;
    // the count of runs must stay at 0.
    queue->cancelAllOperations();
    queue->setSuspended(false);
    ASSERT_TRUE(queue->waitUntilAllOperationsAreFinished(kOperationTestTimeout));
    EXPECT_EQ(ran.load(), 0);

    queue->setSuspended(true);
    // Cancelling concerns only the operations held at that moment: one added later runs as usual,
    // taking the count to 1.
    queue->addOperation([&] { ++ran; });
    queue->setSuspended(false);
    ASSERT_TRUE(queue->waitUntilAllOperationsAreFinished(kOperationTestTimeout));
    EXPECT_EQ(ran.load(), 1);
}

TEST(OperationQueueTest, MisuseIsRefused) {
    auto queue = OperationQueue::create();
    auto operation = BlockOperation::create([] {});
    operation->start();
    EXPECT_THROW(operation->start(), std::logic_error);
    // The operation has already finished by hand, and a finished operation can't be queued.
    EXPECT_THROW(queue->addOperation(operation), std::logic_error);
    auto waiting = BlockOperation::create([] {});
    // Keeps `waiting` in the queue, so the second add meets an operation that is queued but not
    // finished, a different case from the one above.
    queue->setSuspended(true);
    queue->addOperation(waiting);
    EXPECT_THROW(queue->addOperation(waiting), std::logic_error);
    // An operation that depended on itself could never become ready, so this is refused at once.
    EXPECT_THROW(waiting->addDependency(waiting), std::logic_error);
}

}  // namespace
