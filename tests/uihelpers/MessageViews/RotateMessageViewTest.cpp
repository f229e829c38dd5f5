/*
 * Checks how a message view appears over a host, stays for a delay and leaves again, with and
 * without fades, and whom it tells. Timed animations are switched on, so the tests advance the
 * harness to points just before and after each expected change. A recorder counts dismissals, and
 * the completion blocks count finished animations. Two tests cut a fade short by removing the
 * layer's animations, and the last one checks where touches go.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "src/uihelpers/MessageViews/F2RotateMessageView.h"
#include "src/uihelpers/MessageViews/F2RotateMessageViewDelegate.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::Rect;

struct DismissRecorder : F2RotateMessageViewDelegate {
    void rotateMessageViewDidDismiss(F2RotateMessageView& view) override {
        ++dismissals;
        // Kept to compare identity; the raw pointer does not keep the view alive.
        last = &view;
    }
    int dismissals = 0;
    F2RotateMessageView* last = nullptr;
};

// Counts the touches handed on to it.
class TouchCounter : public platform::ui::View {
public:
    using View::View;
    // Does not pass the touch on to the base class; a count of zero means that something above
    // took it.
    void touchesBegan(const platform::ui::TouchSet&, const platform::ui::Event*) override { ++began; }
    int began = 0;
};

class RotateMessageViewTest : public ::testing::Test {
protected:
    RotateMessageViewTest() : harness(options()) {
        host = platform::ui::View::create(Rect(0, 0, 768, 1024));
        harness.show(host);
        delegate = std::make_shared<DismissRecorder>();
    }
    // Static because it is called in the constructor's initializer list, before the harness and
    // the other members exist.
    static testing_support::ScreenHarness::Options options() {
        testing_support::ScreenHarness::Options o;
        o.animationMode = platform::ui::Animation::Mode::Timed;
        return o;
    }
    std::shared_ptr<F2RotateMessageView> make() {
        auto view = F2RotateMessageView::create();
        view->setDelegate(delegate);
        return view;
    }
    testing_support::ScreenHarness harness;
    std::shared_ptr<platform::ui::View> host;
    std::shared_ptr<DismissRecorder> delegate;
};

TEST_F(RotateMessageViewTest, ShowsOverTheHostAndLeavesAfterItsDelay) {
    struct Case {
        const char* name;
        bool animated;
        float delay;
        // A delay of 0 means no scheduled dismissal at all: such a view stays until it is removed.
        bool gone;  // after the fade-in and the delay (and a fade-out)
    };
    const Case cases[] = {
        {"animated, 3 s", true, 3, true},
        {"plain, 3 s", false, 3, true},
        {"animated, no delay", true, 0, false},
        {"plain, no delay", false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by the cases, and the removal that ends a case can add a
        // dismissal of its own.
        delegate->dismissals = 0;
        auto view = make();
        int finished = 0;
        view->showInView(host, c.animated, c.delay, [&] { ++finished; });
        EXPECT_EQ(view->superview(), host);
        EXPECT_EQ(view->frame(), host->bounds());
        // Long enough for the fade-in, so the block has run and the view is opaque in the animated
        // cases as well.
        harness.advance(0.31);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(view->alpha(), 1);
        // The clock now stands at 2.81 seconds, short of the 3 second delay.
        harness.advance(2.5);
        EXPECT_EQ(view->superview(), host);  // not before its delay
        harness.advance(0.25);  // after a plain show it leaves at once when its delay is up
        // At 3.06 seconds the plain view is gone. The animated one is still there, as its delay
        // began after the fade-in and ends at about 3.3.
        EXPECT_EQ(view->superview() == nullptr, c.gone && !c.animated);
        // At 3.46 seconds the animated view is partway through its fade-out: still in the host,
        // but no longer opaque.
        harness.advance(0.4);  // after an animated one it fades out, from the end of the fade-in plus the delay
        if (c.gone && c.animated) {
            EXPECT_EQ(view->superview(), host);
            EXPECT_LT(view->alpha(), 1);
        }
        harness.advance(1);
        EXPECT_EQ(view->superview() == nullptr, c.gone);
        EXPECT_EQ(delegate->dismissals, c.gone ? 1 : 0);
        if (c.gone) {
            EXPECT_EQ(delegate->last, view.get());
        }
        // Takes away the views without a delay, so the next case starts with an empty host.
        view->removeFromSuperviewAnimated(false);
    }
}

TEST_F(RotateMessageViewTest, AnInterruptedFadeInSkipsTheBlockButStillSchedulesTheDismissal) {
    std::weak_ptr<F2RotateMessageView> weak;
    int finished = 0;
    {
        // The inner scope drops the test's own reference, leaving the host and the pending
        // schedule to keep the view alive.
        auto view = make();
        weak = view;
        view->showInView(host, true, 3, [&] { ++finished; });
        // Removing the animations ends the fade-in as unfinished, which is why the block is not
        // called.
        view->layer()->removeAllAnimations();
        harness.pump();
    }
    EXPECT_EQ(finished, 0);
    // Covers the 3 second delay and the fade-out that follows it.
    harness.advance(3.4);
    EXPECT_TRUE(host->subviews().empty());
    EXPECT_EQ(delegate->dismissals, 1);
    EXPECT_TRUE(weak.expired());  // the schedule held it only until it ran
}

TEST_F(RotateMessageViewTest, AnInterruptedFadeOutLeavesItTransparentAndTellsNobody) {
    auto view = make();
    // No delay, so no scheduled dismissal can interfere with the fade-out under test.
    view->showInView(host, false, 0);
    int finished = 0;
    view->removeFromSuperviewAnimated(true, [&] { ++finished; });
    view->layer()->removeAllAnimations();
    harness.advance(1);
    // The alpha has its final value of 0 already, but removal and notification belong to a
    // finished fade, so the view stays in the host.
    EXPECT_EQ(view->superview(), host);
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(delegate->dismissals, 0);

    // A removal without animation completes inside the call: block and delegate have run without
    // the clock moving, and the earlier interrupted attempt does not prevent it.
    view->removeFromSuperviewAnimated(false, [&] { ++finished; });
    EXPECT_EQ(view->superview(), nullptr);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(delegate->dismissals, 1);
}

TEST_F(RotateMessageViewTest, TheBundledMessageLeavesAtATouchOnly) {
    // Acts as the host for both messages, so it counts the touches that they let through.
    auto under = std::make_shared<TouchCounter>(host->bounds());
    host->addSubview(under);
    auto view = F2RotateMessageView::rotateMessageViewFromNib();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->dismissOnTouch());
    view->setDelegate(delegate);
    view->showInView(under, true, 0);
    // A full minute passes to show that no timer dismisses it when the delay is 0.
    harness.advance(60);
    EXPECT_EQ(view->superview(), under);

    harness.tap(view);
    // Leaves time for the fade-out started by the touch.
    harness.advance(0.31);
    EXPECT_EQ(view->superview(), nullptr);
    EXPECT_EQ(delegate->dismissals, 1);
    EXPECT_EQ(under->began, 0) << "the touch that dismissed it goes no further";

    // Made in code, a touch passes through it.
    auto plain = make();
    plain->showInView(under, false, 0);
    harness.tap(plain);
    harness.advance(1);
    EXPECT_EQ(plain->superview(), under);
    // The count was 0 after the first message, so this single touch came through the second one.
    EXPECT_EQ(under->began, 1);
}

}  // namespace
