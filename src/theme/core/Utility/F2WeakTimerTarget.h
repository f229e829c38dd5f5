#pragma once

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

    // Scheduled on the current thread's run loop.
    template <class T>
    static std::shared_ptr<platform::Timer> scheduledTimerWithTimeInterval(double interval, const std::shared_ptr<T>& target,
                                                                           void (T::*selector)(), bool repeats) {
        return schedule(interval, repeats, trampoline(target, [selector](T& object, platform::Timer&) { (object.*selector)(); }));
    }
    template <class T>
    static std::shared_ptr<platform::Timer> scheduledTimerWithTimeInterval(double interval, const std::shared_ptr<T>& target,
                                                                           void (T::*selector)(platform::Timer&), bool repeats) {
        return schedule(interval, repeats,
                        trampoline(target, [selector](T& object, platform::Timer& timer) { (object.*selector)(timer); }));
    }

    // Not scheduled: the caller adds the timer to a run loop.
    template <class T>
    static std::shared_ptr<platform::Timer> timerWithTimeInterval(double interval, const std::shared_ptr<T>& target,
                                                                  void (T::*selector)(), bool repeats) {
        return platform::Timer::create(interval, repeats,
                                       trampoline(target, [selector](T& object, platform::Timer&) { (object.*selector)(); }));
    }
    template <class T>
    static std::shared_ptr<platform::Timer> timerWithTimeInterval(double interval, const std::shared_ptr<T>& target,
                                                                  void (T::*selector)(platform::Timer&), bool repeats) {
        return platform::Timer::create(
            interval, repeats, trampoline(target, [selector](T& object, platform::Timer& timer) { (object.*selector)(timer); }));
    }

private:
    template <class T, class Call>
    static std::function<void(platform::Timer&)> trampoline(const std::shared_ptr<T>& target, Call call) {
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
    static std::shared_ptr<platform::Timer> schedule(double interval, bool repeats, std::function<void(platform::Timer&)> callback);
};
