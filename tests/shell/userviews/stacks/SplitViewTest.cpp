// The split view: its layouts per orientation, the revealed master over the detail, the pinned
// offset snapped to device pixels, and what its delegate is told.

#include <gtest/gtest.h>

#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/shell/userviews/stacks/F2SplitViewControllerDelegate.h"
#include "src/theme/GestureRecognizers/F2SwipeGestureRecognizer.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::ViewController;

// Keeps every announcement as a (layout, animated) pair in the order it came, so a test can read
// the latest one or empty the list before the step it cares about.
class LayoutLog : public F2SplitViewControllerDelegate {
public:
    void splitViewControllerWillLayout(F2SplitViewController&, int layout, bool animated) override {
        calls.push_back({layout, animated});
    }
    std::vector<std::pair<int, bool>> calls;
};

class SplitViewTest : public ::testing::Test {
protected:
    // The delegate is set before the split view goes on screen, so layouts announced while it is
    // being shown land in the log too. A test that counts on the log therefore clears it first or
    // reads only its last entry. The log is declared last but has a default initializer, so it
    // exists before this body runs.
    SplitViewTest() : harness(testing_support::ScreenHarness::Options::pad()) {
        split = F2SplitViewController::create();
        split->setMasterViewController(ViewController::create());
        split->setDetailViewController(ViewController::create());
        split->setDelegate(log);
        harness.show(split);
    }
    testing_support::ScreenHarness harness;
    std::shared_ptr<F2SplitViewController> split;
    std::shared_ptr<LayoutLog> log = std::make_shared<LayoutLog>();
};

TEST_F(SplitViewTest, ANewSplitViewRevealsInPortraitAndPinsInLandscape) {
    // This one is never shown, so the first block reads plain defaults, while the second block
    // uses the fixture's split view, which has been laid out on screen.
    auto fresh = F2SplitViewController::create();
    EXPECT_EQ(fresh->portraitLayout(), F2SplitViewLayoutReveal);
    EXPECT_EQ(fresh->landscapeLayout(), F2SplitViewLayoutPinned);
    EXPECT_DOUBLE_EQ(fresh->masterWidth(), 320);
    EXPECT_TRUE(fresh->userAdjustsPortraitLayout());
    EXPECT_FALSE(fresh->userAdjustsLandscapeLayout());
    EXPECT_FALSE(fresh->masterViewControllerIsVisible());

    // On screen in portrait: the master waits off-screen, the detail has the whole view.
    EXPECT_EQ(split->currentLayout(), F2SplitViewLayoutReveal);
    // A right edge at 0 puts the master just outside the left side of the view, with its full
    // width kept.
    EXPECT_DOUBLE_EQ(split->masterContainer()->frame().maxX(), 0);
    EXPECT_EQ(split->detailContainer()->frame(), split->view()->bounds());
    EXPECT_DOUBLE_EQ(split->dividerView()->alpha(), 0);
    EXPECT_DOUBLE_EQ(split->dividerView()->frame().width(), 0.5) << "one pixel on a two-times screen";
}

// The offset is the x of the master's right edge. It is capped at the master's width, so asking
// for 500 gives 320, while 100 is taken as it is and leaves the master partly out.
TEST_F(SplitViewTest, RevealOffsetDecidesWhoTakesTouches) {
    struct Case {
        double offset;
        double right;         // the master's right edge
        bool tapAndLeftSwipe; // fully revealed only
        double shadow;
    } cases[] = {{0, 0, false, 0}, {100, 100, false, 1}, {320, 320, true, 1}, {500, 320, true, 1}};
    // The cases run on the same split view one after another, so each also checks the step from
    // the state before it, such as from 100, where the two gestures are off, to 320, where they
    // come on.
    for (const auto& c : cases) {
        split->setRevealOffset(c.offset);
        EXPECT_DOUBLE_EQ(split->revealOffset(), c.right) << c.offset;
        EXPECT_DOUBLE_EQ(split->masterContainer()->frame().maxX(), c.right);
        EXPECT_EQ(split->tapGesture()->isEnabled(), c.tapAndLeftSwipe);
        EXPECT_EQ(split->leftGesture()->isEnabled(), c.tapAndLeftSwipe);
        // The detail stops taking touches exactly when the tap and left swipe come on, so a touch
        // beside a fully revealed master does not reach the detail's own content. At 100 the
        // detail still takes them.
        EXPECT_EQ(split->detailViewController()->view()->isUserInteractionEnabled(), !c.tapAndLeftSwipe);
        EXPECT_DOUBLE_EQ(split->masterShadow()->alpha(), c.shadow);
        EXPECT_DOUBLE_EQ(split->masterShadow()->frame().x(), c.right);
        // The right swipe does not depend on the offset, unlike the other two gestures.
        EXPECT_TRUE(split->rightGesture()->isEnabled());
    }
    // Pinned: the call is ignored.
    split->setCurrentLayout(F2SplitViewLayoutPinned, false);
    // 40 would be a valid offset in the reveal layout. Here the offset still reads 320, the full
    // width of the pinned master.
    split->setRevealOffset(40);
    EXPECT_DOUBLE_EQ(split->revealOffset(), 320);
    EXPECT_DOUBLE_EQ(split->masterContainer()->frame().x(), 0);
}

