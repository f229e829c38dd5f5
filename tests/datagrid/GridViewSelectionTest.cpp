#include <gtest/gtest.h>

#include "platform/ui/input/Finger.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/datagrid/GridViewTestSupport.h"

using gridview_test::FixtureSource;
using gridview_test::ShownGrid;
using platform::ui::Point;
using platform::ui::input::Finger;

namespace {

std::shared_ptr<FixtureSource> fourByFour() {
    auto s = std::make_shared<FixtureSource>();
    s->rows = {20};
    s->columns = 3;
    return s;
}

bool highlighted(const ShownGrid& shown, std::size_t row, std::size_t column) {
    auto cell = shown.grid->visibleCellAtIndexPath({0, row, column});
    return cell && cell->isHighlighted();
}

// A point of the grid's content, where a finger lands on the window.
Point inWindow(const ShownGrid& shown, Point inGrid) { return shown.grid->convertPoint(inGrid, nullptr); }

}  // namespace

TEST(GridViewSelectionTest, ATapAsksTheDelegateAndSelectsAsItAnswers) {
    struct Case {
        const char* name;
        bool allowHighlight, allowSelect, takesSelections;
        std::vector<std::string> events;
        bool highlightedAfter;
    };
    const Case cases[] = {
        {"selected", true, true, true, {"highlight? 0.1.1", "select? 0.1.1", "highlight? 0.1.1", "selected 0.1.1"}, true},
        {"selection vetoed", true, false, true, {"highlight? 0.1.1", "select? 0.1.1"}, false},
        {"delegate takes no selections", true, true, false,
         {"highlight? 0.1.1", "select? 0.1.1", "highlight? 0.1.1"}, false},
        {"highlight vetoed", false, true, true,
         {"highlight? 0.1.1", "select? 0.1.1", "highlight? 0.1.1", "selected 0.1.1"}, false},
    };
    for (const auto& c : cases) {
        ShownGrid shown(fourByFour());
        shown.delegate->allowHighlight = c.allowHighlight;
        shown.delegate->allowSelect = c.allowSelect;
        shown.delegate->takesSelections = c.takesSelections;
        shown.harness->tapAt(shown.grid, {150, 30});
        EXPECT_EQ(shown.delegate->events, c.events) << c.name;
        EXPECT_EQ(highlighted(shown, 1, 1), c.highlightedAfter) << c.name;
        EXPECT_FALSE(highlighted(shown, 1, 0)) << c.name;
    }
}

TEST(GridViewSelectionTest, TheGridKeepsNoRecordOfSelectedCells) {
    ShownGrid shown(fourByFour(), {0, 0, 300, 100});
    shown.harness->tapAt(shown.grid, {150, 30});
    ASSERT_TRUE(highlighted(shown, 1, 1));
    // The owner unselects; a path off screen changes nothing and asks nothing.
    shown.delegate->events.clear();
    shown.grid->setSelected(false, {0, 15, 1}, false);
    EXPECT_TRUE(shown.delegate->events.empty());
    shown.grid->setSelected(false, {0, 1, 1}, false);
    EXPECT_FALSE(highlighted(shown, 1, 1));
    // Scrolled away and back, a selected cell comes back plain.
    shown.grid->setSelected(true, {0, 1, 1}, false);
    shown.scrollTo({0, 300});
    shown.scrollTo({0, 0});
    EXPECT_FALSE(highlighted(shown, 1, 1));
}

TEST(GridViewSelectionTest, CellSelectionUnhighlightsWhenTheFingerLeavesTheCell) {
    ShownGrid shown(fourByFour());
    auto cell = shown.grid->visibleCellAtIndexPath({0, 1, 1});
    Finger finger(shown.grid->window(), inWindow(shown, {150, 30}));
    shown.harness->pump();
    EXPECT_TRUE(cell->isHighlighted());
    finger.moveTo(inWindow(shown, {155, 31}));
    shown.harness->pump();
    EXPECT_TRUE(cell->isHighlighted());
    shown.delegate->events.clear();
    // Off the cell: unhighlighted directly, the delegate is not asked.
    finger.moveTo(inWindow(shown, {250, 30}));
    shown.harness->pump();
    EXPECT_FALSE(cell->isHighlighted());
    EXPECT_TRUE(shown.delegate->events.empty());
    // Lifted outside: no selection.
    finger.lift();
    shown.harness->pump();
    EXPECT_EQ(shown.delegate->events, std::vector<std::string>{"highlight? 0.1.1"});
}

TEST(GridViewSelectionTest, RowSelectionHighlightsTheVisibleRow) {
    ShownGrid shown(fourByFour());
    shown.grid->setSelectionType(F2GridSelectionTypeRow);
    {
        Finger finger(shown.grid->window(), inWindow(shown, {150, 30}));
        shown.harness->pump();
        for (std::size_t column = 0; column < 3; ++column) EXPECT_TRUE(highlighted(shown, 1, column)) << column;
        EXPECT_FALSE(highlighted(shown, 2, 1));
        // Onto another cell of the row: kept; off the row: the whole row goes out.
        finger.moveTo(inWindow(shown, {250, 30}));
        shown.harness->pump();
        EXPECT_TRUE(highlighted(shown, 1, 0));
        finger.moveTo(inWindow(shown, {250, 75}));
        shown.harness->pump();
        for (std::size_t column = 0; column < 3; ++column) EXPECT_FALSE(highlighted(shown, 1, column)) << column;
        finger.lift();
        shown.harness->pump();
    }

    // A tap in row selection leaves the row selected; none-selection highlights nothing.
    shown.harness->tapAt(shown.grid, {50, 90});
    EXPECT_TRUE(highlighted(shown, 4, 2));
    shown.grid->setSelectionType(F2GridSelectionTypeNone);
    shown.harness->tapAt(shown.grid, {50, 130});
    EXPECT_FALSE(highlighted(shown, 6, 0));
    EXPECT_EQ(shown.delegate->events.back(), "selected 0.6.0");
}
