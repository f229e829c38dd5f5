/*
 * Checks the geometry of the navigation shell: where the two bars and the content below them go,
 * how one frame is tweened into another, and how the wrapper bar places the platform bar inside
 * it. Layouts are first computed directly from a controller, a stack item and an orientation, then
 * observed on a live controller whose stack item reports a change. The bar test counts what
 * reaches its delegate. Requests to the delegate are queued, so a count read before a pump and one
 * read after it prove different things.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/dispatch/Queue.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "src/shell/navigation/F2NavigationBar.h"
#include "src/shell/navigation/F2NavigationBarDelegate.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/navigation/F2NavigationControllerLayout.h"
#include "src/shell/navigation/F2NavigationTransition.h"
#include "src/shell/navigation/F2NavigationTransitionView.h"
#include "tests/shell/navigation/NavigationFixture.h"

using platform::ui::InterfaceOrientation;
using platform::ui::Rect;

TEST(F2NavigationControllerLayout, FramesFollowTheIdiomOrientationVersionAndStackItem) {
    struct LayoutCase {
        const char* what;
        bool pad;
        const char* version;
        InterfaceOrientation orientation;
        bool hasItem, hidesNavigation, hidesAction;
        Rect navigationBar, actionBar, content;
        double offset;
    };
    const double H = 568;
    // The frames stack downwards: in phone portrait the navigation bar ends at 64, the action bar
    // at 64 + 44 = 108, and the content takes the other 460 of 568. In phone landscape the bar is
    // 52 high with an offset of 20, which leaves 32 for the inner bar. Hidden bars keep their size
    // but sit directly above the view, at -64 and -44. Without a stack item the action bar is
    // tucked behind the navigation bar, from 20 to 64, and the content starts at 64.
    const LayoutCase cases[] = {
        {"phone portrait", false, "12.0", InterfaceOrientation::Portrait, true, false, false, {0, 0, 320, 64}, {0, 64, 320, 44}, {0, 108, 320, H - 108}, 0},
        {"phone landscape", false, "12.0", InterfaceOrientation::LandscapeLeft, true, false, false, {0, 0, 320, 52}, {0, 52, 320, 44}, {0, 96, 320, H - 96}, 20},
        {"pad landscape", true, "12.0", InterfaceOrientation::LandscapeRight, true, false, false, {0, 0, 320, 64}, {0, 64, 320, 44}, {0, 108, 320, H - 108}, 0},
        {"older system", false, "6.1", InterfaceOrientation::Portrait, true, false, false, {0, 0, 320, 44}, {0, 44, 320, 44}, {0, 88, 320, H - 88}, 0},
        {"both bars hidden", false, "12.0", InterfaceOrientation::Portrait, true, true, true, {0, -64, 320, 64}, {0, -44, 320, 44}, {0, 0, 320, H}, 0},
        {"no stack item", false, "12.0", InterfaceOrientation::Portrait, false, false, false, {0, 0, 320, 64}, {0, 20, 320, 44}, {0, 64, 320, H - 64}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto options = c.pad ? testing_support::ScreenHarness::Options::pad() : testing_support::ScreenHarness::Options::phone();
        options.systemVersion = c.version;
        NavigationScope scope(options);
        scope.controller->view()->setFrame({0, 0, 320, H});
        FakeStackItem item;
        item.hidesNavigation = c.hidesNavigation;
        item.hidesAction = c.hidesAction;
        auto layout = F2NavigationControllerLayout::layoutWithNavigationController(*scope.controller, c.hasItem ? &item : nullptr,
                                                                                   c.orientation, 320);
        EXPECT_EQ(layout->navigationBarFrame, c.navigationBar);
        EXPECT_EQ(layout->actionBarFrame, c.actionBar);
        EXPECT_EQ(layout->contentViewFrame, c.content);
        EXPECT_EQ(layout->navigationBarOffset, c.offset);
        EXPECT_EQ(layout->navigationBarVisible, !c.hidesNavigation);
        // A missing stack item hides the action bar just as hidesAction does, while the navigation
        // bar's visibility depends on hidesNavigation alone.
        EXPECT_EQ(layout->actionBarVisible, c.hasItem && !c.hidesAction);
    }
}

TEST(F2NavigationControllerLayout, EqualityIgnoresThePeekFrameAndTheLandscapeSide) {
    F2NavigationControllerLayout a;
    a.width = 320;
    a.orientation = InterfaceOrientation::LandscapeLeft;
    a.contentViewFrame = {0, 96, 320, 400};
    auto b = a.copy();
    // Both differences made here must be ignored together: the other landscape side, and a peek
    // frame that a does not have.
    b->orientation = InterfaceOrientation::LandscapeRight;
    b->contentPeekViewFrame = {320, 96, 320, 400};
    EXPECT_TRUE(a.isEqual(*b));
    b->orientation = InterfaceOrientation::Portrait;
    EXPECT_FALSE(a.isEqual(*b));
    // A fresh copy drops the earlier edits, so the width is the one difference left to detect.
    b = a.copy();
    b->width = 321;
    EXPECT_FALSE(a.isEqual(*b));
}

TEST(F2NavigationControllerLayout, StackItemChangesMoveTheBarsAndHiddenBarsLeaveTheView) {
    NavigationScope scope;
    auto a = scope.screen("A");
    scope.controller->setViewControllers({a});
    scope.show();
    EXPECT_EQ(scope.controller->actionBarContainer()->superview(), nullptr) << "a new item hides the action bar";

    // The field is set before changed is called, and the frames are read after a pump, once the
    // controller has had a turn to lay itself out again.
    a->item->hidesAction = false;
    a->item->changed(a->item);
    scope.harness->pump();
    EXPECT_EQ(scope.controller->actionBarContainer()->frame(), Rect(0, 64, 320, 44));
    EXPECT_EQ(scope.controller->contentContainer()->frame().y(), 108);
    EXPECT_NE(scope.controller->actionBarContainer()->superview(), nullptr);

    a->item->hidesNavigation = true;
    a->item->hidesAction = true;
    a->item->changed(a->item);
    scope.harness->pump();
    // With both bars gone the content gets the full 568 points, and the containers are taken out
    // of the view instead of just being moved off its top.
    EXPECT_EQ(scope.controller->contentContainer()->frame(), Rect(0, 0, 320, 568));
    EXPECT_EQ(scope.controller->navigationBarContainer()->superview(), nullptr);
    EXPECT_EQ(scope.controller->actionBarContainer()->superview(), nullptr);
}

TEST(F2TweenRectToRect, ClampsProgressAndRoundsToDevicePixels) {
    testing_support::ScreenHarness harness;  // a two-times screen
    const Rect from(0, 0, 100, 10);
    const Rect to(33, 10, 200, 17);
    EXPECT_EQ(F2TweenRectToRect(from, to, -0.5), from);
    EXPECT_EQ(F2TweenRectToRect(from, to, 1.7), to);
    // At 0.1 the exact x would be 3.3, which lies between the half-point steps 3.0 and 3.5 of this
    // screen, so an unrounded result fails. Doubling turns half points into whole numbers: 3.5
    // gives 7 with remainder 0, but 3.3 gives 6.6 with remainder 0.6.
    for (double t : {0.1, 0.33, 0.5, 0.77}) {
        const auto r = F2TweenRectToRect(from, to, t);
        for (double v : {r.x(), r.y(), r.width(), r.height()}) {
            EXPECT_DOUBLE_EQ(std::fmod(v * 2, 1.0), 0.0) << "t " << t << " value " << v;
        }
    }
}

namespace {

class CountingBarDelegate : public F2NavigationBarDelegate {
public:
    void navigationBarDidTapBack(F2NavigationBar&) override { ++taps; }
    int taps = 0;
};

// A title view that, the first time it is put into a bar, makes that bar ask its delegate whether
// to pop, as a back tap landing while the bar's items change would.
class PopAskingTitleView : public platform::ui::View {
public:
    void didMoveToSuperview() override {
        // The weak pointer is cleared before the pop is asked for, so a further move of this view
        // during that call cannot ask again. The superview check skips the notification that comes
        // when the view is taken out of a bar.
        auto bar = this->bar.lock();
        if (bar && superview()) {
            this->bar.reset();
            asked = true;
            bar->popNavigationItem(false);
        }
    }
    std::weak_ptr<platform::ui::NavigationBar> bar;
    bool asked = false;
};

}  // namespace

TEST(F2NavigationBar, PlacesTheInnerBarBelowItsOffsetAndTurnsBackIntoARequest) {
    testing_support::ScreenHarness harness;
    auto root = platform::ui::View::create({0, 0, 320, 568});
    harness.show(root);
    auto bar = F2NavigationBar::create({0, 0, 320, 64});
    root->addSubview(bar);
    auto delegate = std::make_shared<CountingBarDelegate>();
    bar->setDelegate(delegate);
    // The offset is clamped to the bar's height of 64 and the inner bar gets what remains: 20
    // leaves 44, 100 counts as 64 and leaves 0, and -5 counts as 0 and leaves all 64.
    for (auto [offset, y, height] : {std::tuple{20.0, 20.0, 44.0}, {100.0, 64.0, 0.0}, {-5.0, 0.0, 64.0}}) {
        bar->setBarOffset(offset);
        bar->layoutIfNeeded();
        EXPECT_EQ(bar->navigationBar()->frame(), Rect(0, y, 320, height)) << "offset " << offset;
    }

    auto first = platform::ui::NavigationItem::create("First");
    auto second = platform::ui::NavigationItem::create("Second");
    bar->setItems({first, second});
    bar->popNavigationItemAnimated(false);
    EXPECT_EQ(bar->items().size(), 1u);
    bar->popNavigationItemAnimated(false);
    EXPECT_EQ(bar->items().size(), 1u) << "the last item stays";
    // A request to the delegate would arrive on a later turn, so the count of zero means something
    // only after this pump.
    harness.pump();
    EXPECT_EQ(delegate->taps, 0) << "changing items never reaches the delegate";

    // The inner bar asking while the items change is not a back tap either.
    const std::function<void()> changes[] = {
        [&] { bar->setItems({first, second}); },
        [&] {
            bar->setItems({first, second, platform::ui::NavigationItem::create("Third")});
            bar->popNavigationItemAnimated(false);
        },
    };
    for (const auto& change : changes) {
        // Going back to the first item alone takes the second out of the bar, so the title view
        // set below enters it during change() and not earlier.
        bar->setItems({first});
        auto title = std::make_shared<PopAskingTitleView>();
        title->bar = bar->navigationBar();
        second->setTitleView(title);
        change();
        EXPECT_TRUE(title->asked);
        // Both changes end with the first and second items; had the pop been honoured, only one
        // would be left.
        EXPECT_EQ(bar->items().size(), 2u);
        harness.pump();
        EXPECT_EQ(delegate->taps, 0) << "a pop asked while the items change is ignored";
        second->setTitleView(nullptr);
    }

    bar->setItems({first, second});
    // The inner bar asks before popping on a back tap; the answer is no and the request queued.
    EXPECT_EQ(bar->navigationBar()->popNavigationItem(false), nullptr);
    EXPECT_EQ(bar->items().size(), 2u);
    EXPECT_EQ(delegate->taps, 0);
    // The delegate hears of the tap on the next turn, so the count goes from 0 to 1 across this
    // pump, while the refused pop has left both items in place.
    harness.pump();
    EXPECT_EQ(delegate->taps, 1);
}
