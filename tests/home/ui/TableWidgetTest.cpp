// Table widgets: the column and strip layouts, the first visible row kept across a change, the
// scroll position kept off zero and the cells' layout.
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "src/home/ui/Widgets/F2ModalTextTableWidgetView.h"
#include "src/home/ui/Widgets/F2TableWidgetCell.h"
#include "src/home/ui/Widgets/F2WidgetModalTextView.h"
#include "src/home/ui/Widgets/F2TableWidgetView.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"
#include "tests/home/ui/WidgetRig.h"

namespace widgets_test {
namespace {

using platform::ui::IndexPath;

// Overrides the number of rows alone; the cells, their texts and the row sizes come from the base
// class, which is what the tests look at.
class RowsWidget : public F2TableWidgetController {
public:
    using F2TableWidgetController::F2TableWidgetController;
    // Thirty rows of 70 points make 2100 points, far more than the 400-point view, so there is
    // room to scroll.
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return 30; }
};

// A table widget of 30 rows with its content view, in a 700 × 400 view.
std::shared_ptr<RowsWidget> makeWidget(WidgetRig& rig) {
    // The order matters: the view gets its size, the content view is created and set, and then the
    // layout is applied to it. The final layout pass makes the cells, without which there would be
    // no visible rows to ask for.
    auto widget = std::make_shared<RowsWidget>(widgetData("Table"), rig.context);
    widget->view()->setFrame({0, 0, 700, 400});
    widget->setWidgetView(widget->createWidgetView());
    widget->setWidgetLayout(0, {700, 400});
    widget->tableView()->layoutIfNeeded();
    return widget;
}

TEST(TableWidgetTest, TheLayoutTurnsTheTableAndSizesItsRows) {
    struct Case {
        std::int32_t layout;
        double rowSize;
        bool turned;
        platform::ui::EdgeInsets insets;
    };
    // Layout 0 is the upright column with rows of 70 points. Layout 1 is the strip: its container
    // is turned, and the row size of 200 runs along the strip.
    const Case cases[] = {
        {0, 70, false, {}},
        {1, 200, true, {0, 0, 0, 390}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        WidgetRig rig;
        auto widget = makeWidget(rig);
        // The identifier is the base class's name, although the widget is a RowsWidget.
        EXPECT_EQ(widget->reuseIdentifier(), "F2TableWidgetController");
        // From the other layout, so that each case has something to undo.
        widget->setWidgetLayout(1 - c.layout, {700, 400});
        widget->setWidgetLayout(c.layout, {700, 400});
        const auto& table = widget->tableView();
        EXPECT_EQ(table->orientation, c.layout);
        EXPECT_EQ(widget->heightForRow(*table, IndexPath::forRow(0, 0)), c.rowSize);
        EXPECT_EQ(widget->tableWidgetView()->tableViewContainer()->transform().isIdentity(), !c.turned);
        // The table clips its contents in the column and stops clipping in the strip; going back
        // to the column has to restore it.
        EXPECT_EQ(table->clipsToBounds(), !c.turned);
        EXPECT_EQ(table->scrollIndicatorInsets(), c.insets);
        // The frame is the same in both layouts. In the 700 × 400 view it leaves 3 points at the
        // left and right (3 + 694 + 3), 33 at the top and 3 at the bottom (33 + 364 + 3).
        EXPECT_EQ(widget->tableWidgetView()->frame(), platform::ui::Rect(3, 33, 694, 364));
    }
}

TEST(TableWidgetTest, TheFirstVisibleRowStaysFirstAfterALayoutChange) {
    WidgetRig rig;
    auto widget = makeWidget(rig);
    const auto& table = widget->tableView();
    // Four rows of 70 points put the offset at 280 and row 4 at the top. In the strip the rows are
    // 200 points, so the offset must become 800; left at 280 it would show row 1 first.
    table->setContentOffset({0, 4 * 70});
    table->layoutIfNeeded();
    ASSERT_EQ(table->indexPathsForVisibleRows().front().row(), 4u);
    widget->setWidgetLayout(1, {700, 400});
    table->layoutIfNeeded();
    EXPECT_EQ(table->indexPathsForVisibleRows().front().row(), 4u);
    EXPECT_EQ(table->contentOffset().y, 4 * 200);
}

// An offset of exactly zero is moved to 1 once the table has come to rest, while 0.5 is already
// off zero and stays.
TEST(TableWidgetTest, TheScrollPositionNeverRestsAtZero) {
    WidgetRig rig;
    auto widget = makeWidget(rig);
    auto& table = *widget->tableView();
    struct Case {
        const char* what;
        double offset;
        // The callback that reports the end of a movement, called directly here so that no real
        // scrolling is needed.
        std::function<void()> rest;
        double after;
    };
    // A drag that goes on to decelerate has not come to rest, so its offset stays at 0; the end of
    // the deceleration corrects it, as in the first case.
    const Case cases[] = {
        {"deceleration ends at zero", 0, [&] { widget->didEndDecelerating(table); }, 1},
        {"at half a point it stays", 0.5, [&] { widget->didEndDecelerating(table); }, 0.5},
        {"an animation ends at zero", 0, [&] { widget->didEndScrollingAnimation(table); }, 1},
        {"scrolled to top", 0, [&] { widget->didScrollToTop(table); }, 1},
        {"a drag that will decelerate waits", 0, [&] { widget->didEndDragging(table, true); }, 0},
        {"a drag that stops", 0, [&] { widget->didEndDragging(table, false); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        table.setContentOffset({0, c.offset});
        c.rest();
        EXPECT_EQ(table.contentOffset().y, c.after);
    }
}

// Goes through real touches, where the cases above call the callbacks by hand, and so shows that
// the table reports its movements to the widget.
TEST(TableWidgetTest, AFingerThatPullsTheTableToTheTopLeavesItJustOffZero) {
    WidgetRig rig;
    auto widget = makeWidget(rig);
    rig.harness.show(widget);
    auto table = widget->tableView();
    // Two rows of 70 points down. The drag of 400 points is longer than that, so the table is
    // pulled past its top.
    table->setContentOffset({0, 140});
    // Flung back to the top and past it: the table comes to rest at the top.
    rig.harness.drag(table, {0, 400});
    // Gives the movement time to run out; the correction to 1 comes when the table has stopped.
    rig.harness.advance(3);
    EXPECT_EQ(table->contentOffset().y, 1);
}

TEST(TableWidgetTest, CellsLearnTheStripLayoutAndForgetItOnReuse) {
    WidgetRig rig;
    auto widget = makeWidget(rig);
    // Looks the cells up again on each call, since a layout change may put other cells on screen.
    // The number is an index into the visible cells, which equals the table's row while the table
    // stands at its top. A number past the last visible cell makes at() throw.
    auto cellAt = [&](std::size_t row) {
        auto cells = widget->tableView()->visibleCells();
        EXPECT_FALSE(cells.empty());
        return std::dynamic_pointer_cast<F2TableWidgetCell>(cells.at(row));
    };
    ASSERT_NE(cellAt(0), nullptr);
    EXPECT_EQ(cellAt(0)->widgetLayout(), 0);
    EXPECT_EQ(cellAt(2)->textLabel()->text(), "2");

    widget->setWidgetLayout(1, {700, 400});
    widget->tableView()->layoutIfNeeded();
    // The cell is kept in a variable so that the same object is checked before and after it is
    // prepared for reuse.
    auto turned = cellAt(0);
    EXPECT_EQ(turned->widgetLayout(), 1);
    turned->prepareForReuse();
    // Back to the default of 0: a reused cell must not bring the strip layout along into a column.
    EXPECT_EQ(turned->widgetLayout(), 0);
}

TEST(TableWidgetTest, TheTableIsAttachedOnlyWhileTheContentViewIsSet) {
    WidgetRig rig;
    auto widget = makeWidget(rig);
    // A copy of the pointer, so the table can still be asked after the content view has been taken
    // away.
    const auto table = widget->tableView();
    EXPECT_NE(table->dataSource(), nullptr);
    EXPECT_NE(table->delegate(), nullptr);
    widget->setWidgetView(nullptr);
    EXPECT_EQ(table->dataSource(), nullptr);
    EXPECT_EQ(table->delegate(), nullptr);
}

}  // namespace
}  // namespace widgets_test

namespace widgets_test {
namespace {

// A table widget view covered by a text (a failure, an empty list): the text takes the touches while
// shown; cleared, the text is empty and hidden and the table takes them again.
TEST(TableWidgetTest, AModalTextCoversTheTableUntilCleared) {
    auto view = F2ModalTextTableWidgetView::create("modal");
    view->setFrame({0, 0, 300, 200});
    // Lays out the subviews first, as the hit tests depend on their frames.
    view->layoutIfNeeded();
    // The centre of the 300 × 200 view, a point that both the table and the covering text contain.
    const platform::ui::Point middle{150, 100};
    ASSERT_TRUE(view->modalView()->isHidden());
    EXPECT_NE(view->hitTest(middle, nullptr), view->modalView());

    view->showModalText("No documents");
    EXPECT_FALSE(view->modalView()->isHidden());
    EXPECT_EQ(view->modalView()->text(), "No documents");
    EXPECT_EQ(view->modalView()->frame(), view->bounds());
    auto hit = view->hitTest(middle, nullptr);
    // The touch may land on a view inside the text view, so a descendant counts as well; the check
    // for null comes first because a hit test can find nothing.
    EXPECT_TRUE(hit && hit->isDescendantOf(view->modalView().get()));

    view->clearModalText();
    EXPECT_TRUE(view->modalView()->isHidden());
    EXPECT_EQ(view->modalView()->text(), "");
    hit = view->hitTest(middle, nullptr);
    EXPECT_TRUE(hit && hit->isDescendantOf(view->tableView().get()));
}

}  // namespace
}  // namespace widgets_test
