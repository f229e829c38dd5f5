// The pad quote column: the panels of an equity and of an index in their order, the description's
// heading, colours and size, the full-screen chart, the security search popover.

#include <gtest/gtest.h>

#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "src/chart/ui/F2ChartViewControllerPad.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/hints/F2EducationPopoverContextStack.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/home/hints/F2EducationPopoverPresenter.h"
#include "src/home/ui/Widgets/F2RotatingWidgetContainer.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/markets/IBCM/F2IBCMCore.h"
#include "src/quote/Core/F2QuoteLineCore.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteSearchViewController.h"
#include "src/quote/app/F2QuoteViewController.h"
#include "src/quote/app/F2QuoteViewControllerPad.h"
#include "src/quote/app/F2SecurityApp.h"
#include "src/quote/ui/Movers/F2QuoteIMOVSummaryViewControllerPad.h"
#include "src/quote/ui/Movers/F2QuoteIMOVViewController.h"
#include "src/quote/ui/PriceLine/F2QuotePriceLineViewControllerPad.h"
#include "src/quote/ui/ViewControllers/F2QuoteLineViewControllerPad.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelContext.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using Pad = F2QuoteViewControllerPad;

// A recommendations panel that counts how often it was told it is in view.
struct Recommendations : platform::ui::ViewController, F2QuoteViewControllerScrollDelegate {
    // The screen calls this through the scroll delegate interface; the count lets a test tell one
    // notice from a repeated one.
    void onScrollViewAppear() override { ++appearances; }
    int appearances = 0;
};

// A panel that counts the forced refreshes it is asked for.
class CountingPanel : public F2WidgetController {
public:
    using F2WidgetController::F2WidgetController;
    void refresh(bool force) override {
        // Unforced refreshes are passed on but not counted, so ordinary loading does not disturb
        // the number.
        if (force) ++forcedRefreshes;
        F2WidgetController::refresh(force);
    }
    int forcedRefreshes = 0;
};

class PadQuoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        F2QuotePadPanelSlots slots;
        // Returns a factory for one slot. The key is a string literal, so the captured pointer
        // stays valid, and each panel built is also put into panels_ for the tests to inspect.
        auto widget = [this](const char* key) {
            return [this, key](const std::shared_ptr<F2UserContext>& context, const QuoteSecurityModel&) {
                auto panel = std::make_shared<CountingPanel>(F2WidgetData::dataWithApp("Test", std::string(key), 1), context);
                panels_.push_back(panel);
                return std::static_pointer_cast<F2WidgetController>(panel);
            };
        };
        slots.events = widget("events");
        slots.management = widget("management");
        slots.filings = widget("filings");
        slots.news = widget("news");
        slots.marketMap = [](const std::shared_ptr<F2UserContext>&, const std::shared_ptr<QuoteSecurityModel>&) {
            auto map = std::make_shared<platform::ui::ViewController>();
            map->setView(platform::ui::View::create({0, 0, 768, 300}));
            return map;
        };
        // Reads the member when the screen asks, not when the slot is set. A test can therefore
        // switch the recommendations on after the screen is already showing.
        slots.recommendationsAvailable = [this](const auto&, const auto&) { return recommendationsAvailable_; };
        // A coverage core that already knows the covered companies: "EQ0001" among them.
        coverage_->didGetCompanies({platform::Value::dictionary({{"companyID", platform::Value("EQ0001")}})});
        // Each context gets this same core, which already knows its companies, so the developments
        // panel needs no coverage load first.
        slots.coverageCore = [this](const std::shared_ptr<F2UserContext>&) { return coverage_; };
        slots.developments = [make = widget("developments")](const std::shared_ptr<F2UserContext>& context,
                                                             const QuoteSecurityModel& model, const std::shared_ptr<F2IBCMCore>&) {
            return make(context, model);
        };
        slots.recommendations = [this](const std::shared_ptr<F2UserContext>&, const std::shared_ptr<QuoteSecurityModel>&) {
            auto anr = std::make_shared<Recommendations>();
            anr->setView(platform::ui::View::create({0, 0, 768, 100}));
            // Kept with its own type, because the screen sees only a view controller and the tests
            // need the count.
            recommendations_ = anr;
            return std::static_pointer_cast<platform::ui::ViewController>(anr);
        };
        Pad::setPanelSlots(slots);
    }
    // The slot functions hold a pointer to this fixture, so they must not stay behind in the
    // static slots once it is destroyed.
    void TearDown() override { Pad::setPanelSlots({}); }

    // Makes the screen through the general factory and checks that the pad variant comes out. The
    // security type is set on the model before the screen is shown, because the choice between
    // company panels and market map depends on it; without a type the model is left as created.
    std::shared_ptr<Pad> shown(const std::string& ticker, const char* type = nullptr) {
        auto screen = std::dynamic_pointer_cast<Pad>(F2QuoteViewController::controllerWithUserContext(context_, ticker));
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        if (type) screen->model()->setValueForKey("securityType", type);
        harness_.show(screen);
        return screen;
    }
    static std::string text(const std::shared_ptr<F2AttributedLabel>& label) {
        const auto attributed = label->attributedString();
        return attributed ? attributed->text : std::string();
    }

    // Declared first, so the harness exists before the context is created and is destroyed after
    // the other members.
    testing_support::ScreenHarness harness_{testing_support::ScreenHarness::Options::pad()};
    std::shared_ptr<F2UserContext> context_ = F2UserContext::create({});
    bool recommendationsAvailable_ = false;
    std::shared_ptr<F2IBCMCore> coverage_ = F2IBCMCore::create(nullptr, {}, {});
    std::shared_ptr<Recommendations> recommendations_;
    std::vector<std::shared_ptr<CountingPanel>> panels_;
};