// The flag passed in is true in each case, but the delegate hears true only from 6 points up. From
// 5 points the move is announced as not animated.
TEST_F(SplitViewTest, ConcealingFromNearTheEdgeIsNotAnnouncedAsAnimated) {
    for (const auto& [from, announced] : std::vector<std::pair<double, bool>>{{5, false}, {6, true}, {320, true}}) {
        split->setRevealOffset(from);
        // Setting the offset may announce layouts of its own. Clearing afterwards leaves only what
        // concealing announces, and the assertion below then proves that it announced something
        // before the last entry is read.
        log->calls.clear();
        split->concealMasterAnimated(true);
        harness.advance(0.3);
        ASSERT_FALSE(log->calls.empty());
        // The braces turn the layout constant into an int, so that the pair has the same type as
        // the log's entries; pairs of different types would not compare.
        EXPECT_EQ(log->calls.back(), std::make_pair(int{F2SplitViewLayoutReveal}, announced)) << from;
        EXPECT_DOUBLE_EQ(split->revealOffset(), 0);
    }
    split->revealMasterAnimated(false);
    EXPECT_DOUBLE_EQ(split->revealOffset(), 320);
    EXPECT_TRUE(split->masterViewControllerIsVisible());
}

// On a two-times screen a pixel is half a point, so offsets round to the nearest half: 10.3 is
// 20.6 pixels, rounds to 21 and gives 10.5, while 10.2 is 20.4 pixels, rounds to 20 and gives 10.
// Values outside 0 to 320 are held at the nearer end.
TEST_F(SplitViewTest, PinnedDetailOffsetSnapsToPixelsAndStaysWithinTheMaster) {
    split->setCurrentLayout(F2SplitViewLayoutPinned, false);
    EXPECT_DOUBLE_EQ(split->pinnedDetailOffset(), 320);
    EXPECT_DOUBLE_EQ(split->detailContainer()->frame().width(), 768 - 320);
    struct Case {
        double asked, detailX;
    } cases[] = {{-7, 0}, {10.3, 10.5}, {10.2, 10}, {160, 160}, {1000, 320}};
    for (const auto& c : cases) {
        split->setPinnedDetailOffset(c.asked);
        EXPECT_DOUBLE_EQ(split->pinnedDetailOffset(), c.detailX) << c.asked;
        // The master's right edge and the detail's left edge stay together, so a smaller offset
        // slides the master out to the left and widens the detail. The detail's right edge stays
        // at 768, the width of the portrait pad.
        EXPECT_DOUBLE_EQ(split->masterContainer()->frame().maxX(), c.detailX);
        EXPECT_DOUBLE_EQ(split->detailContainer()->frame().maxX(), 768);
    }
    // Reveal layout: ignored.
    split->setCurrentLayout(F2SplitViewLayoutReveal, false);
    split->setPinnedDetailOffset(100);
    // In the reveal layout the detail starts at the left edge, so the offset reads 0 whatever was
    // asked for.
    EXPECT_DOUBLE_EQ(split->pinnedDetailOffset(), 0);
}

