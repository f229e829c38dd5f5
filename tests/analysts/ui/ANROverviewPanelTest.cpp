// The quote's analyst-recommendation panels: the phone row (caption, summary, chart) and the pad
// column panel (chart only once the summary reports its options), against the demo services.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "platform/app/Device.h"

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "src/analysts/ui/F2ANRAnalyticsSummaryViewController.h"
#include "src/analysts/ui/F2ANRApp.h"
#include "src/analysts/ui/F2ANRAnalyticsSummaryViewControllerPhone.h"
#include "src/analysts/ui/F2ANRChartViewController.h"
#include "src/analysts/ui/Landing/F2ANRLandingViewController.h"
#include "src/analysts/ui/Overview/F2ANROverviewTableCell.h"
#include "src/analysts/ui/Overview/F2ANROverviewViewControllerPad.h"
#include "src/analysts/ui/Overview/F2ANROverviewViewControllerPhone.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/markets/MonSv/F2MonSvOption.h"
#include "src/markets/MonSv/F2MonSvOptionValue.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "tests/analysts/ui/AnalystsScreenSupport.h"

namespace {

using namespace analysts_ui_test;
using platform::ui::Rect;

class ANRPhonePanelTest : public AnalystsScreenScenario {
protected:
    // The row as the quote's sections table shows it: a 320 × 240 cell owned by the quote screen.
    // On an app stack when given one, as the quote screen is.
    std::shared_ptr<F2ANROverviewViewControllerPhone> showRow(const std::string& security,
                                                              const std::shared_ptr<F2AppStackController>& stack = nullptr) {
        // The owner and the cell are fixture fields, so they outlive this helper and the tests can
        // check the panel against them afterwards.
        owner_ = std::make_shared<F2ViewController>(context_);
        owner_->view()->setFrame({0, 0, 320, 568});
        cell_ = F2ANROverviewTableCell::initWithOwner(owner_);
        cell_->setFrame({0, 0, 320, 240});
        // No table lays the cell out here, so the content view is given its size by hand. The
        // panel's frames are checked against these 320 by 240 points.
        cell_->contentView()->setFrame({0, 0, 320, 240});
        // The short ticker is the security without its last word: "ABC US Equity" gives "ABC US".
        // A security without a space would be passed on whole, since substr takes npos as "to the
        // end".
        cell_->reloadWithUserContext(context_, security.substr(0, security.rfind(' ')), security);
        owner_->view()->addSubview(cell_);
        if (stack) {
            // The stack has to be on screen already, as only the owner is pushed here. Pumping
            // lets the push finish before the panel is told that it appears.
            stack->pushViewController(owner_, false);
            harness_->pump();
        } else {
            harness_->show(owner_);
        }
        auto panel = cell_->overviewViewController();
        // Sent by hand after the cell is in place, so the panel has its frame and its owner when
        // it starts loading.
        panel->viewWillAppear(false);
        return panel;
    }
    std::shared_ptr<F2ViewController> owner_;
    std::shared_ptr<F2ANROverviewTableCell> cell_;
};

TEST_F(ANRPhonePanelTest, CaptionSummaryAndChartInTheRow) {
    auto panel = showRow("ABC US Equity");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->parentViewController(), owner_);
    // The caption stays hidden until the chart has answered with data, so these tests use it as
    // the sign that the chart has arrived.
    ASSERT_TRUE(waitUntil([&] { return !panel->consensusLabel()->isHidden(); }));
    harness_->pump();
    // The caption gets its text late, and its height enters the sums below, so layout is forced
    // before frames are read.
    owner_->view()->layoutIfNeeded();
    const auto& caption = *panel->consensusLabel();
    // The expected text is built from the chart's own date, so the test holds on whatever day it
    // runs.
    EXPECT_EQ(caption.text(), "Consensus as of " + panel->chartView()->getToDateAsString());
    // Centred in the 20-point strip at the top.
    EXPECT_DOUBLE_EQ(caption.frame().minY(), (20 - caption.frame().height()) * 0.5);
    EXPECT_DOUBLE_EQ(caption.frame().minX(), 8);
    EXPECT_TRUE(panel->noChartDataLabel()->isHidden());
    const auto summary = panel->summaryView()->view()->frame();
    // The summary begins where the 20-point strip ends and reaches down to 70. The chart starts at
    // 72, which leaves a gap of 2, and fills the row to its bottom at 240.
    EXPECT_EQ(summary, (Rect{0, 20, 320, 50}));
    const auto chart = panel->chartView()->view()->frame();
    EXPECT_DOUBLE_EQ(chart.minX(), 6);
    EXPECT_DOUBLE_EQ(chart.minY(), 72);
    EXPECT_DOUBLE_EQ(chart.maxY(), 240);
    // The summary loads separately from the chart, so a visible caption does not mean that its
    // labels are filled.
    EXPECT_TRUE(waitUntil([&] { return panel->summaryView()->labelsPopulated(); }));
    harness_->screenshot(*cell_)->writePng(testing_support::testOutputFolder() / "analysts-overview-phone.png");

