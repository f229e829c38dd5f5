#pragma once

#include <any>
#include <functional>
#include <memory>

#include "platform/foundation/Timer.h"

// Timers that hold their target weakly, so an object that owns a repeating timer aimed at itself
// is still released when its other owners let go. The timer holds a trampoline (the callback
// below) and the trampoline holds the target weakly. A firing whose target is gone does nothing
// and invalidates the timer, so a repeating timer does not fire on for ever into nothing.
//
// The target's operation takes no argument, or the timer itself; an operation with any other
// shape does not compile.
class F2WeakTimerTarget {
public:
    F2WeakTimerTarget() = delete;

    // Scheduled on the current thread's run loop. `userInfo` stays with the timer
    // (`platform::Timer::userInfo`), so an operation that takes the timer can read it.
    template <class T, class Selector>
    static std::shared_ptr<platform::Timer> scheduledTimerWithTimeInterval(double interval, const std::shared_ptr<T>& target,
                                                                           Selector selector, std::any userInfo, bool repeats) {
        auto timer = timerWithTimeInterval(interval, target, selector, std::move(userInfo), repeats);
        schedule(timer);
        return timer;
    }
    template <class T, class Selector>
    static std::shared_ptr<platform::Timer> scheduledTimerWithTimeInterval(double interval, const std::shared_ptr<T>& target,
                                                                           Selector selector, bool repeats) {
        return scheduledTimerWithTimeInterval(interval, target, selector, std::any{}, repeats);
    }

    // Not scheduled: the caller adds the timer to a run loop.
    template <class T, class Selector>
    static std::shared_ptr<platform::Timer> timerWithTimeInterval(double interval, const std::shared_ptr<T>& target,
                                                                  Selector selector, std::any userInfo, bool repeats) {
        return platform::Timer::create(interval, repeats, trampoline(target, selector), std::move(userInfo));
    }
    template <class T, class Selector>
    static std::shared_ptr<platform::Timer> timerWithTimeInterval(double interval, const std::shared_ptr<T>& target,
                                                                  Selector selector, bool repeats) {
        return timerWithTimeInterval(interval, target, selector, std::any{}, repeats);
    }

private:
    template <class T>
    static std::function<void(platform::Timer&)> trampoline(const std::shared_ptr<T>& target, void (T::*selector)()) {
        return weakCall(target, [selector](T& object, platform::Timer&) { (object.*selector)(); });
    }
    template <class T>
    static std::function<void(platform::Timer&)> trampoline(const std::shared_ptr<T>& target,
                                                            void (T::*selector)(platform::Timer&)) {
        return weakCall(target, [selector](T& object, platform::Timer& timer) { (object.*selector)(timer); });
    }
    template <class T, class Call>
    static std::function<void(platform::Timer&)> weakCall(const std::shared_ptr<T>& target, Call call) {
        std::weak_ptr<T> weakTarget = target;
        return [weakTarget, call](platform::Timer& timer) {
            auto object = weakTarget.lock();
            if (!object) {
                timer.invalidate();
                return;
            }
            call(*object, timer);
        };
    }
    static void schedule(const std::shared_ptr<platform::Timer>& timer);
};
