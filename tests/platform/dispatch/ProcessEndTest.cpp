// The end of the process's threads (run in a child process: the pool ends for good).

#include "platform/dispatch/ProcessEnd.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "testing/support/ChildTest.h"
#include "testing/support/TempDir.h"

namespace {

using platform::dispatch::Queue;

// What the child checks; each failure is one line on its output, and its status counts them.
int childChecks() {
    int failures = 0;
    const auto check = [&](bool holds, const char* what) {
        if (holds) return;
        ++failures;
        std::printf("failed: %s\n", what);
    };

    // A serial queue's chain, one link submitting the next, one link waiting on the main queue.
    std::atomic<int> links{0};
    const auto serial = Queue::serial("end.chain");
    std::function<void(int)> link = [&](int left) {
        ++links;
        if (left == 2) Queue::main()->sync([] {});
        if (left > 0) serial->async([&, left] { link(left - 1); });
    };
    serial->async([&] { link(5); });
    // A block not yet due when the end comes is never run.
    std::atomic<bool> lateRan{false};
    Queue::global()->after(60, [&] { lateRan = true; });
    // A thread that lives as long as the process, ended by its step.
    std::mutex stopMutex;
    std::condition_variable stopAsked;
    bool stop = false;
    std::thread lifelong([&] {
        const platform::Thread::Running running;
        platform::Thread::setName("lifelong");
        std::unique_lock lock(stopMutex);
        stopAsked.wait(lock, [&] { return stop; });
    });
    platform::atProcessEnd([&] {
        {
            std::lock_guard lock(stopMutex);
            stop = true;
        }
        stopAsked.notify_all();
        lifelong.join();
    });

    check(platform::endProcessThreads(20).empty(), "every thread ended");
    check(links == 6, "the whole chain ran, its main-queue link too");
    check(!lateRan, "the block not yet due was dropped");
    check(platform::Thread::runningThreads().empty(), "no thread of the census is left");
    // The pool has ended: a block handed over now is dropped, never run.
    bool lateBlockRan = false;
    Queue::global()->async([&] { lateBlockRan = true; });
    Queue::serial("end.late")->async([&] { lateBlockRan = true; });
    check(!lateBlockRan, "a block given after the end is dropped");

    // A thread that never ends is named, and the end says so within its bound.
    std::thread([] {
        const platform::Thread::Running running;
        platform::Thread::setName("stuck-thread");
        std::mutex never;
        std::condition_variable nobody;
        std::unique_lock lock(never);
        nobody.wait(lock, [] { return false; });
    }).detach();
    while (platform::Thread::runningThreads().empty()) std::this_thread::yield();
    check(platform::endProcessThreads(0.3) == std::vector<std::string>{"stuck-thread"}, "the stuck thread is named");
    return failures;
}

}  // namespace

TEST(ProcessEndTest, RunsWhatTheQueuesWereGivenEndsTheThreadsAndNamesOneThatDoesNotEnd) {
    if (std::getenv("KXA_PROCESS_END_CHILD")) {
        const int failures = childChecks();
        std::fflush(stdout);
        std::_Exit(failures);
    }
    testing_support::TempDir temp;
    const auto output = temp.path() / "child.txt";
    const pid_t child = testing_support::spawnChildTest(
        "ProcessEndTest.RunsWhatTheQueuesWereGivenEndsTheThreadsAndNamesOneThatDoesNotEnd", {"KXA_PROCESS_END_CHILD=1"},
        output);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << testing_support::readTextFile(output);
}
