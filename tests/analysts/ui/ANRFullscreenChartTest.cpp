// The full-screen consensus chart on both idioms and the phone's overlay toolbar: the segment ↔
// window table, a failed update putting the control back, the locked market data, the phone's
// taps, the hint's context and anchor, the pictures; and the panels' maximise and return.

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Touch.h"
#include "src/analysts/ui/AsOf/F2ANRSummaryBar.h"
#include "src/analysts/ui/F2ANRChartViewController.h"
#include "src/analysts/ui/Fullscreen/F2ANRChartToolbarView.h"
#include "src/analysts/ui/Fullscreen/F2ANRFullscreenChartViewControllerPad.h"
#include "src/analysts/ui/Fullscreen/F2ANRFullscreenChartViewControllerPhone.h"
#include "src/analysts/ui/Overview/F2ANROverviewViewControllerPhone.h"
#include "src/chart/ui/F2MultiChartControllerQuartz.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/settings/ui/KXDeniedView/KXDeniedView.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/theme/Components/F2SegmentedControl.h"
#include "tests/analysts/ui/AnalystsScreenSupport.h"

namespace {

using namespace analysts_ui_test;
using platform::ui::Rect;
using Screen = F2ANRFullscreenChartViewController;
using testing_support::ViewQuery;

// Fixture for both idioms: open() picks the screen class from the harness's device, so a derived
// fixture that overrides deviceOptions() is enough to run the same helpers on another device.
class ANRFullscreenChartTest : public AnalystsScreenScenario {
protected:
    // The system version is kept between reads, so it is forgotten before the base sets up the
    // device and again after teardown. Otherwise a layout that depends on it could use the version
    // of another test's device.
    void SetUp() override {
        F2DeviceSystemVersionResetForTesting();
        AnalystsScreenScenario::SetUp();
    }
    // The screen and its navigation controller are let go before the base takes down the scenario
    // they were built on.
    void TearDown() override {
        screen_.reset();
        navigation_.reset();
        AnalystsScreenScenario::TearDown();
        F2DeviceSystemVersionResetForTesting();
    }
    bool pad() const { return harness_->options().idiom == platform::Device::Idiom::Pad; }
    // Builds the screen for the idiom, bounds its dates before it is shown, and puts it at the
    // root of a navigation controller. The members hold the latest screen, so a second open() in
    // one test replaces the first; take any baseline counts after the call.
    std::shared_ptr<Screen> open(std::shared_ptr<F2ANRDataChartModel> model = months(30), platform::Date to = day(2016, 6, 15),
                                 const std::string& security = "ABC US Equity") {
        if (pad()) screen_ = F2ANRFullscreenChartViewControllerPad::initWithSecurity(security, context_, model, 2, to);
        else screen_ = F2ANRFullscreenChartViewControllerPhone::initWithSecurity(security, context_, model, 2, to);
        screen_->setMaxDate(day(2016, 12, 31));
        screen_->setMinDate(day(2014, 1, 1));
        navigation_ = platform::ui::NavigationController::create(screen_);
        // As the app stack shows it: without a navigation bar.
        navigation_->setNavigationBarHidden(true);
        harness_->show(navigation_);
        harness_->pump();
        return screen_;
    }
    // Counts the entries instead of asking whether one exists, so a context pushed twice shows up
    // as 2.
    std::size_t contexts(const std::string& id) const {
        std::size_t n = 0;
        for (const auto& c : hints_->contextStack())
            if (c->contextId() == id) ++n;
        return n;
    }
    // Anchors are known only by their look, 4 by 4 and fully transparent, among the direct
    // subviews. If the screen gives its anchor another size or alpha, or nests it deeper, this
    // returns 0.
    std::size_t anchorsIn(const platform::ui::View& root) const {
        std::size_t n = 0;
        for (const auto& v : root.subviews())
            if (v->frame().size == platform::ui::Size{4, 4} && v->alpha() == 0) ++n;
        return n;
    }
    // The chart is ready once its controller and that controller's multi-chart both exist. Tests
    // wait for this before they take a picture or press on the chart; false means the wait ran
    // out.
    bool installed(const F2ANRChartViewController& chart) {
        return waitUntil([&] { return chart.controller() && chart.controller()->multiChart(); });
    }
    std::shared_ptr<Screen> screen_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
};

TEST_F(ANRFullscreenChartTest, SegmentsAndWindowsMapOneToOne) {
    // Runs past both ends of the valid range 0 to 4: 4 maps to 4 in both directions, while -1, 5
    // and 6 fall back to 0.
    for (long segment = -1; segment <= 6; ++segment) {
        const std::int32_t expected = segment >= 0 && segment <= 4 ? static_cast<std::int32_t>(segment) : 0;
        EXPECT_EQ(Screen::windowForSegment(segment), expected) << segment;
        EXPECT_EQ(Screen::segmentForWindow(static_cast<std::int32_t>(segment)), expected) << segment;
    }
    auto screen = open();
    // The same fallback on a live screen: window 7 has no segment, so the toggle index is 0.
    screen->chart()->setChartTimeWindow(7);
    EXPECT_EQ(screen->getChartTimeWindowToggleIndex(), 0);
}

TEST_F(ANRFullscreenChartTest, APickedWindowIsAskedForAndAFailurePutsTheControlBack) {
    // The failing round goes first. The other round ends on window 4, and as the window is stored,
    // a screen opened after it could start there and stop at the check that start is below 4.
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "a window without data" : "a window with data");
        // "DEF" has no consensus: every request fails, the chart keeps the data it came with.
        auto screen = open(months(30), day(2016, 6, 15), fails ? "DEF US Equity" : "ABC US Equity");
        const auto& control = screen->toggleGridControl();
        ASSERT_TRUE(control);
        // The window last used (stored).
        const std::uint32_t start = control->selectedSegment();
        ASSERT_EQ(static_cast<int>(start), screen->getChartTimeWindowToggleIndex());
        // Segment 4 is picked below and has to be a real change, since picking the selected
        // segment does nothing.
        ASSERT_LT(start, 4u);
        // Counts are compared with these baselines, not with zero: opening the screen may already
        // have sent requests, and the second round follows the events of the first.
        const std::size_t asked = history_->requests().size();
        const std::size_t maxCounted = events("ANR_Chart_Max");