    // A new reload replaces the panel by a new one.
    cell_->reloadWithUserContext(context_, "XYZ US", "XYZ US Equity");
    EXPECT_NE(cell_->overviewViewController(), panel);
    // The local pointer keeps the old panel alive for these checks. It must have left both the
    // controller tree and the view tree, or old panels would pile up in the owner with each
    // reload.
    EXPECT_FALSE(panel->parentViewController());
    EXPECT_FALSE(panel->view()->superview());
}

TEST_F(ANRPhonePanelTest, TheCellShowsAScreenOverTheWholeOwner) {
    showRow("ABC US Equity");
    auto cover = std::make_shared<F2ViewController>(context_);
    // The cell hands the screen to its owner and does not show it inside itself, so the cover gets
    // the owner's 320 by 568 points and not the row's 320 by 240.
    cell_->ANROverviewViewControllerNeedsFullscreenViewController(cover);
    EXPECT_EQ(cover->parentViewController(), owner_);
    EXPECT_EQ(cover->view()->superview().get(), owner_->view().get());
    EXPECT_EQ(cover->view()->frame(), owner_->view()->bounds());
    EXPECT_EQ(owner_->view()->subviews().back(), cover->view());  // over the row
}

TEST_F(ANRPhonePanelTest, NoConsensusLeavesTheNoDataText) {
    auto panel = showRow("DEF US Equity");
    ASSERT_TRUE(waitUntil([&] { return !panel->noChartDataLabel()->isHidden(); }));
    // The caption and the no-data text exclude each other: exactly one of them is visible once the
    // chart has answered.
    EXPECT_TRUE(panel->consensusLabel()->isHidden());
    EXPECT_EQ(panel->noChartDataLabel()->text(), "No chart data available");
    harness_->pump();
    harness_->screenshot(*cell_)->writePng(testing_support::testOutputFolder() / "analysts-overview-phone-nodata.png");
}

TEST_F(ANRPhonePanelTest, OnlyAFirstFailureShowsTheNoDataText) {
    struct Case {
        std::vector<std::pair<bool, bool>> answers;  // (updated, first time) in order
        bool noData;
    };
    // A first failure shows the text. A failure after a success leaves the caption up, since the
    // chart still has its earlier data. A success after a failed first try clears the text again.
    const std::vector<Case> cases = {
        {{{false, true}}, true},
        {{{true, true}, {false, false}}, false},
        {{{false, true}, {true, false}}, false},
    };
    // One panel serves all cases, so each starts from the labels the last one left. The first case
    // ends with the no-data text showing, and the success that opens the second has to remove it.
    auto panel = F2ANROverviewViewControllerPhone::initWithTicker("ABC US", context_, "ABC US Equity");
    panel->view()->setFrame({0, 0, 320, 240});
    for (const auto& c : cases) {
        for (const auto& [updated, first] : c.answers) {
            if (updated) panel->chartDidUpdate(first);
            else panel->chartDidNotUpdate(3, first);
        }
        EXPECT_EQ(panel->noChartDataLabel()->isHidden(), !c.noData);
        EXPECT_EQ(panel->consensusLabel()->isHidden(), c.noData);
    }
}