// In the user's frame the toolbar offers its refresh button for the quote, and a tap reloads the
// quote's panels.
TEST_F(PadQuoteTest, TheToolbarsRefreshButtonReloadsTheQuotesPanels) {
    // The app has to be registered with the context that the user's frame gets, so that the segue
    // below can reach it.
    const auto app = std::make_shared<F2SecurityApp>(context_);
    context_->appRegistry()->registerApp(app);
    app->setup();
    const auto user = F2UserViewController::controllerWithUserContext(context_);
    harness_.show(user);
    // As a link or a pushed notification opens it, over the menu the frame starts with; the
    // first app leaves the menu up until it is closed.
    user->performSegue(F2SecurityApp::segueWithParsekey("ABC US Equity"), false);
    harness_.advance(1);
    // Closes the menu, which would otherwise still lie over the quote and its toolbar.
    harness_.tap("Menu");
    harness_.advance(1);
    const auto stack = user->currentAppStack();
    ASSERT_TRUE(stack);
    // The split stack holds a list and a detail side; the quote is on the detail side.
    const auto screen = std::dynamic_pointer_cast<Pad>(stack->topViewControllerForContext(F2AppStackContextDetail));
    ASSERT_TRUE(screen);
    screen->modelDataLoadCompleted(true, 1000);
    harness_.pump();
    // The loop at the end checks each panel, and with none built it would pass without testing
    // anything.
    ASSERT_FALSE(panels_.empty());

    const auto refresh = harness_.requireTappable("Refresh");
    EXPECT_EQ(refresh, std::static_pointer_cast<platform::ui::View>(user->itemRefresh())) << "the frame's own button";
    harness_.savePng("quote-toolbar-pad");
    harness_.tap(refresh);
    // The counts are not reset before the tap. Exactly one therefore also shows that showing the
    // screen and completing the load forced no refresh of their own.
    for (const auto& panel : panels_) EXPECT_EQ(panel->forcedRefreshes, 1) << panel->widgetData()->key().value_or("?");
}

// The security app's pad stack reveals its list over the quote in both orientations, 320 points
// wide, and the user cannot pin it.
TEST_F(PadQuoteTest, TheAppsSplitStackRevealsItsListInEitherOrientation) {
    const auto app = std::make_shared<F2SecurityApp>(context_);
    const auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(app->appStack());
    ASSERT_TRUE(split);
    const auto& view = split->stackSplitViewController();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->portraitLayout(), F2SplitViewLayoutReveal);
    EXPECT_EQ(view->landscapeLayout(), F2SplitViewLayoutReveal);
    EXPECT_FALSE(view->userAdjustsPortraitLayout());
    EXPECT_FALSE(view->userAdjustsLandscapeLayout());
    EXPECT_EQ(view->masterWidth(), 320);
}