        // The segment already selected does nothing.
        control->setSelectedSegment(start);
        screen->toggleGrid();
        harness_->pump();
        EXPECT_EQ(history_->requests().size(), asked);
        EXPECT_EQ(events(Screen::kSegmentMetrics[start]), 0u);

        // Setting the segment and calling toggleGrid() together stand for one pick by the user,
        // which is why the Max event rises by exactly one.
        control->setSelectedSegment(4);
        screen->toggleGrid();
        EXPECT_EQ(events("ANR_Chart_Max"), maxCounted + 1);
        ASSERT_TRUE(waitUntil([&] { return history_->requests().size() == asked + 1; }));
        if (!fails) {
            // The last appeared index moves when the window's data is shown, not when the segment
            // is picked. Until then it still names the window that a failure returns to.
            ASSERT_TRUE(waitUntil([&] { return screen->lastAppearedToggleGridIndex() == 4; }));
            EXPECT_EQ(screen->chart()->chartTimeWindow(), 4);
            EXPECT_EQ(screen->periodLabel()->text(), screen->chart()->getFromDateAsString() + " - " +
                                                          screen->chart()->getToDateAsString() + "  Period: Quarterly");
            continue;
        }
        // The failed window goes back to the last one shown, without another request.
        ASSERT_TRUE(waitUntil([&] { return control->selectedSegment() == start; }));
        // Lets pending work run before the request count is read, so a request set off by putting
        // the control back would be seen. Only the failed one may have been added.
        harness_->pump();
        EXPECT_EQ(screen->chart()->chartTimeWindow(), static_cast<std::int32_t>(start));
        EXPECT_EQ(screen->selectedToggleGridIndex(), static_cast<int>(start));
        EXPECT_EQ(screen->lastAppearedToggleGridIndex(), static_cast<int>(start));
        EXPECT_EQ(history_->requests().size(), asked + 1);
    }
}