// The quote comes back on its stack (another screen pushed over it and popped): the panel shows
// the date picked meanwhile, and nothing else when none was picked.
TEST_F(ANRPhonePanelTest, TheRememberedDateAppliesWhenShownAgain) {
    auto app = std::make_shared<F2ANRApp>(context_);
    const auto stack = app->appStack();
    ASSERT_TRUE(stack);
    harness_->show(std::static_pointer_cast<platform::ui::ViewController>(stack));
    auto panel = showRow("ABC US Equity", stack);
    ASSERT_TRUE(waitUntil([&] { return !panel->consensusLabel()->isHidden() && panel->summaryView()->labelsPopulated(); }));
    // Covers the quote with another screen and uncovers it, pumping after each step so the
    // appearance calls get through. An ASSERT that fails in here leaves only the lambda, and the
    // test itself goes on.
    const auto showAgain = [&] {
        stack->pushViewController(std::make_shared<F2ViewController>(context_), false);
        harness_->pump();
        ASSERT_NE(stack->topViewController(), owner_);
        stack->popViewControllerAnimated(false);
        harness_->pump();
        ASSERT_EQ(stack->topViewController(), owner_);
    };
    // The first round trip runs with no date picked and must leave the chart's date alone. That
    // makes the change after the second trip attributable to the picked date.
    const auto before = panel->chartView()->toDate();
    showAgain();
    EXPECT_EQ(panel->chartView()->toDate(), before);
    const auto picked = dayAYearBack();
    const auto pickedDay = platform::text::Calendar::components(picked);
    panel->onDateChanged(picked);
    EXPECT_EQ(panel->chartView()->toDate(), before);  // applied only when shown again
    showAgain();
    EXPECT_EQ(panel->chartView()->toDate(), picked);
    // The caption writes the month without a leading zero, as in 3/15/2025. The day is fixed at 15
    // because dayAYearBack falls on the 15th.
    EXPECT_EQ(panel->consensusLabel()->text(), "Consensus as of " + std::to_string(pickedDay.month) + "/15/" +
                                                   std::to_string(pickedDay.year));
    const auto& options = panel->summaryView()->userOptions();
    // These two stop the test before front() is called on an empty vector. The summary must have
    // been given the same date as the chart.
    ASSERT_FALSE(options.empty());
    ASSERT_FALSE(options.front().values.empty());
    EXPECT_EQ(*options.front().values.front().date(), picked);
}

// "See More" of the row opens the analyst list on the quote's app stack, as of the date the panel
// remembers when it remembers one.
TEST_F(ANRPhonePanelTest, SeeMoreOpensTheAnalystListAsOfTheRememberedDate) {
    const auto picked = platform::text::Calendar::components(dayAYearBack());
    char pickedText[16];
    // Requests carry the day padded, as in 2025-03-15, unlike the caption. That is 10 characters
    // and the terminator, so 16 bytes are enough.
    std::snprintf(pickedText, sizeof pickedText, "%04d-%02d-15", picked.year, picked.month);
    auto app = std::make_shared<F2ANRApp>(context_);
    const auto stack = app->appStack();
    ASSERT_TRUE(stack);
    harness_->show(std::static_pointer_cast<platform::ui::ViewController>(stack));
    // Both rounds share one stack, so in the second the first round's quote and list still lie
    // underneath. The round without a date comes first, while nothing on the stack remembers one.
    for (const bool withDate : {false, true}) {
        SCOPED_TRACE(withDate ? "a remembered date" : "no date");
        auto panel = showRow("ABC US Equity", stack);
        ASSERT_TRUE(waitUntil([&] { return !panel->consensusLabel()->isHidden(); }));
        // The panel only remembers the date here and its own chart does not change, so the list
        // must take it from that memory.
        if (withDate) panel->onDateChanged(dayAYearBack());
        const std::size_t asked = monitor_->requestsOfKind("gridDetails").size();
        cell_->launchANR();
        std::shared_ptr<F2ANRLandingViewController> landing;
        // The cast gives null while the quote is still on top, so the wait covers both the push
        // and the arrival of the list's data. The result is kept outside the lambda for the checks
        // that follow.
        ASSERT_TRUE(waitUntil([&] {
            landing = std::dynamic_pointer_cast<F2ANRLandingViewController>(stack->topViewController());
            return landing && landing->sortedData();
        }));
        EXPECT_EQ(landing->title(), "Analyst Recommendations");
        // The landing before may still be on the stack and refresh, with today's date: look for the
        // remembered day among every request since this landing was opened.
        const auto requests = monitor_->requestsOfKind("gridDetails");
        // Guards the two uses below: begin() + asked must lie within the vector, and
        // requests[asked] must exist for the failure message.
        ASSERT_GT(requests.size(), asked);
        const bool asked15th = std::any_of(requests.begin() + static_cast<std::ptrdiff_t>(asked), requests.end(),
                                           [&](const std::string& r) { return r.find(pickedText) != std::string::npos; });
        EXPECT_EQ(asked15th, withDate) << requests[asked];
        if (withDate) harness_->screenshot()->writePng(testing_support::testOutputFolder() / "analysts-landing-phone.png");
    }
}

