// Column sizing and the column header model of the market data source, on small in-memory views:
// minimum width, header reserve, caps, shared stretch and its rounding; header rows, groups,
// visibility, texts and their cache.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "src/datagrid/gridview/F2GridUI.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/market/F2MarketDataSource.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/foundation/kxcpplib/viewlib/ColumnComponent.h"
#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/datagrid/MarketTestSupport.h"

namespace {

using market_test::deliverView;
using market_test::FixtureCell;
using market_test::FixtureColumn;
using market_test::FixtureTable;
using market_test::fixtureView;
using market_test::group;
using market_test::leaf;

// Starts each test with a source that has no rows in place; the test then puts in its own view
// with load. The grid is never given the source: it is only passed as an argument, and its frame
// supplies the room that columns may stretch into. Expected widths are built from the same font
// measures and padding as the grid's own, so they do not depend on a particular font.
class MarketColumnsTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>();
        source_ = F2MarketDataSource::create("FIXTURE", 117, {});
        harness_->pump();  // the offline first load fails: nothing in place
        grid_ = F2GridView::create({0, 0, 100, 400});
        mode_ = F2GridUI::currentMode();
        padding_ = F2GridUI::widthColumnPaddingForMode(mode_);
    }
    void TearDown() override {
        source_.reset();
        grid_.reset();
        harness_.reset();
    }

    // Goes straight into the raw data without a request, so the source has the new view when this
    // returns.
    void load(FixtureTable table) { deliverView(*source_->rawData(), fixtureView({std::move(table)})); }
    // Measures the title as the header shows it, after textForHeader, and rounds up: 41.2 becomes
    // 42. Measuring the raw title would give another width wherever the two texts differ.
    double titleWidth(const std::string& title) const {
        return std::ceil(F2GridUI::sizeWithFont(F2GridUI::fontHeaderForMode(mode_), F2GridUI::textForHeader(title)).width);
    }
    // Cell texts are measured as they stand, in the font the source picks for that column.
    double cellWidth(const std::string& text, std::size_t column) const {
        return std::ceil(F2GridUI::sizeWithFont(source_->fontForColumn(column), text).width);
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<F2MarketDataSource> source_;
    std::shared_ptr<F2GridView> grid_;
    F2GridMode mode_ = 0;
    double padding_ = 0;
};

