#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Value.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/marketview/F2ExtendedMarketViewData.h"
#include "src/datagrid/marketview/F2MarketViewData.h"

namespace {

using platform::Value;

struct TestRow {
    std::string path = "[-1]";
    std::string first = "row";
    std::string second = R"({"t":"x"})";
    bool fixed = false;
};

std::shared_ptr<F2ExtendedMarketViewData> sortable(const std::vector<TestRow>& rows, const char* secondType = "DEFAULT") {
    std::string list;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TestRow& r = rows[i];
        const std::string props = r.fixed ? R"(,"p":{"i":[{"y":"fixed","n":1}]})" : "";
        list += std::string(i ? "," : "") + R"({"path":)" + r.path + R"(,"cells":[{"t":")" + r.first + "\"" + props + "}," + r.second + "]}";
    }
    const std::string json = R"({"viewDataResponse":{"viewData":{"sections":[{"columns":[{"type":"HEADER","widestCell":0},{"type":")" +
                             std::string(secondType) + R"(","widestCell":0}],"rows":[)" + list + "]}]}}}";
    auto reply = std::make_shared<const Value>(platform::JsonSerialization::parse(json));
    return F2ExtendedMarketViewData::create(F2MarketViewData::create(reply));
}

std::string number(double n) { return R"({"t":"v","n":)" + std::to_string(n) + "}"; }

std::vector<std::string> firstColumn(F2ExtendedMarketViewData& data) {
    std::vector<std::string> out;
    for (int r = 0; r < data.dataRows(); ++r) out.push_back(data.dataForDataCellAtRow(r, 0)->stringValue.value_or(""));
    return out;
}

TEST(ExtendedMarketViewDataTest, TheFourSortTypesOrderNumbers) {
    auto data = sortable({{"[-1]", "3", number(3)}, {"[-1]", "-5", number(-5)}, {"[-1]", "1", number(1)}});
    struct Case { std::int32_t type; std::vector<std::string> order; };
    const Case cases[] = {{0, {"-5", "1", "3"}}, {1, {"3", "1", "-5"}}, {2, {"1", "3", "-5"}}, {3, {"-5", "3", "1"}}};
    for (const Case& c : cases) {
        data->sortWithSortOptions(GridSortOptions{1, GridSortOptionAllRows, c.type});
        EXPECT_EQ(firstColumn(*data), c.order) << c.type;
    }
    data->sortWithSortOptions(GridSortOptions{1, GridSortOptionNone, 0});
    EXPECT_EQ(firstColumn(*data), (std::vector<std::string>{"3", "-5", "1"}));
    data->sortWithSortOptions(GridSortOptions{9, GridSortOptionAllRows, 0});  // beyond the columns: server order
    EXPECT_EQ(firstColumn(*data), (std::vector<std::string>{"3", "-5", "1"}));
}

TEST(ExtendedMarketViewDataTest, TheSameOptionsTwiceSortOnce) {
    auto data = sortable({{"[-1]", "b", number(2)}, {"[-1]", "a", number(1)}});
    data->sortWithSortOptions(GridSortOptions{1, GridSortOptionAllRows, 0});
    data->sortWithSortOptions(GridSortOptions{1, GridSortOptionAllRows, 0});
    EXPECT_EQ(data->sortsApplied(), 1);
    data->sortWithSortOptions(GridSortOptions{0, GridSortOptionAllRows, 0});
    EXPECT_EQ(data->sortsApplied(), 2);
    EXPECT_EQ(firstColumn(*data), (std::vector<std::string>{"a", "b"}));  // texts, case-insensitively
}

TEST(ExtendedMarketViewDataTest, TopGroupRowsOpenSections) {
    std::vector<TestRow> rows(12);
    for (int i = 0; i < 12; ++i) {
        rows[i].first = "r" + std::to_string(i);
        rows[i].second = number(12 - i);
        rows[i].path = (i == 0 || i == 4 || i == 9) ? "[" + std::to_string(i) + "]" : "[0," + std::to_string(i) + "]";
    }
    auto data = sortable(rows);
    ASSERT_EQ(data->numberOfSections(), 3u);
    EXPECT_EQ(data->numberOfRowsForGridView(nullptr, 0), 3u);
    EXPECT_EQ(data->numberOfRowsForGridView(nullptr, 1), 4u);
    EXPECT_EQ(data->numberOfRowsForGridView(nullptr, 2), 2u);
    EXPECT_EQ(data->numberOfRowsForGridView(nullptr, 3), 0u);
    EXPECT_EQ(data->originalRowNumberForRow(1, 1), 6);
    EXPECT_TRUE(data->sectionHasHeaderView(2));
    EXPECT_FALSE(data->sectionHasHeaderView(3));
    EXPECT_EQ(data->rowNumForSection(1), 4);

    // Within groups: each group sorted by itself, the group rows keep their places.
    data->sortWithSortOptions(GridSortOptions{1, GridSortOptionWithinGroups, GridSortTypeRelativeAscending});
    EXPECT_EQ(firstColumn(*data), (std::vector<std::string>{"r0", "r3", "r2", "r1", "r4", "r8", "r7", "r6", "r5", "r9", "r11", "r10"}));
}

