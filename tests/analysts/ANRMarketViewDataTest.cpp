// The analyst grid model: fixed rows as header rows, sections from group rows, and sorting in
// bands (groups kept, active recommendations first) with the date and recommendation columns'
// rules; the merge stays in bounds on a column of numbered and unnumbered cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Value.h"
#include "src/analysts/ui/F2ANRMarketViewData.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/marketview/F2MarketViewData.h"
#include "tests/analysts/ANRGridTestSupport.h"

namespace {

using namespace analysts_grid_test;

// Sorts small grids and reads the order back through names(), one letter per row. A sort first
// splits the rows into bands, active before inactive, and orders them by the column's rule within
// each band. The Date column and the recommendation column have rules of their own, and alwaysSort
// applies the bands even where the server's order would otherwise stand.
TEST(ANRMarketViewDataTest, SortBandsAndColumnRules) {
    // a..f in server order (d written "D"); b and e inactive; dates descending as the server sends them.
    const std::vector<Row> rows{{"a", true, "3", 6}, {"b", false, "-5", 5}, {"c", true, "-1", 4},
                                {"D", true, "2", 3}, {"e", false, "1", 2},  {"f", true, "-4", 1}};
    struct Case {
        const char* name;
        GridSortOptions options;
        bool alwaysSort;
        std::string order;
    };
    // For the ascending case the active scores are a 3, c -1, D 2 and f -4, giving fcDa, and the
    // inactive ones b -5 and e 1, giving be. With absolute values the active rows become c 1, D 2,
    // a 3, f 4 and the inactive ones e 1, b 5, giving cDafeb. In the names case a comparison by
    // character code would put D last among the active rows.
    const Case cases[] = {
        {"descending Date: server order", {3, GridSortOptionWithinGroups, GridSortTypeRelativeDescending}, false, "abcDef"},
        {"ascending Date: reversed in each band", {3, GridSortOptionWithinGroups, GridSortTypeRelativeAscending}, false, "fDcaeb"},
        {"alwaysSort, descending Date: bands only", {3, GridSortOptionWithinGroups, GridSortTypeRelativeDescending}, true, "acDfbe"},
        {"no sort: server order", {2, GridSortOptionNone, 0}, false, "abcDef"},
        {"alwaysSort, no sort: bands only", {2, GridSortOptionNone, 0}, true, "acDfbe"},
        {"beyond the columns: server order", {9, GridSortOptionAllRows, 0}, false, "abcDef"},
        {"recommendation sorts by the next column", {1, GridSortOptionAllRows, GridSortTypeRelativeAscending}, false, "fcDabe"},
        {"ascending", {2, GridSortOptionAllRows, GridSortTypeRelativeAscending}, false, "fcDabe"},
        {"descending", {2, GridSortOptionWithinGroups, GridSortTypeRelativeDescending}, false, "aDcfeb"},
        {"absolute ascending", {2, GridSortOptionAllRows, GridSortTypeAbsoluteAscending}, false, "cDafeb"},
        {"absolute descending", {2, GridSortOptionAllRows, GridSortTypeAbsoluteDescending}, false, "faDcbe"},
        {"another type is descending", {2, GridSortOptionAllRows, 7}, false, "aDcfeb"},
        {"names, case-insensitively", {0, GridSortOptionAllRows, GridSortTypeRelativeDescending}, false, "fDcaeb"},
    };
    for (const auto& c : cases) {
        // A new grid per case, so that no order is carried over from the sort before.
        auto data = grid(rows);
        EXPECT_EQ(data->recommendationsColumnIndex(), 1);
        // Has to come before the sort, which goes by it: the same descending Date options give
        // abcDef without it and acDfbe with it.
        data->setAlwaysSort(c.alwaysSort);
        data->sortWithSortOptions(c.options);
        EXPECT_EQ(names(*data), c.order) << c.name;
    }
    // Absolute ascending on -5, 3, -1 (all active): -1, 3, -5.
    auto three = grid({{"x", true, "-5"}, {"y", true, "3"}, {"z", true, "-1"}});
    three->sortWithSortOptions({2, GridSortOptionAllRows, GridSortTypeAbsoluteAscending});
    EXPECT_EQ(names(*three), "zyx");
    three->sortWithSortOptions({2, GridSortOptionAllRows, GridSortTypeAbsoluteAscending});
    // Asking again for the sort already in place is not counted, so the number stays at 1.
    EXPECT_EQ(three->sortsApplied(), 1);
    // Without a "RECOMMENDATION" title every row is active (and column 1 is an ordinary column).
    auto plain = grid(rows, "RATING");
    EXPECT_EQ(plain->recommendationsColumnIndex(), -1);
    plain->sortWithSortOptions({2, GridSortOptionAllRows, GridSortTypeRelativeAscending});
    // One band now: b -5, f -4, c -1, e 1, D 2, a 3. The inactive b comes first, which the bands
    // would prevent.
    EXPECT_EQ(names(*plain), "bfceDa");
}

TEST(ANRMarketViewDataTest, MixedColumnStaysAPermutationInBounds) {
    std::vector<Row> rows;
    // Every third row has no number and every seventh is inactive; the others score from -5 to 5
    // with many ties, for example (1 * 37) % 11 - 5 = -1 for row 1. The exact order of such a mix
    // is not tested, just that no row is lost and the bands hold.
    for (int i = 0; i < 40; ++i) rows.push_back({"r" + std::to_string(i), i % 7 != 0, i % 3 ? std::to_string((i * 37) % 11 - 5) : "null", i});
    for (std::int32_t type = 0; type < 4; ++type) {
        auto data = grid(rows);
        data->sortWithSortOptions({2, GridSortOptionAllRows, type});
        ASSERT_TRUE(data->rowMap());
        // A copy, because sorting it would destroy the order that the band check reads from the
        // model's own map afterwards.
        auto map = *data->rowMap();
        std::sort(map.begin(), map.end());
        // Once sorted, the map must read 0 to 39. A repeated, lost or out-of-range row number
        // would shift some position.
        for (int i = 0; i < 40; ++i) EXPECT_EQ(map[i], i) << type;
        // Bands still hold: every active row before every inactive one.
        bool seenInactive = false;
        for (int r : *data->rowMap()) {
            const bool active = r % 7 != 0;
            EXPECT_FALSE(active && seenInactive) << type;
            // Once an inactive row has been seen the flag stays set, so any active row after it
            // fails.
            seenInactive |= !active;
        }
    }
}

TEST(ANRMarketViewDataTest, FixedRowsSectionsAndRowsOutsideTheMaps) {
    std::vector<Row> rows;
    // Rows 0 and 4 carry their own index as path and so head the sections. The rest all have
    // [0,1], even rows 5 to 7, yet these count in section 1: a section runs from its group row to
    // the next one.
    for (int i = 0; i < 8; ++i) rows.push_back({"r" + std::to_string(i), true, std::to_string(8 - i), i, i == 0 || i == 4 ? "[" + std::to_string(i) + "]" : "[0,1]"});
    auto data = grid(rows);
    EXPECT_EQ(data->numberOfSections(), 2u);
    EXPECT_TRUE(data->sectionHasHeaderView(1));
    EXPECT_FALSE(data->sectionHasHeaderView(2));
    EXPECT_EQ(data->numberOfRowsForGridView(nullptr, 0), 3u);
    EXPECT_EQ(data->numberOfRowsForGridView(nullptr, 1), 3u);
    EXPECT_EQ(data->numberOfRowsForGridView(nullptr, 2), 0u);
    // The arguments are row, then section: the first row under group row 4 is row 5.
    EXPECT_EQ(data->originalRowNumberForRow(0, 1), 5);
    EXPECT_EQ(data->rowNumForSection(1), 4);
    // A section that does not exist answers row 0, the same as the first section would, so the
    // caller has to check the range itself.
    EXPECT_EQ(data->rowNumForSection(5), 0);
    // Sorting keeps each group row in place and its rows within its group.
    data->sortWithSortOptions({2, GridSortOptionWithinGroups, GridSortTypeRelativeAscending});
    // The scores fall from 8 to 1, so ascending order reverses r1 to r3 and r5 to r7. Group row r4
    // scores 4, less than its neighbours above, and still stays where it is.
    EXPECT_EQ(names(*data), "r0r3r2r1r4r7r6r5");

    auto plain = grid({{"a"}, {"b"}});
    EXPECT_EQ(plain->numberOfSections(), 1u);
    EXPECT_FALSE(plain->sectionHasHeaderView(0));
    EXPECT_EQ(plain->numberOfRowsForGridView(nullptr, 0), 2u);

    auto fixed = grid({{"a"}, {"Consensus", true, "1", 0, "[-1]", true}, {"b"}, {"Median", true, "2", 0, "[-1]", true}, {"c"}});
    // One title row plus the two fixed rows. These leave the data rows, so 3 of the 5 rows remain
    // there.
    EXPECT_EQ(fixed->headerRows(), 3);
    EXPECT_EQ(fixed->headerRowsWithoutFixedRows(), 1);
    EXPECT_EQ(fixed->dataRows(), 3);
    EXPECT_EQ(fixed->dataForHeaderCellAtRow(2, 0)->stringValue, "Median");
    EXPECT_EQ(fixed->dataForHeaderCellAtRow(1, 0)->stringValue, "Consensus");
    // Row numbers past the three data rows reach the fixed rows, so 3 is Consensus here, although
    // it came second in the reply.
    EXPECT_EQ(fixed->dataForDataCellAtRow(3, 0)->stringValue, "Consensus");
    EXPECT_EQ(names(*fixed), "abc");
    fixed->sortWithSortOptions({0, GridSortOptionAllRows, GridSortTypeRelativeDescending});
    // The sort moves the data rows alone; the fixed rows take no part in it.
    EXPECT_EQ(names(*fixed), "cba");
    // Rows outside the map get a placeholder cell instead of null, so a caller can read the result
    // without a check. With five rows in all, 5 is the first number past the end.
    for (int outside : {-1, 5, 40}) EXPECT_EQ(fixed->dataForDataCellAtRow(outside, 0)->stringValue, "ERROR!") << outside;
    EXPECT_EQ(fixed->dataForHeaderCellAtRow(9, 0)->stringValue, "ERROR!");
}

}  // namespace