// Checks the column from top to bottom as a chain, each panel starting where the one above ends:
// description, developments, events, management, recommendations once available, filings. The
// panels that depend on data arrive with later loads, so the same screen is completed several
// times.
TEST_F(PadQuoteTest, AnEquityStacksItsCompanyPanelsUnderTheDescription) {
    auto screen = shown("ABC US Equity");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "ABC US Equity");
    ASSERT_TRUE(screen->eventsContainer());
    ASSERT_TRUE(screen->managementContainer());
    ASSERT_TRUE(screen->filingsContainer());
    ASSERT_TRUE(screen->newsContainer());
    screen->modelDataLoadCompleted(true, 1000);
    // No unique id yet: no developments.
    EXPECT_FALSE(screen->developmentsContainer());
    // The id is one the coverage core knows. The panel appears only with the next completed load,
    // which is why the load is repeated.
    screen->model()->setValueForKey("kestrolanUniqueId", "EQ0001");
    screen->modelDataLoadCompleted(true, 1000);
    ASSERT_TRUE(screen->developmentsContainer());
    // These frames are copies. After the recommendations have moved the filings down, the frames
    // must be read again from the views.
    const auto developments = screen->developmentsContainer()->view()->frame();
    EXPECT_EQ(developments.origin.y, screen->descriptionView()->frame().maxY());
    EXPECT_EQ(developments.size.height, Pad::kDevelopmentsHeight);
    const double description = developments.maxY();
    const auto events = screen->eventsContainer()->view()->frame();
    const auto management = screen->managementContainer()->view()->frame();
    const auto filings = screen->filingsContainer()->view()->frame();
    EXPECT_EQ(events.origin.y, description);
    EXPECT_EQ(events.size.height, Pad::kEventsHeight);
    EXPECT_EQ(management.origin.y, events.maxY());
    EXPECT_EQ(management.size.height, Pad::kManagementHeight);
    EXPECT_EQ(filings.origin.y, management.maxY());
    // The scroll range ends four points below the last panel; if it were shorter, the end of the
    // filings could not be scrolled into view.
    EXPECT_EQ(screen->columnScrollView()->contentSize().height, filings.maxY() + 4);
    EXPECT_FALSE(screen->priceLineViewController()->allowTransition());
    EXPECT_FALSE(screen->moversViewController());
    // The news sits outside the column: under it in portrait.
    EXPECT_NE(screen->newsContainer()->view()->superview().get(), screen->columnScrollView().get());

    // The recommendations come once they are available, between management and filings.
    EXPECT_FALSE(screen->recommendationsViewController());
    recommendationsAvailable_ = true;
    // Scrolled to where it goes, it is told at once that it is in view.
    screen->columnScrollView()->setContentOffset({0, screen->managementContainer()->view()->frame().maxY()});
    // This load creates the panel. No scroll event follows it, so the notice has to come from the
    // load itself.
    screen->modelDataLoadCompleted(true, 1001);
    ASSERT_TRUE(screen->recommendationsViewController());
    ASSERT_TRUE(recommendations_);
    EXPECT_EQ(recommendations_->appearances, 1);
    const auto anr = screen->recommendationsViewController()->view()->frame();
    EXPECT_EQ(anr.origin.y, screen->managementContainer()->view()->frame().maxY());
    EXPECT_EQ(anr.size.height, Pad::kRecommendationsHeight);
    EXPECT_EQ(screen->filingsContainer()->view()->frame().origin.y, anr.maxY());
    // Held to compare after another load: the panel must be reused, not built anew, or its state
    // would be lost with each update.
    auto first = screen->recommendationsViewController();
    screen->modelDataLoadCompleted(true, 1002);
    EXPECT_EQ(screen->recommendationsViewController(), first);
    // Told it is in view when a scroll comes to rest with it in the visible part, not otherwise.
    ASSERT_TRUE(recommendations_);
    auto& column = *screen->columnScrollView();
    column.setContentOffset({0, anr.origin.y});
    // False means that no deceleration follows, so the column is at rest when the drag ends and
    // the panel is told.
    screen->didEndDragging(column, false);
    EXPECT_EQ(recommendations_->appearances, 2);
    // True means that the column is still moving. The notice has to wait for the end of the
    // deceleration, so the count stays at two.
    screen->didEndDragging(column, true);
    column.setContentOffset({0, 0});
    // Makes sure that the panel really is out of view at offset 0; otherwise the unchanged count
    // below would prove nothing.
    ASSERT_GE(anr.origin.y, column.bounds().size.height);  // below the first screenful
    screen->didEndDecelerating(column);
    EXPECT_EQ(recommendations_->appearances, 2);
    harness_.savePng("quote-pad-equity");
}

