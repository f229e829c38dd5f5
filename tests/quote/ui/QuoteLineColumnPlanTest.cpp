// The primary groups poured into at most three columns.

#include <gtest/gtest.h>

#include "src/quote/ui/ViewControllers/F2QuoteLineViewController.h"

namespace {

TEST(QuoteLineColumnPlan, GroupsArePouredIntoAtMostThreeColumns) {
    // The sizes of the groups, then the expected result: the rows per column, the number of values
    // in each column, and the column count, which is kept apart from the plan's length.
    struct Case {
        std::vector<std::size_t> groups;
        std::size_t rows;
        std::vector<std::size_t> plan;
        std::size_t columns;
    };
    // In every case the rows are the total divided by three, rounded up. Sizes 3, 3, 3 and 1 make
    // 10 values and 4 rows: the first two groups keep a column each and the third column takes 3 +
    // 1.
    const Case cases[] = {
        {{}, 0, {}, 0},
        {{1}, 1, {1}, 1},
        {{1, 1}, 1, {1, 1}, 2},
        {{2}, 1, {1, 1}, 3},  // closed exactly full: still one more column counted
        {{1, 1, 1}, 1, {1, 1, 1}, 3},
        {{2, 2}, 2, {2, 2}, 2},
        {{3, 3, 3, 1}, 4, {3, 3, 4}, 3},
        {{5, 5}, 4, {4, 4, 2}, 3},
        {{2, 2, 2, 2, 1}, 3, {3, 3, 3}, 3},
        {{3, 2, 4}, 3, {3, 3, 3}, 3},  // the third group is split
        {{0, 2, 0, 2, 0}, 2, {2, 2}, 2},  // groups without values take no place
        {{0, 0}, 0, {}, 0},
        {{30}, 10, {10, 10, 10}, 3},
    };
    for (const auto& c : cases) {
        std::string name;
        for (auto n : c.groups) name += std::to_string(n) + " ";
        SCOPED_TRACE(name);
        const auto plan = F2QuoteLineViewController::planColumns(c.groups);
        EXPECT_EQ(plan.rows, c.rows);
        EXPECT_EQ(plan.plan, c.plan);
        EXPECT_EQ(plan.columns, c.columns);
    }
}

// Tries all 2048 combinations of four sizes, empty groups included. Whatever the split, no value
// may be lost or placed twice, and a plan that never ended would hang here.
TEST(QuoteLineColumnPlan, EveryPlanEndsAndHoldsEveryValue) {
    for (std::size_t a = 0; a <= 7; ++a)
        for (std::size_t b = 0; b <= 7; ++b)
            for (std::size_t c = 0; c <= 7; ++c)
                for (std::size_t d = 0; d <= 3; ++d) {
                    const auto plan = F2QuoteLineViewController::planColumns({a, b, c, d});
                    std::size_t placed = 0;
                    for (auto n : plan.plan) placed += n;
                    ASSERT_EQ(placed, a + b + c + d) << a << b << c << d;
                    // This limits the columns actually filled; the separate column count is not
                    // checked here.
                    ASSERT_LE(plan.plan.size(), 3u) << a << b << c << d;
                }
}

}  // namespace