TEST_F(MarketColumnsTest, AdjustedWidthsKeepTheMinimumTheHeaderReserveAndTheCaps) {
    const std::string longText(400, 'W');
    // Each column is ruled by something else: column 1 has narrow cells and no title, column 2 a
    // title wider than its digits, column 3 a text of 400 wide letters that runs into the cap.
    const FixtureTable table{{},
                             {{{"A", 0}, {"1", 1}, {"2", 2}, {longText, 0}}, {{"B", 0}, {"1", 1}, {"3", 3}, {"x", 0}}},
                             {},
                             {leaf(""), leaf(""), leaf("A long header title", Column::PRICE), leaf("", Column::CHANGE)}};
    load(table);
    // Narrow cells under an empty title: the minimum.
    EXPECT_DOUBLE_EQ(source_->adjustedSizeForColumn(1).width, 10 + 2 * padding_);

    // The reserve replaces the floor of 10 under an empty title. With a padding of 4, for example,
    // column 1 goes from 10 + 8 = 18 to 20 + 8 = 28.
    source_->setReservedWidthInHeader(20);
    load(table);  // sizes are worked out again for each reply
    struct Case {
        const char* name;
        std::size_t column;
        double expected;
    };
    // The reserve is added to a title but stands alone where the title is empty. The wider of
    // header and cells then gets padding on both sides, and the cap comes last: column 3 ends at
    // the maximum itself, not at the maximum plus padding.
    const std::vector<Case> cases = {
        {"the reserve beside an empty title", 1, 20 + 2 * padding_},
        {"a header title plus the reserve wider than the cells", 2, titleWidth("A long header title") + 20 + 2 * padding_},
        {"a data column stops at the mode's maximum", 3, F2GridUI::widthMaxForDataColumnForMode(mode_)},
        {"the first column from its cells",
         0,
         std::min(std::max({cellWidth("A", 0), cellWidth("B", 0), 20.0}) + 2 * padding_,
                  F2GridUI::widthMaxForSecurityColumnForMode(mode_))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(source_->adjustedSizeForColumn(c.column).width, c.expected);
    }
    // Types come from the bottom header row: text columns left, the others right.
    EXPECT_EQ(source_->textAlignmentForColumn(0), platform::ui::TextAlignment::Left);
    EXPECT_EQ(source_->textAlignmentForColumn(2), platform::ui::TextAlignment::Right);
    // Column 9 lies past the four columns and gets the default type instead of an error.
    EXPECT_EQ(source_->typeOfColumn(9), Column::DEFAULT);
}

TEST_F(MarketColumnsTest, SpareRoomIsSharedByTheColumnsOfTheWidestSectionAndRoundedHalfUp) {
    load({{}, {{{"A", 0}, {"1", 1}}, {{"B", 0}, {"2", 2}}}, {}, {leaf("N"), leaf("V", Column::PRICE)}});
    const double max = source_->cacheMaxWidth();
    ASSERT_EQ(source_->cacheMaxNumberOfColumns(), 2u);
    EXPECT_DOUBLE_EQ(max, source_->adjustedSizeForColumn(0).width + source_->adjustedSizeForColumn(1).width);
    const double adjusted = source_->adjustedSizeForColumn(1).width;
    // The rounding cases below need a whole starting width: from 30.3, a share of 0.4 would round
    // up to 31 instead of staying at the adjusted width.
    ASSERT_EQ(adjusted, std::floor(adjusted)) << "adjusted widths are whole here";

    struct Case {
        double share;
        double expected;
    };
    // The frame is wider than the data by twice the share, so each of the two columns gets one
    // share. With adjusted widths of 30 and 30, a frame of 60.8 gives 30.4 and rounds to 30, 61
    // gives 30.5 and rounds to 31, and 80 gives 40.
    for (const Case c : {Case{0.4, adjusted}, Case{0.5, adjusted + 1}, Case{10.0, adjusted + 10}}) {
        SCOPED_TRACE(c.share);
        grid_->setFrame({0, 0, max + 2 * c.share, 400});
        EXPECT_DOUBLE_EQ(source_->widthForColumn(*grid_, 1), c.expected);
    }
    grid_->setFrame({0, 0, max / 2, 400});  // narrower than the data: the grid scrolls
    EXPECT_DOUBLE_EQ(source_->widthForColumn(*grid_, 1), adjusted);
}

TEST_F(MarketColumnsTest, HeaderRowsGroupsAndVisibilityFollowTheColumnModel) {
    // Row 0: "Name" (hides its child header), "Market" over three leaves, "Risk" over one.
    const std::vector<FixtureColumn> columns = {
        group("Name", {leaf("Security")}, true),
        group(" Market ", {leaf("Last", Column::PRICE), leaf("Chg", Column::CHANGE), leaf("Time", Column::TIME)}),
        group("Risk", {leaf("Vol", Column::NEGATIVE_CHANGE)}, true),
    };
    // The row has five cells, one for each leaf: one under "Name", three under "Market" and one
    // under "Risk". Header row 0 therefore counts 3 columns and row 1 counts 5.
    load({{}, {{{"A", 0}, {"1", 1}, {"2", 2}, {"10:00:00", 0}, {"3", 3}}}, {}, columns});

    EXPECT_EQ(source_->numberOfHeaderRows(), 2u);
    EXPECT_EQ(source_->numberOfHeaderColumnsInRow(0), 3u);
    EXPECT_EQ(source_->numberOfHeaderColumnsInRow(1), 5u);
    // The spaces around " Market " are trimmed as well as the letters raised.
    EXPECT_EQ(source_->textForHeaderColumn(1, 0), "MARKET");
    EXPECT_EQ(source_->textForHeaderColumn(2, 1), "CHG");
    EXPECT_EQ(source_->textForHeaderColumn(7, 1), "");
    // A header column index means something only together with its row: index 1 is the "Market"
    // group in row 0 and the "Last" leaf in row 1.
    EXPECT_TRUE(source_->isGroupComponentInColumn(1, 0));
    EXPECT_FALSE(source_->isGroupComponentInColumn(1, 1));
    EXPECT_EQ(source_->isVisibleHeaderRow(0), true);
    EXPECT_EQ(source_->isVisibleHeaderRow(1), true);  // "Market" shows its child headers

    // "Market" covers data columns 1 to 3, since column 0 lies under "Name"; its header must be as
    // wide as those three together to stay in line with them.
    double leaves = 0;
    for (std::size_t column = 1; column <= 3; ++column) leaves += source_->widthForColumn(*grid_, column);
    EXPECT_DOUBLE_EQ(source_->widthForHeaderColumn(*grid_, 1, 0).value_or(-1), leaves);
    // Row 0 ends at index 2. Index 3 answers a real width of 0, as a missing value would turn into
    // -1 here and fail.
    EXPECT_DOUBLE_EQ(source_->widthForHeaderColumn(*grid_, 3, 0).value_or(-1), 0);

    // Only groups that hide their child headers above: row 1 is not shown.
    load({{}, {{{"A", 0}, {"1", 1}}}, {}, {group("Name", {leaf("Security")}, true), group("V", {leaf("Last")}, true)}});
    EXPECT_EQ(source_->isVisibleHeaderRow(1), false);

    // A leaf first on the top-level list stops the walk of row 0 at once.
    load({{}, {{{"A", 0}, {"1", 1}}}, {}, {leaf("Security"), group("V", {leaf("Last")})}});
    EXPECT_EQ(source_->numberOfHeaderColumnsInRow(0), 0u);
    // The bottom row is counted apart from row 0, so both leaves are found although the top row
    // reports none.
    EXPECT_EQ(source_->numberOfHeaderColumnsInRow(1), 2u);
}

TEST_F(MarketColumnsTest, HeaderTextsAreCachedUntilTheNextReply) {
    load({{}, {{{"A", 0}}}, {}, {leaf("First")}});
    EXPECT_EQ(source_->textForHeaderColumn(0, 0), "FIRST");
    // Renamed behind the source's back: the text read once is what it keeps answering.
    source_->viewData()->columnModels().front()->columnModelContent().front()->setName("Renamed");
    EXPECT_EQ(source_->textForHeaderColumn(0, 0), "FIRST");
    // A delivered reply drops the kept text, and column 0 is read from the new model.
    load({{}, {{{"A", 0}}}, {}, {leaf("Second")}});
    EXPECT_EQ(source_->textForHeaderColumn(0, 0), "SECOND");
}

TEST_F(MarketColumnsTest, WithoutAColumnModelTheHeaderIsEmptyAndColumnsAreLeftAligned) {
    // Before any reply there is no view data at all.
    EXPECT_EQ(source_->numberOfHeaderRows(), 0u);
    EXPECT_EQ(source_->textForHeaderColumn(0, 0), "");
    EXPECT_EQ(source_->numberOfSectionsInGridView(*grid_), 0u);

    // A reply whose view data carries rows but no column model.
    const auto full = fixtureView({FixtureTable{{Column::STRING, Column::PRICE}, {{{"A", 0}, {"1.5", 1.5}}}, {}, {}}});
    // Takes just the table models over from the fixture view and passes no column model, so rows
    // are present while the header has nothing to build on.
    deliverView(*source_->rawData(), ViewData::create("FIXTURE", 1, {}, {}, full->tableModels()));
    ASSERT_EQ(source_->numberOfSectionsInGridView(*grid_), 1u);
    EXPECT_EQ(source_->numberOfHeaderRows(), 0u);
    EXPECT_EQ(source_->numberOfHeaderColumnsInRow(0), 0u);
    EXPECT_EQ(source_->isVisibleHeaderRow(0), false);
    EXPECT_EQ(source_->textForHeaderColumn(1, 0), "");
    EXPECT_DOUBLE_EQ(source_->widthForHeaderColumn(*grid_, 0, 0).value_or(-1), 0);
    // The table itself was given PRICE for column 1, but that type is not used: without a header
    // row the column falls back to the default, and with it to left alignment.
    EXPECT_EQ(source_->typeOfColumn(1), Column::DEFAULT) << "no bottom header row to take types from";
    EXPECT_EQ(source_->textAlignmentForColumn(1), platform::ui::TextAlignment::Left);
    source_->setReservedWidthInHeader(20);
    deliverView(*source_->rawData(), ViewData::create("FIXTURE", 1, {}, {}, full->tableModels()));
    // The reserve counts even though no header row is shown, so the column is never narrower than
    // 20 plus its padding here.
    EXPECT_DOUBLE_EQ(source_->adjustedSizeForColumn(1).width, std::max(cellWidth("1.5", 1), 20.0) + 2 * padding_)
        << "the cells and the reserve alone";
}

}  // namespace
