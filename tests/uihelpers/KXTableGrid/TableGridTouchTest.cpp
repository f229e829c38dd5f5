/*
 * Puts a table grid on a simulated screen and plays touches on it, then checks row highlighting,
 * reported selections and the colours of a flashing reload; a last test drives the vertical pan
 * recognizer on a bare view. The grid tests start from one small struct that builds harness, data
 * fixture and grid, and they read what the grid reported from the fixture's selection list, as
 * column and row pairs. Clock-dependent results are reached by advancing the harness. The
 * animation mode is shared state: the flash test changes it halfway and has to put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/input/Finger.h"
#include "src/uihelpers/KXTableGrid/KXTableGrid.h"
#include "src/uihelpers/KXTableGrid/KXTableGridCell.h"
#include "src/uihelpers/KXTableGrid/KXTableGridRow.h"
#include "src/uihelpers/KXTableGrid/KXTableGridScrollView.h"
#include "src/uihelpers/KXTableGrid/KXVerticalPanGestureRecognizer.h"
#include "src/uihelpers/kxuilib/UIColorKestrolan.h"
#include "testing/harness/ScreenHarness.h"
#include "testing/support/TestOutput.h"
#include "tests/uihelpers/KXTableGrid/TableGridFixture.h"

using namespace platform::ui;
using testing_support::ScreenHarness;

namespace {

// Members are built in the order written and released in reverse, so the grid and the fixture
// pointers go before the harness that provides the screen.
struct TouchShown {
    ScreenHarness harness;
    std::shared_ptr<TableGridFixture> source = std::make_shared<TableGridFixture>();
    std::shared_ptr<KXTableGrid> grid;

    explicit TouchShown(ScreenHarness::Options options = ScreenHarness::Options::phone()) : harness(options) {
        // Row 2 becomes a heading-view row before the grid gets its delegate, so the first load
        // already knows about it.
        source->headingViewRows = {2};
        grid = KXTableGrid::create(Rect(0, 0, 200, 300));
        showInRoot(harness, grid);
        grid->setDelegate(source);
        // Lets the pending load and layout finish; the tests ask for cells straight after
        // construction.
        harness.pump();
    }
};

}  // namespace

TEST(KXTableGrid, ATapHighlightsTheWholeRowAndReportsColumnAndRow) {
    auto timed = ScreenHarness::Options::phone();
    // Timed mode is needed because the test reads the running fades from the layer and checks
    // their durations.
    timed.animationMode = Animation::Mode::Timed;
    TouchShown shown(timed);
    auto& grid = *shown.grid;
    // Highlights a cell in row 0 by hand, so that the tap on row 4 has an earlier highlight to
    // clear.
    grid.cellAtIndex(0, 0)->highlight(true);
    auto tapped = grid.cellAtIndex(1, 4);
    shown.harness.tap(tapped);
    ASSERT_EQ(shown.source->selections.size(), 1u);
    EXPECT_EQ(shown.source->selections[0], (std::pair{1, 4}));
    EXPECT_EQ(grid.selectedRow(), 4);
    // The tap landed in column 1, but all three cells of row 4 must light up.
    for (int column = 0; column < 3; ++column) EXPECT_TRUE(grid.cellAtIndex(column, 4)->isHighlighted());
    EXPECT_FALSE(grid.cellAtIndex(0, 0)->isHighlighted());  // one highlight at a time
    EXPECT_EQ(tapped->layer()->backgroundColor(), UIColorKestrolan::kxLightBlueColor());
    auto fade = tapped->layer()->animationForKey("backgroundColor");  // the highlight fades in
    ASSERT_TRUE(fade);
    EXPECT_DOUBLE_EQ(fade->duration(), 0.2);

    // The fade-out runs under the same layer key as the fade-in. Its 0.3 seconds against the
    // earlier 0.2 show that a new animation took the place of the old one, and the unchanged alpha
    // shows that the colour fades, not the view.
    grid.deselectSelectedRow(true);
    EXPECT_FALSE(tapped->isHighlighted());
    EXPECT_EQ(tapped->backgroundView()->alpha(), 1.0);
    fade = tapped->layer()->animationForKey("backgroundColor");
    ASSERT_TRUE(fade);
    EXPECT_DOUBLE_EQ(fade->duration(), 0.3);

    // A heading-view row reports column 0.
    shown.harness.tap(grid.visibleRows().at(2)->headingView());
    // The list still holds the pair from the first tap, hence the look at its last entry.
    EXPECT_EQ(shown.source->selections.back(), (std::pair{0, 2}));
}

TEST(KXTableGrid, AFingerMovedOffTheCellDropsTheHighlightAndLiftingThereReportsNothing) {
    TouchShown shown;
    auto cell = shown.grid->cellAtIndex(2, 5);
    // With row highlighting off, a touch lights the touched cell alone, which is why the neighbour
    // in column 1 has to stay dark below.
    cell->setHighlightRowOnSelect(false);
    // Finger positions are in window coordinates; converting to a null view gives those. In the
    // cell's own terms y = 3 is just inside the top edge and y = -4 just above it, a move of 7
    // points.
    auto at = [&](Point inCell) { return cell->convertPoint(inCell, nullptr); };
    {
        // Small moves, so that the body does not take them for a scroll.
        input::Finger finger(shown.harness.keyWindow(), at({30, 3}));
        EXPECT_TRUE(cell->isHighlighted());
        EXPECT_FALSE(shown.grid->cellAtIndex(1, 5)->isHighlighted());
        finger.moveTo(at({30, -4}));
        EXPECT_FALSE(cell->isHighlighted());
        finger.moveTo(at({30, 3}));
        EXPECT_TRUE(cell->isHighlighted());
        // Leaves the cell once more before lifting, as a lift inside it would count as a tap.
        finger.moveTo(at({30, -4}));
        finger.lift();
    }
    shown.harness.pump();
    EXPECT_FALSE(cell->isHighlighted());
    EXPECT_TRUE(shown.source->selections.empty());

    // A touch the system takes away ends the highlight too.
    {
        input::Finger finger(shown.harness.keyWindow(), at({30, 3}));
        EXPECT_TRUE(cell->isHighlighted());
        finger.cancel();
    }
    shown.harness.pump();
    EXPECT_FALSE(cell->isHighlighted());
    EXPECT_TRUE(shown.source->selections.empty());
}

TEST(KXTableGrid, AFlashingReloadFlashesUntilTheHoldEndsThenCellsReturnOneByOne) {
    TouchShown shown;
    // A set seed makes the random part of the flash repeat from run to run, so the comparison of
    // start times further down does not depend on luck.
    KXTableGridCell::seedFlashRandom(7);
    shown.source->flashEveryCell = true;
    auto cell = shown.grid->cellAtIndex(1, 1);
    const auto textColor = cell->label()->textColor();
    cell->setBackgroundColor(Color::hex(0x202020));
    shown.grid->reloadView(true);
    // Fetched again because the reload may have put another cell object at this position.
    cell = shown.grid->cellAtIndex(1, 1);
    ASSERT_TRUE(cell->isFlashing());
    EXPECT_EQ(cell->backgroundView()->backgroundColor(), UIColorKestrolan::kxMediumDarkGrayColor());
    EXPECT_EQ(cell->label()->textColor(), Color(1, 1, 0));
    EXPECT_TRUE(ViewRenderer::renderToPng(*shown.grid, testing_support::testOutputFolder() / "table-grid-flash.png"));
    cell->flash();  // flashing again keeps the colour to return to
    cell->setBackgroundColor(Color::hex(0x103010));  // set during the flash: shown when it ends
    EXPECT_EQ(cell->backgroundView()->backgroundColor(), UIColorKestrolan::kxMediumDarkGrayColor());

    // The reload itself ran in immediate mode. Timed mode is needed from here on so that the
    // return to normal colours leaves fades on the layers to inspect.
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
    // The mode outlives this test, so a destructor restores it; that also covers the early return
    // of a failing ASSERT.
    struct ImmediateAgain {
        ~ImmediateAgain() { platform::ui::Animation::setMode(platform::ui::Animation::Mode::Immediate); }
    } immediateAgain;
    // The two steps bracket the end of the hold: still flashing at 1.9 seconds, over at 2.1.
    shown.harness.advance(1.9);
    EXPECT_TRUE(shown.grid->shouldFlash());
    EXPECT_TRUE(cell->isFlashing());
    shown.harness.advance(0.2);
    EXPECT_FALSE(shown.grid->shouldFlash());
    // Start values beyond any real begin time, so the first fade found replaces both.
    double first = 1e300, last = -1e300;
    for (const auto& [index, row] : shown.grid->visibleRows()) {
        if (row->isHeading()) continue;
        for (const auto& each : row->cells()) {
            EXPECT_FALSE(each->isFlashing());
            auto fade = each->backgroundView()->layer()->animationForKey("backgroundColor");
            ASSERT_TRUE(fade);
            EXPECT_DOUBLE_EQ(fade->duration(), 0.4);
            first = std::min(first, fade->beginTime());
            last = std::max(last, fade->beginTime());
        }
    }
    EXPECT_GT(last, first);  // the cells return one by one
    EXPECT_LE(last - first, 0.3);
    // The colour set during the flash wins over the one the cell had when the flash began.
    EXPECT_EQ(cell->backgroundView()->backgroundColor(), Color::hex(0x103010));
    EXPECT_EQ(cell->label()->textColor(), textColor);
    // Without a flashing reload, flash does nothing.
    cell->flash();
    EXPECT_FALSE(cell->isFlashing());
}

TEST(KXVerticalPanGestureRecognizer, AFasterSidewaysStartFailsForTheWholeTouch) {
    struct Case {
        Point firstMove;
        GestureState after;
    };
    // The first move comes 0.1 seconds after touch-down. Moving by {30, 10} is 300 points a second
    // sideways against 100 down, so the pan fails; {5, 20} is 50 against 200, so it begins.
    const Case cases[] = {{{30, 10}, GestureState::Failed}, {{5, 20}, GestureState::Began}};
    for (const auto& c : cases) {
        ScreenHarness harness(ScreenHarness::Options::phone());
        auto view = View::create(Rect(0, 0, 320, 480));
        auto window = harness.show(view);
        auto pan = KXVerticalPanGestureRecognizer::create();
        view->addGestureRecognizer(pan);
        input::Finger finger(window, Point{100, 100});
        harness.advance(0.1);
        finger.moveTo(Point{100 + c.firstMove.x, 100 + c.firstMove.y});
        EXPECT_EQ(pan->state(), c.after);
        // The finger is at x 130 or 105 by now, yet the recognizer reports 0: sideways position is
        // left out.
        EXPECT_EQ(pan->locationIn(nullptr).x, 0);
        harness.advance(0.1);
        // The second move is purely vertical, which a failed recognizer must still ignore until
        // the finger lifts.
        finger.moveTo(Point{100 + c.firstMove.x, 200});
        if (c.after == GestureState::Failed) {
            EXPECT_EQ(pan->state(), GestureState::Failed);
        } else {
            EXPECT_EQ(pan->state(), GestureState::Changed);
            EXPECT_DOUBLE_EQ(pan->velocityInView(nullptr).x, 0);
            // Translation counts from where the pan began, not from touch-down: with the first
            // move ending at y 120, the result is 200 - 120 = 80.
            EXPECT_EQ(pan->translationInView(nullptr).y, 200 - (100 + c.firstMove.y));
        }
        finger.lift();
    }
}