TEST_F(ANRFullscreenChartTest, ThePhoneLayoutAndItsToolbar) {
    auto screen = std::dynamic_pointer_cast<F2ANRFullscreenChartViewControllerPhone>(open());
    ASSERT_TRUE(screen);
    // Bar under the status bar (version 12), the period line, the chart under it.
    EXPECT_EQ(screen->summaryBar()->frame(), (Rect{0, 20, 320, 31}));
    EXPECT_DOUBLE_EQ(screen->periodLabel()->frame().minY(), 53);
    const auto chart = screen->chart()->view()->frame();
    EXPECT_DOUBLE_EQ(chart.minX(), 8);
    EXPECT_DOUBLE_EQ(chart.minY(), screen->periodLabel()->frame().maxY());
    // The chart runs to the bottom edge of the 568-point screen. The toolbar lies over it and
    // takes no room from it, so showing or hiding the bars need not resize the chart.
    EXPECT_DOUBLE_EQ(chart.maxY(), 568);
    EXPECT_EQ(screen->chart()->parentViewController(), screen);
    EXPECT_TRUE(screen->chart()->legendShowsRecommendationValues());
    EXPECT_TRUE(screen->chart()->showsPriceSpread());
    const auto& toolbar = screen->chartToolbar();
    ASSERT_TRUE(toolbar);
    harness_->pump();
    EXPECT_TRUE(toolbar->isShown());
    const auto& items = screen->toggleGridControl()->items();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(std::get<std::string>(items.front()), "6 Months");
    EXPECT_EQ(std::get<std::string>(items.back()), "Max");
    EXPECT_EQ(screen->toggleGridControl()->superview(), toolbar->containerBottom());
    EXPECT_TRUE(harness_->find(ViewQuery::id("ANRShrinkButton")));
    ASSERT_TRUE(installed(*screen->chart()));
    harness_->pump();
    harness_->screenshot()->writePng(testing_support::testOutputFolder() / "analysts-fullscreen-phone-toolbar.png");

    // It hides itself 8 s after it showed.
    harness_->advance(7.9);
    EXPECT_TRUE(toolbar->isShown());
    harness_->advance(0.3);
    EXPECT_FALSE(toolbar->isShown());
    harness_->pump();
    harness_->screenshot()->writePng(testing_support::testOutputFolder() / "analysts-fullscreen-phone.png");

    // A tap shows it after 0.2 s; a tap while shown hides it.
    harness_->tapAt({160, 300});
    EXPECT_FALSE(toolbar->isShown());
    harness_->advance(0.25);
    EXPECT_TRUE(toolbar->isShown());
    harness_->tapAt({160, 300});
    harness_->pump();
    EXPECT_FALSE(toolbar->isShown());

    // While the chart tracks, a tap is the chart's and the toolbar stays hidden.
    harness_->pressAt(screen->chart()->view(), {150, 150});
    ASSERT_TRUE(screen->chart()->isTracking());
    harness_->tapAt({160, 300});
    // Waits longer than the 0.2 s delay, so a toolbar show wrongly scheduled by this tap would
    // have happened by now. The tap itself ended the tracking.
    harness_->advance(0.3);
    EXPECT_FALSE(screen->chart()->isTracking());
    EXPECT_FALSE(toolbar->isShown());
}

