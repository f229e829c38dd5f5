/*
 * Checks how toasts appear over a phone screen and in the tablet's strip. The phone test sends a
 * toast through the whole chain, from queue to presenter to area. The strip tests hand toasts
 * straight to the strip held by a StripRig. Animations run in timed mode, so each test advances
 * the harness clock to just before or after the moment it wants to look at.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"
#include "src/theme/F2ToastArea/F2ToastArea.h"
#include "src/theme/F2ToastArea/F2ToastAreaPad.h"
#include "src/theme/Toast/F2BasicToastNotification.h"
#include "src/theme/Toast/F2BasicToastView.h"
#include "src/theme/Toast/F2ToastNotificationQueue.h"
#include "src/theme/Toast/F2ToastPresenter.h"
#include "tests/theme/ThemeFixture.h"

using platform::ui::Rect;
using platform::ui::View;

namespace {

// A toast of a chosen width that returns the same view on each call, so a test can follow that
// view's frame and superview.
class WideToast : public F2ToastNotification {
public:
    explicit WideToast(double width) : view_(View::create({0, 0, width, 20})) {
        view_->setBackgroundColor(platform::ui::Color::hex(0xF2A33A));
    }
    std::shared_ptr<View> toastView() override { return view_; }

private:
    std::shared_ptr<View> view_;
};

testing_support::ScreenHarness::Options timed(bool pad) {
    auto options = themeOptions(pad);
    options.animationMode = platform::ui::Animation::Mode::Timed;
    return options;
}

// The tablet strip at the right end of a toolbar-high bar, collapsed, as the toolbar makes it.
struct StripRig {
    // Declared first so that the harness is there before the views are made. Members are destroyed
    // in reverse order, so the views also go before it.
    ThemeScope scope{timed(true)};
    std::shared_ptr<View> bar = View::create({0, 0, 768, 44});
    std::shared_ptr<F2ToastAreaPad> strip = F2ToastAreaPad::create({700, 7, 0, 30});
    StripRig() {
        bar->setBackgroundColor(platform::ui::Color::white(0.15));
        bar->addSubview(strip);
        strip->setExpandedWidth(380);
        strip->setPresentationDelay(12);
        scope.harness().show(bar);
    }
    testing_support::ScreenHarness& harness() { return scope.harness(); }
};

}  // namespace

TEST(ToastAreaTest, PhoneAreaTakesOnlyTouchesOnToasts) {
    ThemeScope scope(timed(false));
    auto screen = View::create({0, 0, 320, 568});
    screen->setBackgroundColor(platform::ui::Color::white(0.95));
    auto below = View::create({0, 0, 320, 524});
    screen->addSubview(below);
    auto toolbar = platform::ui::Toolbar::create({0, 524, 320, 44});
    screen->addSubview(toolbar);
    // Added after the other views, the area covers them from 0 to 524 and would take their touches
    // if it answered for its empty parts.
    auto area = F2ToastArea::create({0, 0, 320, 524});
    screen->addSubview(area);
    auto presenter = F2ToastPresenter::create();
    presenter->setToastViewContainer(area);
    auto queue = F2ToastNotificationQueue::create();
    queue->setToastPresenter(presenter);
    scope.harness().show(screen);
    auto toast = F2BasicToastNotification::create();
    toast->setText("3 new messages");
    queue->enqueue(toast);
    scope.harness().advance(0.4);
    const Rect shown = toast->toastView()->frame();
    // The toast's lower edge lies 5 points below the area's own bottom, over the toolbar.
    EXPECT_EQ(shown.maxY(), 524 + 5);
    EXPECT_EQ(screen->hitTest({160, 100}, nullptr), below);
    auto onToast = screen->hitTest({shown.x() + 20, shown.y() + 20}, nullptr);
    ASSERT_NE(onToast, nullptr);
    // The touch may land on a view inside the toast, so being a descendant is enough.
    EXPECT_TRUE(onToast->isDescendantOf(toast->toastView().get()));
    scope.harness().savePng("toast_phone_area");
}

TEST(ToastAreaTest, StripOpensToTheToastAndScrollsWhatIsTooWide) {
    // A 200 point toast gets a strip 34 points wider than itself. One of 500 is held at 397, the
    // full width for a setting of 380, so it has to scroll and stays 4 seconds beyond the delay of
    // 12.
    const struct {
        double toastWidth, stripWidth, shownFor;
        bool scrolls;
    } cases[] = {{200, 234, 12, false}, {500, 397, 16, true}};
    for (const auto& c : cases) {
        StripRig rig;
        auto toast = std::make_shared<WideToast>(c.toastWidth);
        rig.strip->showToast(toast);
        rig.harness().advance(0.31);
        EXPECT_EQ(rig.strip->frame().width(), c.stripWidth) << c.toastWidth;
        EXPECT_EQ(rig.strip->frame().maxX(), 700);  // grows to the left
        EXPECT_EQ(toast->toastView()->superview(), rig.strip->contentView());
        if (c.toastWidth == 200) rig.harness().savePng("toast_pad_strip");
        rig.harness().advance(1);
        EXPECT_EQ(toast->toastView()->frame().x() < 0, c.scrolls);
        // For the 200 point toast this makes 0.31 + 1 + 10.9 = 12.21 seconds, with the toast still
        // up. The next 0.2 seconds take it past its end, so the delay of 12 does not include the
        // opening.
        rig.harness().advance(c.shownFor - 1.1);
        EXPECT_TRUE(rig.strip->showingToast());
        rig.harness().advance(0.2);
        EXPECT_FALSE(rig.strip->showingToast());
        // The toast stops counting as shown before its view is gone. The closing needs this extra
        // time to remove the view and collapse the strip.
        rig.harness().advance(0.7);
        EXPECT_EQ(toast->toastView()->superview(), nullptr);
        EXPECT_FALSE(rig.strip->expanded());
    }
}

TEST(ToastAreaTest, StripWidthChangesAndEarlyDismissal) {
    StripRig rig;
    rig.strip->setExpandedWidth(300);
    EXPECT_FALSE(rig.strip->expanded());  // collapsed: only stored
    rig.strip->setExpandedWidth(380);
    rig.strip->setExpanded(true, false);
    EXPECT_EQ(rig.strip->frame().width(), 397);
    int completions = 0;
    // The strip is already open at this width, so the call changes nothing and does not run the
    // completion either.
    rig.strip->setExpanded(true, false, 380, [&](bool) { ++completions; });
    EXPECT_EQ(completions, 0);  // already so: nothing
    rig.strip->setExpandedWidth(300);
    // The open strip began at 700 - 397 = 303 and keeps that left edge, so its right end moves in
    // to 603.
    EXPECT_EQ(rig.strip->frame(), (Rect{303, 7, 300, 30}));  // narrowed at once, origin kept

    auto toast = std::make_shared<WideToast>(100);
    rig.strip->showToast(toast);
    rig.harness().advance(1);
    toast->dismiss();
    // Dismissing ends the toast at once, long before the delay of 12 is up, while the strip still
    // needs time to collapse.
    EXPECT_FALSE(rig.strip->showingToast());
    rig.harness().advance(0.7);
    EXPECT_FALSE(rig.strip->expanded());
}

TEST(ToastAreaTest, ReplacedToastLeavesNoTimerBehind) {
    StripRig rig;
    auto first = std::make_shared<WideToast>(100);
    auto second = std::make_shared<WideToast>(120);
    rig.strip->showToast(first);
    rig.harness().advance(5);
    rig.strip->showToast(second);
    // The replaced view leaves without any advance of the clock.
    EXPECT_EQ(first->toastView()->superview(), nullptr);
    // It is now 13 seconds since the first toast was shown but 8 since the second. A timer left
    // from the first would have ended the second by now.
    rig.harness().advance(8);  // past the first toast's end
    EXPECT_EQ(rig.strip->toast(), second);
    // The second toast has had 8 + 4.1 = 12.1 seconds, just over its own full delay.
    rig.harness().advance(4.1);
    EXPECT_FALSE(rig.strip->showingToast());
}
