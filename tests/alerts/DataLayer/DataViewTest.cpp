#include <gtest/gtest.h>

#include "src/alerts/DataLayer/ManagedDataView.h"
#include "src/alerts/Utils/Utils.h"
#include "tests/alerts/DataLayer/StoreTestSupport.h"

// Data views: order, filter and search, the three-batch rule, row positions, new alerts.

namespace {

using namespace store_test;
using Lines = std::vector<std::string>;

TEST_F(StoreTest, TimeOrderWithTiesByIdAndPriorityOrderBySlice) {
    initialize(5);
    put(0, 3, "a", market("B", 10));
    put(0, 0, "b", market("A", 10));
    put(0, 1, "c", market("C", 20));
    flush();
    auto timeView = view({0});
    EXPECT_EQ(rowsOf(*timeView), "ALRT:C-S ALRT:A-P ALRT:B-S");

    // The sliced mode: one time-ordered section, one priority-ordered section per slice. An alert
    // goes to the oldest slice at or after its time, else to the time-ordered section.
    loop().advance(100);
    auto sliced = view({0}, false, 1);  // a slice at kBase + 100.5
    EXPECT_EQ(sliced->GetSectionCount(), 2u);
    EXPECT_EQ(rowsOf(*sliced), "|ALRT:A-P ALRT:C-S ALRT:B-S");
    put(0, 2, "d", market("D", 200));
    flush();
    EXPECT_EQ(rowsOf(*sliced), "ALRT:D-S|ALRT:A-P ALRT:C-S ALRT:B-S");
    sliced->AsyncReloadConfig();
    ASSERT_TRUE(loop().runUntil([&] { return sliced->GetSectionCount() == 2 && sliced->GetTotalAlertCount() == 4; }, 10));
    EXPECT_EQ(rowsOf(*sliced), "ALRT:D-S|ALRT:A-P ALRT:C-S ALRT:B-S");
    EXPECT_EQ(sliced->GetSection(2), nullptr);
}

TEST(DataViewSearchTest, TermsMustAllBeInTheTextOrAllInTheMetadata) {
    using DurirUzidido::DataLayer::Alert;
    using DurirUzidido::DataLayer::ManagedDataView;
    IDataView::Config config;
    config.appIds = {0};
    const auto terms = DurirUzidido::DataLayer::Utils::SplitStringIntoWords("breakout  abc");
    Json::Value split = alerts_test::alrtMeta("1");
    split["note"] = "Breakout watch";
    Json::Value security(Json::objectValue);
    security["briefTicker"] = "ABC";
    split["securities"].append(security);
    struct Case {
        std::string enrichment;
        bool matches;
    } cases[] = {
        {market("1", 1, {}, "abc US Equity breakout"), true},
        {alerts_test::entry(split, alerts_test::at(1)), true},
        {alerts_test::entry(alerts_test::alrtMeta("breakout"), alerts_test::at(1), {}, "ABC moves"), false},
    };
    for (const auto& c : cases) {
        Alert alert("e", {0, 0}, c.enrichment);
        EXPECT_EQ(ManagedDataView::AlertMatchesConfig(alert, config, terms), c.matches) << c.enrichment;
    }
    // An entry without metadata text never becomes an alert of any kind, so a search never meets
    // one whose display text alone would match.
    Json::Value empty(Json::objectValue);
    empty["timestamp"] = alerts_test::at(1);
    empty["itemMetaData"] = "";
    empty["displayText"] = "breakout abc";
    for (const int app : {0, 1, 2}) {
        EXPECT_THROW(Alert("e", {app, 0}, alerts_test::compact(empty)), std::runtime_error) << app;
    }
    config.starredOnly = true;
    EXPECT_FALSE(ManagedDataView::AlertMatchesConfig(Alert("e", {0, 0}, market("1", 1)), config, {}));
    config.starredOnly = false;
    config.showSuggested = false;
    EXPECT_FALSE(ManagedDataView::AlertMatchesConfig(Alert("e", {0, 2}, market("1", 1)), config, {}));
}

TEST_F(StoreTest, SearchAndChangeConfigSchedulesOnlyOnChange) {
    initialize(5);
    put(0, 0, "a", market("A", 1, {}, "Alpha beta"));
    put(0, 0, "b", market("B", 2, {}, "gamma"));
    flush();
    auto v = view({0});
    v->AsyncSearch("BETA  alpha");
    ASSERT_TRUE(loop().runUntil([&] { return earOf(0).lines.size() >= 2; }, 10));
    EXPECT_EQ(earOf(0).take(), (Lines{"start", "applied"}));
    EXPECT_EQ(rowsOf(*v), "ALRT:A-P");
    v->AsyncChangeConfig(true, true);  // the current values
    loop().pump();
    EXPECT_TRUE(earOf(0).take().empty());
    v->AsyncSearch("");
    ASSERT_TRUE(loop().runUntil([&] { return v->GetTotalAlertCount() == 2; }, 10));
}

TEST_F(StoreTest, ThreeReportedBatchesThenOneReloadReport) {
    initialize(5);
    for (int i = 0; i < 4; ++i) put(0, 0, "e" + std::to_string(i), market("X" + std::to_string(i), i));
    flush();
    auto v = view({0});
    // Four in-place updates alternate removals and insertions in one bracket.
    for (int i = 0; i < 4; ++i) put(0, 0, "e" + std::to_string(i), market("X" + std::to_string(i), 10 + i));
    flush();
    const auto lines = earOf(0).take();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("rows", 0) == 0; }), 3);
    EXPECT_EQ(lines[lines.size() - 2], "all");
    EXPECT_EQ(lines.back(), "new:0");  // updates never count as new
    EXPECT_EQ(rowsOf(*v), "ALRT:X3-P ALRT:X2-P ALRT:X1-P ALRT:X0-P");
    EXPECT_EQ(v->GetNewAlertCount(), 4);
}

