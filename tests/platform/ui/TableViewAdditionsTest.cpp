/*
 * Checks that a delegate or data source can tell which optional operations it implements, and that
 * a shifted cell and a view placed beneath it survive scrolling and relayout. Deselecting serves
 * both tests: it overrides one optional operation for the first, and for the second notes how many
 * sections the table reports while it loads.
 */
#include <gtest/gtest.h>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

using namespace platform::ui;

namespace {

class Rows : public TableViewDataSource {
public:
    std::size_t numberOfRows(TableView&, std::size_t) override { return 3; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath&) override { return TableViewCell::create(); }
};

class Deselecting : public TableViewDelegate {
public:
    std::optional<IndexPath> willDeselect(TableView&, const IndexPath&) override { return std::nullopt; }
    std::optional<double> heightForHeader(TableView& table, std::size_t) override {
        sectionsSeen = table.numberOfSections();
        return std::nullopt;
    }
    std::size_t sectionsSeen = 0;
};

}  // namespace

TEST(TableViewAdditionsTest, RespondsTellsAnImplementationFromTheDefault) {
    auto table = TableView::create({0, 0, 320, 480});
    Deselecting delegate;
    Rows rows;
    // The two defaults must run before responds() is asked about them: willSelect and
    // titleForHeader are not overridden, and it is after these calls that false is expected.
    // moveRow is not overridden either, but it has not been called, so it still answers true.
    delegate.willDeselect(*table, IndexPath{0, 0});
    delegate.willSelect(*table, IndexPath{0, 0});
    rows.titleForHeader(*table, 0);
    EXPECT_TRUE(delegate.responds(TableViewOperation::WillDeselect));
    EXPECT_FALSE(delegate.responds(TableViewOperation::WillSelect));
    EXPECT_FALSE(rows.responds(TableViewOperation::TitleForHeader));
    EXPECT_TRUE(rows.responds(TableViewOperation::MoveRow));  // not called yet
}

TEST(TableViewAdditionsTest, SlidCellsAndViewsBelowThemSurviveLayout) {
    auto table = TableView::create({0, 0, 320, 480});
    auto rows = std::make_shared<Rows>();
    auto delegate = std::make_shared<Deselecting>();
    table->setDataSource(rows);
    table->setDelegate(delegate);
    table->reloadData();
    // The counts being loaded are those the delegate sees.
    EXPECT_EQ(delegate->sectionsSeen, 1u);
    auto cell = table->cellForRow(IndexPath{0, 1});
    auto strip = View::create(cell->frame());
    table->insertSubviewBelow(strip, cell.get());
    // Row 1 starts at y = 44. The translation changes x alone, so the frame must read (-55, 44)
    // after both layout passes.
    cell->setTransform(AffineTransform::translation(-55, 0));
    // One point down and back gives layout two changed offsets while row 1 stays in sight.
    table->setContentOffset({0, 1});
    table->layoutIfNeeded();
    table->setContentOffset({0, 0});
    table->layoutIfNeeded();
    EXPECT_EQ(cell->frame().x(), -55);
    EXPECT_EQ(cell->frame().y(), 44);
    EXPECT_EQ(strip->superview(), table);
    auto& subviews = table->subviews();
    auto stripAt = std::find(subviews.begin(), subviews.end(), strip);
    auto cellAt = std::find(subviews.begin(), subviews.end(), cell);
    // Subviews are ordered back to front, so the strip must come first.
    EXPECT_LT(stripAt, cellAt);
}
