// The phone's recommendation summary: eighteen labels from the component's summary grid, laid out
// in two blocks over the width, and the as-of date as its one user option.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "src/analysts/ui/F2ANRAnalyticsSummaryViewControllerPhone.h"
#include "src/datagrid/marketview/F2MarketViewData.h"
#include "testing/gateway/ChartDataServices.h"
#include "testing/gateway/DemoSeries.h"
#include "testing/gateway/analysts/HistoricalDataServices.h"
#include "tests/analysts/ui/AnalystsScreenSupport.h"

namespace {

using namespace analysts_ui_test;

// A grid of rows of cells given as texts.
std::shared_ptr<F2MarketViewData> cells(const std::vector<std::vector<std::string>>& rows) {
    std::string list, columns;
    std::size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.size());
    for (std::size_t c = 0; c < width; ++c) columns += std::string(c ? "," : "") + R"({"type":"DEFAULT"})";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        list += std::string(r ? "," : "") + R"({"path":[-1],"cells":[)";
        for (std::size_t c = 0; c < width; ++c)
            list += std::string(c ? "," : "") + R"({"t":")" + (c < rows[r].size() ? rows[r][c] : "") + "\"}";
        list += "]}";
    }
    const std::string json = R"({"viewDataResponse":{"viewData":{"sections":[{"columns":[)" + columns + R"(],"rows":[)" + list + "]}]}}}";
    return F2MarketViewData::create(std::make_shared<const platform::Value>(platform::JsonSerialization::parse(json)));
}

const std::vector<std::vector<std::string>> kSummary{{"Buy", "12", "60.0%"}, {"Hold", "6", "30.0%"}, {"Sell", "2", "10.0%"},
                                                     {"Tgt Px", "56.20", ""},  {"Px", "51.10", ""},   {"Upside", "10.0%", ""}};

class ANRPhoneSummaryTest : public AnalystsScreenScenario {
protected:
    std::shared_ptr<F2ANRAnalyticsSummaryViewControllerPhone> show(double width) {
        auto summary = F2ANRAnalyticsSummaryViewControllerPhone::initWithUserContext(context_, "SUMMARY", "SUMMARY", false, "ABC US Equity");
        summary->setLeftRightMargin(6);
        summary->setTopSpacing(2);
        auto parent = platform::ui::View::create({0, 0, 320, 568});
        summary->view()->setFrame({0, 80, width, 60});
        parent->addSubview(summary->view());
        harness_->show(parent);
        harness_->pump();
        return summary;
    }
    static platform::ui::Label& L(F2ANRAnalyticsSummaryViewControllerPhone& s, int r, int c) { return *s.labels()[r * 3 + c]; }
    static void layout(F2ANRAnalyticsSummaryViewControllerPhone& s) {
        s.view()->setNeedsLayout();
        s.view()->layoutIfNeeded();
    }
};

