#include "src/foundation/kxcpplib/threading/CManualResetEvent.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "platform/foundation/Clock.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"

struct CManualResetEvent::Shared {
    CMutex stateMutex{true};  // guards everything below
    // Two condition variables so that a clock change, which must wake every timed waiter to
    // look at its deadline, never wakes an untimed waiter that a `Set` chose not to wake.
    std::condition_variable_any untimedWaiters;
    std::condition_variable_any timedWaiters;
    bool isSet = false;
    std::uint64_t setCount = 0;  // tells a waiter woken by a `Set` from one woken by the clock
    int untimedWaiting = 0;
    int timedWaiting = 0;
};

namespace {

// Removes the clock listener of one timed wait when the wait ends, however it ends.
class ManualResetEventClockWatch {
public:
    explicit ManualResetEventClockWatch(const std::shared_ptr<CManualResetEvent::Shared>& shared) {
        std::weak_ptr<CManualResetEvent::Shared> weak = shared;
        id_ = platform::Clock::addListener([weak] {
            if (auto locked = weak.lock()) {
                std::lock_guard<CMutex> lock(locked->stateMutex);
                locked->timedWaiters.notify_all();
            }
        });
    }
    ~ManualResetEventClockWatch() { platform::Clock::removeListener(id_); }
    ManualResetEventClockWatch(const ManualResetEventClockWatch&) = delete;
    ManualResetEventClockWatch& operator=(const ManualResetEventClockWatch&) = delete;

private:
    platform::Clock::ListenerId id_ = 0;
};

double manualResetEventDeadline(unsigned int seconds) {
    // The fraction of the current second is dropped, as the event has always done.
    return std::floor(platform::Clock::now().secondsSince1970) + static_cast<double>(seconds);
}

}  // namespace

CManualResetEvent::CManualResetEvent(bool initiallySet) : shared_(std::make_shared<Shared>()) {
    shared_->isSet = initiallySet;
}

CManualResetEvent::~CManualResetEvent() = default;

void CManualResetEvent::Set() {
    Shared& s = *shared_;
    std::lock_guard<CMutex> lock(s.stateMutex);
    s.isSet = true;
    ++s.setCount;
    if (s.untimedWaiting > 0) {
        s.untimedWaiters.notify_one();
    } else {
        s.timedWaiters.notify_one();
    }
}

void CManualResetEvent::Reset() {
    std::lock_guard<CMutex> lock(shared_->stateMutex);
    shared_->isSet = false;
}

bool CManualResetEvent::IsSet() const {
    std::lock_guard<CMutex> lock(shared_->stateMutex);
    return shared_->isSet;
}

int CManualResetEvent::WaitingCount() const {
    std::lock_guard<CMutex> lock(shared_->stateMutex);
    return shared_->untimedWaiting + shared_->timedWaiting;
}

bool CManualResetEvent::Wait(unsigned int seconds) {
    if (seconds == 0) {
        Shared& s = *shared_;
        std::unique_lock<CMutex> lock(s.stateMutex);
        ++s.untimedWaiting;
        while (!s.isSet) s.untimedWaiters.wait(lock);
        --s.untimedWaiting;
        return true;
    }
    return timedWait([seconds] { return manualResetEventDeadline(seconds); });
}

bool CManualResetEvent::WaitUntil(double deadline) {
    return timedWait([deadline] { return deadline; });
}

bool CManualResetEvent::timedWait(const std::function<double()>& deadlineFromNow) {
    Shared& s = *shared_;
    // Listening before the first look at the clock: a change made after that look takes the
    // state mutex to notify, so it cannot slip in before this thread sleeps.
    ManualResetEventClockWatch watch(shared_);
    std::unique_lock<CMutex> lock(s.stateMutex);
    if (s.isSet) return true;
    ++s.timedWaiting;
    bool result = true;
    double deadline = deadlineFromNow();
    std::uint64_t setCountSeen = s.setCount;
    while (!s.isSet) {
        const double now = platform::Clock::now().secondsSince1970;
        if (now >= deadline) {
            result = false;
            break;
        }
        if (platform::Clock::isVirtual()) {
            s.timedWaiters.wait(lock);  // a Set or any change of the clock wakes it
        } else {
            s.timedWaiters.wait_for(lock, std::chrono::duration<double>(deadline - now));
        }
        if (!s.isSet && s.setCount != setCountSeen) {
            // Set and Reset again before this waiter ran: a relative wait goes on from now.
            setCountSeen = s.setCount;
            deadline = deadlineFromNow();
        }
    }
    --s.timedWaiting;
    return result;
}