// Runs the rotation steps by hand first, to look at the layout between them, and then makes a real
// turn through the harness. In portrait the news is a strip along the bottom, in landscape a
// column at the right.
TEST_F(PadQuoteTest, TheNewsPanelTurnsBehindAPictureOfWhereItWasAndTheChartHintHasItsAnchor) {
    using platform::ui::InterfaceOrientation;
    auto screen = shown("ABC US Equity");
    ASSERT_TRUE(screen);
    // The anchor is not there as soon as the screen is shown, so the test lets time run until it
    // is.
    ASSERT_TRUE(harness_.runUntil([&] { return screen->tooltipView() != nullptr; }));
    auto news = screen->newsContainer();
    ASSERT_TRUE(news);
    const auto root = screen->view()->bounds();
    const auto strip = news->view()->frame();
    EXPECT_EQ(news->widgetLayout(), 1);
    // The strip is measured from the bottom edge: in a root 1024 points high it would start at
    // 874.
    EXPECT_EQ(strip, (platform::ui::Rect{0, root.size.height - 150, root.size.width, 150}));
    ASSERT_TRUE(screen->newsSnapshotView());
    EXPECT_TRUE(screen->newsSnapshotView()->isHidden());

    // The chart hint's anchor: the chart's size, 160 points above it, in the root view, inert.
    const auto& anchor = screen->tooltipView();
    ASSERT_TRUE(anchor);
    auto chart = screen->chartViewController()->view();
    // The chart lies inside the scrolling column and the anchor in the root view, so the chart's
    // frame must be converted before the two can be compared.
    const auto chartInRoot = chart->superview()->convertRect(chart->frame(), screen->view().get());
    EXPECT_EQ(anchor->frame(), (platform::ui::Rect{chartInRoot.origin.x, chartInRoot.origin.y - 160, chartInRoot.size.width,
                                                   chartInRoot.size.height}));
    EXPECT_EQ(anchor->superview(), screen->view());
    EXPECT_FALSE(anchor->isUserInteractionEnabled());

    // Turning to landscape: the picture stands where the strip was, the live panel waits at the
    // side out of sight; as the turn runs the picture slides away; at its end it is gone.
    screen->willRotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft, 0.3);
    // From here the panel is placed by hand. With a resizing mask the root's change of size would
    // move it as well.
    EXPECT_EQ(news->view()->autoresizingMask(), platform::ui::AutoresizingMask::None);
    screen->prepareLayoutForAnimationToInterfaceOrientation(InterfaceOrientation::LandscapeLeft);
    const auto& picture = screen->newsSnapshotView();
    EXPECT_FALSE(picture->isHidden());
    EXPECT_TRUE(picture->image());
    EXPECT_EQ(picture->frame(), strip);
    // In the portrait root, 768 points wide, this position is just beyond the right edge. In
    // landscape it fills the rest of the width: 768 + 256 = 1024.
    EXPECT_EQ(news->view()->frame(), (platform::ui::Rect{768, 0, 256, 768}));
    EXPECT_EQ(news->widgetLayout(), 0);
    // True stands for the layout inside the running turn. The picture's target is just below the
    // bottom edge, and it is not hidden yet, so that its way there can be seen.
    screen->layoutForInterfaceOrientation(InterfaceOrientation::LandscapeLeft, true);
    EXPECT_FALSE(picture->isHidden());
    EXPECT_EQ(picture->frame(), (platform::ui::Rect{0, root.size.height, 768, 150}));
    // False is the final layout: the picture is hidden, and its image is let go instead of being
    // held until the next turn.
    screen->layoutForInterfaceOrientation(InterfaceOrientation::LandscapeLeft, false);
    EXPECT_TRUE(picture->isHidden());
    EXPECT_FALSE(picture->image());

    // A real turn ends with the news beside the column and no picture left.
    harness_.rotate(platform::DeviceOrientation::LandscapeLeft);
    // A real turn ends some time after the call, so layout and picture are waited for together.
    EXPECT_TRUE(harness_.runUntil([&] { return news->widgetLayout() == 0 && screen->newsSnapshotView()->isHidden(); }));
    EXPECT_EQ(news->view()->frame().origin.x, 768);
    harness_.rotate(platform::DeviceOrientation::Portrait);
    EXPECT_TRUE(harness_.runUntil([&] { return news->widgetLayout() == 1 && screen->newsSnapshotView()->isHidden(); }));
}