class ANRPadPanelTest : public AnalystsScreenScenario {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
    // Stops short of onScrollViewAppear, which each test calls when it wants the summary's grid to
    // load. Only the security varies, as the ticker is "ABC US" for every caller. Just the panel's
    // view is put on screen, so the caller has to hold on to the returned controller.
    std::shared_ptr<F2ANROverviewViewControllerPad> showPanel(const std::string& security) {
        auto panel = F2ANROverviewViewControllerPad::initWithTicker("ABC US", context_, security);
        root_ = platform::ui::View::create({0, 0, 768, 1024});
        panel->view()->setFrame({0, 0, 768, 320});
        root_->addSubview(panel->view());
        harness_->show(root_);
        panel->viewWillAppear(false);
        return panel;
    }
    std::shared_ptr<platform::ui::View> root_;
};

TEST_F(ANRPadPanelTest, TheChartComesAfterTheSummaryReportsItsOptions) {
    auto panel = showPanel("ABC US Equity");
    EXPECT_EQ(panel->header()->title()->text(), "ANALYST RECOMMENDATIONS");
    // The summary's frame starts at this same height, below the header.
    EXPECT_DOUBLE_EQ(panel->top(), 53);
    // The layouts come with the panel; their options build the chart while the summary's grid
    // waits for the column to show the panel.
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(panel->chartView()); }));
    EXPECT_FALSE(panel->summaryView()->hasRequestedGridData());
    EXPECT_FALSE(panel->summaryView()->sortedData());

    panel->onScrollViewAppear();
    // The request is marked at once, within the call, while the sorted data arrives later and has
    // to be waited for.
    EXPECT_TRUE(panel->summaryView()->hasRequestedGridData());
    ASSERT_TRUE(waitUntil([&] { return panel->chartView() && !panel->consensusLabel()->isHidden(); }));
    ASSERT_TRUE(panel->cachedAsOfDate);
    EXPECT_EQ(panel->chartView()->toDate(), *panel->cachedAsOfDate);
    // The chart spans x from 14 to 384 and the summary from 422 to 731, so they stand side by
    // side. The summary's height is what remains under the header: 320 - 53 = 267.
    EXPECT_EQ(panel->chartView()->view()->frame(), (Rect{14, 58, 370, 257}));
    EXPECT_FALSE(panel->chartView()->view()->isUserInteractionEnabled());
    EXPECT_EQ(panel->summaryView()->view()->frame(), (Rect{422, 53, 309, 267}));
    EXPECT_TRUE(waitUntil([&] { return static_cast<bool>(panel->summaryView()->sortedData()); }));
    harness_->pump();
    harness_->screenshot(*panel->view())->writePng(testing_support::testOutputFolder() / "analysts-overview-pad.png");
}

