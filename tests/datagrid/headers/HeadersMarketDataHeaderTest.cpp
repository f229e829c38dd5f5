// The market grid header built from a data source: rows, group titles, sort arrows, the pinned
// first caption, separators, taps and the sorting switch; and the builder's plain header row.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewCell.h"
#include "src/datagrid/gridview/F2GridViewDataSource.h"
#include "src/datagrid/headers/F2GenericDataHeaderView.h"
#include "src/datagrid/headers/F2GridColumnHeader.h"
#include "src/datagrid/headers/F2MarketDataHeader.h"
#include "src/datagrid/headers/F2MarketDataHeaderBuilder.h"
#include "src/datagrid/headers/F2MarketDataHeaderBuilderSource.h"
#include "src/datagrid/headers/F2MarketDataHeaderButton.h"
#include "src/datagrid/headers/F2MarketDataHeaderDelegate.h"
#include "src/datagrid/headers/F2MarketDataHeaderSelectDelegate.h"
#include "src/datagrid/headers/F2MarketDataHeaderWidthReserving.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::Rect;

// Used by both sources in these tests; `group` matters only to HeaderSource, where it marks a
// title standing over several columns.
struct HeaderColumn {
    std::string title;
    double width;
    bool group = false;
};

// Header rows of titles and widths; row visibility and alignments as given.
class HeaderSource : public F2GridViewDataSource, public F2MarketDataHeaderWidthReserving {
public:
    std::vector<std::vector<HeaderColumn>> rows;
    // Rows beyond the end of this list count as visible, so an empty list hides nothing.
    std::vector<bool> visible;
    // Stays −1 until the header reports a width, which tells "never called" from a reserved width
    // of 0.
    double reserved = -1;

    // The grid's own body: one row of five columns, wider than the grid, so that it scrolls.
    std::size_t numberOfRowsForGridView(F2GridView&, std::size_t) override { return 1; }
    std::size_t numberOfColumnsForGridView(F2GridView&, std::size_t) override { return 5; }
    std::shared_ptr<F2GridViewCell> cellForRow(F2GridView&, std::size_t, std::size_t, std::size_t) override {
        return F2GridViewCell::create({}, "cell");
    }
    // Five columns of 200 make 1000 in a grid of 500, leaving 500 to scroll.
    double widthForColumn(F2GridView&, std::size_t) override { return 200; }

    std::optional<std::size_t> numberOfHeaderRows() override { return rows.size(); }
    std::optional<std::size_t> numberOfHeaderColumnsInRow(std::size_t row) override { return rows.at(row).size(); }
    std::optional<bool> isVisibleHeaderRow(std::size_t row) override { return row < visible.size() ? visible[row] : true; }
    std::optional<double> widthForHeaderColumn(F2GridView&, std::size_t column, std::size_t row) override {
        // at() throws on a bad index, so a header asking for a cell that does not exist fails the
        // test instead of reading stray memory.
        return rows.at(row).at(column).width;
    }
    std::optional<std::string> textForHeaderColumn(std::size_t column, std::size_t row) override { return rows.at(row).at(column).title; }
    bool isGroupComponentInColumn(std::size_t column, std::size_t row) override { return rows.at(row).at(column).group; }
    void setReservedWidthInHeader(double width) override { reserved = width; }
};

// Which top corners the view's mask cuts: {top-left, top-right}.
std::pair<bool, bool> roundedTopCorners(const platform::ui::View& view) {
    const auto& mask = view.layer()->mask();
    if (!mask) return {false, false};
    const auto size = view.bounds().size;
    auto context = platform::ui::GraphicsContext::createBitmap(size, 1);
    mask->drawInContext(*context);
    auto image = context->makeImage();
    return {image->pixel(0, 0).alpha < 0.5, image->pixel(static_cast<int>(size.width) - 1, 0).alpha < 0.5};
}

class RecordingHeaderDelegate : public F2MarketDataHeaderDelegate {
public:
    void selectedHeader(F2MarketDataHeader&, F2GridColumnHeader&, unsigned column) override { taps.push_back(column); }
    std::vector<unsigned> taps;
};

class HeadersMarketDataHeaderTest : public ::testing::Test {
protected:
    // The group's 200 equals the two columns of 100 beneath it, and both rows start with an 80
    // wide first column, so the edges line up.
    void SetUp() override {
        // A group title over Last and Chg, then the column titles.
        source_->rows = {{{"", 80}, {"Prices", 200, true}}, {{"Name", 80}, {"Last", 100}, {"Chg", 100}}};
    }
    // Builds a fresh header from what `source_` holds at that moment, so a test changes the source
    // first and then calls this again.
    std::shared_ptr<F2MarketDataHeader> make() { return F2MarketDataHeader::create(40, delegate_, source_, grid_); }
    // Searches by row and column rather than by position among the subviews, since first-column
    // headers are brought to the front and the order changes. The row is the source's number,
    // which hidden rows above do not shift. Null if there is no such header.
    static std::shared_ptr<F2GridColumnHeader> at(const F2MarketDataHeader& header, unsigned row, unsigned column) {
        for (const auto& subview : header.subviews()) {
            auto h = std::dynamic_pointer_cast<F2GridColumnHeader>(subview);
            if (h && h->row() == row && h->column() == column) return h;
        }
        return nullptr;
    }

