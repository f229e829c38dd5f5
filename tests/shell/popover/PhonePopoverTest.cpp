/*
 * Tests the popover controller on the phone, where a look-alike made of a background view and a
 * content view takes the place of the platform's popover. The tests present content from a source,
 * pump the harness so that the popover is in place, and then read frames, the arrow, the
 * delegate's count or the run loop's timers. Some expectations differ from the tablet's: a
 * replaced popover tells its delegate, and a content size set on the controller has no effect. The
 * last test runs on both kinds of device to compare the bars.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "src/shell/popover/F2PopoverBackgroundView.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/shell/popover/F2PopoverControllerPhone.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/Finger.h"
#include "tests/shell/popover/PopoverFixture.h"

using platform::ui::Rect;

TEST(F2PopoverControllerPhone, PlacesThePanelBesideTheSourceInsideTheScreen) {
    struct PlacementCase {
        const char* what;
        Rect source;
        double contentWidth;
        unsigned arrow;
        Rect panel;
    };
    // Content 200 × 100 gives a panel of 216 × 130 (8 around, 14 of arrow).
    const PlacementCase cases[] = {
        {"source high: below it", {100, 40, 120, 30}, 200, F2PopoverBackgroundView::Up, {52, 70, 216, 130}},
        {"source low: above it", {100, 400, 120, 30}, 200, F2PopoverBackgroundView::Down, {52, 270, 216, 130}},
        {"near the left edge", {0, 40, 20, 30}, 200, F2PopoverBackgroundView::Up, {5, 70, 216, 130}},
        {"near the right edge", {300, 40, 20, 30}, 200, F2PopoverBackgroundView::Up, {99, 70, 216, 130}},
        {"wider than the screen", {100, 40, 120, 30}, 400, F2PopoverBackgroundView::Up, {5, 70, 310, 130}},
        {"little room above", {100, 100, 120, 300}, 200, F2PopoverBackgroundView::Down, {52, 25, 216, 75}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PopoverScope scope;
        auto source = scope.source(c.source);
        auto popover = F2PopoverController::presentViewController(PopoverScope::content(c.contentWidth, 100), source);
        scope.harness->pump();
        auto phone = popover->phonePopover();
        ASSERT_NE(phone, nullptr);
        auto background = phone->backgroundView();
        EXPECT_EQ(background->arrowDirection(), c.arrow);
        EXPECT_EQ(background->frame(), c.panel);
        // Where the panel is held back from an edge the arrow moves off the middle: for the left
        // source 10 - 113 = -103.
        EXPECT_DOUBLE_EQ(background->arrowOffset(), c.source.midX() - c.panel.midX()) << "the arrow points at the source";
        // An upward arrow takes its 14 points above the content, a downward one below it; the
        // height loses 8 + 14 + 8 = 30 either way.
        const double top = c.arrow == F2PopoverBackgroundView::Up ? 8 + 14 : 8;
        EXPECT_EQ(phone->contentView()->frame(), Rect(c.panel.x() + 8, c.panel.y() + top, c.panel.width() - 16, c.panel.height() - 30));
        EXPECT_EQ(phone->view()->alpha(), 1);
    }
}

TEST(F2PopoverControllerPhone, OnePopoverAtATimeAndEveryClosingReachesTheDelegate) {
    PopoverScope scope;
    auto source = scope.source({100, 40, 120, 30});
    auto contentA = PopoverScope::content(200, 100);
    auto nested = platform::ui::ViewController::create();
    contentA->addChildViewController(nested);
    auto a = F2PopoverController::presentViewController(contentA, source);
    auto delegateA = std::make_shared<CountingPopoverDelegate>();
    a->setDelegate(delegateA);
    scope.harness->pump();
    EXPECT_EQ(f2PopoverController(*contentA), a);
    EXPECT_EQ(f2PopoverController(*nested), a) << "found from a screen nested in the content";
    EXPECT_EQ(f2PopoverController(*scope.root), nullptr);

    auto b = F2PopoverController::presentViewController(PopoverScope::content(200, 100), source);
    scope.harness->pump();
    EXPECT_EQ(F2PopoverController::visiblePopover(), b);
    EXPECT_EQ(delegateA->dismissals, 1);
    EXPECT_EQ(contentA->parentViewController(), nullptr) << "A's look-alike left the screen";
    EXPECT_EQ(f2PopoverController(*contentA), nullptr);

    auto delegateB = std::make_shared<CountingPopoverDelegate>();
    b->setDelegate(delegateB);
    b->dismissPopoverAnimated(true);
    b->dismissPopoverAnimated(true);
    scope.harness->pump();
    EXPECT_EQ(delegateB->dismissals, 1) << "told once, however often dismissed";
    EXPECT_EQ(F2PopoverController::visiblePopover(), nullptr);
}

TEST(F2PopoverControllerPhone, ATouchThatBeginsOutsideThePanelClosesItWhenItEnds) {
    struct TouchCase {
        const char* what;
        platform::ui::Point start;
        platform::ui::Point end;
        bool cancelled;
        bool closes;
    };
    // The panel for this source covers x 52 to 268 and y 70 to 200, so {150, 120} lies inside and
    // {20, 500} outside. The start of the touch decides: the first case closes although it ends
    // inside, the last stays although it ends outside.
    const TouchCase cases[] = {
        {"outside, lifted inside", {20, 500}, {150, 120}, false, true},
        {"outside, cancelled", {20, 500}, {20, 500}, true, false},
        {"inside, lifted outside", {150, 120}, {20, 500}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PopoverScope scope;
        auto popover = F2PopoverController::presentViewController(PopoverScope::content(200, 100), scope.source({100, 40, 120, 30}));
        scope.harness->pump();
        {
            testing_support::Finger finger(scope.harness->keyWindow(), c.start);
            finger.moveTo(c.end);
            if (c.cancelled) {
                finger.cancel();
            } else {
                finger.lift();
            }
        }
        scope.harness->pump();
        EXPECT_EQ(F2PopoverController::visiblePopover() == nullptr, c.closes);
    }
}

TEST(F2PopoverController, DelayedDismissalKeepsOnlyTheLatestScheduleAndEndsWithTheController) {
    PopoverScope scope;
    auto popover = F2PopoverController::presentViewController(PopoverScope::content(200, 100), scope.source({100, 40, 120, 30}));
    popover->dismissPopoverAfterDelay(1);
    // Had the first schedule survived, the popover would be gone at 2 s; it goes between 2 and 3.5
    // s, as the schedule of 3 asks.
    popover->dismissPopoverAfterDelay(3);
    scope.harness->advance(2);
    EXPECT_EQ(F2PopoverController::visiblePopover(), popover);
    scope.harness->advance(1.5);
    EXPECT_EQ(F2PopoverController::visiblePopover(), nullptr);

    popover->presentAnimated(false);
    popover->dismissPopoverAfterDelay(1);
    popover->dismissPopoverAnimated(false);
    // The same controller is shown again while the schedule of 1 s would still be running, so a
    // timer left behind would close this second showing.
    popover->presentAnimated(false);
    scope.harness->advance(2);
    EXPECT_EQ(F2PopoverController::visiblePopover(), popover) << "dismissing cancelled the schedule";

    // A closed controller let go with a schedule pending takes the schedule with it.
    popover->dismissPopoverAnimated(false);
    // Lets the closing finish before the timers are counted, so that nothing left over from it
    // blurs the difference of one.
    scope.harness->pump();
    auto& loop = platform::RunLoop::main();
    const auto timersBefore = loop.timerCount();
    popover->dismissPopoverAfterDelay(5);
    ASSERT_EQ(loop.timerCount(), timersBefore + 1);
    // Drops the test's last reference. The count falls back only if the pending timer does not own
    // the controller; a timer that did would keep both alive until it fired.
    popover.reset();
    EXPECT_EQ(loop.timerCount(), timersBefore) << "the run loop holds nothing of it";
}

TEST(F2PopoverController, SourcesThatCannotBeShownFrom) {
    PopoverScope scope;
    auto item = platform::ui::BarButtonItem::create("Sort");
    auto fromItem = F2PopoverController::presentViewController(PopoverScope::content(200, 100), item);
    scope.harness->pump();
    ASSERT_NE(fromItem->phonePopover(), nullptr) << "an item without a view points at the window's origin";
    EXPECT_EQ(fromItem->phonePopover()->backgroundView()->arrowDirection(), F2PopoverBackgroundView::Up);

    auto hidden = scope.source({100, 40, 120, 30});
    hidden->setHidden(true);
    auto delegateless = F2PopoverController::presentViewController(PopoverScope::content(200, 100), hidden);
    scope.harness->pump();
    // The item's popover was still open, so a null here also means that presenting from a hidden
    // source took that one down.
    EXPECT_EQ(F2PopoverController::visiblePopover(), nullptr) << "a hidden source closes the popover";
    EXPECT_EQ(delegateless->phonePopover(), nullptr);
}

TEST(F2PopoverControllerPhone, AContentSizeIsNoneOfThePhonesBusiness) {
    PopoverScope scope;
    auto popover = F2PopoverController::create(PopoverScope::content(200, 100), scope.source({100, 40, 120, 30}), nullptr, {}, 15);
    popover->setPopoverContentSize({350, 600}, false);
    popover->presentAnimated(false);
    scope.harness->pump();
    EXPECT_EQ(popover->popoverContentSize(), platform::ui::Size()) << "reads as zero";
    ASSERT_NE(popover->phonePopover(), nullptr);
    EXPECT_EQ(popover->phonePopover()->contentView()->frame().size, platform::ui::Size(200, 100)) << "the content view's own size";
}

// The theme's bars inside a popover, as a person sees them: a navigation screen shown in the
// phone's look-alike has the look-alike's grey bar (the rule names the look-alike's class, which
// owns the view around the content); in the tablet's platform popover the bar has no picture of
// its own. The root screen's bar keeps the chrome colour on both.
TEST(F2PopoverControllerPhone, NavigationBarsInsideTakeThePopoversLook) {
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        PopoverScope scope(pad);
        auto outer = platform::ui::NavigationController::create(platform::ui::ViewController::create());
        scope.root->addChildViewController(outer);
        outer->view()->setFrame(scope.root->view()->bounds());
        scope.root->view()->addSubview(outer->view());
        outer->didMoveToParentViewController(scope.root);
        auto source = platform::ui::View::create({100, 80, 120, 30});
        outer->topViewController()->view()->addSubview(source);

        auto inner = platform::ui::ViewController::create();
        inner->setTitle("Filters");
        inner->setPreferredContentSize({240, 200});
        inner->view()->setFrame({0, 0, 240, 200});
        auto navigation = platform::ui::NavigationController::create(inner);
        // 244 is the 200 of the inner screen plus 44 for the navigation bar above it.
        navigation->setPreferredContentSize({240, 244});
        navigation->view()->setFrame({0, 0, 240, 244});
        auto popover = F2PopoverController::presentViewController(navigation, source);
        scope.harness->pump();
        scope.harness->savePng(pad ? "shell-popover-bars-pad" : "shell-popover-bars-phone");

        auto bar = navigation->navigationBar();
        // Which picture the theme gives depends on the views around the bar, so the bar has to be
        // in a window before its picture is read.
        ASSERT_NE(bar->window(), nullptr);
        auto image = bar->effectiveBackgroundImage(platform::ui::BarMetrics::Default);
        if (pad) {
            EXPECT_EQ(image, nullptr);
        } else {
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(UIColorF2Theme::hexString(image->pixel(0, 0)), "#717171");
        }
        // Read while the popover is still open, so it shows that the grey does not spread to the
        // bar outside.
        auto outerImage = outer->navigationBar()->effectiveBackgroundImage(platform::ui::BarMetrics::Default);
        ASSERT_NE(outerImage, nullptr);
        EXPECT_EQ(UIColorF2Theme::hexString(outerImage->pixel(0, 0)), "#3c3c40");
        // The visible popover is one for the whole application, so it is closed before the next
        // pass builds its own scope.
        popover->dismissPopoverAnimated(false);
    }
}
