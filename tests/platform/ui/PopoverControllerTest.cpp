/*
 * Checks where a popover is placed, which touches close it, what its delegate and placement
 * handler hear, and how it takes its size from its content. The fixture builds one window, one
 * content controller and one popover whose delegate logs its calls; the last test builds a second
 * popover around a navigation controller. Placement is read right after presenting without
 * animation, while the report of a dismissal is read only after the run loop has been pumped.
 * Tests that present the same popover again have it closed first.
 */
#include "platform/ui/PopoverController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "ControllerTestSupport.h"
#include "platform/ui/ActionButtonView.h"
#include "platform/ui/ApplicationWindows.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PopoverControllerDelegate.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewRenderer.h"
#include "testing/support/TestOutput.h"

namespace {

using platform::ui::AppearState;
using platform::ui::PopoverArrowDirection;
using platform::ui::PopoverController;
using platform::ui::Rect;
using platform::ui::View;
using Log = std::vector<std::string>;

// Logs each call in order and answers from fields that a test may change between two touches. It
// is an active delegate: on a reposition it also moves the popover's source.
class PopoverLoggingDelegate : public platform::ui::PopoverControllerDelegate {
public:
    Log log;
    // While false, a tap outside is refused; the question itself is still logged.
    bool allow = true;
    bool popoverControllerShouldDismissPopover(PopoverController&) override {
        // Logged before answering, so a refused dismissal leaves "should" without a "did" after
        // it.
        log.push_back("should");
        return allow;
    }
    void popoverControllerDidDismissPopover(PopoverController&) override { log.push_back("did"); }
    void popoverControllerWillRepositionPopover(PopoverController&, Rect& rect, std::shared_ptr<View>& view) override {
        log.push_back("reposition");
        // Written through the reference on each reposition, so in any test of this fixture that
        // turns the interface the popover ends up pointing at this rectangle, not at the one it
        // was presented from.
        rect = Rect(10, 10, 20, 20);
        // With no replacement set, the source view stays as it was and only the rectangle changes.
        if (newView) view = newView;
    }
    std::shared_ptr<View> newView;
};

class PopoverControllerTest : public controller_test::ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        // The idiom is set and the screen reset before the window is created, because the window
        // is given no frame of its own here.
        platform::Device::current().setIdiom(platform::Device::Idiom::Pad);
        platform::ui::Screen::main().resetForTesting();
        window = platform::ui::Window::create();
        window->makeKeyAndVisible();
        content = platform::ui::ViewController::create();
        // The placement tests count on this size: a panel is this size plus its insets and its
        // arrow.
        content->setPreferredContentSize({300, 200});
        popover = PopoverController::create(content);
        delegate = std::make_shared<PopoverLoggingDelegate>();
        popover->setDelegate(delegate);
    }

    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<platform::ui::ViewController> content;
    std::shared_ptr<PopoverController> popover;
    std::shared_ptr<PopoverLoggingDelegate> delegate;
};