TEST_F(StoreTest, RemovedRowsArePositionsBeforeTheRemoval) {
    initialize(5);
    for (int i = 0; i < 3; ++i) put(0, 0, "e" + std::to_string(i), market("X" + std::to_string(i), i));
    flush();
    auto v = view({0});
    erase(0, 0, "e2");
    erase(0, 0, "e0");
    erase(0, 0, "unknown");
    flush();
    EXPECT_EQ(earOf(0).take(), (Lines{"rows -[0.0,0.2](ALRT:X0-P,ALRT:X2-P) +[]()", "new:0"}));
    EXPECT_EQ(rowsOf(*v), "ALRT:X1-P");
}

TEST_F(StoreTest, FirstNewAlertAndCounts) {
    initialize(5);
    put(0, 0, "old", market("OLD", -50));
    flush();
    auto market0 = view({0});
    auto news1 = view({1});
    // Starred only: it holds none of the new rows, yet counts those of the single-application views.
    auto both = view({0, 1}, true);
    put(0, 0, "n1", market("N1", 30));
    put(0, 0, "n2", market("N2", 20));
    put(1, 0, "s1", news("S1", "C", 40));
    flush();
    EXPECT_EQ(market0->GetNewAlertCount(), 2);
    EXPECT_EQ(news1->GetNewAlertCount(), 1);
    EXPECT_EQ(both->GetTotalAlertCount(), 0u);
    EXPECT_EQ(both->GetNewAlertCount(), 3);
    market0->AsyncAppShown();
    EXPECT_TRUE(market0->IsFirstNewAlert(Alert("x", {0, 0}, market("N2", 20))));
    // Hiding makes the newest row the last viewed time; nothing is new any more.
    ear.take();
    market0->AsyncAppHidden();
    EXPECT_EQ(ear.take(), (Lines{"counts"}));
    EXPECT_EQ(manager->GetLastViewedAppTime(0), alerts_test::kBase + 30);
    EXPECT_EQ(market0->GetNewAlertCount(), 0);
    EXPECT_FALSE(market0->IsFirstNewAlert(Alert("x", {0, 0}, market("N2", 20))));
    manager->UpdateLastViewedAppTime(0, alerts_test::kBase);  // never moves back
    EXPECT_EQ(manager->GetLastViewedAppTime(0), alerts_test::kBase + 30);
}

TEST_F(StoreTest, StarringInOneViewUpdatesTheStarredView) {
    initialize(5);
    put(0, 0, "a", market("A", 1));
    flush();
    auto all = view({0});
    auto starred = view({0, 1, 2}, true);
    ASSERT_EQ(starred->GetTotalAlertCount(), 0u);
    Alert copy = all->GetSection(0)->GetAlertByIndex(0);
    all->BookmarkAlert(copy, true);  // no streams here: only the store and the views change
    EXPECT_TRUE(copy.IsStarred());
    EXPECT_EQ(rowsOf(*starred), "ALRT:A-P");
    EXPECT_TRUE(earOf(0).take().empty());  // the acting view is not told
    all->BookmarkAlert(copy, false);
    EXPECT_EQ(rowsOf(*starred), "");
}

}  // namespace