// Held landscape the screen is wider than the quote's column: the panel is still laid out for
// the column, so its "GO" and its summary's values stay inside it.
TEST_F(ANRPadPanelTest, HeldLandscapeThePanelIsLaidOutForTheColumn) {
    // Turned before the panel is created, because the widths checked next are those it takes at
    // creation, before any frame is set on it.
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    auto panel = F2ANROverviewViewControllerPad::initWithTicker("ABC US", context_, "ABC US Equity");
    EXPECT_DOUBLE_EQ(panel->view()->frame().size.width, 768);
    EXPECT_DOUBLE_EQ(panel->header()->frame().size.width, 768);
    // The panel starts out as tall as the column's 1024 points, which leaves 1024 - 53 = 971 for
    // the summary until the frame is set below.
    EXPECT_EQ(panel->summaryView()->view()->frame(), (Rect{422, 53, 309, 1024 - 53}));
    root_ = platform::ui::View::create({0, 0, 1024, 768});
    // The root is 1024 wide, but the panel gets only the column's 768, as it would on the quote.
    panel->view()->setFrame({0, 0, 768, 320});
    root_->addSubview(panel->view());
    harness_->show(root_);
    panel->viewWillAppear(false);
    panel->onScrollViewAppear();
    EXPECT_TRUE(waitUntil([&] { return static_cast<bool>(panel->summaryView()->sortedData()); }));
    harness_->pump();
    harness_->screenshot(*panel->view())->writePng(testing_support::testOutputFolder() / "analysts-overview-pad-landscape.png");
}

TEST_F(ANRPadPanelTest, OptionsReportsRebuildTheChartAsOfTheLastDate) {
    // There is no wait between this and the first report, so the summary has not yet delivered a
    // date of its own. The first case relies on that to find no date remembered.
    auto panel = showPanel("ABC US Equity");
    auto dateOption = [](platform::Date date) { return F2MonSvOption("as_of_date", F2MonSvOptionValueTypeDate, {platform::Value(date)}); };
    const F2MonSvOption other("num_months", F2MonSvOptionValueTypeInt, {platform::Value(12)});
    struct Case {
        std::vector<F2MonSvOption> options;
        std::optional<platform::Date> expected;
    };
    // The reports go to one panel in this order, and the remembered date carries over. Of the two
    // dates in the second report the later in the list wins, 16 June over 15 March. The third has
    // no date and keeps 16 June, and the fourth replaces it.
    const std::vector<Case> cases = {
        {{other}, std::nullopt},
        {{dateOption(day(2025, 3, 15)), other, dateOption(day(2025, 6, 16))}, day(2025, 6, 16)},
        {{other}, day(2025, 6, 16)},
        {{dateOption(day(2026, 1, 5))}, day(2026, 1, 5)},
    };
    // Holds the chart of the round before, so it stays alive while the new one is built. The two
    // addresses must then differ, and the old chart can be checked for having left its parent.
    std::shared_ptr<F2ANRChartViewController> previous;
    for (const auto& c : cases) {
        panel->didGetOptions(c.options);
        ASSERT_TRUE(panel->chartView());
        EXPECT_NE(panel->chartView(), previous);
        if (previous) {
            EXPECT_FALSE(previous->parentViewController());
        }
        previous = panel->chartView();
        // Compares the optionals themselves, so the first case passes only if no date is
        // remembered at all.
        EXPECT_EQ(panel->cachedAsOfDate, c.expected);
        if (c.expected) {
            EXPECT_EQ(panel->chartView()->toDate(), *c.expected);
        }
        // Until the new chart answers, the no-data text stands in.
        EXPECT_FALSE(panel->noChartDataLabel()->isHidden());
    }
}

TEST_F(ANRPadPanelTest, NoConsensusLeavesTheNoDataText) {
    auto panel = showPanel("DEF US Equity");
    panel->onScrollViewAppear();
    // Waits until the summary has its data, so that the missing caption is not just a panel that
    // has yet to load.
    ASSERT_TRUE(waitUntil([&] { return panel->chartView() && static_cast<bool>(panel->summaryView()->sortedData()); }));
    harness_->pump();
    // Here the wait is meant to run out: the caption gets a short, limited time to appear and must
    // not.
    EXPECT_FALSE(waitUntil([&] { return !panel->consensusLabel()->isHidden(); }, 1));
    EXPECT_FALSE(panel->noChartDataLabel()->isHidden());
    harness_->screenshot(*panel->view())->writePng(testing_support::testOutputFolder() / "analysts-overview-pad-nodata.png");
}

}  // namespace
