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

namespace {

using platform::ui::GestureState;
using platform::ui::Touch;
using platform::ui::TouchPhase;

// Fingers on a view carrying the recogniser, on the virtual clock.
class LongPressTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::useVirtual(platform::Date{1700000000});
        view_->addGestureRecognizer(press_);
    }
    void TearDown() override {
        platform::RunLoop::main().pump();
        platform::Clock::useReal();
    }

    std::shared_ptr<Touch> down(double x, double y) {
        auto touch = Touch::create({x, y});
        press_->touchesBegan({touch}, platform::ui::Event::touches({touch}));
        return touch;
    }
    void move(const std::shared_ptr<Touch>& touch, double x, double y) {
        touch->update(TouchPhase::Moved, {x, y});
        press_->touchesMoved({touch}, platform::ui::Event::touches({touch}));
    }
    void up(const std::shared_ptr<Touch>& touch) {
        touch->update(TouchPhase::Ended, touch->locationInWindow());
        press_->touchesEnded({touch}, platform::ui::Event::touches({touch}));
    }
    void wait(double seconds) { platform::RunLoop::main().advance(seconds); }

    std::shared_ptr<platform::ui::View> view_ = platform::ui::View::create({0, 0, 320, 480});
    std::shared_ptr<F2LongPressGestureRecognizer> press_ = F2LongPressGestureRecognizer::create();
};

TEST_F(LongPressTest, OneRestingFingerBeginsAndLiftingEnds) {
    auto finger = down(100, 100);
    move(finger, 105, 100);
    wait(0.49);
    EXPECT_EQ(press_->state(), GestureState::Possible);
    wait(0.02);
    EXPECT_EQ(press_->state(), GestureState::Began);
    EXPECT_EQ(press_->touches().size(), 1u);
    up(finger);
    EXPECT_EQ(press_->state(), GestureState::Ended);
}

TEST_F(LongPressTest, AWanderingFingerFailsEvenBackWhereItStarted) {
    auto finger = down(100, 100);
    for (int i = 0; i < 3; ++i) move(finger, i % 2 == 0 ? 104 : 100, 100);  // 12 points of path
    EXPECT_EQ(press_->state(), GestureState::Failed);
    wait(1);
    EXPECT_TRUE(press_->touches().empty());
}

TEST_F(LongPressTest, TwoFingersAtOnceFail) {
    auto a = Touch::create({10, 10});
    auto b = Touch::create({50, 50});
    press_->touchesBegan({a, b}, platform::ui::Event::touches({a, b}));
    EXPECT_EQ(press_->state(), GestureState::Failed);
}

TEST_F(LongPressTest, AThirdFingerWaitsButNeverJoins) {
    auto first = down(10, 10);
    wait(0.6);
    auto second = down(60, 10);
    wait(0.6);
    ASSERT_EQ(press_->touches().size(), 2u);
    auto third = down(110, 10);
    wait(0.6);
    EXPECT_EQ(press_->touches().size(), 2u);
    up(third);
    EXPECT_EQ(press_->state(), GestureState::Changed);
    EXPECT_EQ(press_->touches(), (platform::ui::TouchSet{first, second}));
    up(first);
    up(second);
    EXPECT_EQ(press_->state(), GestureState::Ended);
}

TEST(InputForwardingView, OptionsZeroSwallowAPhase) {
    auto view = F2InputForwardingView::create({0, 0, 100, 100});
    std::vector<std::string> heard;
    view->setBlock(F2InputForwardingView::Began, [&](F2InputForwardingView&, const platform::ui::TouchSet& touches,
                                                     const platform::ui::Event*) {
        heard.push_back("began " + std::to_string(touches.size()));
    });
    auto touch = Touch::create({5, 5});
    const auto event = platform::ui::Event::touches({touch});
    EXPECT_EQ(view->options(F2InputForwardingView::Began), F2InputForwardingView::kPassTouchesOn);
    view->setOptions(F2InputForwardingView::Began, 0);
    view->touchesBegan({touch}, &event);
    view->touchesEnded({touch}, &event);  // no block for this phase
    EXPECT_EQ(heard, std::vector<std::string>{"began 1"});
    EXPECT_FALSE(view->isOpaque());
}

TEST(WebViewInputAccessoryViews, HidingTwiceChangesNothingFurtherAndShowingRestores) {
    auto web = platform::ui::WebView::create({0, 0, 320, 200});
    EXPECT_FALSE(UIWebViewInputAccessoryViews::hideInputAccessoryView(*web));
    UIWebViewInputAccessoryViews::setHideInputAccessoryView(*web, true);
    UIWebViewInputAccessoryViews::setHideInputAccessoryView(*web, true);
    EXPECT_TRUE(UIWebViewInputAccessoryViews::hideInputAccessoryView(*web));
    EXPECT_EQ(web->inputViewReloads(), 1);
    UIWebViewInputAccessoryViews::setHideInputAccessoryView(*web, false);
    EXPECT_FALSE(UIWebViewInputAccessoryViews::hideInputAccessoryView(*web));
    EXPECT_EQ(web->inputViewReloads(), 2);
}

}  // namespace
