// The short market data source: joining and limiting the rows, the section descriptions kept,
// and the changed cells of a reply translated into the cut layout (cells not shown dropped).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/datagrid/market/F2MarketDataSection.h"
#include "src/datagrid/market/F2MarketDataSourceDelegate.h"
#include "src/datagrid/market/F2ShortMarketDataSource.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/datagrid/MarketTestSupport.h"

namespace {

using market_test::deliverView;
using market_test::FixtureGroup;
using market_test::FixtureTable;
using market_test::fixtureRow;
using market_test::fixtureView;

// Only the row counts matter to the cut tests, so each row is one blank text cell: {3, 4} gives
// two sections of 3 and 4 rows, and a size of 0 gives an empty section that is still present.
F2MarketsRawData::RowLists sectionsOf(const std::vector<std::size_t>& sizes) {
    F2MarketsRawData::RowLists lists;
    for (std::size_t s = 0; s < sizes.size(); ++s) {
        auto& list = lists.emplace_back();
        for (std::size_t r = 0; r < sizes[s]; ++r) list.push_back(fixtureRow(Column::STRING, "", 0));
    }
    return lists;
}

// Reduces a cut to its shape, so a dropped section (a shorter list) and an emptied one (a 0 entry)
// compare as different results.
std::vector<std::size_t> sizesOf(const F2MarketsRawData::RowLists& lists) {
    std::vector<std::size_t> sizes;
    for (const auto& list : lists) sizes.push_back(list.size());
    return sizes;
}

TEST(ShortMarketDataSourceCuts, JoiningAndLimitingKeepTheirLimits) {
    struct Case {
        const char* name;
        std::vector<std::size_t> in;
        bool join;
        std::uint32_t maxRows, maxSections, maxRowsPerSection;
        std::vector<std::size_t> out;
    };
    // Traced for {5, 1, 5, 5} with 10 rows, 3 sections and 2 per section: the sections give 2, 1
    // and 2 rows, and the fourth is dropped although only 5 of the 10 rows are used. With 5 rows
    // in all, {3, 4} gives 3 and then the remaining 2. A limit of 0 rows per section keeps the
    // allowed sections as empty ones, while a limit of 0 sections leaves none.
    const std::vector<Case> cases = {
        {"joining under the initial limits", {4, 3, 8}, true, 10, 10, 10, {10}},
        {"limiting per section, sections and rows", {5, 1, 5, 5}, false, 10, 3, 2, {2, 1, 2}},
        {"limiting by the rows in all", {3, 4}, false, 5, 10, 10, {3, 2}},
        {"joining by the rows in all", {3, 4}, true, 5, 10, 10, {5}},
        {"no rows per section while limiting", {3, 4, 5}, false, 10, 2, 0, {0, 0}},
        {"an empty reply joined", {}, true, 10, 10, 10, {}},
        {"an empty reply limited", {}, false, 10, 10, 10, {}},
        {"no sections allowed", {3}, false, 10, 0, 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = sectionsOf(c.in);
        // Joining takes a single limit, so the smaller of the two row limits is passed and
        // maxSections plays no part. For {3, 4} that is min(10, 5) = 5, which cuts the 7 joined
        // rows to one section of 5. An empty reply joins to no section at all, not to one empty
        // section.
        const auto cut = c.join ? F2ShortMarketDataSource::concatanateRowData(rows, std::min(c.maxRowsPerSection, c.maxRows))
                                : F2ShortMarketDataSource::limitRows(rows, c.maxRows, c.maxSections, c.maxRowsPerSection);
        EXPECT_EQ(sizesOf(cut), c.out);
    }
}

// Keeps the changed cells of every notification in order. An entry without a value means that
// everything must be reloaded, which differs from an entry holding an empty list.
struct RecordingShortDelegate : F2MarketDataSourceDelegate {
    std::vector<F2MarketDataSource::ChangedCells> updates;
    void newDataAvailableInDataSource(F2MarketDataSource&, const F2MarketDataSource::ChangedCells& cells,
                                      platform::Date) override {
        updates.push_back(cells);
    }
};

class ShortMarketDataSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<testing_support::ScreenHarness>();
        delegate_ = std::make_shared<RecordingShortDelegate>();
        source_ = F2ShortMarketDataSource::create("FIXTURE", 117, delegate_);
        harness_->pump();  // the offline first load fails: nothing in place
    }
    void TearDown() override {
        // The source goes before the harness it was created under, the reverse of the order in
        // SetUp.
        source_.reset();
        harness_.reset();
    }
    // Three groups of 3, 2 and 4 rows named "<group><row>", with a changeable second column.
    static FixtureTable table(const std::vector<std::string>& changed = {}) {
        // The groups lie end to end over the nine rows: A starts at 0 with 3 rows, B at 3 with 2,
        // and C at 5 with 4. The row loop below must produce the same counts in the same order.
        FixtureTable t{{Column::STRING, Column::CHANGE}, {}, {{"A", "view:A;A", 0, 3}, {"B", "", 3, 2}, {"C", "", 5, 4}}, {}};
        for (const auto& [name, count] : std::vector<std::pair<std::string, int>>{{"a", 3}, {"b", 2}, {"c", 4}}) {
            for (int r = 0; r < count; ++r) {
                const std::string id = name + std::to_string(r);
                const bool moved = std::find(changed.begin(), changed.end(), id) != changed.end();
                // A moved row changes both text and value of its second cell and keeps its name,
                // so the expected change is always in column 1.
                t.rows.push_back({{id, 0}, {moved ? "2" : "1", moved ? 2.0 : 1.0}});
            }
        }
        return t;
    }
    // The first delivery sets the baseline and the second differs from it only in the moved rows,
    // so the last notification describes just those. Limits have to be set before the call, as
    // both replies are cut by them.
    std::vector<platform::ui::IndexPath> changedAfter(const std::vector<std::string>& moved) {
        deliverView(*source_->rawData(), fixtureView({table()}));
        deliverView(*source_->rawData(), fixtureView({table(moved)}));
        const auto& last = delegate_->updates.back();
        EXPECT_TRUE(last.has_value());
        // A missing value has already failed the expectation above; the empty list lets the
        // caller's comparison run on instead of throwing.
        return last.value_or(std::vector<platform::ui::IndexPath>{});
    }

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<RecordingShortDelegate> delegate_;
    std::shared_ptr<F2ShortMarketDataSource> source_;
};

