/*
 * Checks a panel that slides a view such as a picker into place beneath a strip of buttons, with
 * one panel visible at a time. Presenting reports to the delegate and makes the panel the visible
 * one; dismissing reports at once, but the panel counts as visible until its slide has ended. The
 * tests therefore advance the harness by 0.3 seconds after such steps. Since the visible panel is
 * shared state, each test that presents one also dismisses it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/ModalControl/F2ModalControl.h"
#include "src/shell/ModalControl/F2ModalControlDelegate.h"
#include "testing/harness/ScreenHarness.h"

using testing_support::ScreenHarness;

namespace {

// Logs the calls in one list, so that the tests can check their order as well as their number.
struct Recorder : F2ModalControlDelegate {
    void modalControlWillAppear(F2ModalControl&, bool) override { events.push_back("appear"); }
    void modalControlWillDismiss(F2ModalControl&, bool) override { events.push_back("dismiss"); }
    std::vector<std::string> events;
};

// Only the required calls: a tap still dismisses.
struct Minimal : Recorder {};

// Writes into the inherited list, which shows whether a tap is reported before or after the
// dismissal it causes.
struct TapRecorder : Recorder {
    void modalControlDidTapPositiveButton(F2ModalControl&) override { events.push_back("positive"); }
    void modalControlDidTapNegativeButton(F2ModalControl&) override { events.push_back("negative"); }
};

// The size behind the expected frames: 320 is the panel's width and 216 its height without the
// strip.
std::shared_ptr<platform::ui::View> picker() { return platform::ui::View::create({0, 0, 320, 216}); }

}  // namespace

TEST(ModalControlTest, StripButtonsAndTitle) {
    ScreenHarness harness;
    harness.show(platform::ui::ViewController::create());
    auto plain = F2ModalControl::create(picker());
    // The positive button is there even when no title is given and then reads "Done". The negative
    // button and the title label exist only if their text is passed.
    EXPECT_EQ(plain->positiveButton->currentTitle(), "Done");
    EXPECT_FALSE(plain->negativeButton);
    EXPECT_FALSE(plain->titleLabel);
    // The strip is 40 high and sits on top, so the whole is 256 high and the picker starts at 40.
    EXPECT_DOUBLE_EQ(plain->frame().height(), 216 + 40);
    EXPECT_DOUBLE_EQ(plain->controlView()->frame().y(), 40);

    auto titled = F2ModalControl::create(picker(), "Date", std::nullopt, "Apply");
    // This panel is never presented, so layout is run by hand before the frames are read.
    titled->layoutSubviews();
    EXPECT_EQ(titled->positiveButton->currentTitle(), "Apply");
    EXPECT_DOUBLE_EQ(titled->titleLabel->frame().x(), 55) << "starts at the positive button's width";
    // The button is 55 wide and ends 12 short of the right edge, which puts its left edge at 320 -
    // 12 - 55 = 253.
    EXPECT_DOUBLE_EQ(titled->positiveButton->frame().x() + 55, 320 - 12);
}

// The strip's buttons by system: flat themed titles from 7 on, raised blue/black buttons before.
TEST(ModalControlTest, StripButtonsLookBySystemVersion) {
    // One version from either side of the change at 7.
    for (const char* version : {"12.0", "6.1"}) {
        SCOPED_TRACE(version);
        auto options = ScreenHarness::Options::phone();
        options.systemVersion = version;
        ScreenHarness harness(options);
        // Done once the harness has set its version, so that an answer from the previous round is
        // not used again.
        F2DeviceSystemVersionResetForTesting();
        harness.show(platform::ui::ViewController::create());
        auto panel = F2ModalControl::presentControl(picker(), false, {}, "Date", "Cancel", std::nullopt);
        const bool older = std::string(version) == "6.1";
        // The colour name is just a label for failure messages; that the two buttons really differ
        // is checked after the loop.
        for (const auto& [button, colour] : {std::pair{panel->positiveButton, std::string("blue")},
                                             std::pair{panel->negativeButton, std::string("black")}}) {
            ASSERT_TRUE(button);
            const auto normal = button->backgroundImage(platform::ui::ControlState::Normal);
            const auto pressed = button->backgroundImage(platform::ui::ControlState::Highlighted);
            // On the newer system the button has no background image and not the bold 13 point
            // font, so the checks on raised images are skipped.
            if (!older) {
                EXPECT_FALSE(normal);
                EXPECT_NE(button->titleLabel()->font(), platform::ui::Font::boldSystemFont(13));
                continue;
            }
            ASSERT_TRUE(normal) << colour;
            ASSERT_TRUE(pressed) << colour;
            EXPECT_EQ(normal->capInsets(), (platform::ui::EdgeInsets{8, 4, 8, 4}));
            EXPECT_EQ(pressed->capInsets(), (platform::ui::EdgeInsets{8, 4, 8, 4}));
            // A press must be visible, so the two states may not share an image.
            EXPECT_NE(normal, pressed);
            EXPECT_EQ(button->titleLabel()->font(), platform::ui::Font::boldSystemFont(13));
        }
        // The PNG bytes are compared, not the image objects, because two distinct objects could
        // hold the same picture.
        if (older) {
            // Each button has its own colour.
            EXPECT_NE(panel->positiveButton->backgroundImage(platform::ui::ControlState::Normal)->pngData(),
                      panel->negativeButton->backgroundImage(platform::ui::ControlState::Normal)->pngData());
            harness.savePng("modal-control-older-system");
        }
        // The panel has to be gone before the next round sets up a new harness, as the visible
        // control outlives any single one.
        panel->dismissAnimated(false);
        harness.advance(0.3);
    }
    // Keeps the last version tried, 6.1, from leaking into later tests.
    F2DeviceSystemVersionResetForTesting();
}

TEST(ModalControlTest, OneVisibleAtATimeAndGoneAfterTheSlide) {
    auto options = ScreenHarness::Options::phone();
    // Animations take real steps of harness time here, so the state during a slide can be
    // observed.
    options.animationMode = platform::ui::Animation::Mode::Timed;
    ScreenHarness harness(options);
    auto window = harness.show(platform::ui::ViewController::create());
    auto first = std::make_shared<TapRecorder>();
    auto one = F2ModalControl::presentControl(picker(), true, first, "One", "Cancel", std::nullopt);
    harness.advance(0.3);
    EXPECT_EQ(F2ModalControl::visibleControl(), one);
    // After the slide-up the panel's lower edge rests on the window's lower edge.
    EXPECT_DOUBLE_EQ(one->frame().y() + one->frame().height(), window->bounds().height());
    harness.savePng("modal-control");

    auto second = std::make_shared<Recorder>();
    int willDismissRuns = 0;
    auto two = F2ModalControl::presentControlWillDismiss(picker(), nullptr, true, [&] { ++willDismissRuns; });
    // Presenting the second panel dismissed the first: its delegate has been told and it is no
    // longer the visible control, with no time having passed.
    EXPECT_EQ(first->events, (std::vector<std::string>{"appear", "dismiss"}));
    EXPECT_EQ(F2ModalControl::visibleControl(), two);
    one->dismissAnimated(true);  // not the visible one: nothing
    EXPECT_EQ(first->events.size(), 2u);

    harness.advance(0.3);
    two->dismissAnimated(false);
    // The callback runs when the dismissal begins, while the panel is still the visible control.
    EXPECT_EQ(willDismissRuns, 1);
    EXPECT_EQ(F2ModalControl::visibleControl(), two) << "visible until the slide-down has ended";
    harness.advance(0.3);
    EXPECT_FALSE(F2ModalControl::visibleControl());
    EXPECT_FALSE(two->superview());
}

TEST(ModalControlTest, TapsTellTheDelegateAndDismiss) {
    ScreenHarness harness;
    harness.show(platform::ui::ViewController::create());
    auto taps = std::make_shared<TapRecorder>();
    auto panel = F2ModalControl::presentControl(picker(), false, taps, std::nullopt, "Cancel", std::nullopt);
    harness.advance(0.3);
    harness.tap(panel->negativeButton);
    harness.advance(0.3);
    // The tap is reported first and the dismissal after it, so a delegate can still read the
    // control's value with the panel in place.
    EXPECT_EQ(taps->events, (std::vector<std::string>{"appear", "negative", "dismiss"}));
    EXPECT_FALSE(F2ModalControl::visibleControl());

    // This delegate overrides neither tap call, yet the panel dismisses itself: closing does not
    // depend on the delegate's answer to a tap.
    auto minimal = std::make_shared<Minimal>();
    auto other = F2ModalControl::presentControl(picker(), false, minimal);
    harness.advance(0.3);
    harness.tap(other->positiveButton);
    harness.advance(0.3);
    EXPECT_EQ(minimal->events, (std::vector<std::string>{"appear", "dismiss"}));
    EXPECT_FALSE(F2ModalControl::visibleControl());
}

TEST(ModalControlTest, PadWithoutAViewIsVisibleButPlacedNowhere) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    harness.show(platform::ui::ViewController::create());
    auto recorder = std::make_shared<Recorder>();
    // The null argument is the view to present from. Without it the pad has nowhere to put the
    // panel, but it still becomes the visible control and still reports that it appears.
    auto panel = F2ModalControl::presentControl(picker(), nullptr, true, recorder, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(F2ModalControl::visibleControl(), panel);
    EXPECT_FALSE(panel->superview());
    // Though never placed in a view, the panel must be dismissed like any other, or it would
    // remain the visible control.
    panel->dismissAnimated(true);
    harness.advance(0.3);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"appear", "dismiss"}));
    EXPECT_FALSE(F2ModalControl::visibleControl());
}
