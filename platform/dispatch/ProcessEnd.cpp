/*
 * Collects steps in a process-wide list, then at the end runs them and shuts down the dispatch
 * threads, the defaults writer and the remaining threads in turn. The timed waits share one
 * deadline.
 */
#include "platform/dispatch/ProcessEnd.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "platform/dispatch/PoolActivity.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/UserDefaults.h"

namespace platform {

namespace {

struct ProcessEndSteps {
    std::mutex stepsMutex;  // guards steps
    std::vector<std::function<void()>> steps;

    static ProcessEndSteps& shared() {
        static auto* steps = new ProcessEndSteps();  // never destroyed
        return *steps;
    }
};

}  // namespace

void atProcessEnd(std::function<void()> step) {
    if (!step) return;
    auto& shared = ProcessEndSteps::shared();
    std::lock_guard lock(shared.stepsMutex);
    shared.steps.push_back(std::move(step));
}

std::vector<std::string> endProcessThreads(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Never below zero: with 5 seconds given and 3 used by the steps, endDispatch gets 2.
    const auto left = [&] {
        return std::max(0.0, std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count());
    };
    std::vector<std::function<void()>> steps;
    {
        auto& shared = ProcessEndSteps::shared();
        std::lock_guard lock(shared.stepsMutex);
        // Swapped out so that the steps run without the mutex; one calling atProcessEnd would
        // otherwise deadlock.
        steps.swap(shared.steps);
    }
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) (*it)();
    dispatch::endDispatch(left());
    UserDefaults::endWriting();
    return Thread::waitUntilNoneRunning(left());
}

}  // namespace platform