TEST_F(ShortMarketDataSourceTest, JoinedSectionsTranslateChangedCellsAndDropThoseNotShown) {
    // Six of the nine rows fit. b0 is row 0 of its own group but row 3 once joined after the three
    // rows of A, and c0 becomes row 5. c3 would be row 8, past the cut, so its change is not
    // reported.
    source_->setMaxRows(6);
    // Shown: a0 a1 a2 b0 b1 c0 in one section.
    EXPECT_EQ(changedAfter({"a1", "b0", "c0", "c3"}),
              (std::vector<platform::ui::IndexPath>{{0, 1, 1}, {0, 3, 1}, {0, 5, 1}}));
    ASSERT_EQ(source_->rows().size(), 1u);
    EXPECT_EQ(source_->rows()[0].size(), 6u);
    ASSERT_EQ(source_->sections().size(), 1u);
    EXPECT_EQ(source_->sections()[0]->title(), "A");
}

TEST_F(ShortMarketDataSourceTest, LimitedSectionsKeepTheirPlacesAndDropRowsAndSectionsNotShown) {
    // a2 is the third row of a section cut to two and c0 lies in the third section, so both
    // changes are dropped. b1 keeps its section and row as {1, 1, 1}.
    source_->setConcatenateSections(false);
    source_->setMaxRowsPerSection(2);
    source_->setMaxSections(2);
    // Shown: a0 a1 | b0 b1.
    EXPECT_EQ(changedAfter({"a2", "b1", "c0"}), (std::vector<platform::ui::IndexPath>{{1, 1, 1}}));
    EXPECT_EQ(sizesOf(source_->rows()), (std::vector<std::size_t>{2, 2}));
    EXPECT_EQ(source_->sections().size(), 2u);

    // A layout change stays "reload everything".
    deliverView(*source_->rawData(), fixtureView({FixtureTable{{Column::STRING}, {{{"x", 0}}}, {}, {}}}));
    // The reply now has one column instead of two, so its cells cannot be matched with the earlier
    // ones and the notification carries no list.
    EXPECT_FALSE(delegate_->updates.back().has_value());
}

}  // namespace
