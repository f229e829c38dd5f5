// The phone's full chart and the pad's chart panel, driven by fingers on a headless phone or pad,
// with a chart installed straight from seeded bars (the fetch has its own tests).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/input/Gestures.h"
#include "src/chart/charts/Chart.h"
#include "src/chart/settings/F2ChartRange.h"
#include "src/chart/ui/ChartToolbarView.h"
#include "src/chart/ui/F2ChartPhoneHost.h"
#include "src/chart/ui/F2ChartSettingFactory.h"
#include "src/chart/ui/F2ChartViewControllerPad.h"
#include "src/chart/ui/F2ChartViewControllerPhone.h"
#include "src/chart/ui/F2MultiChartController.h"
#include "src/chart/ui/F2SecurityComparisonController.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/ui/ViewControllers/F2QuoteViewControllerDelegate.h"
#include "src/quote/ui/Views/F2QuoteSummaryView.h"
#include "src/settings/ui/KXDeniedView/KXDeniedView.h"
#include "src/dataservices/ViewLib/ViewLibDataProvider.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/settings/Authentication/F2PasswordEntryScreen.h"
#include "src/settings/Authentication/F2PasswordEntryScreenFactory.h"
#include "src/settings/Authentication/F2ReclaimMarketDataPresenter.h"
#include "src/tables/F2TableViewCells/F2TableViewCellSwitch.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/F2SearchBar/F2SearchBarTextField.h"
#include "tests/chart/ui/ChartPictureSupport.h"
#include "tests/chart/ui/ChartScreensTestSupport.h"

namespace chart_test {
namespace {

using chart_screens_test::ComparisonRow;
using chart_screens_test::ScreensScope;
using platform::ui::InterfaceOrientation;
using platform::ui::Point;
using Hands = platform::ui::input::Gestures;

// The chart fills its date labels while it draws: the first drawing fills them, the second shows
// them as a person sees the screen a moment later.
void Picture(testing_support::ScreenHarness& harness, const std::string& name) {
    harness.savePng(name);
    harness.pump();
    harness.savePng(name);
}

// Widens a button pointer to the pointer of its view base, sharing ownership, so that the
// harness's tap receives a view.
std::shared_ptr<platform::ui::View> ViewOf(const std::shared_ptr<platform::ui::Button>& b) { return b; }

// Puts a chart of 120 seeded bars into a screen that already exists. Only the volume flag is
// carried over from the screen's settings, so the picture has a volume pane when the screen
// expects one; a study chosen on the screen is not copied. The chart has to be in the controller
// before zoomOut and updateChartView, which then act on the new bars.
void InstallChart(F2ChartViewController& screen) {
    auto settings = PictureSettings(0, 0);
    settings->showVolume = screen.chartSettings()->showVolume;
    screen.controller()->setMultiChart(BuildPicture(settings, screen.controller()->fontMetrics(), 120), F2ChartRangeOneYear);
    screen.controller()->zoomOut();
    screen.controller()->updateChartView();
}

// The quote container's stand-in: holds the chart as a child and hears Done.
class Host : public platform::ui::ViewController, public F2ChartPhoneHost {
public:
    void displayQuoteAnimated(double duration) override { shown.push_back(duration); }
    std::vector<double> shown;
};

// A phone chart with its context, made but not yet shown. Tests can therefore change the screen
// before it appears, or place it inside a host of their own, and call show() only when the plain
// full-screen case is wanted. The scope is the first member, so it is built before the screen that
// depends on it and destroyed after it.
struct PhoneRig {
    explicit PhoneRig(std::shared_ptr<F2MarketDataLockManager> locks = nullptr,
                      platform::DeviceOrientation orientation = platform::DeviceOrientation::Portrait)
        : scope(false, orientation) {
        if (locks) {
            // A context built here carries nothing but the given lock manager; without one the
            // scope's ready context is used. Keeping the manager outside the rig lets a test
            // change the lock while the screen is up.
            F2UserContextMembers members;
            members.marketDataLockManager = std::move(locks);
            context = F2UserContext::create(std::move(members));
        } else {
            context = scope.context();
        }
        model = QuoteSecurityModel::create("ABC US Equity", {});
        screen = F2ChartViewControllerPhone::initWithModel(model, context, {});
    }
    // The screen is shown first and gets its bars afterwards, so it has already appeared when the
    // chart arrives. The closing pump lets the screen settle on the installed chart before a test
    // touches it.
    void show() {
        scope.harness().show(screen);
        InstallChart(*screen);
        scope.harness().pump();
    }
    ChartToolbarView& toolbar() { return *screen->chartToolbar(); }
    std::shared_ptr<platform::ui::View> chart() { return screen->chartView(); }
    // The middle of the chart, in the screen's view: the toolbar covers the whole screen (it
    // passes on what falls outside its bars), so fingers land on the screen's view.
    Point middle() {
        // Worked out anew on each call from the chart's present place, so the point stays right
        // after a layout change. It is in the coordinates of root(), and the two are meant to be
        // used together.
        auto f = chart()->convertRect(chart()->bounds(), screen->view().get());
        return {f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2};
    }
    std::shared_ptr<platform::ui::View> root() { return screen->view(); }