// Uses the toolbar on its own, without the chart screen, so that only its own timer and layout act
// on it.
TEST_F(ANRFullscreenChartTest, TheToolbarsBarsAloneClaimTouchesAndItsHeightsFollowTheScreen) {
    auto toolbar = F2ANRChartToolbarView::initWithFrame(Rect{0, 0, 320, 568});
    auto root = platform::ui::View::create(Rect{0, 0, 320, 568});
    root->addSubview(toolbar);
    harness_->show(root);
    toolbar->layoutIfNeeded();
    auto touch = [&](double y) { return platform::ui::Touch::create({160, y}); };
    EXPECT_FALSE(toolbar->isShown());
    // While hidden it claims nothing, not even at y = 10, where the top bar lies once shown.
    EXPECT_FALSE(toolbar->shouldReceiveTouch(*touch(10)));
    // The second argument turns auto-hide off; the calls below that leave it out get auto-hide.
    // Frames are read only after layoutIfNeeded(), which puts the bars in place.
    toolbar->showAnimated(false, false);
    toolbar->layoutIfNeeded();
    EXPECT_EQ(toolbar->containerTop()->frame(), (Rect{0, 0, 320, 62}));
    EXPECT_EQ(toolbar->containerBottom()->frame(), (Rect{0, 537, 320, 31}));
    // 61 is just inside the 62-point top bar and 540 is inside the bottom bar, which starts at 568
    // - 31 = 537. The touch at 300 falls between them and is left to the view beneath.
    for (const auto& [y, claimed] : std::vector<std::pair<double, bool>>{{10, true}, {61, true}, {300, false}, {540, true}}) {
        EXPECT_EQ(toolbar->shouldReceiveTouch(*touch(y)), claimed) << y;
    }
    // Without auto-hide it stays; a later show with auto-hide counts from then.
    harness_->advance(9);
    EXPECT_TRUE(toolbar->isShown());
    // Each show restarts the 8 s wait. With shows at 0 s and 5 s the toolbar is still up at 10 s,
    // although the first wait would have ended at 8 s, and it is gone by 13.5 s because the second
    // ends at 13 s.
    toolbar->showAnimated(false);
    harness_->advance(5);
    toolbar->showAnimated(false);
    harness_->advance(5);
    EXPECT_TRUE(toolbar->isShown());
    harness_->advance(3.5);
    EXPECT_FALSE(toolbar->isShown());
    // Landscape: 10 shorter, and a hidden toolbar stays hidden.
    toolbar->setFrame(Rect{0, 0, 568, 320});
    toolbar->layoutIfNeeded();
    EXPECT_EQ(toolbar->containerTop()->frame(), (Rect{0, -52, 568, 52}));
    EXPECT_EQ(F2ANRChartToolbarView::topBarHeight({320, 568}), 62);
    // A toolbar in no view only forgets its wait.
    auto loose = F2ANRChartToolbarView::initWithFrame(Rect{0, 0, 320, 568});
    loose->showAnimated(false);
    loose->hideAnimated(true);
    EXPECT_TRUE(loose->isShown());
}