TEST_F(PadQuoteTest, TheChartHintsContextFollowsTheScreenAndAnchorsOnTheTooltipView) {
    auto root = platform::ui::View::create({0, 0, 768, 1024});
    auto hints = F2EducationPopoverManager::create(root);
    // The context must be replaced before the screen is made, because the screen takes its hint
    // manager from the context it is given.
    context_ = F2UserContext::create({.educationPopoverManager = hints});
    auto screen = shown("ABC US Equity");
    ASSERT_TRUE(screen);
    // The chart's context is entered some time after the screen is shown, so the test waits for
    // its name to turn up.
    ASSERT_TRUE(harness_.runUntil([&] { return contextStackPath(hints->contextStack()).find("ChartView") != std::string::npos; }));
    const auto path = contextStackPath(hints->contextStack());
    // Looks at the end of the path only: the chart's context has to be the innermost one, whatever
    // contexts lie above it.
    EXPECT_EQ(path.substr(path.size() - std::string("/ChartView").size()), "/ChartView") << path;
    EXPECT_EQ(F2EducationPopoverPresenter::hotspotFor(screen, "tooltipView", "ChartViewLoaded"), screen->tooltipView());
    // Leaving the screen has to take its context off the stack, or the chart's hint would still
    // count as current over another screen.
    screen->viewWillDisappear(false);
    EXPECT_EQ(contextStackPath(hints->contextStack()).find("ChartView"), std::string::npos);
}

TEST_F(PadQuoteTest, AnIndexShowsTheMarketMapAndTheMovers) {
    auto screen = shown("ABC Index", "EQUITY_INDEX");
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->eventsContainer());
    // Even when the recommendations are available an index must not show them, so the panel's
    // absence below is due to the kind of security.
    recommendationsAvailable_ = true;
    screen->modelDataLoadCompleted(true, 1000);
    EXPECT_FALSE(screen->recommendationsViewController());
    EXPECT_TRUE(screen->priceLineViewController()->allowTransition());
    ASSERT_TRUE(screen->marketMapViewController());
    ASSERT_TRUE(screen->moversViewController());
    const auto map = screen->marketMapViewController()->view()->frame();
    // Two points of space separate the description, the map and the movers, whereas an equity's
    // panels touch.
    EXPECT_EQ(map.origin.y, screen->descriptionView()->frame().maxY() + 2);
    EXPECT_EQ(screen->moversViewController()->view()->frame().origin.y, map.maxY() + 2);

    // The screen's refresh reaches the movers grid as well.
    const auto movers = screen->moversViewController()->dataViewController();
    ASSERT_TRUE(movers);
    // Ends any refresh still under way. The grid is then known to be idle, and the state seen
    // after the screen's refresh can only come from that call.
    movers->refreshFailed();
    ASSERT_FALSE(movers->refreshing());
    screen->refresh(true);
    EXPECT_TRUE(movers->refreshing());
}

