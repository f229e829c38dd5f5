/*
 * Drives scroll views with simulated drags on a virtual clock and checks the resting offset and
 * the order of the delegate calls. One fixture has a single paging view with a recording delegate,
 * the other a sideways row nested in an upright column. The speed of a drag comes from advancing
 * the clock between moves, so the step count and interval decide whether it is a flick. In
 * immediate mode the offset arrives at once, but the closing callbacks wait for the loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

using namespace platform::ui;
using screen_test::Finger;

namespace {

// Records the calls by name in the order they come, and can change where a drag comes to rest.
class ScrollRecorder : public ScrollViewDelegate {
public:
    std::vector<std::string> calls;
    Point target;
    std::optional<Point> redirect;
    void willBeginDragging(ScrollView&) override { calls.push_back("willBeginDragging"); }
    void willEndDragging(ScrollView&, Point, Point& targetOffset) override {
        calls.push_back("willEndDragging");
        // Keeps the target that the scroll view proposed, before any redirect replaces it.
        target = targetOffset;
        if (redirect) targetOffset = *redirect;
    }
    void didEndDragging(ScrollView&, bool decelerate) override {
        // The flag goes into the recorded text, so comparing the list also checks whether
        // deceleration was announced.
        calls.push_back(decelerate ? "didEndDragging decelerate" : "didEndDragging");
    }
    void didEndDecelerating(ScrollView&) override { calls.push_back("didEndDecelerating"); }
    void didEndScrollingAnimation(ScrollView&) override { calls.push_back("didEndScrollingAnimation"); }
};

class ScrollViewTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        window = makeWindow();
        scroll = ScrollView::create({0, 0, 320, 480});
        // Three pages of 320, so the offset can go from 0 to 960 - 320 = 640. The height equals
        // the frame's, which leaves nothing to scroll up or down.
        scroll->setContentSize({3 * 320, 480});
        scroll->setPagingEnabled(true);
        recorder = std::make_shared<ScrollRecorder>();
        scroll->setDelegate(recorder);
        window->addSubview(scroll);
    }

    // Drags horizontally from x0 to x1 in `steps` moves, `dt` seconds apart.
    void drag(double x0, double x1, int steps, double dt) {
        // The moves are evenly spaced: 300 to 200 in 4 steps gives 275, 250, 225 and 200.
        Finger finger(window, {x0, 200});
        for (int i = 1; i <= steps; ++i) {
            // Time advances before the move, so each move has a time span from which a speed can
            // be taken.
            loop().advance(dt);
            finger.moveTo({x0 + (x1 - x0) * i / steps, 200});
        }
        finger.lift();
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<ScrollView> scroll;
    std::shared_ptr<ScrollRecorder> recorder;
};

// The finger covers 120 points, less than half a page, so distance alone would lead back to page
// 0. Its speed of 20 points in 0.016 seconds, 1250 a second, carries it on to the page at 320.
TEST_F(ScrollViewTest, OffsetFollowsTheFingerAndAFlickSnapsToTheNextPage) {
    Finger finger(window, {300, 200});
    for (int x = 280; x >= 180; x -= 20) {
        loop().advance(0.016);
        finger.moveTo({static_cast<double>(x), 200});
    }
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_EQ(scroll->contentOffset(), (Point{120, 0}));
    finger.lift();
    EXPECT_EQ(recorder->target, (Point{320, 0}));
    EXPECT_EQ(scroll->contentOffset(), (Point{320, 0}));  // immediate mode: at rest at once
    // The offset has arrived, yet the deceleration counts as running until the loop delivers its
    // end.
    EXPECT_TRUE(scroll->isDecelerating());
    loop().pump();
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"willBeginDragging", "willEndDragging", "didEndDragging decelerate",
                                                          "didEndDecelerating"}));
}

TEST_F(ScrollViewTest, SlowShortDragSnapsBackAndTimedModePlaysTheSnap) {
    Animation::setMode(Animation::Mode::Timed);
    // 25 points each half second is only 50 a second, and 100 points are less than half a page, so
    // the page at 0 wins.
    drag(300, 200, 4, 0.5);
    EXPECT_EQ(recorder->target, (Point{0, 0}));
    EXPECT_TRUE(scroll->isDecelerating());
    loop().advance(0.1);
    double x = scroll->contentOffset().x;
    // After a tenth of a second the snap must be under way: it has left 100 and not yet reached 0.
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 100);
    loop().advance(0.5);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(recorder->calls.back(), "didEndDecelerating");
}

TEST_F(ScrollViewTest, DelegateRedirectsTheTargetWithinTheContent) {
    // Far past the content on purpose: the answer of the delegate is held to the largest offset,
    // 640.
    recorder->redirect = Point{5000, 0};
    drag(300, 100, 5, 0.016);
    EXPECT_EQ(scroll->contentOffset(), (Point{640, 0}));  // clamped to the last page
    // Lets the pending end of the deceleration run within the test.
    loop().pump();
}

TEST_F(ScrollViewTest, AnimatedScrollEndsWithItsCallback) {
    scroll->setContentOffset({640, 0}, true);
    EXPECT_TRUE(scroll->isScrollAnimating());
    loop().pump();
    EXPECT_EQ(scroll->contentOffset(), (Point{640, 0}));
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"didEndScrollingAnimation"}));
    // The rectangle lies left of what is visible at 640, so the view scrolls just until its left
    // edge shows. Paging is on, yet 100 is kept and not rounded to a page.
    scroll->scrollRectToVisible({100, 0, 50, 50}, false);
    EXPECT_EQ(scroll->contentOffset(), (Point{100, 0}));
    EXPECT_EQ(scroll->bounds().origin, scroll->contentOffset());
}

// With content as large as the frame no drag begins at all, so the delegate hears nothing, not
// even a start.
TEST_F(ScrollViewTest, ContentThatFitsDoesNotDrag) {
    scroll->setContentSize({320, 480});
    drag(300, 100, 5, 0.016);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    EXPECT_TRUE(recorder->calls.empty());
}

// A row that scrolls sideways inside a column that scrolls up and down (the pad quote's panels in
// its column): a drag that sets out mostly upwards from the row moves the column; one that sets out
// sideways moves the row only.
class NestedScrollViewTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        window = makeWindow();
        column = ScrollView::create({0, 0, 320, 480});
        column->setContentSize({320, 1500});
        window->addSubview(column);
        // The row covers y 100 to 220 of the column. Its content is as high as its frame, so it
        // can move only sideways, and the column only up and down.
        row = ScrollView::create({0, 100, 320, 120});
        row->setContentSize({960, 120});
        column->addSubview(row);
    }

    void drag(Point from, Point to) {
        Finger finger(window, from);
        for (int i = 1; i <= 5; ++i) {
            loop().advance(0.05);
            finger.moveTo({from.x + (to.x - from.x) * i / 5, from.y + (to.y - from.y) * i / 5});
        }
        finger.lift();
        // Finishes the deceleration, so that the offsets are at rest when checked and nothing runs
        // on into the next case.
        loop().pump();
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<ScrollView> column;
    std::shared_ptr<ScrollView> row;
};

// The second case goes 30 sideways and 140 up: the row could take the sideways part but must stay
// still. The fourth goes 200 sideways and 10 down and moves the row alone. The last starts at y
// 400, below the row.
TEST_F(NestedScrollViewTest, DragSetsOutAlongTheAxisOfTheViewThatMoves) {
    const struct {
        const char* what;
        Point from, to;
        bool pagingRow;
        bool columnMoves, rowMoves;
    } cases[] = {
        {"straight up from the row", {160, 200}, {160, 60}, false, true, false},
        {"mostly up, a little sideways", {200, 200}, {170, 60}, false, true, false},
        {"straight up from a paging row", {160, 200}, {160, 60}, true, true, false},
        {"sideways on the row", {300, 160}, {100, 170}, false, false, true},
        {"up from the column outside the row", {160, 400}, {160, 260}, false, true, false},
    };
    for (const auto& c : cases) {
        // Starting points are in window coordinates, so the column must be back at 0 for the row
        // to lie where the cases expect it.
        column->setContentOffset({0, 0});
        row->setContentOffset({0, 0});
        row->setPagingEnabled(c.pagingRow);
        drag(c.from, c.to);
        // Only whether a view moved is compared, since how far it runs on after the lift is not
        // the subject here.
        EXPECT_EQ(column->contentOffset().y > 0, c.columnMoves) << c.what << ": column at " << column->contentOffset().y;
        EXPECT_EQ(column->contentOffset().x, 0) << c.what;
        EXPECT_EQ(row->contentOffset().x > 0, c.rowMoves) << c.what << ": row at " << row->contentOffset().x;
        EXPECT_EQ(row->contentOffset().y, 0) << c.what;
    }
}

}  // namespace
