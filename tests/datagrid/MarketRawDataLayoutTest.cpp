// The market view loader's layout steps on small in-memory views: row lists from the row groups,
// section descriptions, sorting per list and the cell-by-cell comparison of two loads.

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "src/datagrid/market/F2MarketDataSection.h"
#include "src/datagrid/market/F2MarketsRawDataDelegate.h"
#include "src/datagrid/market/F2MarketsRawData.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "tests/datagrid/MarketTestSupport.h"

namespace {

using market_test::columnTexts;
using market_test::FixtureCell;
using market_test::FixtureGroup;
using market_test::FixtureTable;
using market_test::fixtureView;

// Rows named r0, r1, ... with a CHANGE value that falls with the index.
FixtureTable namedRows(int count, std::vector<FixtureGroup> groups, const std::string& prefix = "r") {
    // Row i gets the number -i, so an ascending sort on column 1 turns the rows round: r0, r1, r2
    // become r2, r1, r0. The prefix tells the rows of two tables apart.
    FixtureTable table{{Column::STRING, Column::CHANGE}, {}, std::move(groups), {}};
    for (int i = 0; i < count; ++i) {
        table.rows.push_back({{prefix + std::to_string(i), 0}, {std::to_string(-i), static_cast<double>(-i)}});
    }
    return table;
}

std::vector<std::vector<std::string>> layout(const F2MarketsRawData::RowLists& lists, int column = 0) {
    std::vector<std::vector<std::string>> texts;
    for (const auto& list : lists) texts.push_back(columnTexts(list, column));
    return texts;
}

// "title|link|v" per section, "-" for none.
std::vector<std::string> described(const F2MarketsRawData::Sections& sections) {
    // A missing link shows as "-" and an empty one as nothing, so "B||v" is a visible section
    // whose link is present but empty.
    std::vector<std::string> texts;
    for (const auto& s : sections) {
        texts.push_back(s->title().value_or("-") + "|" + s->link().value_or("-") + "|" + (s->isVisible() ? "v" : "h"));
    }
    return texts;
}

TEST(MarketRawDataLayout, RowGroupsMakeListsAndSections) {
    struct Case {
        const char* name;
        std::vector<FixtureTable> tables;
        std::vector<std::vector<std::string>> lists;
        std::vector<std::string> sections;
    };
    // A group's two numbers are its first row, counted from 0 within its own table, and its row
    // count. With seven rows, A at 1 for 2 and B at 4 for 1 leave r0, r3 and r5 to r6 outside,
    // giving five lists. Rows outside groups share a list even across tables, as r2 and s0 do. In
    // the clipped case B asks for rows 1 to 9, but A has row 1 and the table ends at row 2, so B
    // keeps r2 alone.
    const std::vector<Case> cases = {
        {"no groups", {namedRows(2, {})}, {{"r0", "r1"}}, {"-|-|h"}},
        {"no rows and no groups", {namedRows(0, {})}, {{}}, {}},
        {"rows before, between and after the groups",
         {namedRows(7, {{"A", "view:A;All A", 1, 2}, {"B", "", 4, 1}})},
         {{"r0"}, {"r1", "r2"}, {"r3"}, {"r4"}, {"r5", "r6"}},
         {"-|-|h", "A|view:A;All A|v", "-|-|h", "B||v", "-|-|h"}},
        {"groups of a second table count from its own first row",
         {namedRows(2, {{"A", "", 0, 2}}), namedRows(3, {{"B", "", 0, 2}}, "s")},
         {{"r0", "r1"}, {"s0", "s1"}, {"s2"}},
         {"A||v", "B||v", "-|-|h"}},
        {"rows of one table after its groups and before the next table's",
         {namedRows(3, {{"A", "", 0, 2}}), namedRows(3, {{"B", "", 1, 1}}, "s")},
         {{"r0", "r1"}, {"r2", "s0"}, {"s1"}, {"s2"}},
         {"A||v", "-|-|h", "B||v", "-|-|h"}},
        // A server's group that overlaps the previous one or runs past the rows is clipped.
        {"groups out of range are clipped",
         {namedRows(3, {{"A", "", 0, 2}, {"B", "", 1, 9}})},
         {{"r0", "r1"}, {"r2"}},
         {"A||v", "B||v"}},
    };
    for (const auto& c : cases) {
        // Adds the case name to a failure message, which would otherwise not tell which pass of
        // the loop failed.
        SCOPED_TRACE(c.name);
        const auto view = fixtureView(c.tables);
        // Empty options leave the rows in view order. The lists and the sections are worked out by
        // separate calls, so both are checked against the same view; a view without rows gives one
        // empty list but no section.
        EXPECT_EQ(layout(F2MarketsRawData::sort(*view, {})), c.lists);
        EXPECT_EQ(described(F2MarketsRawData::sectionFromViewData(*view)), c.sections);
    }
}

TEST(MarketRawDataLayout, SortOptionsChooseOneListOrSortEachList) {
    const auto view = fixtureView({namedRows(5, {{"A", "", 0, 2}, {"B", "", 2, 3}})});
    // Relative ascending on the CHANGE column (values 0, -1, -2, ...).
    EXPECT_EQ(layout(F2MarketsRawData::sort(*view, {1, GridSortOptionNone, 0})),
              (std::vector<std::vector<std::string>>{{"r0", "r1"}, {"r2", "r3", "r4"}}));
    // Sorting all rows gives up the group boundaries and returns a single list.
    EXPECT_EQ(layout(F2MarketsRawData::sort(*view, {1, GridSortOptionAllRows, 0})),
              (std::vector<std::vector<std::string>>{{"r4", "r3", "r2", "r1", "r0"}}));
    // Here rows move only inside their own list, so r1 stays ahead of r4 although its value, -1,
    // is higher than -4.
    EXPECT_EQ(layout(F2MarketsRawData::sort(*view, {1, GridSortOptionWithinGroups, 0})),
              (std::vector<std::vector<std::string>>{{"r1", "r0"}, {"r4", "r3", "r2"}}));
    // Sections keep describing the groups whatever the sorting.
    EXPECT_EQ(F2MarketsRawData::sectionFromViewData(*view).size(), 2u);
}

TEST(MarketRawDataLayout, ComparisonListsChangedCellsOrNoneWhenTheLayoutDiffers) {
    // The view is a temporary; the returned lists share ownership of their rows and so outlive it.
    const auto lists = [](std::vector<FixtureTable> tables) { return F2MarketsRawData::sort(*fixtureView(tables), {}); };
    const auto before = lists({namedRows(4, {{"A", "", 0, 2}})});
    auto changedTable = namedRows(4, {{"A", "", 0, 2}});
    // Table row 1 is the second row of group A, which makes it path {0, 1, 1}.
    changedTable.rows[1][1] = FixtureCell{"-1.5", -1.5};
    // Table row 3 lies after the group, as the second row of the trailing list, so its path is {1,
    // 1, 0}.
    changedTable.rows[3][0] = FixtureCell{"renamed", 0};
    changedTable.rows[2][1].value = 99;  // the number alone is not a change

    const auto diff = F2MarketsRawData::dataDiffFrom(before, lists({changedTable}));
    ASSERT_TRUE(diff.has_value());
    EXPECT_EQ(*diff, (std::vector<platform::ui::IndexPath>{{0, 1, 1}, {1, 1, 0}}));

    const auto same = F2MarketsRawData::dataDiffFrom(before, lists({namedRows(4, {{"A", "", 0, 2}})}));
    // A value holding an empty list means "compared, nothing changed", unlike the missing value
    // that asks for a full redraw.
    ASSERT_TRUE(same.has_value());
    EXPECT_TRUE(same->empty());

    // Same row count and same group as before, so only the third column sets this layout apart.
    FixtureTable wider{{Column::STRING, Column::CHANGE, Column::PRICE}, {}, {{"A", "", 0, 2}}, {}};
    for (int i = 0; i < 4; ++i) wider.rows.push_back({{"r", 0}, {"0", 0}, {"1", 1}});
    EXPECT_FALSE(F2MarketsRawData::dataDiffFrom(before, lists({namedRows(5, {{"A", "", 0, 2}})})));
    // Still four rows in all, but split 3 and 1 instead of 2 and 2, so the old index paths would
    // point at other rows.
    EXPECT_FALSE(F2MarketsRawData::dataDiffFrom(before, lists({namedRows(4, {{"A", "", 0, 3}})})));
    EXPECT_FALSE(F2MarketsRawData::dataDiffFrom(before, lists({wider})));
    // Nothing against two lists also counts as a different layout, as it does on a first load.
    EXPECT_FALSE(F2MarketsRawData::dataDiffFrom({}, before));
}

TEST(MarketRawDataLayout, SectionsCompareByTitleLinkAndVisibility) {
    const auto a = F2MarketDataSection::create("A", std::nullopt, true);
    EXPECT_TRUE(a->isEqual(*F2MarketDataSection::create("A", std::nullopt, true)));
    // Equal sections have to hash alike, or hashed containers would treat them as different.
    EXPECT_EQ(a->hash(), F2MarketDataSection::create("A", std::nullopt, true)->hash());
    // A missing link and an empty link are not the same.
    EXPECT_FALSE(a->isEqual(*F2MarketDataSection::create("A", "", true)));
    EXPECT_FALSE(a->isEqual(*F2MarketDataSection::create("A", std::nullopt, false)));
    EXPECT_FALSE(a->isEqual(*F2MarketDataSection::create(std::nullopt, std::nullopt, true)));
}

}  // namespace