TEST_F(PadQuoteTest, TheDescriptionHeadingColoursAndSize) {
    auto screen = shown("ABC US Equity");
    ASSERT_TRUE(screen);
    auto model = screen->model();
    const auto& label = screen->descriptionLabel();
    struct Case {
        const char* name;
        const char* description;
        const char* shown;
        std::size_t whiteEnd;  // 0: no white run
    };
    // The name is not put in front when the description already begins with it, in whatever case;
    // the white run then takes in the full stop, so "example corp." gives 13. Otherwise the name
    // is added and is white for its 12 characters. A description equal to the name stays one amber
    // run. Without a name the ticker is the heading, also 13 characters long.
    const Case cases[] = {
        {"Example Corp", "example corp. makes things.", "example corp. makes things.", 13},
        {"Example Corp", "Makes things.", "Example Corp \n\nMakes things.", 12},
        {"Example Corp", "Example Corp", "Example Corp", 0},
        {"", "", "ABC US Equity \n\nNo description available.", 13},
    };
    for (const auto& c : cases) {
        model->setValueForKey("securityName", c.name);
        model->setValueForKey("securityDescription", c.description);
        // Called directly, so that each case is laid out at once without a load.
        screen->changeDescriptionForModel(*model);
        const auto attributed = label->attributedString();
        ASSERT_TRUE(attributed) << c.description;
        EXPECT_EQ(attributed->text, c.shown) << c.description;
        const auto& runs = attributed->runs;
        ASSERT_FALSE(runs.empty());
        if (c.whiteEnd == 0) {
            EXPECT_EQ(runs.size(), 1u) << c.description;
            EXPECT_EQ(runs[0].attributes.color, UIColorF2Theme::F2amber()) << c.description;
        } else {
            ASSERT_EQ(runs.size(), 2u) << c.description;
            EXPECT_EQ(runs[0].range.length, c.whiteEnd) << c.description;
            EXPECT_EQ(runs[0].attributes.color, UIColorF2Theme::F2white()) << c.description;
        }
        EXPECT_EQ(screen->descriptionFontSize(), Pad::kDescriptionFontSize) << c.description;
    }

    // Longer texts get smaller; past the smallest size the panel grows instead of the text vanishing.
    std::string longText;
    // Twelve times 63 characters gives 756, enough to need a smaller font but still to fit the
    // height limit.
    for (int i = 0; i < 12; ++i) longText += "The company designs, makes and sells a wide range of products. ";
    model->setValueForKey("securityDescription", longText);
    screen->changeDescriptionForModel(*model);
    EXPECT_LT(screen->descriptionFontSize(), Pad::kDescriptionFontSize);
    EXPECT_GE(screen->descriptionFontSize(), Pad::kDescriptionMinFontSize);
    EXPECT_LE(label->frame().size.height, Pad::kDescriptionMaxHeight);
    std::string huge;
    // Twenty copies give 15,120 characters, which do not fit even at the smallest size. The height
    // limit then gives way, not the text.
    for (int i = 0; i < 20; ++i) huge += longText;
    model->setValueForKey("securityDescription", huge);
    screen->changeDescriptionForModel(*model);
    EXPECT_EQ(screen->descriptionFontSize(), Pad::kDescriptionMinFontSize);
    EXPECT_GT(label->frame().size.height, Pad::kDescriptionMaxHeight);
    // The panel adds 20 points to the label's height; the tolerance allows for rounding of the
    // measured text.
    EXPECT_NEAR(screen->descriptionView()->frame().size.height, label->frame().size.height + 20, 0.5);
    // The panels below have to move down with the taller description, or they would cover its end.
    EXPECT_GE(screen->eventsContainer()->view()->frame().origin.y, screen->descriptionView()->frame().maxY());
}

TEST_F(PadQuoteTest, TheChartExpandsToTheScreenAndBackAndTheSearchToggles) {
    auto screen = shown("ABC US Equity");
    ASSERT_TRUE(screen);
    auto chart = screen->chartViewController();
    // Calls the delegate method directly, in place of a tap on the chart's own button.
    screen->chartViewControllerDidExpand(*chart, true);
    harness_.pump();
    const auto root = screen->view()->bounds();
    EXPECT_TRUE(screen->isFullScreenChart());
    // The column must not scroll while the chart fills the screen, and it must scroll again once
    // the chart is back.
    EXPECT_FALSE(screen->columnScrollView()->isScrollEnabled());
    // The 60 points are the 40 of the line above the chart and the 20 of the status bar, which the
    // system version test below takes apart.
    EXPECT_EQ(chart->view()->frame().size.height, root.size.height - 60);
    EXPECT_EQ(chart->view()->frame().size.width, root.size.width);
    screen->chartViewControllerDidExpand(*chart, false);
    harness_.pump();
    EXPECT_TRUE(screen->columnScrollView()->isScrollEnabled());
    EXPECT_EQ(chart->view()->frame().size, (platform::ui::Size{768, 500}));

    screen->findQuote();
    harness_.pump();
    ASSERT_TRUE(screen->searchViewController());
    EXPECT_EQ(screen->searchViewController()->title(), "Find Securities");
    // The same call closes the search when it is already open, so it can serve as a toggle.
    screen->findQuote();
    harness_.pump();
    EXPECT_FALSE(screen->searchViewController());
}

