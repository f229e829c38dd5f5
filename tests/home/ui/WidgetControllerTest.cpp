// The widget controller: heights and its delegate, held-back refreshes, header texts and the
// prototype, the content view's hooks, the lock view and the see-more metric.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/theme/GestureRecognizers/F2SwipeGestureRecognizer.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/home/ui/Widgets/F2WidgetControllerDelegate.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/settings/ui/KXDeniedView/KXDeniedView.h"
#include "tests/home/ui/WidgetRig.h"

namespace widgets_test {
namespace {

// Keeps the old height handed over with each call, so the size of the list also tells how often
// the delegate was called.
struct HeightDelegate : F2WidgetControllerDelegate {
    void widgetControllerDidChangePreferredHeightFrom(F2WidgetController&, double old) override { olds.push_back(old); }
    std::vector<double> olds;
};

// The recommended height is the preferred one plus a fixed surround: 100 + 36 with a header and
// 100 + 6 without, so hiding the header saves 30.
TEST(WidgetControllerTest, HeightsAndTheDelegate) {
    WidgetRig rig;
    auto shown = rig.recording();
    auto bare = rig.recording();
    bare->setHideHeader(true);
    shown->loadViewIfNeeded();
    bare->loadViewIfNeeded();
    EXPECT_EQ(shown->preferredHeight(), 100);
    EXPECT_EQ(shown->recomendedWidgetHeight(), 136);
    EXPECT_EQ(bare->recomendedWidgetHeight(), 106);
    EXPECT_TRUE(bare->header()->isHidden());

    auto delegate = std::make_shared<HeightDelegate>();
    shown->setDelegate(delegate);
    // Equal to the current height, so the delegate is not called. Of the two sets to 120 that
    // follow, only the first is a change, and it reports the old value 100.
    shown->setPreferredHeight(100);
    EXPECT_TRUE(delegate->olds.empty());
    shown->setPreferredHeight(120);
    shown->setPreferredHeight(120);
    EXPECT_EQ(delegate->olds, (std::vector<double>{100}));
    EXPECT_EQ(shown->recomendedWidgetHeight(), 156);
}

// Requests made while the widget is hidden are merged into one, which runs when it appears. The
// merged request is forced as soon as one of them was, whatever their order.
TEST(WidgetControllerTest, RefreshWaitsForTheWidgetToAppear) {
    struct Case {
        const char* what;
        bool visible;
        std::vector<bool> requests;
        std::vector<std::string> atOnce;
        std::vector<std::string> onAppear;
    };
    // The columns are the state at the time of the requests, the requests themselves, the calls
    // made at once and the calls made on appearing. In the visible case nothing is left over, so
    // appearing gives only didAppear.
    const Case cases[] = {
        {"hidden: no then yes is one forced refresh", false, {false, true}, {}, {"didAppear", "refresh:YES"}},
        {"hidden: yes then no stays forced", false, {true, false}, {}, {"didAppear", "refresh:YES"}},
        {"hidden: plain", false, {false}, {}, {"didAppear", "refresh:NO"}},
        {"visible: at once, nothing pending", true, {true}, {"refresh:YES"}, {"didAppear"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WidgetRig rig;
        auto widget = rig.recording();
        widget->setIsWidgetVisible(c.visible);
        for (bool force : c.requests) widget->refresh(force);
        EXPECT_EQ(widget->calls, c.atOnce);
        EXPECT_EQ(widget->hasPendingRefresh(), !c.visible);
        widget->calls.clear();
        // The widget comes into view on the screen.
        widget->setIsWidgetVisible(true);
        rig.harness.show(widget);
        rig.harness.pump();
        // Exact equality also rules out a second refresh. didAppear stands first, so setting the
        // flag alone does not run the waiting request.
        EXPECT_EQ(widget->calls, c.onAppear);
        EXPECT_FALSE(widget->hasPendingRefresh());
        // The remembered force goes together with the request; left set, it would turn a later
        // plain refresh into a forced one.
        EXPECT_FALSE(widget->pendingForce());
    }
}

// Separates the view appearing on screen from the widget counting as visible. Both runs show the
// view, and only the flag differs.
TEST(WidgetControllerTest, AppearingRunsThePendingRefreshOnlyWhenVisible) {
    for (bool visible : {false, true}) {
        SCOPED_TRACE(visible ? "visible" : "hidden");
        WidgetRig rig;
        auto widget = rig.recording();
        widget->setIsWidgetVisible(false);
        widget->refresh(false);
        widget->setIsWidgetVisible(visible);
        rig.harness.show(widget);
        rig.harness.pump();
        // True in both runs, so the empty call list of the hidden run comes from the flag and not
        // from a view that never appeared.
        EXPECT_TRUE(widget->calledViewDidAppear());
        const std::vector<std::string> expected = visible ? std::vector<std::string>{"didAppear", "refresh:NO"} : std::vector<std::string>{};
        EXPECT_EQ(widget->calls, expected);
        // The hidden widget keeps its request for a later appearance instead of losing it.
        EXPECT_EQ(widget->hasPendingRefresh(), !visible);
    }
}

// One title has two forms: upper case on the header label, and each word capitalised in the
// prototype. Subtitle and info pass through as they were set.
TEST(WidgetControllerTest, TitleIsUpperCasedInTheHeaderAndCapitalisedInThePrototype) {
    WidgetRig rig;
    auto widget = rig.recording();
    widget->setTitle("world equity indices");
    widget->setSubtitle("by region");
    widget->loadViewIfNeeded();
    EXPECT_EQ(widget->header()->title()->text(), "WORLD EQUITY INDICES");
    EXPECT_EQ(widget->header()->subtitle()->text(), "by region");
    // Set after the view was loaded, while title and subtitle were set before. Both orders have to
    // reach the header's labels.
    widget->setInfo("Delayed 15 min");
    EXPECT_EQ(widget->header()->info()->text(), "Delayed 15 min");

    const auto prototype = widget->prototype();
    EXPECT_EQ(prototype->title(), "World Equity Indices");
    EXPECT_EQ(prototype->subtitle(), "by region");
    EXPECT_TRUE(prototype->data()->isEqual(widget->widgetData()));

    auto other = rig.recording();
    // The second widget takes its title from the prototype, so it gets the capitalised form and
    // not the lower-case text first set.
    other->setupWithPrototype(*prototype);
    EXPECT_EQ(other->title(), "World Equity Indices");
    EXPECT_EQ(other->subtitle(), "by region");
}

TEST(WidgetControllerTest, ReplacingTheContentViewRemovesTheOldOneFirst) {
    WidgetRig rig;
    auto widget = rig.recording();
    // Sized before any content is set, because the content's frame is worked out from it.
    widget->view()->setFrame({0, 0, 600, 300});
    auto first = widget->createWidgetView();
    auto second = widget->createWidgetView();
    widget->setWidgetView(first);
    // The content is inset by 3 on the left, right and bottom and by 33 at the top: 600 - 6 = 594
    // wide and 300 - 33 - 3 = 264 high. The 36 taken from the height is what the recommended
    // height adds for a widget with a header.
    EXPECT_EQ(first->frame(), platform::ui::Rect(3, 33, 594, 264));
    EXPECT_EQ(first->widgetController(), widget);
    EXPECT_EQ(first->layer()->cornerRadius(), 3);
    widget->setWidgetView(second);
    // The old view's willRemove comes before the new view's willBeAdded, so a widget never
    // prepares new content while the old is still in place.
    EXPECT_EQ(widget->calls, (std::vector<std::string>{"willBeAdded", "wasAdded", "willRemove", "willBeAdded", "wasAdded"}));
    // The old view also forgets its controller, so it can no longer call back into a widget that
    // has dropped it.
    EXPECT_EQ(first->widgetController(), nullptr);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(second->superview(), widget->view());

    widget->calls.clear();
    widget->setWidgetView(nullptr);
    // With no content left, a second null has nothing to remove, so willRemove is written once.
    widget->setWidgetView(nullptr);
    EXPECT_EQ(widget->calls, std::vector<std::string>{"willRemove"});
    EXPECT_EQ(widget->widgetView(), nullptr);
}

TEST(WidgetControllerTest, OnlyAMarketDataWidgetGetsTheLockView) {
    WidgetRig rig;
    auto plain = rig.recording();
    // Built by hand because recording() leaves the market data flag off. That flag, answered by
    // usesMarketData(), decides here, not the key "Market".
    auto market = std::make_shared<RecordingWidget>(widgetData("Market"), rig.context, true);
    for (const auto& widget : {plain, market}) {
        widget->loadViewIfNeeded();
        EXPECT_EQ(widget->deniedView(), nullptr) << "a loaded view has no lock view before content";
        // The lock view comes with the content and not with the widget's view, which is why it is
        // checked before and after this step.
        widget->setWidgetView(widget->createWidgetView());
    }
    EXPECT_EQ(plain->deniedView(), nullptr);
    ASSERT_NE(market->deniedView(), nullptr);
    EXPECT_EQ(market->deniedView()->frame(), market->widgetView()->bounds());
    // Taking the content away takes the lock view with it.
    market->setWidgetView(nullptr);
    EXPECT_EQ(market->deniedView(), nullptr);
}

TEST(WidgetControllerTest, GoOpensTheFullScreenAndLogsTheWidget) {
    WidgetRig rig;
    auto widget = rig.recording();
    widget->loadViewIfNeeded();
    EXPECT_EQ(widget->header()->seeMoreButton()->currentTitle(), "GO");
    // Sends the button's action directly, with no touch or shown screen needed.
    widget->header()->seeMoreButton()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    // The recording widget only notes seeMore and does not call the base method. The metric is
    // stored all the same, so it does not depend on the base seeMore having run.
    EXPECT_EQ(widget->calls, std::vector<std::string>{"seeMore"});
    const auto events = rig.events("WIDGET_SELECTED");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("WIDGET_SELECTED"), std::string::npos);
    // App, key and version in the metadata are those given to widgetData(): WidgetTestApp,
    // Recording and 2.
    EXPECT_NE(events[0].find("\"app\":\"WidgetTestApp\""), std::string::npos) << events[0];
    EXPECT_NE(events[0].find("\"key\":\"Recording\""), std::string::npos);
    EXPECT_NE(events[0].find("\"version\":2"), std::string::npos);

    widget->setHideSeeMore(true);
    EXPECT_TRUE(widget->header()->seeMoreButton()->isHidden());
}

// A list inside a widget of the home screen shown beside the master of the split view: a right
// swipe over it is the split view's, except in a layout-1 widget whose list is scrolled down,
// where the list keeps it.
TEST(WidgetControllerTest, ARightSwipeOverAScrolledListOfALayoutOneWidgetIsNotTheSplitViews) {
    struct Case {
        const char* what;
        std::int32_t layout;
        double scrolledDown;
        int splitSwipes;
    };
    const Case cases[] = {
        {"layout 1, scrolled down: the list keeps it", 1, 40, 0},
        {"layout 1, at the top", 1, 0, 1},
        {"layout 0, scrolled down", 0, 40, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WidgetRig rig;
        auto split = F2SplitViewController::create();
        split->setMasterViewController(platform::ui::ViewController::create());
        split->setDetailViewController(platform::ui::ViewController::create());
        rig.harness.show(split);
        // The master is pinned and shown before the view is positioned, so that the detail view
        // has its place beside it when the widget takes over its bounds.
        split->setCurrentLayout(F2SplitViewLayoutPinned, false);
        split->setMasterHidden(false);
        split->positionForLayout(split->currentLayout(), false);

        auto widget = rig.recording();
        auto detail = split->detailViewController()->view();
        widget->view()->setFrame(detail->bounds());
        detail->addSubview(widget->view());
        widget->setWidgetView(F2WidgetView::create("Recording"));
        widget->setWidgetLayout(c.layout, widget->widgetView()->bounds().size);
        auto list = platform::ui::ScrollView::create(widget->widgetView()->bounds());
        // Three times as high as it is wide open, the list can scroll by two of its heights, which
        // leaves room for the offset of 40.
        list->setContentSize({list->bounds().width(), list->bounds().height() * 3});
        list->setContentOffset({0, c.scrolledDown});
        widget->widgetView()->addSubview(list);
        // Checks the lookup from the list up to the widget around it first. If it gave the wrong
        // layout, the swipe counts below would mean little.
        EXPECT_EQ(F2SwipeGestureRecognizer::parentWidgetLayout(*list), c.layout);

        int splitSwipes = 0;
        // Counts on the split view's own recogniser, so 0 means that it did not act on the swipe,
        // whatever the list did with it.
        split->rightGesture()->addTarget([&](platform::ui::GestureRecognizer&) { ++splitSwipes; });
        rig.harness.swipe(list, testing_support::ScreenHarness::Direction::Right);
        rig.harness.advance(1);
        EXPECT_EQ(splitSwipes, c.splitSwipes);
    }
}

}  // namespace
}  // namespace widgets_test
