// The pad summary (asks for its grid only once the quote column shows it, follows the as-of
// date, takes no taps) and the analyst coverage summary (five figures in two blocks).

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "src/analysts/ui/F2ANRAnalyticsSummaryProtocol.h"
#include "src/analysts/ui/F2ANRAnalyticsSummaryViewController.h"
#include "src/analysts/ui/F2ANRMarketViewData.h"
#include "src/analysts/ui/F2AnalystCoverageSummaryViewController.h"
#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/markets/MonSv/F2MonSvCore.h"
#include "src/markets/MonSv/F2MonSvOption.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/analysts/ui/AnalystsScreenSupport.h"

namespace {

using namespace analysts_ui_test;

// Stands in for the summary's delegate and keeps every options list it is handed, in order of
// arrival. The test waits until `heard` is no longer empty, then reads the first list from its
// front.
struct OptionsRecorder : F2ANRAnalyticsSummaryProtocol {
    // Stores a copy, so a recorded list stays as it was delivered even if the sender changes its
    // own afterwards.
    void didGetOptions(const std::vector<F2MonSvOption>& options) override { heard.push_back(options); }
    std::vector<std::vector<F2MonSvOption>> heard;
};

class ANRPadSummaryTest : public AnalystsScreenScenario {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
    // The monitor's record covers the whole test, so later steps compare this count with an
    // earlier reading instead of expecting a fixed number.
    std::size_t gridRequests() const { return monitor_->requestsOfKind("gridDetails").size(); }
};

TEST_F(ANRPadSummaryTest, AsksForItsGridOnceInViewAndFollowsTheAsOfDate) {
    auto summary = F2ANRAnalyticsSummaryViewController::initWithUserContext(context_, "SUMMARY", "SUMMARY", false, "ABC US Equity");
    auto listener = std::make_shared<OptionsRecorder>();
    summary->setDelegate(listener);
    auto parent = platform::ui::View::create({0, 0, 768, 1024});
    summary->view()->setFrame({20, 300, 360, 240});
    parent->addSubview(summary->view());
    harness_->show(parent);
    // The view hangs in a plain parent view with no parent controller to pass on appearance, so
    // the test makes the call itself.
    summary->viewWillAppear(false);
    ASSERT_TRUE(waitUntil([&] { return !listener->heard.empty(); }));
    ASSERT_FALSE(listener->heard.front().empty());
    EXPECT_EQ(listener->heard.front().front().optionID, "as_of_date");
    // Proves an absence: the wait must run its full 0.3 without a request turning up. It comes
    // after the options have arrived, so the summary is known to be active and still holding its
    // grid back.
    EXPECT_FALSE(waitUntil([&] { return gridRequests() > 0; }, 0.3));
    EXPECT_FALSE(summary->sortedData());

    // This call releases the grid load. The repeat below, made once the data is there, must not
    // start another.
    summary->onScrollViewAppear();
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(summary->sortedData()); }));
    summary->onScrollViewAppear();
    // Baseline for the rest of the test: the repeated appearance and the unchanged date must leave
    // the count here, and the new date must bring it to exactly one more.
    const std::size_t asked = gridRequests();
    EXPECT_FALSE(waitUntil([&] { return gridRequests() > asked; }, 0.3));

    // The grid: no header, no taps; only the third row has a bottom line; the captions are
    // white headers.
    harness_->pump();
    // Frames are only settled after a layout pass, and the container's top edge is read just
    // below.
    summary->view()->layoutIfNeeded();
    auto grid = summary->dataGrid()->gridView();
    EXPECT_FALSE(grid->gridHeaderView());
    EXPECT_FALSE(grid->isUserInteractionEnabled());
    EXPECT_DOUBLE_EQ(summary->gridContainer()->frame().minY(), 32);
    auto& data = *summary->sortedData();
    for (int r = 0; r < data.dataRows(); ++r) {
        EXPECT_EQ(data.dataForDataCellAtRow(r, 1)->cellBorder, r == 2 ? 16u : 1u) << r;
        EXPECT_EQ(data.dataForDataCellAtRow(r, 0)->type, F2GridCellDataTypeHeader) << r;
        EXPECT_NE(data.dataForDataCellAtRow(r, 1)->type, F2GridCellDataTypeHeader) << r;
    }
    harness_->screenshot(*summary->view())->writePng(testing_support::testOutputFolder() / "analysts-pad-summary.png");

    // The date in force asks nothing; another asks at once.
    const auto current = summary->gridOptions();
    ASSERT_FALSE(current.empty());
    ASSERT_TRUE(current.front().values.front().isDate());
    // The date is read back from the summary's own options, so it equals the one in force by
    // construction.
    summary->setAsOfDateOption(*current.front().values.front().date());
    EXPECT_FALSE(waitUntil([&] { return gridRequests() > asked; }, 0.3));
    // The interval is in seconds: 30 * 86400 = 2592000, thirty days earlier.
    summary->setAsOfDateOption(current.front().values.front().date()->addingTimeInterval(-30 * 86400));
    ASSERT_TRUE(waitUntil([&] { return gridRequests() == asked + 1; }));
    EXPECT_NE(monitor_->requestsOfKind("gridDetails").back().find("as_of_date"), std::string::npos);
}