// The top bar below the status bar from version 7 on (20 more), 10 shorter in landscape; each
// bar's controls centred in what is left, on the pixel grid; hidden, both bars outside.
TEST(ANRChartToolbarHeightsTest, FollowTheSystemVersionAndTheOrientation) {
    struct Case {
        const char* version;
        double width, height;
        double allowance, top, controlTop;
    };
    // controlTop is for a control 25 high: the allowance plus half of what the bar has left. For
    // 12.0 in portrait that is 20 + (62 - 20 - 25) / 2 = 28.5; for 6.1 in landscape it is (32 -
    // 25) / 2 = 3.5.
    const std::vector<Case> cases = {
        {"6.1", 320, 568, 0, 42, 8.5},
        {"6.1", 568, 320, 0, 32, 3.5},
        {"12.0", 320, 568, 20, 62, 28.5},
        {"12.0", 568, 320, 20, 52, 23.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + std::to_string(static_cast<int>(c.width)));
        auto options = testing_support::ScreenHarness::Options::phone();
        options.systemVersion = c.version;
        testing_support::ScreenHarness harness(options);
        // Has to come after the new harness exists and before the first height is asked for, or
        // the case would be measured with the previous version.
        F2DeviceSystemVersionResetForTesting();  // read again from the device
        EXPECT_EQ(F2ANRChartToolbarView::statusBarAllowance(), c.allowance);
        EXPECT_EQ(F2ANRChartToolbarView::topBarHeight({c.width, c.height}), c.top);
        auto toolbar = F2ANRChartToolbarView::initWithFrame(Rect{0, 0, c.width, c.height});
        auto control = platform::ui::View::create(Rect{10, 0, 30, 25});
        toolbar->containerTop()->addSubview(control);
        auto bottomControl = platform::ui::View::create(Rect{10, 0, 30, 21});
        toolbar->containerBottom()->addSubview(bottomControl);
        auto root = platform::ui::View::create(Rect{0, 0, c.width, c.height});
        root->addSubview(toolbar);
        harness.show(root);
        toolbar->layoutIfNeeded();
        // The toolbar starts hidden: the top bar ends exactly at the upper edge and the bottom bar
        // begins exactly at the lower one.
        EXPECT_EQ(toolbar->containerTop()->frame(), (Rect{0, -c.top, c.width, c.top}));
        EXPECT_EQ(toolbar->containerBottom()->frame(), (Rect{0, c.height, c.width, 31}));
        toolbar->showAnimated(false, false);
        toolbar->layoutIfNeeded();
        EXPECT_TRUE(toolbar->isShown());
        EXPECT_EQ(toolbar->containerTop()->frame(), (Rect{0, 0, c.width, c.top}));
        EXPECT_EQ(toolbar->containerBottom()->frame(), (Rect{0, c.height - 31, c.width, 31}));
        EXPECT_DOUBLE_EQ(control->frame().origin.y, c.controlTop);
        // The bottom bar has no status bar allowance: (31 - 21) / 2 = 5.
        EXPECT_DOUBLE_EQ(bottomControl->frame().origin.y, 5);
        toolbar->hideAnimated(false);
        toolbar->layoutIfNeeded();
        EXPECT_FALSE(toolbar->isShown());
        EXPECT_EQ(toolbar->containerTop()->frame(), (Rect{0, -c.top, c.width, c.top}));
    }
    // No fixture teardown runs here, so the last case's version is dropped by hand for the tests
    // that follow.
    F2DeviceSystemVersionResetForTesting();
}

TEST_F(ANRFullscreenChartTest, TheHintsContextIsPoppedAndItsAnchorReplaced) {
    auto screen = open();
    EXPECT_EQ(contexts("ANRConsensus"), 1u);
    EXPECT_EQ(anchorsIn(*screen->view()), 1u);
    // Holding the first anchor keeps it alive through the rounds below, so the later comparison
    // can't be fooled by a new anchor at a reused address.
    const auto first = screen->educationPopoverAnchor();
    ASSERT_TRUE(first);
    // The invisible anchor lies over the chart and must not take touches meant for it.
    EXPECT_FALSE(first->isUserInteractionEnabled());
    // Anchors are looked up by key; an unknown key gives an empty result.
    EXPECT_EQ(*screen->educationAnchorValue("educationPopoverAnchor"), first);
    EXPECT_FALSE(screen->educationAnchorValue("view.other"));
    // Several rounds, so that a context left on the stack or an old anchor left in the view would
    // add up and break the counts.
    for (int i = 0; i < 3; ++i) {
        screen->viewWillDisappear(false);
        screen->viewDidDisappear(false);
        EXPECT_EQ(contexts("ANRConsensus"), 0u);
        screen->viewWillAppear(false);
        screen->viewDidAppear(false);
        EXPECT_EQ(contexts("ANRConsensus"), 1u);
        EXPECT_EQ(anchorsIn(*screen->view()), 1u);
    }
    EXPECT_NE(screen->educationPopoverAnchor(), first);
    EXPECT_FALSE(first->superview());
    // On the phone the anchor sits a third down the chart plus 40, in its middle.
    const auto chart = screen->chart()->view()->frame();
    // The y position is cut to a whole point, which the cast to long repeats. The x position is
    // not cut; its - 2 is half the anchor's width of 4.
    EXPECT_DOUBLE_EQ(screen->educationPopoverAnchor()->frame().minY(),
                     static_cast<double>(static_cast<long>(chart.minY() + chart.height() / 3 + 40)));
    EXPECT_DOUBLE_EQ(screen->educationPopoverAnchor()->frame().minX(), chart.minX() + chart.width() * 0.5 - 2);
}