    // Declared first, so the harness stands before the grid is created and outlives it.
    testing_support::ScreenHarness harness_{testing_support::ScreenHarness::Options::pad()};
    std::shared_ptr<HeaderSource> source_ = std::make_shared<HeaderSource>();
    std::shared_ptr<RecordingHeaderDelegate> delegate_ = std::make_shared<RecordingHeaderDelegate>();
    std::shared_ptr<F2GridView> grid_ = F2GridView::create({0, 0, 500, 300});
};

TEST_F(HeadersMarketDataHeaderTest, BuildsVisibleRowsWithGroupsSeparatorsAndReservedArrowRoom) {
    auto header = make();
    // The source learns the room for the sort arrow while the header is being built, without
    // further calls.
    EXPECT_DOUBLE_EQ(source_->reserved, F2GridColumnHeader::widthForSortingIndicator());
    // Two visible rows of 34; the five subviews are two headers from the first row and three from
    // the second.
    EXPECT_DOUBLE_EQ(header->frame().height(), 68);
    ASSERT_EQ(header->subviews().size(), 5u);
    auto group = at(*header, 0, 1);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->frame(), (Rect{80, 0, 200, 34}));
    EXPECT_FALSE(group->isEnabled());
    group->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    EXPECT_TRUE(delegate_->taps.empty()) << "a group title cannot be tapped";
    // Left edge after 80 + 100, top edge below the 34 of the group row.
    EXPECT_EQ(at(*header, 1, 2)->frame(), (Rect{180, 34, 100, 34}));
    EXPECT_EQ(at(*header, 1, 2)->title(platform::ui::ControlState::Normal), "CHG");
    for (const auto& subview : header->subviews()) {
        EXPECT_TRUE(std::static_pointer_cast<F2GridColumnHeader>(subview)->rightSeparator()) << "built at width 0: every one";
    }
    // One pinned header for each of the two rows, the blank one above "Name" included.
    ASSERT_EQ(header->firstColumn().size(), 2u);
    EXPECT_TRUE(header->colHeaderBackground());
    EXPECT_TRUE(header->selectedColHeaderBackground());
    EXPECT_EQ(at(*header, 1, 0)->backgroundImage(platform::ui::ControlState::Selected), header->selectedColHeaderBackground());
    auto other = platform::ui::Image::create(4, 4);
    header->setSelectedColHeaderBackground(other);
    EXPECT_EQ(at(*header, 1, 0)->backgroundImage(platform::ui::ControlState::Highlighted), other) << "built buttons change at once";

    at(*header, 1, 2)->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    // The delegate is told the column within the grid, 2 for Chg, and just once.
    EXPECT_EQ(delegate_->taps, std::vector<unsigned>{2});

    // Hiding the first row leaves 34 of height and three headers. The remaining ones still answer
    // to row 1 although they now lie at the top.
    source_->visible = {false, true};
    auto oneRow = make();
    EXPECT_DOUBLE_EQ(oneRow->frame().height(), 34);
    EXPECT_EQ(oneRow->subviews().size(), 3u);
    EXPECT_DOUBLE_EQ(at(*oneRow, 1, 0)->frame().y(), 0) << "the hidden row takes no room";

    source_->rows.clear();
    auto none = make();
    EXPECT_DOUBLE_EQ(none->frame().height(), 0);
    EXPECT_TRUE(none->subviews().empty());
}