// Runs each test once per device: true is the pad, false the phone. The parameter picks the screen
// here and the sizes and height rule in the test.
class ANRCoverageSummaryTest : public AnalystsScreenScenario, public ::testing::WithParamInterface<bool> {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override {
        return GetParam() ? testing_support::ScreenHarness::Options::pad() : testing_support::ScreenHarness::Options::phone();
    }
};

// Labels 0 and 1 form the left block, 2 to 4 the right. The edges follow from the width: at 500
// the separator is at 250, left values end at 240, right captions start at 260 and right values
// end at 490; at 320 these are 160, 150, 170 and 310.
TEST_P(ANRCoverageSummaryTest, FiveFiguresInTwoBlocks) {
    auto summary = F2AnalystCoverageSummaryViewController::initWithUserContext(context_, "", "ANR", "ANALYST_COVERAGE",
                                                                              "COVERAGE_SUMMARY|1101", std::nullopt);
    auto parent = platform::ui::View::create(GetParam() ? platform::ui::Rect{0, 0, 768, 1024} : platform::ui::Rect{0, 0, 320, 568});
    const double width = GetParam() ? 500 : 320;
    summary->view()->setFrame({0, 80, width, 90});
    parent->addSubview(summary->view());
    harness_->show(parent);
    summary->viewWillAppear(false);
    // Waits for the last caption, so the other labels can then be read without waits of their own.
    ASSERT_TRUE(waitUntil([&] { return summary->nameLabel(4)->text() == "Outperform"; }));
    harness_->pump();
    summary->view()->layoutIfNeeded();
    EXPECT_EQ(summary->nameLabel(0)->text(), "Coverage");
    EXPECT_EQ(summary->nameLabel(2)->text(), "Return");
    // The values take the server's colours; the right block's values share one width, the left's another.
    for (int r = 2; r < 5; ++r) {
        // The sign is taken from the text's first character, so a figure without a leading minus,
        // zero included, is expected in green.
        const bool negative = summary->valueLabel(r)->text().front() == '-';
        EXPECT_EQ(summary->valueLabel(r)->textColor(), negative ? UIColorF2Theme::F2red() : UIColorF2Theme::F2green()) << r;
        EXPECT_DOUBLE_EQ(summary->valueLabel(r)->frame().width(), summary->valueLabel(2)->frame().width());
        // Whole points, and wide enough for every value's text.
        EXPECT_DOUBLE_EQ(summary->valueLabel(r)->frame().width(), std::round(summary->valueLabel(r)->frame().width()));
        // The generous bounds make `sizeThatFits` return the text's natural width, not one limited
        // by the column.
        EXPECT_GE(summary->valueLabel(r)->frame().width(), summary->valueLabel(r)->sizeThatFits({1000, 1000}).width) << r;
        EXPECT_DOUBLE_EQ(summary->valueLabel(r)->frame().maxX(), width - 10);
        EXPECT_DOUBLE_EQ(summary->nameLabel(r)->frame().minX(), width * 0.5 + 10);
    }
    EXPECT_DOUBLE_EQ(summary->valueLabel(1)->frame().width(), summary->valueLabel(0)->frame().width());
    EXPECT_DOUBLE_EQ(summary->valueLabel(0)->frame().maxX(), width * 0.5 - 10);
    EXPECT_DOUBLE_EQ(summary->separator()->frame().minX(), width * 0.5);
    // The right block has three rows against the left's two, so it sets the separator's height.
    EXPECT_DOUBLE_EQ(summary->separator()->frame().height(), 3 * summary->valueLabel(2)->frame().height());
    EXPECT_DOUBLE_EQ(summary->nameLabel(1)->frame().minY(), summary->nameLabel(0)->frame().maxY());
    if (GetParam()) {
        // The pad keeps the height of 90 set on the frame above, whatever its labels need.
        EXPECT_DOUBLE_EQ(summary->view()->frame().height(), 90);
    } else {
        // On the phone the panel fits its labels, its first row at the top.
        EXPECT_DOUBLE_EQ(summary->view()->frame().height(), summary->valueLabel(4)->frame().maxY() - summary->nameLabel(0)->frame().minY());
    }
    // The device suffix keeps the second run from overwriting the first run's picture.
    harness_->screenshot(*summary->view())
        ->writePng(testing_support::testOutputFolder() / (std::string("analysts-coverage-summary-") + (GetParam() ? "pad" : "phone") + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Idioms, ANRCoverageSummaryTest, ::testing::Bool());

}  // namespace