// A direction names the side the arrow is on, so the panel lies on the opposite side of the
// source: Up means a panel below it, Left a panel to its right.
TEST_F(PopoverControllerTest, PlacesThePanelByThePermittedDirections) {
    struct Case {
        const char* name;
        Rect source;
        PopoverArrowDirection permitted;
        PopoverArrowDirection expected;
    };
    // The second source ends at y 990, which leaves no place under it for 200 points of content.
    // The fourth ends at x 760, so a panel 300 wide cannot stand to its right and the arrow must
    // be on the panel's right side.
    const std::vector<Case> cases = {
        {"room below: arrow up", {100, 100, 40, 40}, PopoverArrowDirection::Any, PopoverArrowDirection::Up},
        {"no room below: arrow down", {100, 950, 40, 40}, PopoverArrowDirection::Any, PopoverArrowDirection::Down},
        {"only sideways", {100, 400, 40, 40}, PopoverArrowDirection::Left | PopoverArrowDirection::Right,
         PopoverArrowDirection::Left},
        {"right edge: panel to the left", {740, 400, 20, 20}, PopoverArrowDirection::Left | PopoverArrowDirection::Right,
         PopoverArrowDirection::Right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        popover->presentFromRect(c.source, window, c.permitted, false);
        EXPECT_EQ(popover->popoverArrowDirection(), c.expected);
        Rect panel = popover->panelView()->frame();
        Rect area = window->bounds();
        // The hundredth of a point allows for rounding in the frame; the margin itself must be
        // kept on both sides.
        EXPECT_GE(panel.minX(), area.minX() + PopoverController::kMargin - 0.01);
        EXPECT_LE(panel.maxX(), area.maxX() - PopoverController::kMargin + 0.01);
        EXPECT_FALSE(panel.intersects(c.source)) << "the panel does not cover what it points at";
        // Finding a place must not shrink the content: in each of these cases it keeps its
        // preferred size.
        EXPECT_EQ(content->view()->frame().size, (platform::ui::Size{300, 200}));
        // The next case presents the same popover, so this one has to be closed first.
        popover->dismiss(false);
    }
}

TEST_F(PopoverControllerTest, ABackgroundKeepsItsInsetsAndArrowAroundTheContent) {
    // Content of 300 x 200 in a background with insets of 8 (2 above) and an arrow of 14: the panel
    // is 316 x 224, the content inside the insets and beyond the arrow's side.
    popover->setBackgroundViewFactory([] { return platform::ui::View::create(Rect{}); }, {2, 8, 8, 8}, 14);
    popover->presentFromRect({100, 100, 40, 40}, window, PopoverArrowDirection::Up, false);
    const Rect panel = popover->panelView()->frame();
    // Width is 8 + 300 + 8 = 316; height is 14 for the arrow, 2 above, 200 of content and 8 below,
    // which makes 224.
    EXPECT_EQ(panel.size, (platform::ui::Size{316, 224}));
    // The content starts at y 14 + 2 = 16. With the arrow on another side the 14 would be added
    // there instead.
    EXPECT_EQ(content->view()->frame(), (Rect{8, 16, 300, 200})) << "below the arrow and the top inset";
    popover->dismiss(false);
}

// The two taps at the same point differ only in the delegate's answer, which shows that the answer
// decides and not the place touched.
TEST_F(PopoverControllerTest, TapOutsideAsksTheDelegateAndPassthroughViewsKeepTheirTouches) {
    int passthroughTaps = 0;
    auto passthrough = platform::ui::ActionButtonView::create("Keep", [&](platform::ui::ActionButtonView&) { ++passthroughTaps; });
    passthrough->setFrame({600, 900, 100, 44});
    window->addSubview(passthrough);
    popover->presentFromRect({100, 100, 40, 40}, window, PopoverArrowDirection::Up, false);
    // Set after presenting, so the list must take effect on a popover that is already shown.
    popover->setPassthroughViews({passthrough});
    EXPECT_EQ(content->appearState(), AppearState::Appeared);
    ASSERT_EQ(PopoverController::visiblePopovers().size(), 1u);

    tap(passthrough);
    EXPECT_EQ(passthroughTaps, 1);
    // The button got its tap and the delegate was not asked: the log checked further down has no
    // entry for this touch.
    EXPECT_TRUE(popover->isPopoverVisible());

    delegate->allow = false;
    // Well to the right of a panel 300 wide that points at a source between x 100 and 140, and not
    // on the passthrough button, which starts at y 900.
    screen_test::tapAt(window, {700, 500});
    EXPECT_TRUE(popover->isPopoverVisible());
    delegate->allow = true;
    screen_test::tapAt(window, {700, 500});
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_TRUE(PopoverController::visiblePopovers().empty());
    // The popover counts as closed at once, but the log and the content's final appear state are
    // checked only after the loop has run.
    loop().pump();
    EXPECT_EQ(delegate->log, (Log{"should", "should", "did"}));
    EXPECT_EQ(content->appearState(), AppearState::Disappeared);

    // Dismissing by code tells nothing.
    delegate->log.clear();
    popover->presentFromRect({100, 100, 40, 40}, window, PopoverArrowDirection::Any, false);
    popover->dismiss(true);
    // Without this pump an empty log would prove little, since a report could still be waiting on
    // the loop.
    loop().pump();
    EXPECT_TRUE(delegate->log.empty());
}

TEST_F(PopoverControllerTest, ThePlacementHandlerHearsEveryPlacementWithThePanelInPlace) {
    // What the handler sees each time: the arrow's direction and the panel's frame.
    std::vector<std::pair<PopoverArrowDirection, Rect>> placements;
    popover->setBackgroundViewFactory([] { return platform::ui::View::create(Rect{}); }, {8, 8, 8, 8}, 14);
    popover->setPlacementHandler([&](PopoverController& placed) {
        // A fatal assertion inside a lambda leaves only the lambda, so a failure here adds no
        // placement and the checks after the change then fail too.
        ASSERT_EQ(&placed, popover.get());
        ASSERT_NE(placed.panelView(), nullptr);
        placements.emplace_back(placed.popoverArrowDirection(), placed.panelView()->frame());
    });
    // The source ends at y 640. The panel is 8 + 200 + 8 + 14 = 230 high and reaches about y 870,
    // so it fits below.
    popover->presentFromRect({100, 600, 40, 40}, window, PopoverArrowDirection::Any, false);
    ASSERT_FALSE(placements.empty()) << "presenting";
    EXPECT_EQ(placements.back(), std::make_pair(PopoverArrowDirection::Up, popover->panelView()->frame()));

    struct Change {
        const char* what;
        std::function<void()> make;
        PopoverArrowDirection direction;
    };
    // The changes build on each other, so their order matters. A content height of 500 makes the
    // panel 530 high, which would reach y 1170 below the source but fits in the 600 points above
    // it. A height of 150 makes it 180 and brings it back below. On the turn the fixture's
    // delegate moves the source to the top left corner, where there is room below again.
    const Change changes[] = {
        {"a taller content size: the panel goes above", [&] { popover->setPopoverContentSize({300, 500}); }, PopoverArrowDirection::Down},
        {"the content prefers a smaller size: back below", [&] { content->setPreferredContentSize({300, 150}); }, PopoverArrowDirection::Up},
        {"the interface turns", [&] { platform::ui::ApplicationWindows::rotateTo(platform::ui::InterfaceOrientation::LandscapeLeft, false); },
         PopoverArrowDirection::Up},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        // Emptied so that what is found afterwards comes from this change and not from an earlier
        // placement.
        placements.clear();
        change.make();
        ASSERT_FALSE(placements.empty());
        // Only the last placement is compared, because one change may place the panel more than
        // once; the last must match the frame the panel ends up with.
        EXPECT_EQ(placements.back(), std::make_pair(change.direction, popover->panelView()->frame()));
    }
    popover->dismiss(false);
}

// The bar lies at the bottom of the window, so the panel goes above the item and its arrow points
// down.
TEST_F(PopoverControllerTest, FromABarButtonItemTheBarStaysUsableAndRotationRepositions) {
    auto toolbar = platform::ui::Toolbar::create({0, 980, 768, 44});
    window->addSubview(toolbar);
    auto share = platform::ui::BarButtonItem::createWithSystemItem(platform::ui::BarButtonSystemItem::Action);
    toolbar->setItems({share});
    popover->presentFromBarButtonItem(share, PopoverArrowDirection::Any, false);
    EXPECT_EQ(popover->popoverArrowDirection(), PopoverArrowDirection::Down);
    // No test code sets this list: presenting from a bar item puts the item's whole bar into it.
    ASSERT_EQ(popover->passthroughViews().size(), 1u);
    EXPECT_EQ(popover->passthroughViews().front(), toolbar);

    // Makes the delegate swap the source view as well, so both of its by-reference arguments are
    // seen to be taken over.
    delegate->newView = window;
    platform::ui::ApplicationWindows::rotateTo(platform::ui::InterfaceOrientation::LandscapeLeft, false);
    EXPECT_EQ(delegate->log, (Log{"reposition"}));
    EXPECT_EQ(popover->sourceRect(), Rect(10, 10, 20, 20));
    EXPECT_EQ(popover->sourceView(), window);
    // The new source ends at y 30, near the top, so the panel now lies below it.
    EXPECT_EQ(popover->popoverArrowDirection(), PopoverArrowDirection::Up);
    popover->dismiss(false);
}

// The plain panel leaves its arrow's side to an arrow pointing at the source: beside it what lies
// under the popover shows, and a touch there is outside (a dark content once stood on a white
// strip there).
TEST_F(PopoverControllerTest, ThePlainPanelPointsAnArrowAtTheSourceAndLeavesTheRestOfItsSideClear) {
    // The colours are chosen so that one pixel tells the three apart: red is 0.1 here, 0.15 in the
    // content and above 0.9 in the arrow.
    const auto under = platform::ui::Color(0.1, 0.3, 0.6, 1);
    window->setBackgroundColor(under);
    content->view()->setBackgroundColor(platform::ui::Color(0.15, 0.15, 0.17, 1));
    struct Case {
        const char* name;
        Rect source;
        PopoverArrowDirection direction;
    };
    const std::vector<Case> cases = {
        {"down, near the right edge", {700, 900, 0, 0}, PopoverArrowDirection::Down},
        {"up", {200, 100, 40, 40}, PopoverArrowDirection::Up},
        {"left", {20, 500, 20, 20}, PopoverArrowDirection::Left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        popover->presentFromRect(c.source, window, c.direction, false);
        ASSERT_EQ(popover->popoverArrowDirection(), c.direction);
        // At scale 1 a pixel of the picture is a point of the window, so panel coordinates can be
        // used to read it.
        const auto shot = platform::ui::ViewRenderer::snapshot(*window, 1);
        ASSERT_TRUE(shot);
        const Rect panel = popover->panelView()->frame();
        const double h = PopoverController::kArrowHeight;
        // Just short of the tip, on the source's line; and on the arrow's side far from it.
        platform::ui::Point tip, aside;
        // The second point is taken 30 points from the end of the panel that is farther from the
        // source, halfway into the arrow's strip. For the source at x 700 that is the left end;
        // when both middles coincide the comparison is false and the left or top end is used.
        switch (c.direction) {
            case PopoverArrowDirection::Down:
                tip = {c.source.midX(), panel.maxY() - 3};
                aside = {c.source.midX() < panel.midX() ? panel.maxX() - 30 : panel.minX() + 30, panel.maxY() - h / 2};
                break;
            case PopoverArrowDirection::Up:
                tip = {c.source.midX(), panel.minY() + 3};
                aside = {c.source.midX() < panel.midX() ? panel.maxX() - 30 : panel.minX() + 30, panel.minY() + h / 2};
                break;
            default:
                tip = {panel.minX() + 3, c.source.midY()};
                aside = {panel.minX() + h / 2, c.source.midY() < panel.midY() ? panel.maxY() - 30 : panel.minY() + 30};
                break;
        }
        const auto at = [&](platform::ui::Point p) { return shot->pixel(static_cast<int>(p.x), static_cast<int>(p.y)); };
        EXPECT_GT(at(tip).red, 0.9) << "the arrow";
        EXPECT_NEAR(at(aside).blue, under.blue, 0.02) << "what lies under the popover";
        EXPECT_NEAR(at(aside).red, under.red, 0.02);
        if (c.direction == PopoverArrowDirection::Down) {
            ASSERT_TRUE(platform::ui::ViewRenderer::renderToPng(*window, testing_support::testOutputFolder() / "platform-popover-arrow-down.png", 2));
        }
        // A touch there is outside the popover.
        screen_test::tapAt(window, aside);
        // The delegate allows dismissal by default, so a closed popover means that the touch was
        // counted as outside.
        EXPECT_FALSE(popover->isPopoverVisible());
        // The check above does not stop the loop on failure, so a popover that stayed open is
        // closed here before the next case presents it.
        popover->dismiss(false);
        loop().pump();
    }
}

// A screen that learns its size as its view loads, as a table does once its rows are in.
class SizedOnLoad : public platform::ui::ViewController {
public:
    // Before the view loads there is no such size, so a popover that measured its content earlier
    // would miss it.
    void viewDidLoad() override { setPreferredContentSize({280, 150}); }
};

TEST_F(PopoverControllerTest, TheContentsSizeIsTakenWhenItsViewLoadsAndFollowedWhileShown) {
    using platform::ui::Size;
    // The size has to travel two steps, from the screen to the navigation controller, which adds
    // its bar, and from there to the popover.
    auto screen = std::make_shared<SizedOnLoad>();
    auto navigation = platform::ui::NavigationController::create(screen);
    auto shown = PopoverController::create(navigation);
    shown->presentFromRect({100, 100, 40, 40}, window, PopoverArrowDirection::Up, false);
    const double bar = platform::ui::NavigationBar::kHeight;
    EXPECT_EQ(navigation->view()->frame().size, (Size{280, 150 + bar})) << "the screen's size and its bar, not 320 x 480";
    screen->setPreferredContentSize({280, 300});
    EXPECT_EQ(navigation->view()->frame().size, (Size{280, 300 + bar})) << "its table grew";
    // A size set on the popover is the size of the whole content, so the bar is not added to it.
    shown->setPopoverContentSize({200, 100});
    EXPECT_EQ(navigation->view()->frame().size, (Size{200, 100}));
    screen->setPreferredContentSize({280, 120});
    EXPECT_EQ(navigation->view()->frame().size, (Size{280, 120 + bar})) << "the content's later size replaces the popover's own";
    // Hiding the bar must itself lead to a new size: the screen still asks for 120 and nothing
    // else has changed.
    navigation->setNavigationBarHidden(true);
    EXPECT_EQ(navigation->view()->frame().size, (Size{280, 120})) << "no bar shown, none counted";
    shown->dismiss(false);
    screen->setPreferredContentSize({100, 100});
    EXPECT_EQ(shown->panelView(), nullptr) << "a closed popover follows nothing";
}

}  // namespace