    ScreensScope scope;
    std::shared_ptr<F2UserContext> context;
    std::shared_ptr<QuoteSecurityModel> model;
    std::shared_ptr<F2ChartViewControllerPhone> screen;
    Hands hands{Hands::Pace::Virtual};
};

TEST(PhoneChartTest, ToolbarShowsOnAppearAndAfterATapHidesByItselfAndAfterAChoice) {
    PhoneRig rig;
    rig.show();
    auto& harness = rig.scope.harness();
    EXPECT_TRUE(rig.toolbar().isShown());
    EXPECT_FALSE(rig.toolbar().btnDone->isHidden());
    EXPECT_EQ(rig.toolbar().titleLabel->text(), "ABC US Equity");
    Picture(harness, "chart-phone-portrait");

    // The two steps straddle the limit: the first stops half a second before the auto-hide is due,
    // the second ends about half a second after it.
    harness.advance(ChartToolbarView::kAutoHideSeconds - 0.5);
    EXPECT_TRUE(rig.toolbar().isShown());
    harness.advance(1);
    EXPECT_FALSE(rig.toolbar().isShown());
    // Two separate facts: the toolbar counts itself as put away, and its view is really hidden, so
    // it can no longer take touches over the chart.
    EXPECT_TRUE(rig.toolbar().isHidden());

    // A single tap shows it 0.2 s later.
    rig.hands.tapAt(rig.root(), rig.middle());
    EXPECT_FALSE(rig.toolbar().isShown());
    harness.advance(F2ChartViewControllerPhone::kShowToolbarDelay + 0.3);
    EXPECT_TRUE(rig.toolbar().isShown());

    // A choice hides it 0.3 s after.
    harness.tap(ViewOf(rig.toolbar().btnYear1));
    harness.advance(F2ChartViewControllerPhone::kHideAfterChoiceDelay + 0.3);
    EXPECT_FALSE(rig.toolbar().isShown());

    // A finger held on a bar, over the chart's lower edge, starts no tracking on the chart.
    rig.hands.tapAt(rig.root(), rig.middle());
    harness.advance(F2ChartViewControllerPhone::kShowToolbarDelay + 0.3);
    ASSERT_TRUE(rig.toolbar().isShown());
    const auto bar = rig.toolbar().bottomContainer()->convertRect(rig.toolbar().bottomContainer()->bounds(), rig.root().get());
    const Point onBar{bar.origin.x + bar.size.width / 2, bar.origin.y + bar.size.height / 2};
    // The point must lie on the bar and inside the chart's rectangle at once. If the two did not
    // overlap, the press below could not have reached the chart anyway, and the tracking check
    // would pass without proving anything.
    ASSERT_TRUE(rig.chart()->convertRect(rig.chart()->bounds(), rig.root().get()).contains(onBar));
    rig.hands.pressAt(rig.root(), onBar, 1.0);
    EXPECT_FALSE(rig.screen->controller()->isTracking());
    // The wait gives the toolbar time to leave, because the double tap's check below needs it to
    // be hidden beforehand.
    harness.advance(F2ChartViewControllerPhone::kHideAfterChoiceDelay + 0.3);

    // A double tap zooms out and never shows it.
    rig.screen->controller()->setZoom(rig.screen->controller()->zoom() * 4);
    // InstallChart leaves the chart zoomed out, so the zoom is first raised fourfold to give the
    // double tap something to undo. The level is read back after that, as the mark the double tap
    // has to fall below.
    const float zoomedIn = rig.screen->controller()->zoom();
    rig.hands.doubleTapAt(rig.root(), rig.middle());
    harness.advance(1);
    EXPECT_LT(rig.screen->controller()->zoom(), zoomedIn);
    EXPECT_FALSE(rig.toolbar().isShown());

    // A tap while tracking hides the tracking and leaves the toolbar alone.
    rig.hands.pressAt(rig.root(), rig.middle(), 1.0);
    // Tracking outlasts the press: the finger is already up after its second, and the tap that
    // follows is what ends it. Without this check the later one could pass on a chart that had
    // never been tracking.
    ASSERT_TRUE(rig.screen->controller()->isTracking());
    rig.hands.tapAt(rig.root(), rig.middle());
    harness.advance(1);
    EXPECT_FALSE(rig.screen->controller()->isTracking());
    EXPECT_FALSE(rig.toolbar().isShown());
}

TEST(PhoneChartTest, RangeButtonsFollowTheStoredRange) {
    PhoneRig rig;
    rig.show();
    auto& t = rig.toolbar();
    // One stored range number and the button it should light. Both 4 and 8 light the five-year
    // button, while 0 and 12 expect none, written as a null pointer.
    struct Case {
        int range;
        std::shared_ptr<platform::ui::Button> selected;
    };
    const Case cases[] = {{1, t.btnDay1},   {2, t.btnDay5},    {3, t.btnMonth1}, {4, t.btnYear5},   {5, t.btnMonth6},
                          {6, t.btnYTD},    {7, t.btnYear1},   {8, t.btnYear5},  {9, t.btnCustom},  {0, nullptr}, {12, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        // The range is written straight into the settings, and the buttons change only through
        // toggleButtons(), so that call is what the loop exercises. The cases run on one screen,
        // one after another.
        rig.screen->chartSettings()->range = c.range;
        rig.screen->toggleButtons();
        // The loop compares the whole set, not just the expected button, so a selection left over
        // from the case before is caught too. A null expectation equals none of the buttons and so
        // asks for all of them to be off. The calendar button has no title, hence the fallback
        // name in the message.
        for (const auto& b : {t.btnDay1, t.btnDay5, t.btnMonth1, t.btnYTD, t.btnMonth6, t.btnYear1, t.btnYear5, t.btnCustom})
            EXPECT_EQ(b->isSelected(), b == c.selected) << b->title(platform::ui::ControlState::Normal).value_or("calendar");
    }
    // "6m" is answered but not on the bar.
    EXPECT_FALSE(t.btnMonth6->superview());
}

// Where the lock manager shows its reclaim dialogue, with a password screen that is only a name.
class ReclaimRecorder : public F2ReclaimMarketDataPresenter {
public:
    // Satisfies the screen interface with empty methods: the test needs an object to pass around
    // and no password entry behind it.
    struct Screen : F2PasswordEntryScreen {
        void setDelegate(const std::weak_ptr<F2PasswordEntryDelegate>&) override {}
        void dismiss(bool) override {}
    };
    // The factory is installed through a static call, so it holds beyond this object. The recorder
    // has to exist before a prompt is raised, and its destructor puts an empty factory back so
    // that later tests do not receive this screen.
    ReclaimRecorder() {
        F2PasswordEntryScreenFactory::install(
            [](const std::optional<std::string>&, const std::optional<std::string>&) { return std::make_shared<Screen>(); });
    }
    ~ReclaimRecorder() override { F2PasswordEntryScreenFactory::install({}); }
    void showReclaimMarketDataViewController(const std::shared_ptr<F2PasswordEntryScreen>&) override { ++shown; }
    int shown = 0;
};

TEST(PhoneChartTest, LockedMarketDataKeepsTheToolbarAndTheOverlayCoversTheContent) {
    auto locks = F2MarketDataLockManager::create(nullptr);
    auto reclaim = std::make_shared<ReclaimRecorder>();
    locks->setReclaimPresenter(reclaim);
    // The lock is set before the rig is built, so the screen knows no unlocked moment. The
    // opposite order, with the lock arriving on a visible screen, is what the next test covers.
    locks->setStatus(F2MarketDataLockStatusLocked);
    PhoneRig rig(locks);
    rig.scope.harness().pump();
    rig.show();
    auto& harness = rig.scope.harness();
    ASSERT_TRUE(rig.screen->deniedView());
    // The overlay is a child of the content view, not of the screen's own view, which leaves the
    // toolbar outside it.
    EXPECT_EQ(rig.screen->deniedView()->superview(), rig.screen->contentView());
    harness.advance(ChartToolbarView::kAutoHideSeconds + 1);
    // The usual auto-hide time has passed by a second, yet the toolbar is still there: with the
    // data locked, appearing does not lead to a hide.
    EXPECT_TRUE(rig.toolbar().isShown());
    // A tap goes to the locked-data prompt, not to the toolbar.
    rig.hands.tapAt(rig.root(), rig.middle());
    harness.advance(1);
    // Exactly one prompt: the tap must neither be lost nor be answered twice.
    EXPECT_EQ(reclaim->shown, 1);
    EXPECT_TRUE(rig.toolbar().isShown());
}

TEST(PhoneChartTest, ALockedRefreshBringsTheToolbarBack) {
    auto locks = F2MarketDataLockManager::create(nullptr);
    PhoneRig rig(locks);
    rig.show();
    auto& harness = rig.scope.harness();
    // Shown on appearing with its auto-hide; the lock comes meanwhile, and the hide still falls.
    harness.advance(2);
    locks->setStatus(F2MarketDataLockStatusLocked);
    // Together with the two seconds before the lock this passes the auto-hide limit by two
    // seconds. The hide was scheduled while the data was still unlocked, and the lock does not
    // call it off.
    harness.advance(ChartToolbarView::kAutoHideSeconds);
    ASSERT_FALSE(rig.toolbar().isShown());
    // The quote's refresh fails on the lock: the toolbar comes back, to stay.
    auto provider = ViewLibDataProvider::create();
    // The failure is reported to the model and not to the screen, so the check covers the way from
    // the model's news to the toolbar. The provider is merely the argument the call requires.
    rig.model->dataProviderLoadingFailedWithType(*provider, 0, "market data locked");
    harness.advance(1);
    EXPECT_TRUE(rig.toolbar().isShown());
    // A further full auto-hide period goes by, which tells a toolbar that stays from one that was
    // shown with a new hide pending.
    harness.advance(ChartToolbarView::kAutoHideSeconds + 1);
    EXPECT_TRUE(rig.toolbar().isShown());
}

TEST(PhoneChartTest, AShowDuringTheHidingKeepsTheToolbarLive) {
    PhoneRig rig;
    rig.show();
    auto& harness = rig.scope.harness();
    // With timed animations the hide is still under way when the show comes, which is the overlap
    // this test is about.
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
    auto& t = rig.toolbar();
    ASSERT_TRUE(t.isShown());
    t.hideAnimated(true);
    harness.advance(ChartToolbarView::kAnimationSeconds / 2);
    t.showAnimated(true, false);
    // Twice the animation's length covers the rest of the hide and the whole of the show. The end
    // of the hide therefore falls inside this wait, and it must not hide the toolbar or switch off
    // its touches after the show has taken over.
    harness.advance(ChartToolbarView::kAnimationSeconds * 2);
    EXPECT_TRUE(t.isShown());
    EXPECT_FALSE(t.isHidden());
    EXPECT_TRUE(t.isUserInteractionEnabled());
}

TEST(PhoneChartTest, ToolbarLayoutInBothOrientations) {
    PhoneRig rig;
    rig.show();
    struct Case {
        platform::DeviceOrientation orientation;
        double width, height, topHeight, buttonHeight, rangeWidth;
    };
    // The range width is a seventh of the screen rounded down: 320 / 7 gives 45 and 568 / 7 gives
    // 81. The top bar is lower in landscape, 52 against 62, and its buttons shrink with it from 32
    // to 26.
    for (const Case& c : {Case{platform::DeviceOrientation::Portrait, 320, 568, 62, 32, 45},
                          Case{platform::DeviceOrientation::LandscapeLeft, 568, 320, 52, 26, 81}}) {
        SCOPED_TRACE(c.width);
        rig.scope.harness().rotate(c.orientation);
        auto& t = rig.toolbar();
        // The toolbar may have been hidden by now, so it is shown without animation and laid out
        // at once; the frames read below are then final and belong to the new orientation.
        t.showAnimated(false, false);
        t.layoutIfNeeded();
        EXPECT_EQ(t.topContainer()->frame(), (platform::ui::Rect{0, 0, c.width, c.topHeight}));
        EXPECT_EQ(t.bottomContainer()->frame(), (platform::ui::Rect{0, c.height - 42, c.width, 42}));
        // Done and Options centred in the title area below the status bar, 10 from the sides.
        const double buttonTop = 20 + std::round((c.topHeight - 20 - c.buttonHeight) / 2);
        // In portrait the top is 20 + (62 - 20 - 32) / 2 = 25, in landscape 20 + (52 - 20 - 26) /
        // 2 = 23.
        EXPECT_EQ(t.btnDone->frame(), (platform::ui::Rect{10, buttonTop, 35, c.buttonHeight}));
        // The 45 is the button's width of 35 plus the margin of 10, so in portrait it runs from
        // 275 to 310.
        EXPECT_EQ(t.btnOptions->frame(), (platform::ui::Rect{c.width - 45, buttonTop, 35, c.buttonHeight}));
        // Six range buttons of a seventh of the width each, the calendar taking the rest and a point.
        double x = 0;
        for (const auto& b : {t.btnDay1, t.btnDay5, t.btnMonth1, t.btnYTD, t.btnYear1, t.btnYear5}) {
            EXPECT_EQ(b->frame(), (platform::ui::Rect{x, 0, c.rangeWidth, 42}));
            x += c.rangeWidth;
        }
        // In portrait six buttons end at 270, leaving 320 - 270 + 1 = 51 for the calendar; in
        // landscape they end at 486, leaving 83. The rounding loss of the six ends up here, and
        // the extra point carries the button just past the right edge.
        EXPECT_EQ(t.btnCustom->frame(), (platform::ui::Rect{x, 0, c.width - x + 1, 42}));
    }
}

TEST(PhoneChartTest, ChartHeightScrollsWhenFarBeyondTheScreenElseFillsIt) {
    PhoneRig rig;
    rig.show();
    struct Case {
        bool volume;
        int study;
        double preferred;
        bool scrolls;
    };
    // The bare price chart asks for 270. Volume with study 1 brings that to 510, and volume with
    // study 3 to 630, which is more than the whole 568 of the portrait screen and is the case that
    // has to scroll.
    for (const Case c : {Case{true, 3, 630, true}, Case{false, 0, 270, false}, Case{true, 1, 510, false}}) {
        SCOPED_TRACE(c.preferred);
        rig.screen->chartSettings()->showVolume = c.volume;
        rig.screen->chartSettings()->study = c.study;
        EXPECT_EQ(rig.screen->prefferedHeightForOrientation(InterfaceOrientation::Portrait), c.preferred);
        // Changing the settings does not move views by itself. The layout is asked for explicitly,
        // with a duration of 0, and then carried out so that the frames can be read.
        rig.screen->layoutForOrientation(InterfaceOrientation::Portrait, 0);
        rig.screen->view()->layoutIfNeeded();
        const auto chart = rig.chart()->frame();
        const auto scroll = rig.screen->scrollView()->bounds();
        if (c.scrolls) {
            EXPECT_EQ(chart.size.height, c.preferred);
            EXPECT_GT(rig.screen->scrollView()->contentSize().height, scroll.size.height);
        } else {
            // When the chart fills the screen its preferred height gives way: the bottom edge sits
            // 8 above the end of the visible area, whatever height was asked for.
            EXPECT_DOUBLE_EQ(chart.origin.y + chart.size.height, scroll.size.height - 8);
        }
        // The margin of 8 below the chart holds in both cases. For a filling chart the content
        // height comes to (height - 8) + 8, the visible height itself, so there is nothing to
        // scroll.
        EXPECT_DOUBLE_EQ(rig.screen->scrollView()->contentSize().height, chart.origin.y + chart.size.height + 8);
    }
    rig.screen->chartSettings()->showVolume = false;
    rig.screen->chartSettings()->study = 0;
    // The same bare chart that asks for 270 in portrait asks for 190 in landscape, so the
    // preferred height depends on the orientation passed in and not on how the device is held at
    // the moment.
    EXPECT_EQ(rig.screen->prefferedHeightForOrientation(InterfaceOrientation::LandscapeLeft), 160 + 30);
}

TEST(PhoneChartTest, TurningToLandscapeHidesDoneAndFadesOnlyBetweenPortraitAndLandscape) {
    PhoneRig rig;
    rig.show();
    auto& harness = rig.scope.harness();
    harness.rotate(platform::DeviceOrientation::LandscapeLeft);
    EXPECT_TRUE(rig.toolbar().btnDone->isHidden());
    EXPECT_EQ(rig.screen->summaryView()->frame().size.height, 32);
    // Between the two landscapes nothing is laid out again at once; the next fitting of the
    // screen (once the chart has drawn and its labels changed) gives the summary the new side.
    harness.rotate(platform::DeviceOrientation::LandscapeRight);
    // The expected side is read from the screen, since the summary is compared by interface
    // orientation while the harness is turned by device orientation, a different type.
    const auto side = static_cast<int>(platform::ui::Screen::main().interfaceOrientation());
    // More than a picture here: its drawing and pump are what bring about the next fitting, so the
    // check below depends on this call.
    Picture(harness, "chart-phone-landscape-turned");
    EXPECT_EQ(rig.screen->summaryView()->orientation(), side);
    harness.rotate(platform::DeviceOrientation::Portrait);
    EXPECT_FALSE(rig.toolbar().btnDone->isHidden());
    EXPECT_EQ(rig.screen->summaryView()->frame().size.height, 40);

    // An animated turn fades the re-laid screen; a turn between the landscapes does not re-lay it.
    auto layer = rig.screen->view()->layer();
    // Called directly, without turning the device, so that the duration is the test's own and can
    // be found again on the fade.
    rig.screen->willRotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft, 0.3);
    auto fade = layer->animationForKey("fade");
    ASSERT_TRUE(fade);
    EXPECT_DOUBLE_EQ(fade->duration(), 0.3);
    // The first fade is taken off the layer; otherwise the lookup after the second turn would find
    // it and could not tell whether a new one had been added.
    layer->removeAllAnimations();
    rig.screen->willRotateToInterfaceOrientation(InterfaceOrientation::LandscapeRight, 0.3);
    EXPECT_FALSE(layer->animationForKey("fade"));
}

TEST(PhoneChartTest, LandscapeOnlyChartHasNoDone) {
    PhoneRig rig(nullptr, platform::DeviceOrientation::LandscapeLeft);
    // Set between building and showing, so the very first appearance already runs as landscape
    // only. The rig is likewise started in landscape instead of being turned later.
    rig.screen->setLandscapeOnly(true);
    rig.show();
    EXPECT_TRUE(rig.toolbar().btnDone->isHidden());
    // The first finger rests at x 150 while the second moves from 300 to 330, so the gesture ends
    // with two distinct places on the chart.
    rig.hands.twoFingerPressAt(rig.root(), {150, 150}, Point{300, 150}, Point{330, 150}, 1.6);
    Picture(rig.scope.harness(), "chart-phone-landscape");
    EXPECT_TRUE(rig.screen->controller()->isTracking());

    // While both fingers are held: two lines and the change between them.
    const auto second = rig.root()->convertPoint({330, 150}, rig.chart().get());
    // The controller takes chart coordinates, whereas the fingers were given in the screen's view;
    // the converted point is the second finger's last place.
    rig.screen->controller()->showTrackingB({static_cast<float>(second.x), static_cast<float>(second.y)});
    Picture(rig.scope.harness(), "chart-phone-tracking");
}

TEST(PhoneChartTest, AppliedSettingsReplaceTheChartsAndDoneShowsTheQuote) {
    PhoneRig rig;
    auto host = std::make_shared<Host>();
    rig.scope.harness().show(host);
    // The chart is made a child of the host and is handed no other reference to it, so Done has to
    // find its way through the parent. This is also why show() is not used: it would put the chart
    // up on its own, and the bars are installed by hand below instead.
    host->addChildViewController(rig.screen);
    rig.screen->view()->setFrame(host->view()->bounds());
    host->view()->addSubview(rig.screen->view());
    rig.scope.harness().pump();
    InstallChart(*rig.screen);

    // The pointer is kept for its identity as well as its contents: after Apply the screen must
    // hold a different object. The volume flag is copied out so that the comparison does not lean
    // on the old object staying unedited.
    const auto before = rig.screen->chartSettings();
    const bool volume = before->showVolume;
    rig.scope.harness().tap(ViewOf(rig.screen->chartToolbar()->btnOptions));
    rig.scope.harness().advance(1);
    ASSERT_TRUE(rig.screen->settingsFactory());
    ASSERT_TRUE(rig.screen->presentedViewController());
    Picture(rig.scope.harness(), "chart-phone-settings");
    auto options = std::dynamic_pointer_cast<platform::ui::NavigationController>(rig.screen->presentedViewController());
    ASSERT_TRUE(options);
    auto table = std::dynamic_pointer_cast<F2TableViewController>(options->topViewController());
    ASSERT_TRUE(table);
    auto volumeCell = std::dynamic_pointer_cast<F2TableViewCellSwitch>(
        chart_screens_test::RowTitled(*table->dataTable(), "Display Volume Chart")->cell());
    ASSERT_TRUE(volumeCell);
    rig.scope.harness().tap(volumeCell->onOffSwitch());
    rig.scope.harness().tap("Apply");
    rig.scope.harness().advance(1);
    // The screen holds a copy of what was edited.
    EXPECT_NE(rig.screen->chartSettings(), before);
    EXPECT_EQ(rig.screen->chartSettings()->showVolume, !volume);
    // Applying ends the whole episode: the factory that served the options is released along with
    // the screen it presented.
    EXPECT_FALSE(rig.screen->settingsFactory());
    EXPECT_FALSE(rig.screen->showToolbarOnAppear());
    EXPECT_FALSE(rig.screen->presentedViewController());
    EXPECT_FALSE(rig.screen->chartToolbar()->isShown()) << "not shown again after the settings";

    // After the settings the toolbar is away, so it has to be brought back before a tap can reach
    // Done.
    rig.screen->chartToolbar()->showAnimated(false);
    rig.scope.harness().tap(ViewOf(rig.screen->chartToolbar()->btnDone));
    // Comparing the whole list checks the duration and also that Done asked the host exactly once.
    EXPECT_EQ(host->shown, std::vector<double>{0.3});
}

// --- The pad panel.

class ExpandRecorder : public F2QuoteViewControllerDelegate {
public:
    // Keeps the order of the requests and resizes nothing, so a test that needs a larger panel
    // must change the frame itself.
    void chartViewControllerDidExpand(platform::ui::ViewController&, bool expand) override { asked.push_back(expand); }
    std::vector<bool> asked;
};

// The pad's chart panel inside a plain host, with one comparison both listed in the settings and
// drawn. The panel is 704 by 500 and set in from the host's edges, so popovers and touches outside
// it have room.
struct PadRig {
    explicit PadRig(platform::DeviceOrientation orientation = platform::DeviceOrientation::Portrait) : scope(true, orientation) {
        model = QuoteSecurityModel::create("ABC US Equity", {});
        panel = F2ChartViewControllerPad::initWithModel(model, scope.context(), {});
        panel->chartSettings()->setComparisons({ComparisonRow("CMP US")});
        host = std::make_shared<platform::ui::ViewController>();
        scope.harness().show(host);
        host->addChildViewController(panel);
        panel->view()->setFrame({32, 80, 704, 500});
        host->view()->addSubview(panel->view());
        scope.harness().pump();
        InstallChart(*panel);
        // InstallChart replaces the chart, so the comparison line can be added only after it. Its
        // 120 closes match the 120 installed bars one for one, and its key is the name listed in
        // the settings, which is how comparisonDrawn() finds it.
        auto closes = SeededBars(120, 3, false, 1.6e9, 86400).closes;
        panel->controller()->addComparison("CMP US", closes, static_cast<int>(0xFFFF9F0Fu));
        scope.harness().pump();
    }
    std::shared_ptr<platform::ui::View> chart() { return panel->chartView(); }
    // Looks at the plots of the price chart and not at the settings, so it tells whether the line
    // is really there. A chart without a price pane counts as not drawn.
    bool comparisonDrawn() {
        auto price = panel->controller()->multiChart()->GetChart("PRICE");
        return price && price->GetPlot("CMP US");
    }
    std::shared_ptr<F2PopoverController> popover() { return F2PopoverController::visiblePopover(); }

