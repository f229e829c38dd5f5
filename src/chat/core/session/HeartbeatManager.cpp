/*
 * Paces the heartbeats of a session. The worker waits for the due time and sends; the outcome
 * comes back through a small listener object, which sets the next due time, tells the listeners
 * and then allows another send. The in-progress flag and readyEvent_ change together under the
 * mutex, and stop sets both events so that a waiting worker wakes.
 */
#include "src/chat/core/session/HeartbeatManager.h"

#include <cmath>
#include <mutex>

#include "platform/foundation/Clock.h"
#include "src/chat/core/session/IZQSessionRequester.h"
#include "platform/foundation/Thread.h"
#include "src/foundation/kxcpplib/threading/FunctorThread.h"

namespace {

std::time_t heartbeatNow() { return static_cast<std::time_t>(std::floor(platform::Clock::now().secondsSince1970)); }

}  // namespace

std::shared_ptr<HeartbeatManager> HeartbeatManager::create(std::shared_ptr<IZQSessionRequester> requester,
                                                           unsigned int intervalSeconds) {
    auto manager = std::make_shared<HeartbeatManager>(std::move(requester), intervalSeconds);
    std::weak_ptr<HeartbeatManager> weak = manager;
    // The thread is made here because a weak pointer needs the finished shared one. A strong
    // capture would form a cycle, manager to thread to function to manager, and the destructor
    // would never run.
    manager->thread_ = std::make_unique<Kestrolan::Threading::FunctorThread>([weak] {
        platform::Thread::setName("chat-heartbeat");
        if (auto self = weak.lock()) self->run();
    });
    return manager;
}

HeartbeatManager::HeartbeatManager(std::shared_ptr<IZQSessionRequester> requester, unsigned int intervalSeconds)
    : requester_(std::move(requester)), interval_(intervalSeconds) {
    const std::time_t now = heartbeatNow();
    // The first heartbeat is due a full interval after construction: made at 1000 with an interval
    // of 30, it is due at 1030.
    nextHeartbeatDue_ = now + interval_;
    lastSuccessfulHeartbeat_ = now;
    readyEvent_.Set();
}

HeartbeatManager::~HeartbeatManager() {
    stop();
    // The thread object joins its worker when it goes (or detaches when this is the worker).
    thread_.reset();
}

void HeartbeatManager::start() {
    if (thread_) thread_->Start();
}

void HeartbeatManager::stop() {
    {
        // The flag must be set before the events: a worker woken by readyEvent_ with a heartbeat
        // overdue would otherwise find stopped_ still false and send.
        std::lock_guard guard(mutex_);
        stopped_ = true;
    }
    if (thread_) thread_->Stop();
    stopEvent_.Set();
    readyEvent_.Set();
}

void HeartbeatManager::join() {
    if (thread_) thread_->Join();
}

std::time_t HeartbeatManager::nextHeartbeatDueTime() const {
    std::lock_guard guard(mutex_);
    return nextHeartbeatDue_;
}

bool HeartbeatManager::isHeartbeatInProgress() const {
    std::lock_guard guard(mutex_);
    return inProgress_;
}

void HeartbeatManager::run() {
    readyEvent_.Wait(0);
    if (waitUntilReadyForHeartbeatOrStopped() == Wake::Stopped) return;
    {
        std::lock_guard guard(mutex_);
        if (stopped_) return;  // a stopped session sends nothing more
    }
    sendHeartbeat();
}

HeartbeatManager::Wake HeartbeatManager::waitUntilReadyForHeartbeatOrStopped() {
    const std::time_t now = heartbeatNow();
    const std::time_t due = nextHeartbeatDueTime();
    // An overdue heartbeat returns Ready without a look at stopEvent_, which is why run checks
    // stopped_ afterwards.
    if (now >= due) return Wake::Ready;
    // Until the due time itself, not for the seconds left when the clock was read: the clock may
    // move on in between.
    return stopEvent_.WaitUntil(static_cast<double>(due)) ? Wake::Stopped : Wake::Ready;
}

bool HeartbeatManager::testAndSetHeartbeatInProgress(bool value) {
    std::lock_guard guard(mutex_);
    // Returns the value from before the call. As test and change share one lock, only one of two
    // simultaneous senders gets false and goes on.
    if (inProgress_ == value) return inProgress_;
    const bool previous = inProgress_;
    inProgress_ = value;
    if (value) {
        readyEvent_.Reset();
    } else {
        readyEvent_.Set();
    }
    return previous;
}

void HeartbeatManager::sendHeartbeat() {
    if (testAndSetHeartbeatInProgress(true)) return;
    // The listener holds the manager weakly, so a request in flight does not keep it alive. The
    // requester must report an outcome, since only that clears the flag.
    requester_->sendHeartbeat(std::make_shared<HeartbeatListener>(weak_from_this()));
}

void HeartbeatManager::onHeartbeatSuccessful(HeartbeatAction::Value action) {
    const std::time_t now = heartbeatNow();
    lastSuccessfulHeartbeat_ = now;
    {
        std::lock_guard guard(mutex_);
        nextHeartbeatDue_ = now + interval_;
    }
    // Iterating over a copy lets a listener add or remove listeners during its callback; one
    // removed meanwhile is still told this time.
    const auto copy = listeners_;
    for (const auto& listener : copy) listener->onHeartbeatSuccessful(action);
    // Cleared last, after the due time has moved on: a worker released earlier would see the old
    // due time and send again at once.
    testAndSetHeartbeatInProgress(false);
}

void HeartbeatManager::onHeartbeatFailed(int code, const std::string& message) {
    {
        std::lock_guard guard(mutex_);
        // A failure at 1000 makes the next attempt due at 1010, whatever the interval, and leaves
        // the last success time alone.
        nextHeartbeatDue_ = heartbeatNow() + kRetryAfterFailureSeconds;
    }
    const auto copy = listeners_;
    for (const auto& listener : copy) listener->onHeartbeatFailed(code, message);
    testAndSetHeartbeatInProgress(false);
}

void HeartbeatManager::HeartbeatListener::onHeartbeatSuccessful(HeartbeatAction::Value action) {
    // An outcome that arrives after the manager has gone is dropped.
    if (auto manager = manager_.lock()) manager->onHeartbeatSuccessful(action);
}

void HeartbeatManager::HeartbeatListener::onHeartbeatFailed(int code, const std::string& message) {
    if (auto manager = manager_.lock()) manager->onHeartbeatFailed(code, message);
}
