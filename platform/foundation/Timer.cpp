#include "platform/foundation/Timer.h"

#include <cmath>
#include <mutex>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {
constexpr double kTimerMinimumRepeatInterval = 1e-4;
// Dates near today are only exact to about a quarter of a microsecond; a timer within a
// microsecond of now counts as due, so that stepping the clock to a sum of intervals fires it.
constexpr double kTimerDueTolerance = 1e-6;
}  // namespace

struct Timer::Passkey {};

struct Timer::Impl {
    Impl(double interval, bool repeats, Callback callback, std::any userInfo)
        : interval(interval),
          repeats(repeats),
          userInfo(std::move(userInfo)),
          callback(std::make_shared<Callback>(std::move(callback))) {}

    const double interval;
    const bool repeats;
    const std::any userInfo;  // never changes, so read without the lock

    mutable std::mutex stateMutex;  // guards everything below
    bool valid = true;
    Date fireDate;
    std::shared_ptr<Callback> callback;  // shared so that a fire under way outlives invalidate
    std::weak_ptr<RunLoop> loop;
    bool attached = false;
};

std::shared_ptr<Timer> Timer::create(double interval, bool repeats, Callback callback) {
    return create(interval, repeats, std::move(callback), std::any{});
}

std::shared_ptr<Timer> Timer::create(double interval, bool repeats, Callback callback, std::any userInfo) {
    if (!std::isfinite(interval) || interval < 0) interval = 0;
    if (repeats && interval < kTimerMinimumRepeatInterval) interval = kTimerMinimumRepeatInterval;
    return std::make_shared<Timer>(Passkey{}, interval, repeats, std::move(callback), std::move(userInfo));
}

Timer::Timer(const Passkey&, double interval, bool repeats, Callback callback, std::any userInfo)
    : impl_(std::make_unique<Impl>(interval, repeats, std::move(callback), std::move(userInfo))) {
    impl_->fireDate = Clock::now().addingTimeInterval(interval);
}

Timer::~Timer() = default;

void Timer::invalidate() {
    const auto keepAlive = weak_from_this().lock();  // the loop may hold the last reference
    std::shared_ptr<Callback> released;               // destroyed after every lock is let go
    std::shared_ptr<RunLoop> loop;
    {
        std::lock_guard lock(impl_->stateMutex);
        if (!impl_->valid) return;
        impl_->valid = false;
        released = std::move(impl_->callback);
        loop = impl_->loop.lock();
    }
    if (loop) loop->removeTimer(this);
}

bool Timer::isValid() const {
    std::lock_guard lock(impl_->stateMutex);
    return impl_->valid;
}

Date Timer::fireDate() const {
    std::lock_guard lock(impl_->stateMutex);
    return impl_->fireDate;
}

void Timer::setFireDate(Date date) {
    std::shared_ptr<RunLoop> loop;
    {
        std::lock_guard lock(impl_->stateMutex);
        impl_->fireDate = date;
        loop = impl_->loop.lock();
    }
    if (loop) loop->wakeUp();
}

void Timer::fire() {
    const auto keepAlive = weak_from_this().lock();
    std::shared_ptr<Callback> callback;
    {
        std::lock_guard lock(impl_->stateMutex);
        if (!impl_->valid) return;
        callback = impl_->callback;
    }
    // A one-shot timer is spent even when its callback throws.
    struct OneShotEnd {
        Timer& timer;
        ~OneShotEnd() {
            if (!timer.impl_->repeats) timer.invalidate();
        }
    } end{*this};
    if (*callback) (*callback)(*this);
}

double Timer::interval() const { return impl_->interval; }

bool Timer::repeats() const { return impl_->repeats; }

const std::any& Timer::userInfo() const { return impl_->userInfo; }

Timer::Attach Timer::attach(const std::shared_ptr<RunLoop>& loop) {
    std::lock_guard lock(impl_->stateMutex);
    if (!impl_->valid) return Attach::invalid;
    if (impl_->attached) return impl_->loop.lock() == loop ? Attach::alreadyThere : Attach::otherLoop;
    impl_->attached = true;
    impl_->loop = loop;
    return Attach::added;
}

void Timer::rescheduleAfter(Date now) {
    std::lock_guard lock(impl_->stateMutex);
    if (!impl_->repeats) return;
    const double interval = impl_->interval;
    const double fire = impl_->fireDate.secondsSince1970;
    const double limit = now.secondsSince1970 + kTimerDueTolerance;
    double next = fire + interval;
    if (next <= limit) {
        // Fires were missed: skip them, landing on the next multiple of the interval after now.
        next = fire + interval * (std::floor((now.secondsSince1970 - fire) / interval) + 1);
        while (next <= limit) next += interval;
    }
    impl_->fireDate = Date{next};
}

}  // namespace platform
