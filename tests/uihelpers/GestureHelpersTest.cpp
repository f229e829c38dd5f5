/*
 * Checks touch handling with hand-made touches and little real screen. The long-press tests call
 * the recogniser directly and move a virtual clock, so resting times are exact, and they compare
 * its state with the states its action was sent in. The remaining tests tap a forwarding view laid
 * over a view that records touches, and count how often a web view reloads its input views when
 * its accessory view is hidden and shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Event.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"
#include "src/uihelpers/Gestures/F2InputForwardingView.h"
#include "platform/ui/WebView.h"
#include "src/uihelpers/Gestures/F2LongPressGestureRecognizer.h"
#include "src/uihelpers/Gestures/UIWebViewInputAccessoryViews.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::GestureState;
using platform::ui::Touch;
using platform::ui::TouchPhase;

// Fingers on a view carrying the recogniser, on the virtual clock.
class LongPressTest : public ::testing::Test {
protected:
    // The virtual clock is in place before the first touch, so the delays the recogniser schedules
    // are measured on it and not in real time.
    void SetUp() override {
        platform::Clock::useVirtual(platform::Date{1700000000});
        view_->addGestureRecognizer(press_);
    }
    // Work still due on the main run loop gets its turn while the virtual clock is in use;
    // afterwards the real clock returns for other tests.
    void TearDown() override {
        platform::RunLoop::main().pump();
        platform::Clock::useReal();
    }

    // The touch goes straight to the recogniser, without hit testing or a window. The returned
    // touch has to be kept by the test to move or lift the same finger later.
    std::shared_ptr<Touch> down(double x, double y) {
        auto touch = Touch::create({x, y});
        press_->touchesBegan({touch}, platform::ui::Event::touches({touch}));
        return touch;
    }
    void move(const std::shared_ptr<Touch>& touch, double x, double y) {
        // The touch is updated before the recogniser is called, so the recogniser reads the new
        // phase and place.
        touch->update(TouchPhase::Moved, {x, y});
        press_->touchesMoved({touch}, platform::ui::Event::touches({touch}));
    }
    void up(const std::shared_ptr<Touch>& touch) {
        // The finger is lifted where it last was, so lifting adds no movement of its own.
        touch->update(TouchPhase::Ended, touch->locationInWindow());
        press_->touchesEnded({touch}, platform::ui::Event::touches({touch}));
    }
    void wait(double seconds) { platform::RunLoop::main().advance(seconds); }

    std::shared_ptr<platform::ui::View> view_ = platform::ui::View::create({0, 0, 320, 480});
    // The states the action was sent in, in order.
    std::vector<GestureState> actions_;
    // Declared after the list of states because its action writes to that list; members are
    // destroyed in reverse order, so the recogniser goes first.
    std::shared_ptr<F2LongPressGestureRecognizer> press_ =
        F2LongPressGestureRecognizer::create([this](platform::ui::GestureRecognizer& r) { actions_.push_back(r.state()); });
};

TEST_F(LongPressTest, OneRestingFingerBeginsAndLiftingEnds) {
    auto finger = down(100, 100);
    move(finger, 105, 100);
    // The waits add up to 0.49 and then 0.51 seconds, one on each side of the half second at which
    // the press begins. The 5 points moved before that are within what a resting finger may do.
    wait(0.49);
    EXPECT_EQ(press_->state(), GestureState::Possible);
    wait(0.02);
    EXPECT_EQ(press_->state(), GestureState::Began);
    EXPECT_EQ(press_->touches().size(), 1u);
    up(finger);
    EXPECT_EQ(press_->state(), GestureState::Ended);
    EXPECT_EQ(actions_, (std::vector<GestureState>{GestureState::Began, GestureState::Ended}));
}

// A finger lifted before it has rested fails the gesture, and its scheduled joining does nothing.
TEST_F(LongPressTest, AFingerLiftedBeforeTheDelayFails) {
    auto finger = down(100, 100);
    wait(0.3);
    up(finger);
    EXPECT_EQ(press_->state(), GestureState::Failed);
    // By now 1.3 seconds have passed since the touch, well beyond the delay, so a joining that
    // still took effect would show here.
    wait(1);
    EXPECT_TRUE(press_->touches().empty());
    EXPECT_TRUE(actions_.empty());
}

// A resting finger that moves changes the gesture; cancelled, it ends it like a lift.
TEST_F(LongPressTest, AMovingFingerChangesAndACancelledOneEnds) {
    auto finger = down(100, 100);
    wait(0.6);
    // A move of 40 points after the press has begun changes it; before that, far less is enough to
    // make it fail, as the next test shows.
    move(finger, 140, 100);
    EXPECT_EQ(press_->state(), GestureState::Changed);
    finger->update(TouchPhase::Cancelled, finger->locationInWindow());
    press_->touchesCancelled({finger}, platform::ui::Event::touches({finger}));
    EXPECT_EQ(press_->state(), GestureState::Ended);
    EXPECT_EQ(actions_, (std::vector<GestureState>{GestureState::Began, GestureState::Changed, GestureState::Ended}));
}

TEST_F(LongPressTest, AWanderingFingerFailsEvenBackWhereItStarted) {
    auto finger = down(100, 100);
    // The finger goes 100, 104, 100, 104: three steps of 4 points make a path of 12, though it is
    // never more than 4 points from its start. The failure therefore comes from the summed path,
    // not from the distance.
    for (int i = 0; i < 3; ++i) move(finger, i % 2 == 0 ? 104 : 100, 100);  // 12 points of path
    EXPECT_EQ(press_->state(), GestureState::Failed);
    wait(1);
    EXPECT_TRUE(press_->touches().empty());
}

// Both fingers arrive in one call before anything has begun. A second finger that comes down after
// the first has begun is accepted, as the next test shows.
TEST_F(LongPressTest, TwoFingersAtOnceFail) {
    auto a = Touch::create({10, 10});
    auto b = Touch::create({50, 50});
    press_->touchesBegan({a, b}, platform::ui::Event::touches({a, b}));
    EXPECT_EQ(press_->state(), GestureState::Failed);
}

TEST_F(LongPressTest, AThirdFingerWaitsButNeverJoins) {
    auto first = down(10, 10);
    // Each wait of 0.6 seconds is longer than the delay, so a finger that is able to join has done
    // so before the next comes down.
    wait(0.6);
    auto second = down(60, 10);
    wait(0.6);
    ASSERT_EQ(press_->touches().size(), 2u);
    auto third = down(110, 10);
    wait(0.6);
    EXPECT_EQ(press_->touches().size(), 2u);
    // Lifting it is a change of the gesture (the action hears it), and everyone stays.
    const auto heard = actions_.size();
    up(third);
    EXPECT_EQ(press_->state(), GestureState::Changed);
    EXPECT_EQ(actions_.size(), heard + 1);
    EXPECT_EQ(press_->touches(), (platform::ui::TouchSet{first, second}));
    up(first);
    up(second);
    EXPECT_EQ(press_->state(), GestureState::Ended);
}

// Hears the touches its subviews pass on.
class TouchHearingView : public platform::ui::View {
public:
    using View::View;
    // The overrides do not call the base class, so a touch recorded here goes no further up.
    void touchesBegan(const platform::ui::TouchSet&, const platform::ui::Event*) override { heard.push_back("began"); }
    void touchesEnded(const platform::ui::TouchSet&, const platform::ui::Event*) override { heard.push_back("ended"); }
    std::vector<std::string> heard;
};

// A finger's tap on the view, laid over content as the login screen lays it: each phase runs its
// block; options 0 for a phase keep that phase from the view behind.
TEST(InputForwardingView, OptionsZeroSwallowAPhase) {
    for (const std::int32_t options : {F2InputForwardingView::kPassTouchesOn, 0}) {
        SCOPED_TRACE(options);
        testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
        auto content = std::make_shared<TouchHearingView>(platform::ui::Rect{0, 0, 320, 568});
        auto view = F2InputForwardingView::create({0, 0, 320, 568});
        content->addSubview(view);
        std::vector<std::string> blocks;
        view->setBlock(F2InputForwardingView::Began, [&](F2InputForwardingView&, const platform::ui::TouchSet& touches,
                                                         const platform::ui::Event*) {
            blocks.push_back("began " + std::to_string(touches.size()));
        });
        // Read before it is changed: passing touches on is what a new view does without being
        // told.
        EXPECT_EQ(view->options(F2InputForwardingView::Began), F2InputForwardingView::kPassTouchesOn);
        view->setOptions(F2InputForwardingView::Began, options);
        harness.show(content);
        harness.tap(view);
        // The block runs in both rounds, since the options decide what the view behind hears and
        // not whether the block is called.
        EXPECT_EQ(blocks, std::vector<std::string>{"began 1"});
        // Options were set for the first phase alone, so "ended" reaches the content even when
        // "began" is held back.
        EXPECT_EQ(content->heard, options ? (std::vector<std::string>{"began", "ended"}) : std::vector<std::string>{"ended"});
        EXPECT_FALSE(view->isOpaque());
    }
}

TEST(WebViewInputAccessoryViews, HidingTwiceChangesNothingFurtherAndShowingRestores) {
    auto web = platform::ui::WebView::create({0, 0, 320, 200});
    EXPECT_FALSE(UIWebViewInputAccessoryViews::hideInputAccessoryView(*web));
    UIWebViewInputAccessoryViews::setHideInputAccessoryView(*web, true);
    UIWebViewInputAccessoryViews::setHideInputAccessoryView(*web, true);
    EXPECT_TRUE(UIWebViewInputAccessoryViews::hideInputAccessoryView(*web));
    // Hiding was asked for twice but reloaded the input views once; a repeated value must not
    // cause another reload.
    EXPECT_EQ(web->inputViewReloads(), 1);
    UIWebViewInputAccessoryViews::setHideInputAccessoryView(*web, false);
    EXPECT_FALSE(UIWebViewInputAccessoryViews::hideInputAccessoryView(*web));
    // Showing again is a real change and adds the second reload.
    EXPECT_EQ(web->inputViewReloads(), 2);
}

}  // namespace