TEST(ExtendedMarketViewDataTest, FixedRowsShowAsHeaderRowsAndNeverAsDataRows) {
    auto data = sortable({{"[-1]", "a", number(5)}, {"[-1]", "Average", number(-100), true}, {"[-1]", "b", number(1)},
                          {"[-1]", "c", number(3)}, {"[-1]", "Total", number(100), true}});
    EXPECT_EQ(data->headerRowsWithoutFixedRows(), 0);
    EXPECT_EQ(data->headerRows(), 2);
    EXPECT_EQ(data->dataRows(), 3);
    EXPECT_EQ(data->dataForHeaderCellAtRow(0, 0)->stringValue, "Average");
    EXPECT_EQ(data->dataForHeaderCellAtRow(1, 0)->stringValue, "Total");
    EXPECT_EQ(data->columnsForHeaderRow(1), 2u);
    EXPECT_EQ(data->dataColumnRangeForHeaderRow(1, 1).location, 1u);
    EXPECT_EQ(firstColumn(*data), (std::vector<std::string>{"a", "b", "c"}));
    for (std::int32_t type = 0; type < 4; ++type) {
        data->sortWithSortOptions(GridSortOptions{1, GridSortOptionAllRows, type});
        auto shown = firstColumn(*data);
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c"})) << type;
    }
}

// Whatever the cells hold (numbers, NaN, texts, numbers in text columns), a sort keeps every
// plain row once, numbers before other cells, NaN after every number, each run in order.
TEST(ExtendedMarketViewDataTest, RandomMixedColumnsSortStrictlyAndKeepEveryRowOnce) {
    std::mt19937 random(20240607);
    for (int round = 0; round < 40; ++round) {
        std::vector<TestRow> rows;
        const int count = 5 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            TestRow row;
            row.first = "r" + std::to_string(i);
            switch (random() % 5) {
                case 0: row.second = R"({"t":"nan","n":"NaN"})"; break;  // a text number: not a number
                case 1: row.second = R"({"t":")" + std::string(1, static_cast<char>('a' + random() % 26)) + "\"}"; break;
                case 2: row.second = R"({"t":"none","n":null})"; break;
                default: row.second = number(static_cast<double>(static_cast<int>(random() % 7)) - 3); break;
            }
            row.fixed = random() % 9 == 0;
            rows.push_back(row);
        }
        auto data = sortable(rows);
        const int plain = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const TestRow& r) { return !r.fixed; }));
        for (std::int32_t type = 0; type < 4; ++type) {
            data->sortWithSortOptions(GridSortOptions{1, GridSortOptionAllRows, type});
            ASSERT_EQ(data->dataRows(), plain);
            std::map<std::string, int> seen;
            bool textsBegun = false;
            std::optional<double> previous;
            for (int r = 0; r < data->dataRows(); ++r) {
                auto cell = data->dataForDataCellAtRow(r, 1);
                seen[data->dataForDataCellAtRow(r, 0)->stringValue.value_or("")]++;
                if (cell->isNumericTypeAndData()) {
                    ASSERT_FALSE(textsBegun) << "a number after other cells";
                    double value = *cell->numberValue;
                    if (type >= 2) value = std::fabs(value);
                    if (previous) {
                        EXPECT_TRUE(type % 2 == 0 ? *previous <= value : *previous >= value);
                    }
                    previous = value;
                } else {
                    textsBegun = true;
                }
            }
            EXPECT_EQ(static_cast<int>(seen.size()), plain);
            for (const auto& [name, times] : seen) EXPECT_EQ(times, 1) << name;
        }
    }
}

TEST(ExtendedMarketViewDataTest, NumbersGoBeforeOtherCellsInBothDirections) {
    auto data = sortable({{"[-1]", "a", number(2)}, {"[-1]", "b", R"({"t":"B"})"}, {"[-1]", "c", number(-1)}});
    data->sortWithSortOptions(GridSortOptions{1, GridSortOptionAllRows, GridSortTypeRelativeDescending});
    EXPECT_EQ(firstColumn(*data), (std::vector<std::string>{"a", "c", "b"}));
    data->sortWithSortOptions(GridSortOptions{1, GridSortOptionAllRows, GridSortTypeRelativeAscending});
    EXPECT_EQ(firstColumn(*data), (std::vector<std::string>{"c", "a", "b"}));
}

}  // namespace
