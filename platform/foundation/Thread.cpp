/*
 * A process-wide list holds the handle of each thread that has a Running: the constructor adds it,
 * the destructor removes it and signals. waitUntilNoneRunning waits for that list to empty,
 * through the main run loop on the main thread and on the condition variable elsewhere, then
 * returns the names left.
 */
#include "platform/foundation/Thread.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {

// The threads that hold a Thread::Running. Never destroyed: a thread may still end while the
// process exits.
struct ThreadCensus {
    std::mutex censusMutex;  // guards running
    std::condition_variable ended;
    std::vector<pthread_t> running;

    static ThreadCensus& shared() {
        static auto* census = new ThreadCensus();
        return *census;
    }

    std::vector<std::string> names() {
        std::vector<std::string> result;
        std::lock_guard lock(censusMutex);
        for (const pthread_t handle : running) {
            // The thread is alive while it is listed (it leaves the list before it ends).
            char buffer[64] = {};
            // An unreadable or empty name still yields an entry, so the result has one per listed
            // handle.
            if (pthread_getname_np(handle, buffer, sizeof buffer) != 0 || buffer[0] == '\0')
                result.emplace_back("(unnamed thread)");
            else
                result.emplace_back(buffer);
        }
        return result;
    }
};

}  // namespace

bool Thread::isMain() { return gettid() == getpid(); }

void Thread::setName(const std::string& name) {
    // Linux refuses a longer name outright instead of shortening it, so the cut comes first.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

std::string Thread::name() {
    char buffer[64] = {};
    if (pthread_getname_np(pthread_self(), buffer, sizeof buffer) != 0) return {};
    return buffer;
}

Thread::Running::Running() : handle_(static_cast<unsigned long>(pthread_self())) {
    auto& census = ThreadCensus::shared();
    std::lock_guard lock(census.censusMutex);
    census.running.push_back(pthread_self());
}

Thread::Running::~Running() {
    auto& census = ThreadCensus::shared();
    {
        std::lock_guard lock(census.censusMutex);
        const auto self = static_cast<pthread_t>(handle_);
        const auto at = std::find_if(census.running.begin(), census.running.end(),
                                     [&](pthread_t handle) { return pthread_equal(handle, self); });
        // Erases a single entry, so nested Running objects on one thread stay balanced.
        if (at != census.running.end()) census.running.erase(at);
    }
    census.ended.notify_all();
}

std::vector<std::string> Thread::runningThreads() { return ThreadCensus::shared().names(); }

std::vector<std::string> Thread::waitUntilNoneRunning(double seconds) {
    auto& census = ThreadCensus::shared();
    // Takes the lock itself because runUntil calls it with none held. The wait below checks under
    // its own lock, where calling this would lock the mutex twice.
    const auto none = [&] {
        std::lock_guard lock(census.censusMutex);
        return census.running.empty();
    };
    if (isMain()) {
        RunLoop::main().runUntil(none, seconds);
    } else {
        std::unique_lock lock(census.censusMutex);
        census.ended.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return census.running.empty(); });
    }
    // names() locks again, so the wait's lock must be released by now. A thread may end after the
    // timeout, so the result can still be empty.
    return census.names();
}

}  // namespace platform