TEST_F(HeadersMarketDataHeaderTest, SortArrowsGoOnTheSortedColumnOfTheLastRow) {
    auto header = make();
    // Styles are 0 for no arrow, 1 for ascending and 2 for descending; absolute and relative
    // sorting look alike.
    struct Case {
        GridSortOptions options;
        int styleOfChg, styleOfLast;
    };
    const Case cases[] = {
        {{2, GridSortOptionNone, GridSortTypeAbsoluteDescending}, 0, 0},
        {{2, GridSortOptionAllRows, GridSortTypeAbsoluteDescending}, 2, 0},
        {{1, GridSortOptionWithinGroups, GridSortTypeRelativeAscending}, 0, 1},
        {{1, GridSortOptionAllRows, GridSortTypeAbsoluteAscending}, 0, 1},
        {{1, GridSortOptionAllRows, GridSortTypeRelativeDescending}, 0, 2},
    };
    // One header goes through all cases, so each also checks that the arrow before it is cleared:
    // Chg has style 2 in the second case and must be back to 0 in the third, when Last takes over.
    for (const auto& c : cases) {
        // In the first case column and type are filled in, yet GridSortOptionNone alone keeps the
        // arrow off.
        header->setSortOptions(c.options);
        EXPECT_EQ(at(*header, 1, 2)->style(), c.styleOfChg);
        EXPECT_EQ(at(*header, 1, 1)->style(), c.styleOfLast);
        EXPECT_EQ(at(*header, 0, 1)->style(), 0) << "not in the group row";
        // The indicator view exists only while there is an arrow to show.
        EXPECT_EQ(static_cast<bool>(at(*header, 1, 2)->sortIndicator()), c.styleOfChg != 0);
    }
    // A rebuild styles the sorted column in every row but never a group title.
    header->didLoadData();
    // The last case, descending on column 1, survives the reload. The group title also has column
    // number 1, so only its being a group keeps the arrow off it.
    EXPECT_EQ(at(*header, 0, 1)->style(), 0);
    EXPECT_EQ(at(*header, 1, 1)->style(), 2);
    // Looked up after the reload, so that the arrow belongs to the header now on show.
    auto arrow = at(*header, 1, 1)->sortIndicator();
    ASSERT_TRUE(arrow);
    const Rect last = at(*header, 1, 1)->bounds();
    // In a header 100 wide the arrow ends at 92.
    EXPECT_DOUBLE_EQ(arrow->frame().x() + arrow->frame().width(), last.width() - 8) << "one column padding from the right";
    at(*header, 1, 1)->setHighlighted(true);
    EXPECT_TRUE(arrow->isHighlighted()) << "the arrow shows its selected image";
}

