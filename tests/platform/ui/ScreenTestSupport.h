/*
 * Gives screen tests a common starting state and a simulated finger. The fixture swaps in a
 * virtual clock and immediate animations and clears windows and pending work both before and after
 * a test. Time moves only when a test advances the loop, so touch speeds and animations can be
 * repeated exactly. A derived fixture that overrides the setup must call this one first, before it
 * creates windows.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Event.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

namespace screen_test {

// Screen tests run on the main thread under the virtual clock, with immediate animations and no
// window left from another test; they must leave no timer behind.
class ScreenTest : public ::testing::Test {
public:
    static constexpr double kStart = 1'000'000;
    // Seconds of the virtual clock since the test began.
    static double elapsed() { return platform::Clock::now().secondsSince1970 - kStart; }

protected:

    void SetUp() override {
        platform::Clock::useVirtual(platform::Date{kStart});
        platform::ui::Animation::setMode(platform::ui::Animation::Mode::Immediate);
        platform::ui::ViewAnimation::setAnimationsEnabled(true);
        platform::ui::Transaction::resetForTesting();
        platform::ui::Window::resetForTesting();
        // Runs what an earlier test left queued now, so that it does not fire in the middle of
        // this one.
        platform::RunLoop::main().pump();
    }
    void TearDown() override {
        // The windows go first and the loop is pumped next, so that work they leave behind is done
        // before the timers are counted.
        platform::ui::Window::resetForTesting();
        platform::RunLoop::main().pump();
        // A non-fatal check, so that the mode and the real clock are restored even when it fails.
        EXPECT_EQ(platform::RunLoop::main().timerCount(), 0u) << "a test left a timer on the main loop";
        platform::ui::Animation::setMode(platform::ui::Animation::Mode::Immediate);
        platform::Clock::useReal();
    }

    static platform::RunLoop& loop() { return platform::RunLoop::main(); }

    static std::shared_ptr<platform::ui::Window> makeWindow(platform::ui::Rect frame = {0, 0, 320, 480}) {
        auto window = platform::ui::Window::create(frame);
        window->makeKeyAndVisible();
        return window;
    }
};

// One finger on a window: lands, moves and lifts through Window::sendEvent, at the clock's time.
class Finger {
public:
    // Landing happens in the constructor. Nothing lifts the finger on destruction, so a test must
    // end the touch with a lift or a cancel.
    Finger(std::shared_ptr<platform::ui::Window> window, platform::ui::Point at)
        : window_(std::move(window)), touch_(platform::ui::Touch::create(at)) {
        send();
    }
    void moveTo(platform::ui::Point at) {
        touch_->update(platform::ui::TouchPhase::Moved, at);
        send();
    }
    void lift() {
        // Lifts where the finger last was, without a further move.
        touch_->update(platform::ui::TouchPhase::Ended, touch_->locationInWindow());
        send();
    }
    void cancel() {
        touch_->update(platform::ui::TouchPhase::Cancelled, touch_->locationInWindow());
        send();
    }
    const std::shared_ptr<platform::ui::Touch>& touch() const { return touch_; }

private:
    // The same touch object goes into each event, which lets the receiver follow one finger from
    // landing to lifting.
    void send() { window_->sendEvent(platform::ui::Event::touches({touch_})); }

    std::shared_ptr<platform::ui::Window> window_;
    std::shared_ptr<platform::ui::Touch> touch_;
};

// The clock does not advance between landing and lifting, and the loop is not pumped; deferred
// results need a pump by the caller.
inline void tapAt(const std::shared_ptr<platform::ui::Window>& window, platform::ui::Point at) {
    Finger finger(window, at);
    finger.lift();
}

}  // namespace screen_test