namespace {

// The flags are atomic because the callback and the loading thread use them from different
// threads.
struct ThreadRecordingDelegate : F2MarketsRawDataDelegate {
    std::atomic<bool> updatedOnMain{false};
    std::atomic<bool> updated{false};
    void marketDataUpdatedDataCells(F2MarketsRawData&, const F2MarketsRawData::ChangedCells&, platform::Date) override {
        // Stored before updated, so whoever sees updated as true also sees the right thread
        // answer.
        updatedOnMain = platform::isMainThread();
        updated = true;
    }
};

TEST(MarketRawDataThreads, ALoadFromAnotherThreadReachesTheDelegateOnTheMainThreadBeforeTheThreadGoesOn) {
    auto rawData = F2MarketsRawData::create("FIXTURE", 117);
    auto delegate = std::make_shared<ThreadRecordingDelegate>();
    rawData->setDelegate(delegate);
    std::atomic<bool> sawUpdateWhenBack{false};
    std::atomic<bool> done{false};
    std::thread loader([&] {
        market_test::deliverView(*rawData, fixtureView({namedRows(2, {})}));
        // Read directly after deliverView returns. It can be relied on to be true only if the
        // delivery waits for the main thread's callback instead of merely queueing it.
        sawUpdateWhenBack = delegate->updated.load();
        done = true;
    });
    // The test itself occupies the main thread, so it has to run the loop here. Joining at once
    // would leave the loader waiting for a callback that could not run.
    const bool finished = platform::RunLoop::main().runUntil([&] { return done.load(); }, 10);
    // Joined before the assertion, because ASSERT_TRUE returns on failure and destroying a
    // joinable std::thread ends the program.
    loader.join();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(delegate->updatedOnMain);
    EXPECT_TRUE(sawUpdateWhenBack);
}

}  // namespace
