/*
 * Checks how first responder status moves between the views of a window and how events that nobody
 * handles climb from a view to the application. Two small responders do the observing: one can
 * refuse to take or give up focus and counts how often it gave it up, the other counts the touches
 * and shakes that reach it. Events enter through the window, so the whole route is covered.
 */
#include "platform/ui/Responder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/ui/Event.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace {

using platform::ui::Event;
using platform::ui::EventSubtype;
using platform::ui::Rect;
using platform::ui::Responder;
using platform::ui::TouchSet;
using platform::ui::View;
using platform::ui::Window;

// A view that can be edited: it becomes first responder unless told not to, and may refuse to
// resign.
class Field : public View {
public:
    using View::View;
    bool canBecomeFirstResponder() const override { return acceptsFocus; }
    bool canResignFirstResponder() const override { return mayResign; }
    bool resignFirstResponder() override {
        // The base class decides whether focus is given up; counting only its successes keeps
        // refused attempts out of the count.
        bool resigned = View::resignFirstResponder();
        if (resigned) ++resignCount;
        return resigned;
    }
    bool acceptsFocus = true;
    bool mayResign = true;
    int resignCount = 0;
};

// Records what reaches it through the chain.
class Catcher : public Responder {
public:
    // The base class is not called, so the climb ends here and responders further up hear nothing.
    void touchesBegan(const TouchSet& touches, const Event*) override { began += touches.size(); }
    void motionEnded(EventSubtype motion, const Event*) override {
        if (motion == EventSubtype::MotionShake) ++shakes;
    }
    std::size_t began = 0;
    int shakes = 0;
};

class ResponderTest : public screen_test::ScreenTest {};

TEST_F(ResponderTest, FirstResponderMovesBetweenViewsOfAWindow) {
    auto window = makeWindow();
    auto a = std::make_shared<Field>(Rect{0, 0, 100, 30});
    auto b = std::make_shared<Field>(Rect{0, 40, 100, 30});
    // Never added to the window, which is the only reason it is refused below.
    auto offscreen = std::make_shared<Field>(Rect{});
    auto plain = View::create({0, 80, 100, 30});
    for (const auto& v : std::vector<std::shared_ptr<View>>{a, b, plain}) window->addSubview(v);

    EXPECT_FALSE(offscreen->becomeFirstResponder()) << "not in a window";
    EXPECT_FALSE(plain->becomeFirstResponder()) << "cannot become first responder";
    ASSERT_TRUE(a->becomeFirstResponder());
    EXPECT_TRUE(a->isFirstResponder());
    EXPECT_EQ(window->firstResponder(), a);
    EXPECT_TRUE(a->becomeFirstResponder()) << "already is";
    // Asking again while already first responder must not go through a resignation.
    EXPECT_EQ(a->resignCount, 0);

    ASSERT_TRUE(b->becomeFirstResponder());
    EXPECT_FALSE(a->isFirstResponder());
    EXPECT_EQ(a->resignCount, 1);

    // A first responder that refuses to resign keeps its place.
    b->mayResign = false;
    // The current holder has to resign before another view can take over, so its refusal makes the
    // request of the other one fail.
    EXPECT_FALSE(a->becomeFirstResponder());
    EXPECT_TRUE(b->isFirstResponder());
    // Without force the refusal is respected; with force it is overridden, although the field
    // still says that it may not resign.
    EXPECT_FALSE(window->endEditing(false));
    EXPECT_TRUE(window->endEditing(true));
    EXPECT_EQ(window->firstResponder(), nullptr);

    // Leaving the window resigns.
    b->mayResign = true;
    ASSERT_TRUE(b->becomeFirstResponder());
    b->removeFromSuperview();
    EXPECT_EQ(window->firstResponder(), nullptr);
    EXPECT_FALSE(b->isFirstResponder());
}

TEST_F(ResponderTest, UnhandledEventsClimbTheChainToTheApplication) {
    auto window = makeWindow();
    auto app = std::make_shared<Catcher>();
    Window::setApplicationResponder(app);
    auto controllerView = View::create({0, 0, 200, 200});
    auto controller = std::make_shared<Catcher>();
    auto child = View::create({10, 10, 50, 50});
    controllerView->addSubview(child);
    window->addSubview(controllerView);

    EXPECT_EQ(child->nextResponder(), controllerView);
    EXPECT_EQ(controllerView->nextResponder(), window);
    EXPECT_EQ(window->nextResponder(), app);
    // The point lies in the child, which covers 10 to 60 both ways. Neither plain view nor the
    // window handles the touch, so it reaches the application.
    screen_test::tapAt(window, {20, 20});
    EXPECT_EQ(app->began, 1u);

    // A view controller takes its view's place in the chain.
    controllerView->setViewDelegate(controller);
    EXPECT_EQ(controllerView->nextResponder(), controller);
    screen_test::tapAt(window, {20, 20});
    EXPECT_EQ(controller->began, 1u);
    // Still 1 from the first tap: the controller now sits between its view and the window and
    // keeps the second touch.
    EXPECT_EQ(app->began, 1u);

    // Motion goes to the first responder, else the window, and up from there.
    window->sendEvent(Event::motion(EventSubtype::MotionShake));
    EXPECT_EQ(app->shakes, 1);
}

}  // namespace