    ScreensScope scope;
    std::shared_ptr<QuoteSecurityModel> model;
    std::shared_ptr<F2ChartViewControllerPad> panel;
    std::shared_ptr<platform::ui::ViewController> host;
    Hands hands{Hands::Pace::Virtual};
};

TEST(PadChartTest, StudiesAndOptionsApplyOrCloseByATapOutsideWithNothingChanged) {
    PadRig rig;
    auto& harness = rig.scope.harness();
    const int study = rig.panel->chartSettings()->study;
    // Kept beside the study number because the two catch different mistakes: the pointer shows
    // whether the settings were replaced, the number whether they were edited in place.
    const auto settings = rig.panel->chartSettings();
    // A row tapped in the popover edits the popover's copy only.
    auto tapRow = [&](const std::string& title) {
        // A failed ASSERT in here leaves the lambda alone, and the test carries on after the call.
        auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(rig.popover()->contentViewController());
        ASSERT_TRUE(navigation);
        auto table = std::dynamic_pointer_cast<F2TableViewController>(navigation->topViewController());
        ASSERT_TRUE(table);
        auto row = chart_screens_test::RowTitled(*table->dataTable(), title);
        ASSERT_TRUE(row) << title;
        harness.tap(row->cell());
    };
    // One round for each popover: open it, choose a row, then tap outside. The pairs hold the
    // addresses of the panel's own button pointers.
    for (auto [button, row] : {std::pair{&rig.panel->studiesButton(), "RSI"}, std::pair{&rig.panel->optionsButton(), "Candle"}}) {
        harness.tap(ViewOf(*button));
        ASSERT_TRUE(rig.popover());
        ASSERT_TRUE(rig.panel->settingsFactory());
        tapRow(row);
        // Checked while the popover is still open: the chosen row must not have reached the
        // panel's settings yet.
        EXPECT_EQ(rig.panel->chartSettings()->study, study);
        EXPECT_EQ(rig.panel->chartSettings()->chartType, 0);
        rig.popover()->padPopover()->tapOutside();
        harness.pump();
        // Dismissal from outside has to release the factory too, as the next round expects a fresh
        // one after its tap.
        EXPECT_FALSE(rig.panel->settingsFactory());
        EXPECT_EQ(rig.panel->chartSettings(), settings);
        EXPECT_EQ(rig.panel->chartSettings()->study, study);
    }

    harness.tap(ViewOf(rig.panel->studiesButton()));
    Picture(harness, "chart-pad-studies");
    tapRow("RSI");
    harness.tap("Apply");
    harness.pump();
    // RSI is stored as study 4. The same row was tapped in the first round above without effect,
    // so the difference lies in Apply.
    EXPECT_EQ(rig.panel->chartSettings()->study, 4);
    EXPECT_FALSE(rig.panel->settingsFactory());
    EXPECT_FALSE(rig.popover());
}

TEST(PadChartTest, RangeAndPeriodLabelsAreAnOpaqueGrey) {
    PadRig rig;
    for (const auto& label : {rig.panel->rangeLabel(), rig.panel->periodLabel()}) {
        // The alpha of 1 is part of the comparison, so a grey obtained from a translucent white
        // would not match.
        EXPECT_EQ(label->textColor(), platform::ui::Color::white(0.66, 1)) << label->text();
        EXPECT_TRUE(label->isOpaque());
    }
    Picture(rig.scope.harness(), "chart-pad-panel");
}

TEST(PadChartTest, ARemovedComparisonsLineGoesAtOnce) {
    PadRig rig;
    // The line must be there at the start, or its absence at the end would prove nothing.
    ASSERT_TRUE(rig.comparisonDrawn());
    rig.scope.harness().tap(ViewOf(rig.panel->comparisonButton()));
    ASSERT_TRUE(rig.popover());
    EXPECT_EQ(rig.popover()->padPopover()->popoverArrowDirection(), platform::ui::PopoverArrowDirection::Up);
    auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(rig.popover()->contentViewController());
    ASSERT_TRUE(navigation);
    auto picker = std::dynamic_pointer_cast<F2SecurityComparisonController>(navigation->topViewController());
    ASSERT_TRUE(picker);
    // The person takes the line out in the picker and applies.
    rig.scope.harness().tap("Remove CMP US");
    ASSERT_TRUE(picker->applyButtonPad());
    rig.scope.harness().tap(picker->applyButtonPad());
    // Read straight after the tap on Apply, with no further wait or pump. The drawn line and the
    // stored comparisons are separate, so both have to be seen empty.
    EXPECT_FALSE(rig.comparisonDrawn());
    EXPECT_TRUE(rig.panel->chartSettings()->comparisons().empty());
    EXPECT_FALSE(rig.popover());
}

TEST(PadChartTest, InLandscapeTheComparisonPopoverPointsLeft) {
    PadRig rig(platform::DeviceOrientation::LandscapeLeft);
    rig.scope.harness().tap(ViewOf(rig.panel->comparisonButton()));
    ASSERT_TRUE(rig.popover());
    EXPECT_EQ(rig.popover()->padPopover()->popoverArrowDirection(), platform::ui::PopoverArrowDirection::Left);
    Picture(rig.scope.harness(), "chart-pad-comparisons-landscape");
}

TEST(PadChartTest, AComparisonPickerOpenedWithoutComparisonsTakesTheTyping) {
    PadRig rig;
    // The rig starts with one comparison, and clearing the list before the picker opens is what
    // makes it the empty case. The settings are changed directly, so the line already drawn plays
    // no part.
    rig.panel->chartSettings()->setComparisons({});
    rig.scope.harness().tap(ViewOf(rig.panel->comparisonButton()));
    ASSERT_TRUE(rig.popover());
    auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(rig.popover()->contentViewController());
    ASSERT_TRUE(navigation);
    auto picker = std::dynamic_pointer_cast<F2SecurityComparisonController>(navigation->topViewController());
    ASSERT_TRUE(picker);
    rig.scope.harness().pump();
    EXPECT_TRUE(picker->searchField()->isFirstResponder());
}

TEST(PadChartTest, ExpandAsksTheHostAndTouchesAboveTheChartStartNoGesture) {
    PadRig rig;
    auto recorder = std::make_shared<ExpandRecorder>();
    rig.panel->setDelegate(recorder);
    auto& harness = rig.scope.harness();
    harness.tap(ViewOf(rig.panel->maximizeButton()));
    EXPECT_TRUE(rig.panel->maximizeButton()->isSelected());
    EXPECT_EQ(rig.panel->maximizeButton()->title(platform::ui::ControlState::Selected).value_or(""), "Minimize");
    // The recorder only notes the request, so the test plays the host and gives the panel its
    // expanded height before asking for the way back.
    auto frame = rig.panel->view()->frame();
    frame.size.height = 800;
    rig.panel->view()->setFrame(frame);
    harness.tap(ViewOf(rig.panel->maximizeButton()));
    EXPECT_FALSE(rig.panel->maximizeButton()->isSelected());
    EXPECT_EQ(recorder->asked, (std::vector<bool>{true, false}));
    // Back to the rig's 500, so the gesture checks below run on the panel's ordinary layout.
    frame.size.height = 500;
    rig.panel->view()->setFrame(frame);
    harness.pump();

    // Held on the range row: nothing tracked; held on the chart: tracking.
    const auto row = rig.panel->rangeButtons()[3]->frame();
    // Index 3 is the button that range 6 lights in the table below. The press aims at its middle
    // and is given in the panel's view, above the chart.
    rig.hands.pressAt(rig.panel->view(), {row.origin.x + row.size.width / 2, row.origin.y + row.size.height / 2}, 1.0);
    EXPECT_FALSE(rig.panel->controller()->isTracking());
    // The press lasts the same second as the one before, so the place alone decides whether
    // tracking starts.
    rig.hands.pressAt(rig.chart(), {300, 200}, 1.0);
    EXPECT_TRUE(rig.panel->controller()->isTracking());

    // The range buttons follow the stored range; 4 has no button of its own.
    for (const auto& [range, index] : std::vector<std::pair<int, int>>{{1, 0}, {6, 3}, {5, 4}, {4, 6}, {9, 7}, {0, -1}}) {
        rig.panel->chartSettings()->range = range;
        rig.panel->toggleButtons();
        // The index -1 matches no button and so demands that none is selected. Running through the
        // eight positions also catches a selection left from the previous range.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(rig.panel->rangeButtons()[i]->isSelected(), i == index) << range << "/" << i;
    }
}

}  // namespace
}  // namespace chart_test
