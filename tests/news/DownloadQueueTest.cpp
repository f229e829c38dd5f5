/*
 * Exercises the plain and the delayed download queue: job order, pausing, cancelling and the
 * notice that a run has ended. A job counts as done when finish is called on it, not when its
 * block returns, so tests can hold a job open and report later. Waiting is done by running the
 * main loop until a condition holds, which lets work scheduled there proceed. State shared between
 * job blocks and the test is atomic or guarded by a mutex.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "src/news/Model/AutoDownload/F2NewsDownloadJob.h"
#include "src/news/Model/AutoDownload/F2NewsDownloadQueue.h"

namespace {

// Counts the notices instead of setting a flag, so a run that ends twice is noticed.
struct QueueEar : platform::Object, F2NewsDownloadQueueObserver {
    std::atomic<int> ends{0};
    void didFinishAllOperations(F2NewsDownloadQueueProtocol&) override { ++ends; }
};

struct Trace {
    std::mutex traceMutex;  // guards started
    std::vector<std::string> started;
    void add(const std::string& name) {
        std::lock_guard lock(traceMutex);
        started.push_back(name);
    }
    // Returns a copy made under the lock, so callers can compare it while jobs are still adding
    // names.
    std::vector<std::string> all() {
        std::lock_guard lock(traceMutex);
        return started;
    }
    std::size_t count() { return all().size(); }
};

// Gives up after 10.0 and returns the outcome, which callers assert so that a hang becomes a
// failure.
bool waitMain(const std::function<bool()>& pred) { return platform::RunLoop::main().runUntil(pred, 10.0); }

TEST(NewsDownloadQueue, JobsRunInOrderAndFollowUpsKeepTheRunOpen) {
    auto queue = F2NewsDownloadQueue::create();
    auto ear = std::make_shared<QueueEar>();
    auto replaced = std::make_shared<QueueEar>();
    queue->observers().addObserver(replaced);
    // Replaces the whole observer list, so the observer added just before must hear nothing.
    queue->setObservers({ear});
    Trace trace;
    // The name is captured by value because the block runs after this call has returned.
    auto simple = [&](std::string name) {
        return F2NewsDownloadBlockJob::jobWithBlock([&trace, name](F2NewsDownloadJob& job) {
            trace.add(name);
            job.finish();
        });
    };
    queue->pause();  // both queued before the first runs
    queue->enqueue(F2NewsDownloadBlockJob::jobWithBlock([&](F2NewsDownloadJob& job) {
        trace.add("first");
        // Added before the job finishes, so the queue is not empty in between and the run ends
        // once, after both follow-ups.
        queue->enqueue(simple("follow-up 1"));
        queue->enqueue(simple("follow-up 2"));
        job.finish();
    }));
    queue->enqueue(simple("second"));
    queue->resume();
    ASSERT_TRUE(waitMain([&] { return ear->ends > 0; }));
    EXPECT_EQ(trace.all(), (std::vector<std::string>{"first", "second", "follow-up 1", "follow-up 2"}));
    // One more pass of the main loop gives a surplus notice the chance to arrive before the count
    // is checked.
    platform::RunLoop::main().pump();
    EXPECT_EQ(ear->ends, 1);
    EXPECT_EQ(replaced->ends, 0);
    EXPECT_EQ(queue->operationCount(), 0u);
}

TEST(NewsDownloadQueue, DelayedQueueHoldsTheNextJobOneTickAndPauses) {
    // On the virtual clock the timers move only through advance, so the delay can be tested to the
    // exact tick.
    platform::Clock::useVirtual(platform::Date{1800000000});
    auto queue = F2NewsDelayedDownloadQueue::create(0.05);
    auto ear = std::make_shared<QueueEar>();
    queue->observers().addObserver(ear);
    Trace trace;
    std::shared_ptr<F2NewsDownloadJob> held;
    std::mutex heldMutex;
    queue->enqueue(F2NewsDownloadBlockJob::jobWithBlock([&](F2NewsDownloadJob& job) {
        trace.add("a");
        job.finish();  // at once
    }));
    queue->enqueue(F2NewsDownloadBlockJob::jobWithBlock([&](F2NewsDownloadJob& job) {
        std::lock_guard lock(heldMutex);
        // Keeps "b" alive and reachable after its block returns. It is stored before the name is
        // traced, so a count of 2 means held is set.
        held = std::static_pointer_cast<F2NewsDownloadJob>(job.shared_from_this());
        trace.add("b");
    }));
    queue->enqueue(F2NewsDownloadBlockJob::jobWithBlock([&](F2NewsDownloadJob& job) {
        trace.add("c");
        job.finish();
    }));
    // "a" reported: its tick is scheduled on the main loop.
    ASSERT_TRUE(waitMain([&] { return trace.count() == 1 && platform::RunLoop::main().timerCount() > 0; }));
    // The delay is 0.05: after 0.04 the next job must still wait, and the further 0.01 completes
    // the tick.
    platform::RunLoop::main().advance(0.04);
    EXPECT_EQ(trace.count(), 1u);  // "b" waits for the tick
    platform::RunLoop::main().advance(0.01);
    ASSERT_TRUE(waitMain([&] { return trace.count() == 2; }));

    // Paused while "b" runs: its report completes it, "c" does not start until resume.
    queue->pause();
    {
        std::lock_guard lock(heldMutex);
        held->finish();
    }
    // Four delays' worth of time, and "c" still must not start while paused.
    platform::RunLoop::main().advance(0.2);
    EXPECT_EQ(trace.count(), 2u);
    queue->resume();
    // The timer has to exist before time is advanced; otherwise the step would pass before it and
    // "c" would keep waiting.
    ASSERT_TRUE(waitMain([&] { return platform::RunLoop::main().timerCount() > 0; }));
    platform::RunLoop::main().advance(0.05);
    ASSERT_TRUE(waitMain([&] { return trace.count() == 3; }));
    // "c" reported: its completion comes with a later tick.
    for (int ticks = 0; ticks < 10 && ear->ends == 0; ++ticks) {
        ASSERT_TRUE(waitMain([&] { return ear->ends > 0 || platform::RunLoop::main().timerCount() > 0; }));
        // Checked again because the wait above also ends when the notice has arrived, and then no
        // further tick is needed.
        if (ear->ends == 0) platform::RunLoop::main().advance(0.05);
    }
    ASSERT_TRUE(waitMain([&] { return ear->ends == 1; }));
    EXPECT_EQ(trace.all(), (std::vector<std::string>{"a", "b", "c"}));
    platform::Clock::useReal();
}

TEST(NewsDownloadQueue, CancelAllEndsTheRunEvenWithAJobUnderWay) {
    for (bool delayed : {false, true}) {
        SCOPED_TRACE(delayed ? "delayed" : "plain");
        std::shared_ptr<F2NewsDownloadQueue> queue =
            delayed ? std::static_pointer_cast<F2NewsDownloadQueue>(F2NewsDelayedDownloadQueue::create(0.01))
                    : F2NewsDownloadQueue::create();
        auto ear = std::make_shared<QueueEar>();
        queue->observers().addObserver(ear);
        std::atomic<bool> running{false};
        std::atomic<bool> laterRan{false};
        std::shared_ptr<F2NewsDownloadJob> stuck;
        std::mutex stuckMutex;
        queue->enqueue(F2NewsDownloadBlockJob::jobWithBlock([&](F2NewsDownloadJob& job) {
            std::lock_guard lock(stuckMutex);
            stuck = std::static_pointer_cast<F2NewsDownloadJob>(job.shared_from_this());
            // Set after the job is stored, so the test finds stuck filled once it sees running.
            running = true;  // never reports by itself
        }));
        queue->enqueue(F2NewsDownloadBlockJob::jobWithBlock([&](F2NewsDownloadJob& job) {
            laterRan = true;
            job.finish();
        }));
        // Cancelling earlier could catch the job before it started, which is a different case.
        ASSERT_TRUE(waitMain([&] { return running.load(); }));
        queue->cancelAll();
        ASSERT_TRUE(waitMain([&] { return ear->ends == 1; }));
        {
            std::lock_guard lock(stuckMutex);
            stuck->finish();  // a late report finds nothing
        }
        // Five times the delayed queue's 0.01, enough for a wrongly kept job or a second notice to
        // show up.
        platform::RunLoop::main().runFor(0.05);
        EXPECT_FALSE(laterRan);
        EXPECT_EQ(queue->operationCount(), 0u);
        EXPECT_EQ(ear->ends, 1);
    }
}

}  // namespace
