/*
 * Checks the header cell that wraps an ordinary grid cell, first alone and then inside a grid. The
 * first test builds the wrapper directly and follows layout, reuse and selection through to the
 * hosted cell, using a recording cell that notes each call. The second feeds such wrappers to a
 * grid header through a data source that refuses to select them, then sends a touch to one. There
 * the hosted cell's record and the data source's list of selected headers show together what the
 * tap did.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Touch.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/gridview/F2GridViewImageCell.h"
#include "src/datagrid/tablegrid/F2TableGridFixedRowCell.h"
#include "src/datagrid/tablegrid/F2TableGridHeaderView.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/datagrid/TableGridHeaderFixture.h"

using namespace platform::ui;
using testing_support::ScreenHarness;

namespace {

// A grid cell that records how it was selected and prepared.
struct RecordingCell : F2GridViewCell {
    using F2GridViewCell::F2GridViewCell;
    static std::string reuseIndentifier() { return "RecordingCell"; }
    static std::shared_ptr<RecordingCell> cell() { return makeCell<RecordingCell>(); }
    int prepared = 0;
    std::vector<std::pair<bool, bool>> selections;  // (selected, animated)
    // The base class does its own reset first; the count then tells a test that the call reached
    // this cell.
    void prepareForReuse() override {
        F2GridViewCell::prepareForReuse();
        ++prepared;
    }
    using F2GridViewCell::setSelected;
    // Records the animation flag as received, which the selected state alone would not reveal.
    void setSelected(bool selected, bool animated) override {
        F2GridViewCell::setSelected(selected, animated);
        selections.emplace_back(selected, animated);
    }
};

// What a market-data cell offers the fixed-row cell.
struct MarketLikeCell : F2GridViewImageCell {
    using F2GridViewImageCell::F2GridViewImageCell;
    static std::shared_ptr<MarketLikeCell> cell() { return makeCell<MarketLikeCell>(); }
    // The two paddings differ, so a wrapper that swapped left and right would fail the test.
    double paddingHorizontalLeft() const { return 6; }
    double paddingHorizontalRight() const { return 9; }
};

}  // namespace

TEST(F2TableGridFixedRowCell, HostsTheGridCellWithoutTheHeaderCellsOwnViews) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto hosted = RecordingCell::cell();
    auto fixed = F2TableGridFixedRowCell::create(hosted, nullptr, Rect{});
    EXPECT_EQ(fixed->gridViewCell(), hosted);
    EXPECT_EQ(fixed->textLabel(), nullptr);
    EXPECT_EQ(fixed->borderView(), nullptr);
    EXPECT_EQ(fixed->imageView(), nullptr);  // a plain grid cell has no image view
    EXPECT_EQ(fixed->backgroundView(), hosted->selectedBackground());
    // NaN means that no width limit is set. It never equals itself, so the check needs isnan and
    // not a comparison.
    EXPECT_TRUE(std::isnan(fixed->minWidth()) && std::isnan(fixed->maxWidth()));
    EXPECT_EQ(hosted->row(), nullptr);

    // The hosted cell fills the cell at the maximum width.
    fixed->setFrame(Rect(0, 0, 120, 26));
    // The wrapper is 120 wide but limited to 90, so the hosted cell gets a width of min(120, 90) =
    // 90 and the full height of 26.
    fixed->setMaxWidth(90);
    fixed->layoutIfNeeded();
    EXPECT_EQ(hosted->superview(), fixed);
    EXPECT_EQ(hosted->frame(), Rect(0, 0, 90, 26));

    // Compares with the count before the call, so any preparation done while the cells were set up
    // does not matter.
    const int before = hosted->prepared;
    fixed->prepareForReuse();
    EXPECT_EQ(hosted->prepared, before + 1);
    EXPECT_EQ(fixed->maxWidth(), 90);  // only the hosted cell is prepared

    fixed->setSelected(true, true);
    EXPECT_TRUE(fixed->isSelected());
    EXPECT_EQ(hosted->selections.back(), (std::pair{true, true}));  // the caller's animation flag

    auto image = F2GridViewImageCell::cell();
    // A cell with an image lends its own image view to the wrapper: the same object is expected,
    // not a copy.
    EXPECT_EQ(F2TableGridFixedRowCell::createWithImageCell(image, nullptr, Rect{})->imageView(), image->imageView());
    auto market = MarketLikeCell::cell();
    auto fromMarket = F2TableGridFixedRowCell::createWithMarketDataCell(market, nullptr, Rect{});
    EXPECT_EQ(fromMarket->imageView(), market->imageView());
    EXPECT_EQ(fromMarket->paddingHorizontalLeft(), 6);
    EXPECT_EQ(fromMarket->paddingHorizontalRight(), 9);
}

namespace {

// Header rows made of fixed-row cells; the data source refuses to select them, as grid data
// providers do.
struct FixedRowSource : TableGridHeaderFixture {
    // Kept in the order the header asked for its cells, which also holds on to each hosted cell
    // for the test.
    std::vector<std::shared_ptr<RecordingCell>> hosted;
    std::shared_ptr<F2TableGridHeaderCell> cellForHeaderColumn(F2GridView&, std::size_t, std::size_t) override {
        hosted.push_back(RecordingCell::cell());
        return F2TableGridFixedRowCell::create(hosted.back(), nullptr, Rect{});
    }
    bool shouldSelectHeaderCell(F2GridView&, F2TableGridHeaderCell& cell) override {
        // Refuses wrappers only; any other kind of header cell may still be selected.
        return dynamic_cast<F2TableGridFixedRowCell*>(&cell) == nullptr;
    }
};

}  // namespace

TEST(F2TableGridFixedRowCell, ATapDeselectsAndIsReportedOnce) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto source = std::make_shared<FixedRowSource>();
    source->headerHeights = std::vector<double>{26};
    // One header row of two columns, each 100 wide, so the touch at x = 150 below falls in the
    // second, column 1 of row 0.
    source->headerWidths = {{100, 100}};
    auto root = View::create();
    harness.show(root);
    auto grid = F2GridView::create(Rect(0, 0, 200, 300));
    root->addSubview(grid);
    auto header = F2TableGridHeaderView::create(Rect(0, 0, 200, 10));
    // Data source and header view are both in place before the reload, and the pump lets the
    // header lay out its cells; cellForColumn is asked only after that.
    grid->setDataSource(source);
    grid->setGridHeaderView(header);
    grid->reloadData();
    harness.pump();

    auto fixed = std::dynamic_pointer_cast<F2TableGridFixedRowCell>(header->cellForColumn(1, 0));
    ASSERT_TRUE(fixed);
    auto touch = Touch::create(Point{150, 10});
    // The touch goes straight to the cell, without hit testing and with no event.
    fixed->touchesBegan({touch}, nullptr);
    EXPECT_FALSE(fixed->isSelected());  // refused by the data source
    fixed->touchesEnded({touch}, nullptr);
    // Refusing the selection does not silence the tap: the data source is still told, once, when
    // the touch ends.
    ASSERT_EQ(source->selected.size(), 1u);
    EXPECT_EQ(source->selected[0], fixed.get());
    EXPECT_FALSE(fixed->isSelected());
    auto hosted = std::static_pointer_cast<RecordingCell>(fixed->gridViewCell());
    // The end of the tap deselects with animation, and that reaches the hosted cell as its last
    // recorded call.
    EXPECT_EQ(hosted->selections.back(), (std::pair{false, true}));
}
