#include "platform/ui/input/Gestures.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Touch.h"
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

// Records when each touch event of a finger on it happened, by the event's own stamp.
class StampView : public ui::View {
public:
    std::vector<double> stamps;
    void touchesBegan(const ui::TouchSet&, const ui::Event* event) override { stamps.push_back(event->timestamp()); }
    void touchesMoved(const ui::TouchSet&, const ui::Event* event) override { stamps.push_back(event->timestamp()); }
    void touchesEnded(const ui::TouchSet&, const ui::Event* event) override { stamps.push_back(event->timestamp()); }
};

// On the real clock a gesture's events carry the times of its own plan, however late they are
// delivered: the stroke is as quick as planned. (In the harness the platform clock stands still at
// real-time pace, which is the extreme of a machine too busy to deliver events on time.)
TEST(GesturesPaceTest, RealTimeStrokesAreStampedFromTheirOwnTimeline) {
    testing_support::ScreenHarness harness;
    auto view = std::make_shared<StampView>();
    view->setFrame({0, 0, 320, 568});
    harness.show(view);
    Gestures live(Gestures::Pace::RealTime);
    live.swipe(view, Gestures::Direction::Left);
    ASSERT_EQ(view->stamps.size(), 8u) << "landing, six moves, lifting";
    for (std::size_t i = 1; i < 7; ++i) EXPECT_NEAR(view->stamps[i] - view->stamps[i - 1], 0.025, 1e-6) << "move " << i;
    EXPECT_EQ(view->stamps[7], view->stamps[6]) << "lifted while moving";
    EXPECT_NEAR(view->stamps[7] - view->stamps[0], 0.15, 1e-6);
}

// The launcher's symptom: a quick swipe pages a paging scroll view at real-time pace as it does
// at virtual pace, though it moves less than half a page.
TEST(GesturesPaceTest, AQuickSwipeTurnsAPageAtEitherPace) {
    for (const auto pace : {Gestures::Pace::Virtual, Gestures::Pace::RealTime}) {
        SCOPED_TRACE(pace == Gestures::Pace::Virtual ? "virtual" : "real time");
        testing_support::ScreenHarness harness;
        auto pages = ui::ScrollView::create({0, 0, 320, 568});
        pages->setPagingEnabled(true);
        pages->setContentSize({640, 568});
        harness.show(pages);
        Gestures hands(pace);
        hands.swipe(pages, Gestures::Direction::Left);
        harness.advance(1);
        EXPECT_EQ(pages->contentOffset().x, 320);
    }
}

}  // namespace