// With the new quote line the full-screen chart keeps the line in its condensed form, which then
// names the security.
TEST_F(PadQuoteTest, TheFullScreenChartsQuoteLineNamesTheSecurity) {
    auto screen = shown("ABC US Equity");
    ASSERT_TRUE(screen);
    screen->modelDataLoadCompleted(true, 1000);
    // The smallest reply that counts as a composed quote line here: a return code of 0 and a
    // primary value with its text.
    const auto body = platform::Value::dictionary(
        {{"rcode", platform::Value(0)},
         {"primaryValue", platform::Value::dictionary({{"typeName", platform::Value("NUMERIC")}, {"textValue", platform::Value("101.50")}})}});
    // The core only stands as the sender of the callback, so it needs no services; the model is
    // handed over on the next line.
    auto core = F2QuoteLineCore::create(nullptr, screen->model()->securityTickerString());
    screen->model()->quoteLineCoreDidGetDataModel(*core, F2QuoteLineDataModel::create(&body), std::nullopt);
    harness_.pump();
    ASSERT_TRUE(screen->isUsingNewQuoteLine());
    auto line = std::dynamic_pointer_cast<F2QuoteLineViewControllerPad>(screen->quoteLineViewController());
    ASSERT_TRUE(line);

    harness_.tap("Maximize");
    ASSERT_TRUE(screen->isFullScreenChart());
    EXPECT_TRUE(line->inCondensedMode());
    // The condensed line writes the ticker in capitals, unlike the screen's title.
    EXPECT_EQ(line->condensedTickerNameLabel()->text(), "ABC US EQUITY");
    harness_.savePng("quote-pad-fullscreen-chart-quote-line");
    harness_.tap("Minimize");
    EXPECT_FALSE(screen->isFullScreenChart());
    // The name is taken away again, because in its full form the line does not name the security
    // here.
    EXPECT_EQ(line->condensedTickerNameLabel()->text(), "");
}

// Without the new quote line the screen is headed by the old price line: its changes stand one
// above the other beside the price, the last update flush right over the volume, and its button
// unfolds the details. Over the full-screen chart the name, the price and both changes go into one
// row at the top, nothing of them cut off.
TEST_F(PadQuoteTest, TheOldPriceLineAndTheFullScreenChart) {
    auto screen = shown("ABC US Equity");
    ASSERT_TRUE(screen);
    // Set on the model before the load completes, so that the labels already have their texts when
    // the layout is measured.
    const std::pair<const char*, const char*> values[] = {{"lastPrice", "123.45"},        {"absoluteChange", "+1.23"},
                                                          {"percentageChange", "+1.01%"}, {"todaysHigh", "124.00"},
                                                          {"todaysLow", "121.75"},        {"todaysVolume", "12,345,678"},
                                                          {"lastUpdate", "14:35:02"}};
    for (const auto& [key, text] : values) screen->model()->setValueForKey(key, text);
    screen->modelDataLoadCompleted(true, 1000);
    // The server has no composed line for it.
    auto core = F2QuoteLineCore::create(nullptr, screen->model()->securityTickerString());
    // A null model is the answer that there is no composed line, and it makes the screen stay with
    // the old price line.
    screen->model()->quoteLineCoreDidGetDataModel(*core, nullptr, std::nullopt);
    harness_.pump();
    ASSERT_FALSE(screen->isUsingNewQuoteLine());
    const auto panel = screen->priceLineViewController();
    const auto& name = panel->securityName();
    const auto& price = panel->lastPrice();
    const auto& change = panel->absoluteChange();
    const auto& percent = panel->percentageChange();
    // Both changes start 20 points to the right of the price, at the same x, so they stand in one
    // column.
    EXPECT_EQ(change->frame().origin.x, price->frame().maxX() + 20);
    EXPECT_EQ(percent->frame().origin.x, price->frame().maxX() + 20);
    EXPECT_GE(percent->frame().origin.y, change->frame().maxY());
    // The time's last character ends where the volume's text does.
    const auto& time = panel->lastUpdate();
    ASSERT_TRUE(time->labelContext());
    // The index is the text's length less one: "14:35:02" has 8 characters, so the last one is at
    // 7.
    const auto lastCharacter = time->labelContext()->frameForIndex(static_cast<std::int32_t>(std::string("14:35:02").size()) - 1);
    // The character's frame is relative to its label, so the label's own x is added before it is
    // compared with the volume's edge.
    EXPECT_NEAR(time->frame().origin.x + lastCharacter.maxX(), panel->todaysVolume()->frame().maxX(), 1);
    harness_.savePng("quote-pad-price-line");

    harness_.tap("Show Security Details");
    EXPECT_TRUE(panel->showingDetails());
    // The button's label follows its state. Finding this one already shows that the first tap took
    // effect.
    harness_.tap("Hide Security Details");
    EXPECT_FALSE(panel->showingDetails());

    harness_.tap("Maximize");
    ASSERT_TRUE(screen->isFullScreenChart());
    // The name's frame is the measure for the row. It is read after the tap, since the layout has
    // changed with it.
    const auto row = name->frame();
    for (const auto& label : {price, change, percent}) {
        const auto frame = label->frame();
        EXPECT_GE(frame.origin.y, 0) << label->text();
        // The labels differ in height, so their middles are compared, not their top edges, with
        // three points of tolerance.
        EXPECT_NEAR(frame.midY(), row.midY(), 3) << label->text();
    }
    EXPECT_GT(price->frame().origin.x, row.maxX());
    EXPECT_GT(change->frame().origin.x, price->frame().maxX());
    EXPECT_GT(percent->frame().origin.x, change->frame().maxX());
    // An upper limit as well: being to the right of the net change would also hold if the
    // percentage stood at the far edge of the screen.
    EXPECT_LT(percent->frame().maxX(), change->frame().maxX() + 100) << "beside the net change";
    harness_.savePng("quote-pad-fullscreen-chart-price-line");
    harness_.tap("Minimize");
    // Back in the normal layout the two changes share one x again, so the single row has left
    // nothing behind.
    EXPECT_EQ(percent->frame().origin.x, change->frame().origin.x);
}

