/*
 * Checks how a FunctorThread, which calls its functor over and over on one worker, changes state,
 * stops and is destroyed. The test thread drives the object while the functor reports back through
 * atomics and events that both sides share. Tests that must catch the worker inside a call wait
 * for an event set there before they go on. The destructor is covered from both sides: called from
 * outside it waits for the worker, called on the worker itself it detaches.
 */
#include <gtest/gtest.h>

#include <memory>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <set>
#include <thread>

#include "src/foundation/kxcpplib/threading/CManualResetEvent.h"
#include "src/foundation/kxcpplib/threading/FunctorThread.h"
#include "tests/foundation/ThreadingTestSupport.h"

using Kestrolan::Threading::FunctorThread;
using Kestrolan::Threading::Thread;
using threading_test::waitFor;
using namespace std::chrono_literals;

TEST(FunctorThreadTest, StateTransitionsFollowTheTable) {
    FunctorThread thread([] { std::this_thread::yield(); });
    EXPECT_EQ(thread.State(), Thread::Stopped);
    thread.Pause();
    EXPECT_EQ(thread.State(), Thread::Stopped) << "Pause on a stopped thread changes nothing";
    thread.Resume();
    EXPECT_EQ(thread.State(), Thread::Stopped);

    ASSERT_EQ(thread.Start(), 0);
    EXPECT_EQ(thread.State(), Thread::Running);
    thread.Resume();
    EXPECT_EQ(thread.State(), Thread::Running) << "Resume on a running thread changes nothing";
    thread.Pause();
    EXPECT_EQ(thread.State(), Thread::Paused);
    thread.Start();
    EXPECT_EQ(thread.State(), Thread::Running) << "Start on a paused thread resumes it";
    thread.Kill();
    EXPECT_EQ(thread.State(), Thread::Stopped);
    thread.Join();
}

TEST(FunctorThreadTest, StartOnARunningThreadMakesNoSecondWorker) {
    std::mutex workersMutex;
    // Holds one id per distinct worker. The final size is read without the mutex, so Join must
    // have ended the worker first.
    std::set<pthread_t> workers;
    std::atomic<int> calls{0};
    FunctorThread thread([&] {
        {
            std::lock_guard lock(workersMutex);
            workers.insert(pthread_self());
        }
        ++calls;
        std::this_thread::yield();
    });
    thread.Start();
    thread.Start();
    ASSERT_TRUE(waitFor([&] { return calls.load() > 100; }));
    thread.Stop();
    thread.Join();
    EXPECT_EQ(workers.size(), 1u);
}

TEST(FunctorThreadTest, StopLetsTheCurrentCallFinishAndNoFurtherCallFollows) {
    CManualResetEvent inside(false);
    CManualResetEvent release(false);
    std::atomic<int> calls{0};
    std::atomic<int> finished{0};
    FunctorThread thread([&] {
        ++calls;
        inside.Set();
        // The test needs Wait(0) to block until the event is set. If it returned at once, the
        // worker could call the functor again before Stop and calls would pass 1.
        release.Wait(0);
        ++finished;
    });
    thread.Start();
    ASSERT_TRUE(inside.Wait(10));
    // Stop comes before the release: the other way round, the worker could finish this call and
    // begin a second one before it was told to stop.
    thread.Stop();
    release.Set();
    thread.Join();
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(finished.load(), 1);
}

TEST(FunctorThreadTest, WorkerSeesItsOwnThreadAsCurrent) {
    // Declared before the thread, so it is destroyed after it, and the worker, which this test
    // does not stop itself, has a valid target to its end.
    std::atomic<Thread*> seen{nullptr};
    FunctorThread thread([&] { seen = Thread::Current(); });
    EXPECT_EQ(Thread::Current(), nullptr);
    thread.Start();
    ASSERT_TRUE(waitFor([&] { return seen.load() != nullptr; }));
    EXPECT_EQ(seen.load(), &thread);
}

TEST(FunctorThreadTest, DestructorWaitsForTheWorkerToLeave) {
    auto inside = std::make_shared<std::atomic<bool>>(false);
    CManualResetEvent entered(false);
    CManualResetEvent gate(false);
    auto thread = std::make_unique<FunctorThread>([&, inside] {
        *inside = true;
        entered.Set();
        gate.Wait(0);
        std::this_thread::sleep_for(5ms);  // the worker is still busy when the gate opens
        *inside = false;
    });
    thread->Start();
    ASSERT_TRUE(entered.Wait(10));
    // The destructor blocks this thread, so another one has to open the gate. If the destructor
    // came back early, inside would still be true.
    std::thread opener([&] { gate.Set(); });
    thread.reset();  // must not return while the worker is inside the functor
    EXPECT_FALSE(inside->load());
    opener.join();
}

// Marks the end of its thread, a little after the thread's last call, so that a destructor that
// returned before its worker finished is seen.
struct FunctorThreadTestExitMark {
    std::shared_ptr<std::atomic<bool>> exited;
    ~FunctorThreadTestExitMark() {
        std::this_thread::sleep_for(50ms);
        if (exited) *exited = true;
    }
};

TEST(FunctorThreadTest, DestroyingAPausedThreadWakesAndJoinsItsWorker) {
    std::atomic<int> calls{0};
    auto exited = std::make_shared<std::atomic<bool>>(false);
    auto thread = std::make_unique<FunctorThread>([&calls, exited] {
        // Built on the worker's first pass and destroyed when that thread exits, after its last
        // call. A plain local would be destroyed with each pass and mark the end too soon.
        static thread_local FunctorThreadTestExitMark mark;
        mark.exited = exited;
        ++calls;
        std::this_thread::yield();
    });
    thread->Start();
    ASSERT_TRUE(waitFor([&] { return calls.load() > 0; }));
    thread->Pause();
    thread.reset();  // returns: the worker was woken from its pause and left
    EXPECT_TRUE(exited->load()) << "the destructor waited for the worker's end";
    const int after = calls.load();
    EXPECT_FALSE(waitFor([&] { return calls.load() != after; }, 20ms));
}

TEST(FunctorThreadTest, AWorkerMayDropItsOwnThreadObject) {
    // The functor holds the holder that owns its thread, a cycle that the reset on the worker
    // breaks. Shared ownership also keeps the counter and the event alive for a detached worker
    // that may outlast this test.
    auto holder = std::make_shared<std::unique_ptr<FunctorThread>>();
    auto calls = std::make_shared<std::atomic<int>>(0);
    auto dropped = std::make_shared<CManualResetEvent>(false);
    *holder = std::make_unique<FunctorThread>([holder, calls, dropped] {
        ++*calls;
        holder->reset();  // the destructor runs on the worker: it detaches
        dropped->Set();
    });
    (*holder)->Start();
    ASSERT_TRUE(dropped->Wait(10));
    EXPECT_FALSE(waitFor([&] { return calls->load() > 1; }, 20ms)) << "stopped by its destructor";
}