TEST_F(SplitViewTest, HidingTheMasterInThePinnedLayoutGivesTheDetailTheWholeView) {
    // A wide list in the detail, at its left end. While the master shows, a right swipe over it
    // is the split view's (the list waits for it); with the master hidden the list takes it.
    auto detail = split->detailViewController()->view();
    auto list = platform::ui::ScrollView::create(detail->bounds());
    // Twice the width gives the list something to scroll sideways, so its pan competes with the
    // split view's right swipe.
    list->setContentSize({detail->bounds().width() * 2, detail->bounds().height()});
    detail->addSubview(list);
    int rightSwipes = 0;
    split->rightGesture()->addTarget([&](platform::ui::GestureRecognizer&) { ++rightSwipes; });

    split->setCurrentLayout(F2SplitViewLayoutPinned, false);
    split->setMasterHidden(true);
    // The hidden flag is followed by positioning the current layout again, and the frames are
    // checked only after that. Showing the master again below takes the same two calls in the same
    // order.
    split->positionForLayout(split->currentLayout(), false);
    EXPECT_EQ(split->detailContainer()->frame(), split->view()->bounds());
    EXPECT_DOUBLE_EQ(split->masterContainer()->frame().maxX(), 0);
    // The layout is still the pinned one, and the divider keeps the opacity that goes with it even
    // though the master is away.
    EXPECT_DOUBLE_EQ(split->dividerView()->alpha(), 1);
    EXPECT_FALSE(split->masterViewControllerIsVisible());
    harness.swipe(list, testing_support::ScreenHarness::Direction::Right);
    harness.advance(1);
    EXPECT_EQ(rightSwipes, 0) << "with the master hidden the list takes the swipe";

    split->setMasterHidden(false);
    split->positionForLayout(split->currentLayout(), false);
    // The same swipe on the same list now counts, so the zero above came from the hidden master
    // and not from a swipe that missed.
    harness.swipe(list, testing_support::ScreenHarness::Direction::Right);
    harness.advance(1);
    EXPECT_EQ(rightSwipes, 1) << "with the master shown the list waits for the split view's swipe";
}

TEST_F(SplitViewTest, AListWaitsForTheSwipeOnceHoweverManyTouchesBeginOnIt) {
    auto detail = split->detailViewController()->view();
    auto list = platform::ui::ScrollView::create(detail->bounds());
    // The content is only taller than the list, so the upward swipe below scrolls it.
    list->setContentSize({detail->bounds().width(), detail->bounds().height() * 2});
    detail->addSubview(list);
    split->setCurrentLayout(F2SplitViewLayoutPinned, false);
    split->setMasterHidden(false);
    split->positionForLayout(split->currentLayout(), false);

    // Three taps and the swipe after them begin four touches on the list. If each added its own
    // requirement, the pan would wait for the same gesture four times.
    for (int touch = 0; touch < 3; ++touch) {
        harness.tap(list);
        harness.advance(1);
    }
    harness.swipe(list, testing_support::ScreenHarness::Direction::Up);
    harness.advance(1);
    const auto waited = list->panGestureRecognizer()->requiredToFail();
    // The size must hold before the first element is read, since reading the front of an empty
    // vector is undefined.
    ASSERT_EQ(waited.size(), 1u);
    EXPECT_EQ(waited.front(), split->rightGesture());
}

TEST_F(SplitViewTest, TogglingThePinKeepsTheChoiceForTheOrientation) {
    // The screen is in portrait, so the toggle is stored as the portrait choice. The landscape
    // choice is still pinned at the end, as it was in a new split view.
    split->togglePinnedLayoutAnimated(false);
    harness.advance(0.3);
    EXPECT_EQ(split->portraitLayout(), F2SplitViewLayoutPinned);
    EXPECT_EQ(log->calls.back(), std::make_pair(int{F2SplitViewLayoutPinned}, false));
    // The layout is pinned at this point, so this call is ignored and the toggle below starts from
    // an unchanged pinned state.
    split->setRevealOffset(0);
    split->togglePinnedLayoutAnimated(true);
    harness.advance(0.3);
    EXPECT_EQ(split->portraitLayout(), F2SplitViewLayoutReveal);
    EXPECT_EQ(split->landscapeLayout(), F2SplitViewLayoutPinned);
    // The lookup works from a child view controller as well as from a container view inside the
    // split view.
    EXPECT_EQ(F2SplitViewController::f2SplitViewController(split->detailViewController()), split);
    EXPECT_EQ(F2SplitViewController::f2SplitViewController(split->detailContainer()), split);
}

}  // namespace