TEST_F(HeadersMarketDataHeaderTest, TopCornersAreRoundedAtTheEnds) {
    // What one header should look like: its place, then whether each top corner is cut.
    struct Corners {
        unsigned row, column;
        bool topLeft, topRight;
    };
    struct Case {
        const char* name;
        std::vector<std::vector<HeaderColumn>> rows;
        std::vector<Corners> expected;
    };
    // With two rows "Name" is the last subview, but "Prices" lies further right in the top row and
    // takes the right corner. A single header is both ends at once and gets both. With an empty
    // top row nothing lies further right there, so the right corner stays with "Name".
    const Case cases[] = {
        // The top-right header is the last subview (a first-column one, brought to the front)
        // unless a top-row header lies further right.
        {"two rows", {{{"", 80}, {"Prices", 200, true}}, {{"Name", 80}, {"Last", 100}, {"Chg", 100}}},
         {{0, 0, true, false}, {0, 1, false, true}, {1, 0, false, false}, {1, 2, false, false}}},
        {"one row", {{{"Name", 80}, {"Last", 100}}}, {{0, 0, true, false}, {0, 1, false, true}}},
        {"a single header", {{{"Name", 80}}}, {{0, 0, true, true}}},
        {"an empty first row", {{}, {{"Name", 80}, {"Last", 100}}}, {{1, 0, false, true}, {1, 1, false, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        source_->rows = c.rows;
        auto header = make();
        for (const auto& e : c.expected) {
            auto button = at(*header, e.row, e.column);
            ASSERT_TRUE(button) << e.row << "," << e.column;
            EXPECT_EQ(roundedTopCorners(*button), std::pair(e.topLeft, e.topRight)) << e.row << "," << e.column;
        }
    }
}

TEST_F(HeadersMarketDataHeaderTest, FirstCaptionStaysPinnedAndSortingCanBeSwitchedOff) {
    // The header must be installed in a shown grid with a data source, because the pinning is
    // driven by the grid's scrolling.
    auto header = make();
    auto root = platform::ui::View::create();
    harness_.show(root);
    root->addSubview(grid_);
    grid_->setDataSource(source_);
    grid_->setGridHeaderView(header);
    grid_->reloadData();
    harness_.pump();

    harness_.scroll(grid_, {120, 0});
    // The distance actually scrolled is read back instead of being taken as 120; the check that
    // follows only makes sure it is large enough for the pinning to be visible.
    const double offset = grid_->contentOffset().x;
    ASSERT_GT(offset, 60) << "the grid scrolled";
    // Header frames are in content coordinates, so standing still on screen means moving right by
    // the scroll offset.
    for (const auto& first : header->firstColumn()) EXPECT_DOUBLE_EQ(first->frame().x(), offset);
    EXPECT_DOUBLE_EQ(at(*header, 1, 1)->frame().x(), 80) << "the others scroll with the grid";
    EXPECT_EQ(header->subviews().back(), header->firstColumn().back()) << "in front of the scrolled titles";
    grid_->setContentOffset({-30, 0});  // pulled past the start
    // Brings the pinned frames up to date with the new offset before they are read; −30 is held at
    // 0.
    grid_->layoutIfNeeded();
    for (const auto& first : header->firstColumn()) EXPECT_DOUBLE_EQ(first->frame().x(), 0) << "never before the content";

    header->setSortingEnabled(false);
    EXPECT_FALSE(at(*header, 1, 1)->isEnabled());
    header->setSortingEnabled(true);
    EXPECT_TRUE(at(*header, 1, 1)->isEnabled());
    // Switching sorting on again must not simply enable every header, or group titles would become
    // tappable.
    EXPECT_FALSE(at(*header, 0, 1)->isEnabled()) << "a group title stays off";
}

// A builder source of fixed cells.
class BuilderSource : public F2MarketDataHeaderBuilderSource {
public:
    std::vector<HeaderColumn> cells;
    std::vector<int> alignments;
    int headerBuilderNumberOfCells() override { return static_cast<int>(cells.size()); }
    float headerBuilderWidthForCellAtIndex(int i, platform::ui::View&) override { return static_cast<float>(cells.at(i).width); }
    std::string headerBuilderTitleForCellAtIndex(int i) override { return cells.at(i).title; }
    // Needs one entry per cell; at() throws if `alignments` is shorter than `cells`.
    int headerBuilderTextAlignmentForCellAtIndex(int i) override { return alignments.at(i); }
};

class RecordingSelect : public F2MarketDataHeaderSelectDelegate {
public:
    void didSelectHeaderCell(F2MarketDataHeaderButton& button) override { selected.push_back(button.cellIndex()); }
    std::vector<int> selected;
};

TEST_F(HeadersMarketDataHeaderTest, BuilderMakesOneRowOfTitlesAsGiven) {
    BuilderSource source;
    // The trailing blank and the small first letter are there to show that this builder, unlike
    // the market header above, takes titles as they are.
    source.cells = {{"Name ", 100}, {"last", 80}, {"Chg", 70}};
    source.alignments = {0, 2, 1};
    auto select = std::make_shared<RecordingSelect>();
    auto view = F2MarketDataHeaderBuilder::makeHeaderUsingSource(source, select, {0, 0, 250, 44});
    // The row is 30 high whatever the frame passed in says; here 44 was offered. Position and
    // width are kept.
    EXPECT_EQ(view->frame(), (Rect{0, 0, 250, 30}));
    ASSERT_EQ(view->subviews().size(), 3u);
    auto second = std::static_pointer_cast<F2MarketDataHeaderButton>(view->subviews()[1]);
    EXPECT_EQ(second->title(platform::ui::ControlState::Normal), "last") << "neither trimmed nor upper-cased";
    EXPECT_EQ(second->frame(), (Rect{100, 0, 80, 30}));
    // The second cell's alignment value 2 ends up as right-aligned content.
    EXPECT_EQ(second->contentHorizontalAlignment(), platform::ui::ControlContentHorizontalAlignment::Right);
    // Recognises a separator by its looks, a black subview one point wide, as the button is only
    // seen as a plain view here.
    auto separators = [](const std::shared_ptr<platform::ui::View>& button) {
        return std::count_if(button->subviews().begin(), button->subviews().end(),
                             [](const auto& v) { return v->frame().width() == 1 && v->backgroundColor() == platform::ui::Color::black(); });
    };
    EXPECT_EQ(separators(view->subviews()[0]), 1);
    // 100 + 80 + 70 is exactly 250, so the last button ends at the view's edge, while the first
    // ends at 100 and gets its line.
    EXPECT_EQ(separators(view->subviews()[2]), 0) << "the last button reaches the view's width";
    second->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    EXPECT_EQ(select->selected, std::vector<int>{1});
    ASSERT_EQ(view->firstColumnHeaders().size(), 1u);
    EXPECT_EQ(view->firstColumnHeaders()[0], view->subviews()[0]);
    // Kept before the loop because scrolling brings this button to the front, after which index 0
    // is a different one.
    const auto first = view->subviews()[0];
    // Pairs of visible left edge and expected position: 40 is followed as it is, −5 is held at 0.
    for (const auto& [visibleX, x] : {std::pair{40.0, 40.0}, std::pair{-5.0, 0.0}}) {
        view->didScrollTo(*grid_, {visibleX, 0, 250, 30});
        EXPECT_DOUBLE_EQ(first->frame().x(), x) << "pinned to the visible left edge, never before the content";
        EXPECT_EQ(view->subviews().back(), first) << "brought to the front";
    }
}

}  // namespace