TEST_F(ANRPhoneSummaryTest, TwoBlocksSpreadOverTheWidth) {
    struct Case {
        const char* name;
        double width;
        std::vector<std::vector<std::string>> rows;
    };
    const Case cases[] = {
        {"plain", 320, kSummary},
        {"wide: the outer margins grow by 10", 700, kSummary},
        {"squeezed: the right block's long caption gives way", 240,
         {{"Buy", "12", "60.0%"}, {"Hold", "6", "30.0%"}, {"Sell", "2", "10.0%"},
          {"Consensus target price", "56.20", ""}, {"Px", "51.10", ""}, {"Upside", "10.0%", ""}}},
        {"half-point values: each is shown whole", 320,
         {{"Buy", "13", "61.9%"}, {"Hold", "7", "33.3%"}, {"Sell", "1", "4.8%"},
          {"Tgt Px", "59.62", ""}, {"Px", "56.25", ""}, {"Upside", "6.0%", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto summary = show(c.width);
        summary->updateLabels(*cells(c.rows));
        layout(*summary);
        ASSERT_EQ(summary->labels().size(), 18u);
        const double x = L(*summary, 0, 0).frame().minX();
        // Left block: captions at the margin, rows stacked from the top spacing.
        for (int r = 0; r < 3; ++r) EXPECT_DOUBLE_EQ(L(*summary, r, 0).frame().minX(), x);
        EXPECT_DOUBLE_EQ(L(*summary, 0, 0).frame().minY(), 2);
        EXPECT_DOUBLE_EQ(L(*summary, 1, 0).frame().minY(), L(*summary, 0, 2).frame().maxY());
        // Rows never overlap, empty value cells included.
        for (int r : {1, 2, 4, 5}) EXPECT_GE(L(*summary, r, 0).frame().minY(), L(*summary, r - 1, 0).frame().maxY()) << r;
        // Value columns line up in each block; the right block starts level with the left.
        for (int first : {0, 3}) {
            for (int r = first + 1; r < first + 3; ++r) {
                EXPECT_DOUBLE_EQ(L(*summary, r, 1).frame().minX(), L(*summary, first, 1).frame().minX());
                EXPECT_DOUBLE_EQ(L(*summary, r, 1).frame().width(), L(*summary, first, 1).frame().width());
            }
        }
        EXPECT_DOUBLE_EQ(L(*summary, 3, 0).frame().minY(), L(*summary, 0, 0).frame().minY());
        EXPECT_GT(L(*summary, 3, 0).frame().minX(), L(*summary, 2, 2).frame().maxX());
        // The separator sits midway between the blocks.
        const auto sep = summary->separator()->frame();
        EXPECT_DOUBLE_EQ(sep.minX(), (L(*summary, 2, 2).frame().maxX() + L(*summary, 3, 0).frame().minX()) * 0.5);
        EXPECT_DOUBLE_EQ(sep.width(), 1);
        EXPECT_DOUBLE_EQ(sep.height(), L(*summary, 2, 0).frame().maxY() - L(*summary, 3, 0).frame().minY());
        // Nothing leaves the view but by the margin; left captions keep their text's width.
        double right = 0;
        for (const auto& label : summary->labels()) right = std::max(right, label->frame().maxX());
        EXPECT_LE(right, c.width - 6 + 1) << right;
        for (int r = 0; r < 3; ++r) {
            const auto fitted = L(*summary, r, 0).sizeThatFits({1e6, 1e6});
            EXPECT_DOUBLE_EQ(L(*summary, r, 0).frame().width(), fitted.width);
        }
        // A value is never cut: its column is at least as wide as its text.
        for (int r = 0; r < 6; ++r)
            for (int col = 1; col <= 2; ++col)
                EXPECT_GE(L(*summary, r, col).frame().width(), L(*summary, r, col).sizeThatFits({1e6, 1e6}).width)
                    << L(*summary, r, col).text();
        if (c.width == 700) {
            EXPECT_DOUBLE_EQ(x, 16);
        }
        if (c.width == 240) {
            EXPECT_DOUBLE_EQ(x, 6);  // blocks close together keep the plain margin
            EXPECT_LT(L(*summary, 3, 0).frame().width(), L(*summary, 3, 0).sizeThatFits({1e6, 1e6}).width);
            EXPECT_GE(L(*summary, 3, 0).frame().width(), 0);
        }
        const std::string idiom = c.width == 700 ? "wide"
                                  : c.width == 240 ? "squeezed"
                                  : c.rows == kSummary ? "plain"
                                  : c.rows[3][1] == "59.62" ? "half-points"
                                                         : "ties";
        harness_->screenshot(*summary->view())->writePng(testing_support::testOutputFolder() / ("analysts-phone-summary-" + idiom + ".png"));
    }
}

TEST_F(ANRPhoneSummaryTest, AlwaysSixByThreeLabelsWhateverTheGridsShape) {
    auto summary = show(320);
    summary->updateLabels(*cells({}));  // no rows: nothing made, nothing laid out
    EXPECT_TRUE(summary->labels().empty());
    EXPECT_FALSE(summary->labelsPopulated());
    summary->updateLabels(*cells({{"Buy", "12"}, {"Hold"}}));
    ASSERT_EQ(summary->labels().size(), 18u);
    EXPECT_EQ(L(*summary, 0, 1).text(), "12");
    EXPECT_EQ(L(*summary, 0, 2).text(), "");
    EXPECT_EQ(L(*summary, 5, 0).text(), "");
    layout(*summary);
    // A later, larger grid fills the same labels; its extra rows and columns are left out.
    auto first = summary->labels()[0];
    std::vector<std::vector<std::string>> big = kSummary;
    for (auto& row : big) row.push_back("x");
    big.push_back({"Extra", "1", "2"});
    summary->updateLabels(*cells(big));
    ASSERT_EQ(summary->labels().size(), 18u);
    EXPECT_EQ(summary->labels()[0], first);
    EXPECT_EQ(L(*summary, 5, 0).text(), "Upside");
    EXPECT_EQ(L(*summary, 0, 2).text(), "60.0%");
    layout(*summary);
}

TEST_F(ANRPhoneSummaryTest, TheComponentsSummaryAndTheAsOfDate) {
    auto summary = show(320);
    // The base asks for the layouts as it appears; the summary grid comes with them.
    ASSERT_TRUE(waitUntil([&] { return summary->labelsPopulated(); }));
    EXPECT_EQ(L(*summary, 0, 0).text(), "Buy");
    EXPECT_EQ(L(*summary, 3, 0).text(), "Tgt Px");
    EXPECT_EQ(L(*summary, 5, 0).text(), "Upside");
    // The figures lie on the security's series: the price its quote shows as of the day, the
    // consensus chart's target ("12M Tgt") of the latest month up to the day, and the upside
    // between the two. The demo's price moves freely between the chart's monthly points, so the
    // target is not kept in any fixed band around the price.
    const auto figures = [&](std::int64_t day) {
        SCOPED_TRACE("day " + std::to_string(day));
        const double price = std::round(testgateway::ChartDataServices::dayLevel("ABC US Equity", testgateway::DemoSeries::lastTradingDay(day)) * 100) / 100;
        EXPECT_TRUE(waitUntil([&] { return L(*summary, 4, 1).text() == testgateway::DemoSeries::money(price); }))
            << L(*summary, 4, 1).text() << " for " << price;
        const std::chrono::year_month_day civil{std::chrono::sys_days{std::chrono::days{day}}};
        const std::int32_t yyyymmdd = static_cast<int>(civil.year()) * 10000 + static_cast<int>(static_cast<unsigned>(civil.month())) * 100 +
                                      static_cast<int>(static_cast<unsigned>(civil.day()));
        std::optional<double> chartTarget;
        for (const auto& point : testgateway::HistoricalDataServices::demoSeries("ABC US Equity", "BE090"))
            if (point.date <= yyyymmdd) chartTarget = point.value;
        ASSERT_TRUE(chartTarget && *chartTarget > 0) << yyyymmdd;
        EXPECT_EQ(L(*summary, 3, 1).text(), testgateway::DemoSeries::money(*chartTarget));
        char upside[32];
        std::snprintf(upside, sizeof upside, "%.1f%%", (*chartTarget / price - 1) * 100);
        EXPECT_EQ(L(*summary, 5, 1).text(), upside);
    };
    figures(testgateway::DemoSeries::todayIndex());
    const auto max = summary->maxAsOfDate();
    const auto min = summary->minAsOfDate();
    ASSERT_TRUE(max && min);
    EXPECT_NEAR(max->timeIntervalSince(*min) / 86400, 730, 2);

    // An as-of date two weeks back asks for the grid once; the same date again asks nothing.
    const auto picked = max->addingTimeInterval(-14 * 86400);
    const std::size_t asked = monitor_->requestsOfKind("gridDetails").size();
    summary->setAsOfDateOption(picked);
    ASSERT_TRUE(waitUntil([&] { return monitor_->requestsOfKind("gridDetails").size() == asked + 1; }));
    EXPECT_NE(monitor_->requestsOfKind("gridDetails").back().find("as_of_date"), std::string::npos);
    summary->setAsOfDateOption(picked);
    EXPECT_FALSE(waitUntil([&] { return monitor_->requestsOfKind("gridDetails").size() > asked + 1; }, 0.3));
    figures(testgateway::DemoSeries::todayIndex() - 14);
}

// Rows of one width (whole points) whose captions differ by a fraction: the first of them is the
// block's key row, so the value column starts from its caption. Swapping the two rows moves the
// column by the difference of the first captions.
TEST_F(ANRPhoneSummaryTest, TheFirstOfEqualRowsIsTheKeyRow) {
    auto summary = show(320);
    auto captionWidth = [&](const std::string& caption) {
        auto rows = kSummary;
        rows[0][0] = caption;
        summary->updateLabels(*cells(rows));
        layout(*summary);
        return L(*summary, 0, 0).frame().width();
    };
    // Two captions of one whole width and different fractions.
    const std::vector<std::string> candidates{"Buy", "Buys", "Hold", "Holds", "Sell", "Sells", "Tgt", "Px", "Il", "Ill", "Rt", "Rtg", "Add", "Out",
                                              "Over", "Under", "Avg", "Mean", "Top", "Low", "High", "Net", "Tot", "All"};
    std::optional<std::pair<std::string, std::string>> pair;
    for (std::size_t i = 0; i < candidates.size() && !pair; ++i)
        for (std::size_t j = i + 1; j < candidates.size() && !pair; ++j) {
            const double a = captionWidth(candidates[i]), b = captionWidth(candidates[j]);
            if (a != b && std::trunc(a) == std::trunc(b)) pair.emplace(candidates[i], candidates[j]);
        }
    ASSERT_TRUE(pair) << "no two captions of one whole width";
    const double first = captionWidth(pair->first), second = captionWidth(pair->second);

    auto valueColumnLeft = [&](const std::string& row0, const std::string& row1) {
        // Rows 0 and 1 tie, row 2 is narrower; the right block is the same each time.
        std::vector<std::vector<std::string>> rows{{row0, "1", "2"}, {row1, "1", "2"}, {"", "1", "2"},
                                                   {"Tgt Px", "56.20", ""}, {"Px", "51.10", ""}, {"Upside", "10.0%", ""}};
        summary->updateLabels(*cells(rows));
        layout(*summary);
        EXPECT_DOUBLE_EQ(L(*summary, 1, 1).frame().minX(), L(*summary, 0, 1).frame().minX());
        return L(*summary, 0, 1).frame().minX();
    };
    const double firstKey = valueColumnLeft(pair->first, pair->second);
    const double secondKey = valueColumnLeft(pair->second, pair->first);
    EXPECT_DOUBLE_EQ(firstKey - secondKey, first - second) << pair->first << " / " << pair->second;
}

}  // namespace
