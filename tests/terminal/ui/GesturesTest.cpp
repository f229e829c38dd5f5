#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/input/Finger.h"
#include "src/terminal/ui/Gestures/KXARightClickGestureRecognizer.h"
#include "src/terminal/ui/Gestures/KXASwipeGestureRecognizer.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::input::Finger;
namespace ui = platform::ui;

class GesturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>(testing_support::ScreenHarness::Options::pad());
        view_ = ui::View::create({0, 0, 768, 1024});
        window_ = harness_->show(view_);
    }
    void TearDown() override { harness_.reset(); }
    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<ui::View> view_;
    std::shared_ptr<ui::Window> window_;
};

TEST_F(GesturesTest, RightClickNeedsASecondFingerAndOneLifted) {
    int clicks = 0;
    std::optional<ui::Point> clickedAt;
    auto recognizer = KXARightClickGestureRecognizer::create([&](ui::GestureRecognizer& gesture) {
        ++clicks;
        if (auto* rightClick = dynamic_cast<KXARightClickGestureRecognizer*>(&gesture)) clickedAt = rightClick->originalTouch();
    });
    view_->addGestureRecognizer(recognizer);
    {
        Finger first(window_, {100, 200});
        harness_->advance(0.05);
        Finger second(window_, {300, 200});
        harness_->advance(0.05);
        second.lift();
        first.lift();
    }
    harness_->pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clickedAt, std::optional<ui::Point>(ui::Point{100, 200})) << "the first finger's place, while recognised";
    EXPECT_EQ(recognizer->originalTouch(), (ui::Point{0, 0})) << "reset after the gesture";
    {
        Finger alone(window_, {100, 200});
        alone.lift();
    }
    harness_->pump();
    EXPECT_EQ(clicks, 1) << "one finger is no right click";
}

TEST_F(GesturesTest, SwipeThresholds) {
    const struct {
        std::uint32_t direction;
        ui::Point to;
        double seconds;
        bool recognised;
        double minimumVelocity = 0;  // points per second
    } cases[] = {
        {KXASwipeGestureRecognizer::Right, {500, 420}, 0.2, true},   // 100 along, 20 across
        {KXASwipeGestureRecognizer::Right, {500, 450}, 0.2, true},   // drift of exactly 50
        {KXASwipeGestureRecognizer::Right, {500, 460}, 0.2, false},  // drift of 60
        {KXASwipeGestureRecognizer::Right, {300, 400}, 0.2, false},  // the other way
        {KXASwipeGestureRecognizer::Left, {300, 400}, 0.2, true},
        {KXASwipeGestureRecognizer::Up, {400, 300}, 0.2, true},
        {KXASwipeGestureRecognizer::Right, {500, 400}, 0.8, false},  // too slow to cover the length
        {KXASwipeGestureRecognizer::Down, {400, 500}, 0.2, true},
        // The session's swipes ask for 1500 points a second on average.
        {KXASwipeGestureRecognizer::Right, {500, 400}, 0.05, true, 1500},  // 2000
        {KXASwipeGestureRecognizer::Right, {500, 400}, 0.2, false, 1500},  // 500
    };
    for (const auto& c : cases) {
        int swipes = 0;
        auto recognizer = KXASwipeGestureRecognizer::create([&](ui::GestureRecognizer&) { ++swipes; });
        recognizer->direction = c.direction;
        recognizer->minimumVelocity = c.minimumVelocity;
        view_->addGestureRecognizer(recognizer);
        {
            Finger finger(window_, {400, 400});
            constexpr int kSteps = 10;
            for (int step = 1; step <= kSteps; ++step) {
                harness_->advance(c.seconds / kSteps);
                finger.moveTo({400 + (c.to.x - 400) * step / kSteps, 400 + (c.to.y - 400) * step / kSteps});
            }
            finger.lift();
        }
        harness_->pump();
        EXPECT_EQ(swipes, c.recognised ? 1 : 0) << c.direction << " to " << c.to.x << "," << c.to.y << " in " << c.seconds;
        view_->removeGestureRecognizer(recognizer.get());
    }
}

}  // namespace
