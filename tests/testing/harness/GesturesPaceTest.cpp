#include "platform/ui/input/Gestures.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "testing/harness/ScreenHarness.h"

namespace {

namespace ui = platform::ui;
using platform::ui::input::Gestures;

// At real-time pace a gesture's steps let the main run loop run for real instead of moving the
// clock, so a device driven live keeps its network and timers going and its clock is the wall's.
TEST(GesturesPaceTest, RealTimeStepsRunTheLoopForRealAndLeaveTheClockAlone) {
    testing_support::ScreenHarness harness;
    auto root = ui::View::create();
    auto button = ui::Button::create("Press");
    button->setFrame({20, 100, 120, 44});
    int pressed = 0;
    button->addAction(ui::ControlEvents::TouchUpInside, [&pressed](ui::Control&, const ui::Event*) { ++pressed; });
    root->addSubview(button);
    harness.show(root);

    Gestures live(Gestures::Pace::RealTime);
    EXPECT_EQ(live.pace(), Gestures::Pace::RealTime);
    const auto start = std::chrono::steady_clock::now();
    live.tap("Press");
    live.wait(0.1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(pressed, 1);
    EXPECT_GE(seconds, Gestures::kTouchStep + 0.1);
    EXPECT_EQ(harness.elapsed(), 0);  // the virtual clock did not move

    Gestures paced(Gestures::Pace::Virtual);
    paced.tap("Press");
    EXPECT_EQ(pressed, 2);
    EXPECT_NEAR(harness.elapsed(), Gestures::kTouchStep, 1e-4);
    EXPECT_THROW(paced.wait(-1), std::invalid_argument);
}

}  // namespace
