/*
 * Checks that a drag scrolls the grid along one axis and that scroll messages still reach the
 * owner's delegate. The lock depends on the order of calls: willBeginDragging on the proxy starts
 * a new choice, the next change of the offset settles the axis, and later changes keep to it until
 * another drag begins. Two tests call the proxy and setContentOffset by hand; the one in between
 * sends touches through the harness and lets time pass.
 */
#include <gtest/gtest.h>

#include "src/datagrid/gridview/F2GridDelegateProxy.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/datagrid/GridViewTestSupport.h"

using gridview_test::FixtureSource;
using gridview_test::ShownGrid;
using platform::ui::Point;
using platform::ui::ScrollView;

namespace {

// A hundred rows and ten columns give the content room to scroll on both axes.
std::shared_ptr<FixtureSource> large() {
    auto s = std::make_shared<FixtureSource>();
    s->rows = {100};
    s->columns = 10;
    return s;
}

// Notes the messages in the order they arrive, with offsets cut to whole numbers so they compare
// as text.
class RecordingScrollDelegate : public F2GridViewDelegate {
public:
    std::vector<std::string> events;
    void didScroll(ScrollView& view) override {
        events.push_back("scroll " + std::to_string(static_cast<int>(view.contentOffset().x)) + "," +
                         std::to_string(static_cast<int>(view.contentOffset().y)));
    }
    void willBeginDragging(ScrollView&) override { events.push_back("begin"); }
    void didEndDragging(ScrollView&, bool willDecelerate) override {
        events.push_back(willDecelerate ? "end decelerating" : "end");
    }
    // Writes through the reference without noting an event, so a test can see whether the owner's
    // target finds its way back to the caller.
    void willEndDragging(ScrollView&, Point, Point& target) override { target = {7, 9}; }
};

}  // namespace

TEST(GridDirectionLockTest, ADragIsHeldToTheAxisItStartedOn) {
    ShownGrid shown(large());
    auto& grid = *shown.grid;
    auto proxy = grid.delegateProxy();
    EXPECT_TRUE(grid.hardDirectionLock());
    // Before any drag a scroll by code stays at x = 0.
    grid.setContentOffset({40, 50});
    EXPECT_EQ(grid.contentOffset(), (Point{0, 50}));

    struct Move {
        bool newDrag;
        Point to;
        Point expected;
    };
    // Each move starts at the offset the one before left, so the order of the table matters. The
    // larger distance picks the axis: the last move goes from {60,100} to {65,105}, 5 each way,
    // and the tie keeps y at 100.
    const Move moves[] = {
        {true, {10, 53}, {10, 50}},    // 10 right, 3 down: sideways
        {false, {60, 80}, {60, 50}},   // deceleration of the same drag
        {true, {62, 62}, {60, 62}},    // 2 right, 12 down: downwards
        {false, {90, 100}, {60, 100}},
        {true, {65, 105}, {65, 100}},  // a tie is sideways
    };
    for (const auto& move : moves) {
        // Without this call the axis of the previous drag stays in force, which is how the
        // deceleration rows are modelled.
        if (move.newDrag) proxy->willBeginDragging(grid);
        grid.setContentOffset(move.to);
        EXPECT_EQ(grid.contentOffset(), move.expected) << move.to.x << "," << move.to.y;
    }
    // Without the lock a drag moves freely.
    grid.setHardDirectionLock(false);
    proxy->willBeginDragging(grid);
    grid.setContentOffset({80, 130});
    EXPECT_EQ(grid.contentOffset(), (Point{80, 130}));
    // With the lock off no axis is chosen, even after a move of 15 across and 30 down.
    EXPECT_EQ(proxy->scrollDirection(), F2GridDelegateProxy::F2GridScrollDirectionUndetermined);
}

TEST(GridDirectionLockTest, AFingersDragAndItsDecelerationStayOnTheAxisTheyStartedOn) {
    ShownGrid shown(large());
    auto& grid = *shown.grid;
    // A scroll view's own coordinates move with its content, so the current offset is added to hit
    // the same visible spot. Without it the second drag would start off by the distance the first
    // one scrolled.
    auto at = [&](Point inGrid) { return grid.convertPoint({inGrid.x + grid.contentOffset().x, inGrid.y + grid.contentOffset().y}, nullptr); };
    // Mostly sideways, slowly: only x moves.
    shown.harness->drag(at({250, 110}), at({150, 100}), 10, 1.0);
    // Lets any deceleration run out before the offset is read.
    shown.harness->advance(2.0);
    const Point afterSideways = grid.contentOffset();
    EXPECT_GT(afterSideways.x, 50);
    EXPECT_EQ(afterSideways.y, 0);
    // Mostly downwards and quick, so that the content goes on after the finger lifts: x holds
    // through the deceleration.
    shown.harness->drag(at({200, 180}), at({110, 60}), 4, 0.08);
    shown.harness->advance(3.0);
    EXPECT_GT(grid.contentOffset().y, 2 * 120) << "it went on well past the finger's 120 points";
    // The finger also went 90 points sideways, and none of that may show.
    EXPECT_EQ(grid.contentOffset().x, afterSideways.x);
}

TEST(GridDirectionLockTest, EveryScrollMessageReachesTheOwnersDelegate) {
    ShownGrid shown(large());
    auto owner = std::make_shared<RecordingScrollDelegate>();
    shown.grid->setDelegate(owner);
    auto& proxy = *shown.grid->delegateProxy();
    proxy.willBeginDragging(*shown.grid);
    shown.grid->setContentOffset({0, 30});
    Point target{1, 1};
    proxy.willEndDragging(*shown.grid, {0, 1}, target);
    proxy.didEndDragging(*shown.grid, true);
    // The target started as {1,1}, so {7,9} can only have come from the owner.
    EXPECT_EQ(target, (Point{7, 9}));
    EXPECT_EQ(owner->events, (std::vector<std::string>{"begin", "scroll 0,30", "end decelerating"}));

    // With the owner gone the messages are dropped, the lock still works.
    shown.grid->setDelegate(std::weak_ptr<F2GridViewDelegate>());
    owner.reset();
    proxy.willBeginDragging(*shown.grid);
    // From {0,30} this is 3 across and 30 down, so the drag is vertical and x stays 0.
    shown.grid->setContentOffset({3, 60});
    proxy.didEndDecelerating(*shown.grid);
    EXPECT_EQ(shown.grid->contentOffset(), (Point{0, 60}));
    // With no owner to ask, the proxy answers yes by itself.
    EXPECT_TRUE(proxy.shouldScrollToTop(*shown.grid));
}