TEST_F(ANRFullscreenChartTest, LockedDataKeepsThePhonesShrinkButtonInReach) {
    auto screen = std::dynamic_pointer_cast<F2ANRFullscreenChartViewControllerPhone>(open());
    ASSERT_TRUE(screen);
    // The lock status is set first, then the chart's failure report is made by hand; it is during
    // this report that the screen puts up the denied view.
    locks_->setStatus(F2MarketDataLockStatusLocked);
    screen->chartDidNotUpdate(3, false);
    harness_->pump();
    ASSERT_TRUE(screen->deniedView());
    // The overlay covers the chart only.
    EXPECT_EQ(screen->deniedView()->superview(), screen->chart()->view());
    EXPECT_TRUE(screen->chartToolbar()->isShown());
    // Longer than the usual 8 s, so auto-hide is shown to be off while the data is locked.
    harness_->advance(9);
    EXPECT_TRUE(screen->chartToolbar()->isShown());
    harness_->pump();
    harness_->screenshot()->writePng(testing_support::testOutputFolder() / "analysts-fullscreen-phone-locked.png");
    // A tap still hides it; further taps do not bring it back while locked.
    harness_->tapAt({160, 300});
    harness_->pump();
    EXPECT_FALSE(screen->chartToolbar()->isShown());
    harness_->tapAt({160, 300});
    // Outlasts the 0.2 s after which a tap would normally show the toolbar.
    harness_->advance(0.3);
    EXPECT_FALSE(screen->chartToolbar()->isShown());
}