// From system 7 on the status bar lies over the full-screen chart, which leaves room for it.
TEST(PadQuoteFullScreenChart, LeavesRoomForTheStatusBarFromSystem7On) {
    struct Case {
        const char* systemVersion;
        double allowance;
    };
    // The last version is there because versions have to be compared as numbers: as text "12.0"
    // would sort before "7.0" and lose its allowance.
    const Case cases[] = {{"6.1", 0}, {"7.0", 20}, {"12.0", 20}};
    Pad::setPanelSlots({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.systemVersion);
        auto options = testing_support::ScreenHarness::Options::pad();
        options.systemVersion = c.systemVersion;
        // Created anew in each pass, because the system version is one of the options the harness
        // is built with.
        testing_support::ScreenHarness harness(options);
        // The version read earlier has to be dropped after the new harness is up, or the screen
        // would still go by the one before.
        F2DeviceSystemVersionResetForTesting();
        auto screen = std::dynamic_pointer_cast<Pad>(F2QuoteViewController::controllerWithUserContext(F2UserContext::create({}), "ABC US Equity"));
        ASSERT_TRUE(screen);
        harness.show(screen);
        harness.tap("Maximize");
        ASSERT_TRUE(screen->isFullScreenChart());
        const double rootHeight = screen->view()->bounds().size.height;
        EXPECT_EQ(screen->priceLineViewController()->view()->frame().origin.y, c.allowance);
        EXPECT_EQ(screen->chartViewController()->view()->frame().origin.y, c.allowance + 40);
        // The line takes 40 points and the status bar its allowance. With "7.0" the chart starts
        // at 60 and is 60 points shorter than the root; with "6.1" both are 40.
        EXPECT_EQ(screen->chartViewController()->view()->frame().size.height, rootHeight - 40 - c.allowance);
    }
    // Leaves no version from the last case behind for the tests that follow.
    F2DeviceSystemVersionResetForTesting();
}

TEST_F(PadQuoteTest, ASecurityTheServerCannotLoadIsSaidOnce) {
    auto screen = shown("XYZ US Equity");
    ASSERT_TRUE(screen);
    screen->modelDataLoadFailedWithFailType(2);
    // The same failure can be reported more than once, for example on a repeated load; the user
    // must still get a single alert to close.
    screen->modelDataLoadFailedWithFailType(2);
    harness_.pump();
    EXPECT_EQ(harness_.findAll(platform::ui::input::ViewQuery::text("Failed to load security")).size(), 1u);
    // The message puts the ticker on a line of its own and in quotes, so the user sees which
    // security is meant.
    EXPECT_TRUE(harness_.find(platform::ui::input::ViewQuery::text("Unable to load security\n\"XYZ US Equity\"")));
    EXPECT_TRUE(screen->invalidSecurityLoaded());
    harness_.tap("OK");
    harness_.pump();
    // A fresh complete answer clears it.
    screen->modelDataLoadCompleted(true, 2000);
    EXPECT_FALSE(screen->invalidSecurityLoaded());
}

}  // namespace
