// The row-entry order of a sorted portfolio grid: group entries first, then numeric or text order
// of the sort column's cells, as the sort type asks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"
#include "src/markets/Monitors/HeadingCellInfo.h"
#include "src/portfolios/ui/ViewControllers/RowInfoComparator.h"
#include "tests/portfolios/PortfolioFixture.h"

namespace {

// Column 0 text, column 1 a change: "AAA" -9, "AAAB" 3, "B" 5.
std::shared_ptr<TableDataModel> rowsTable() {
    return prt_test::fixtureTable({{"Name", "Name", Column::STRING}, {"Chg", "Change", Column::CHANGE}},
                                  {{{"AAA", "-9"}}, {{"AAAB", "3"}}, {{"B", "5"}}});
}

}  // namespace

TEST(RowInfoComparatorTest, OrdersByNumbersOrTextsAsTheSortTypeSays) {
    const auto table = rowsTable();
    const RowInfo aaa(table->rows()[0]), aaab(table->rows()[1]), b(table->rows()[2]);
    struct Case {
        int column, sortType;
        const RowInfo *first, *second;
        bool before;
    } cases[] = {
        // Numbers: relative, then absolute (|-9| is the largest).
        {1, 0, &aaa, &aaab, true},   {1, 0, &aaab, &aaa, false}, {1, 1, &aaa, &aaab, false}, {1, 1, &b, &aaab, true},
        {1, 2, &aaa, &b, false},     {1, 2, &aaab, &aaa, true},  {1, 3, &aaa, &b, true},     {1, 3, &aaab, &b, false},
        {1, 7, &aaa, &b, false},     {1, 7, &b, &aaa, false},
        // Texts bytewise, the shorter first on a common prefix; absolute types order like relative.
        {0, 0, &aaa, &aaab, true},   {0, 0, &aaab, &b, true},    {0, 1, &aaab, &aaa, true},  {0, 1, &aaa, &b, false},
        {0, 2, &aaa, &aaab, true},   {0, 3, &b, &aaa, true},     {0, 9, &aaa, &b, false},    {0, 0, &aaa, &aaa, false},
        // A sort column that no row has orders nothing.
        {5, 0, &aaa, &b, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowInfoComparator({c.column, 1, c.sortType})(*c.first, *c.second), c.before)
            << "column " << c.column << " type " << c.sortType << " " << c.first->row->dataCellAt(0)->displayString() << " vs "
            << c.second->row->dataCellAt(0)->displayString();
}

TEST(RowInfoComparatorTest, EntriesThatAreNotDataRowsGoFirst) {
    const auto table = rowsTable();
    RowInfo group(table->rows()[2]);
    group.kind = 1;
    const RowInfo data(table->rows()[0]);
    for (int sortType = 0; sortType < 4; ++sortType) {
        const RowInfoComparator before({1, 1, sortType});
        EXPECT_TRUE(before(group, data)) << sortType;
        EXPECT_FALSE(before(data, group)) << sortType;
        EXPECT_TRUE(before(group, group)) << "a group entry goes first even against another";
    }
}
