/*
 * Drives F2MemoryWarningListener on the harness's simulated clock: warnings go in, and the tests
 * count the bands shown, the warnings spawned and the windows left visible. Nothing waits in real
 * time, so every expected count follows from the sums of the advance calls.
 */
#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Window.h"
#include "src/shell/MemoryWarning/F2MemoryWarningListener.h"
#include "testing/harness/ScreenHarness.h"

using testing_support::ScreenHarness;

TEST(MemoryWarningListenerTest, EachWarningFlashesItsOwnBand) {
    auto options = ScreenHarness::Options::phone();
    options.animationMode = platform::ui::Animation::Mode::Timed;
    ScreenHarness harness(options);
    auto listener = F2MemoryWarningListener::createAndStartListening();
    harness.memoryWarning();
    harness.advance(0.2);
    harness.memoryWarning();
    EXPECT_EQ(listener->bandsShown(), 2u) << "two warnings within 0.6 s overlap";
    // The clock is now at 0.7 s: the band from 0 s has run its 0.6 s, while the one from 0.2 s
    // lasts until 0.8 s.
    harness.advance(0.5);
    EXPECT_EQ(listener->bandsShown(), 1u);
    harness.advance(0.3);
    EXPECT_EQ(listener->bandsShown(), 0u);
}

TEST(MemoryWarningListenerTest, ANewIntervalReplacesTheSchedule) {
    ScreenHarness harness;
    auto listener = F2MemoryWarningListener::createAndStartListening();
    int warnings = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Application::kDidReceiveMemoryWarningNotification, [&](const platform::Notification&) { ++warnings; });
    listener->spawningWarningsWithInterval(10);
    harness.advance(5);
    listener->spawningWarningsWithInterval(2);
    // The 2 s schedule began at 5 s, so its first warning falls at 7 s and the clock stands at
    // 7.01 s.
    harness.advance(2.01);
    EXPECT_EQ(warnings, 1);
    // Warnings at 9, 11 and 13 s bring the count to 4; a surviving 10 s schedule would have added
    // a fifth.
    harness.advance(6);  // 10 s after the first schedule: that one was replaced
    EXPECT_EQ(warnings, 4);
}

// A listener let go while its band fades in: the band still fades out and goes.
TEST(MemoryWarningListenerTest, ABandOutlivingItsListenerStillGoes) {
    auto options = ScreenHarness::Options::phone();
    options.animationMode = platform::ui::Animation::Mode::Timed;
    ScreenHarness harness(options);
    const auto before = platform::ui::Window::visibleWindows().size();
    auto listener = F2MemoryWarningListener::createAndStartListening();
    harness.memoryWarning();
    ASSERT_EQ(platform::ui::Window::visibleWindows().size(), before + 1);
    listener.reset();
    harness.advance(1.0);
    EXPECT_EQ(platform::ui::Window::visibleWindows().size(), before) << "no red band left over the status bar";
}