TEST_F(ANRFullscreenChartTest, ThePanelsMaximiseReusesTheScreenAndTheReturnCopiesItsChart) {
    auto owner = std::make_shared<F2ViewController>(context_);
    auto ownerNavigation = platform::ui::NavigationController::create(owner);
    harness_->show(ownerNavigation);
    auto panel = F2ANROverviewViewControllerPhone::initWithTicker("ABC US", context_, "ABC US Equity");
    panel->view()->setFrame({0, 0, 320, 240});
    // The panel is a child of the owner, and maximising pushes the full screen onto the owner's
    // navigation controller. The panel's own appearance calls are made by hand in this test.
    owner->addChildViewController(panel);
    owner->view()->addSubview(panel->view());
    panel->viewWillAppear(false);
    ASSERT_TRUE(waitUntil([&] { return !panel->consensusLabel()->isHidden(); }));
    EXPECT_FALSE(panel->maximizeButton()->isHidden());
    EXPECT_EQ(panel->maximizeButton()->frame(), (Rect{292, 73, 25, 25}));

    harness_->tap(panel->chartOverlay());
    ASSERT_TRUE(waitUntil([&] { return ownerNavigation->topViewController() != owner; }));
    auto full = panel->fullScreenChartView();
    ASSERT_TRUE(full);
    EXPECT_EQ(ownerNavigation->topViewController(), full);
    EXPECT_TRUE(panel->isChartFullScreen());
    EXPECT_EQ(events("ANR_Expand_Chart"), 1u);
    // Both charts point to the same model object; the full screen takes over what the panel has
    // instead of building its own.
    EXPECT_EQ(full->chart()->chartModel(), panel->chartView()->chartModel());

    // Back with another as-of date: the panel shows the same model, date and window, unasked.
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(full->chart()->chartModel()); }));
    full->chart()->changeChartTimeWindow(4, false);
    full->chart()->setToDate(day(2025, 9, 15));
    full->shrinkButtonPressed();
    harness_->pump();
    // Taken after the pop has settled, so the comparison below covers only the panel's return.
    const std::size_t asked = history_->requests().size();
    // The return is handled here: the panel leaves its full-screen state and takes model, as-of
    // date and window from the full-screen chart. Skip this call and it would keep its old ones.
    panel->viewWillAppear(false);
    EXPECT_FALSE(panel->isChartFullScreen());
    EXPECT_EQ(panel->cachedAsOfDate, day(2025, 9, 15));
    EXPECT_EQ(panel->chartView()->chartModel(), full->chart()->chartModel());
    EXPECT_EQ(panel->chartView()->chartTimeWindow(), 4);
    EXPECT_EQ(history_->requests().size(), asked);

    // A second maximise pushes the same screen, moved back to the remembered date.
    full->chart()->setToDate(day(2025, 3, 15));
    panel->showMaximisedChart();
    harness_->pump();
    EXPECT_EQ(panel->fullScreenChartView(), full);
    EXPECT_EQ(full->chart()->toDate(), day(2025, 9, 15));
    EXPECT_EQ(events("ANR_Expand_Chart"), 2u);
}

// Only the device differs, which makes pad() true and open() build the pad screen. The inherited
// fixture's tests are not run again for this class.
class ANRFullscreenChartPadTest : public ANRFullscreenChartTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

TEST_F(ANRFullscreenChartPadTest, ThePadLayoutAndTheLockedControl) {
    auto screen = open();
    const double W = 768;
    EXPECT_EQ(screen->summaryBar()->frame(), (Rect{0, 52, W, 30}));
    const auto control = screen->toggleGridControl()->frame();
    EXPECT_DOUBLE_EQ(control.minX(), W * 0.05);
    EXPECT_DOUBLE_EQ(control.minY(), 97);
    // 768 * 0.9 is not exact in floating point, hence the tolerance. The control is centred, with
    // 5% of the width on either side.
    EXPECT_NEAR(control.width(), W * 0.9, 1e-9);
    const auto chart = screen->chart()->view()->frame();
    EXPECT_EQ(chart, (Rect{12, 142, W - 12, 1024 - 142}));
    // A quarter down the chart here, unlike the phone: 142 + 882 * 0.25 = 362.5, cut to 362.
    EXPECT_DOUBLE_EQ(screen->educationPopoverAnchor()->frame().minY(), static_cast<double>(static_cast<long>(142 + (1024 - 142) * 0.25)));
    ASSERT_TRUE(installed(*screen->chart()));
    harness_->pump();
    harness_->screenshot()->writePng(testing_support::testOutputFolder() / "analysts-fullscreen-pad.png");

    // Locked: the control goes until the screen shows again unlocked.
    locks_->setStatus(F2MarketDataLockStatusLocked);
    screen->chartDidNotUpdate(3, false);
    harness_->pump();
    EXPECT_TRUE(screen->toggleGridControl()->isHidden());
    // Appearing checks the lock status again. While it is still locked the control stays hidden;
    // only the appearance after the status changes to acquired brings it back.
    screen->viewWillAppear(false);
    EXPECT_TRUE(screen->toggleGridControl()->isHidden());
    locks_->setStatus(F2MarketDataLockStatusAcquired);
    screen->viewWillAppear(false);
    EXPECT_FALSE(screen->toggleGridControl()->isHidden());
}

}  // namespace
