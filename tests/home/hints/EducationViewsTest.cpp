/*
 * Checks where a hint is drawn and what a tap on it reaches: the size of the box, its side of the
 * hotspot, the arrow image, the overlay's frame and the window it goes into. Most tests call
 * showAt(), which registers a hint for one of the fixture's anchors, pushes a context of the same
 * name and waits out the half second. Positions are compared after conversion by onScreen(),
 * because the box, the arrow and the hotspot have different superviews.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "src/home/hints/F2EducationPopover.h"
#include "src/home/hints/F2EducationPopoverContainerView.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/home/hints/F2EducationPopoverMode.h"
#include "src/home/hints/F2EducationPopoverPresenter.h"
#include "src/home/hints/F2EducationPopoverQueue.h"
#include "src/home/hints/F2EducationPopoverView.h"
#include "tests/home/hints/HintsTestSupport.h"

namespace {

using platform::Value;
using platform::ui::Rect;

class EducationViewsTest : public hints_test::HintsTest {
protected:
    // Shows one hint pointing at `anchor`, in the default mode (no button) unless `withButton`.
    std::shared_ptr<F2EducationPopoverView> showAt(const std::string& anchor, bool withButton = false,
                                                   const std::string& text = {}) {
        manager_->setMode(F2EducationPopoverMode::create(withButton));
        add("Hint" + anchor, "*/" + anchor, Value::dictionary({{"anchorId", anchor}, {"displayText", text}}));
        push(anchor);
        harness_->advance(0.5);
        return popoverView();
    }
    Rect onScreen(const std::shared_ptr<platform::ui::View>& view) const {
        // A null target converts to window coordinates, which gives rects from different
        // superviews a common origin.
        return view->convertRect(view->bounds(), nullptr);
    }
};

TEST_F(EducationViewsTest, BoxSizeIsTheTextPlusMarginsAndTheButtonBlock) {
    struct Case {
        bool withButton;
        double height;
    };
    // Without text the box is two 15 point margins, 30 high. With the button, the line takes 30 to
    // 46, a gap of 15 follows, the button takes 61 to 98, and a last margin of 15 makes 113.
    for (const auto& c : std::vector<Case>{{false, 30}, {true, 113}}) {
        manager_->resetDueToUserSignOut();
        auto view = showAt("top", c.withButton);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->boxView()->frame(), Rect(0, 0, 300, c.height));
        EXPECT_EQ(view->dismissLine() != nullptr, c.withButton);
        if (c.withButton) {
            EXPECT_EQ(view->dismissLine()->frame(), Rect(15, 30, 270, 16));
            EXPECT_EQ(view->dismissAllButton()->frame(), Rect(15, 61, 270, 37));
        }
        manager_->popContext("top");
    }
    manager_->resetDueToUserSignOut();
    const std::string text = "Tap Customize to choose the widgets of your home screen and add new ones.";
    auto view = showAt("bottom", false, text);
    // 270 is the box width of 300 less 15 on either side, and the 30 added below are the margins
    // above and under the text. The height is rounded up to a whole point.
    const auto fit = view->textLabel()->sizeThatFits({270, 1024});
    EXPECT_EQ(view->boxView()->frame().height(), std::ceil(fit.height + 30));
    EXPECT_EQ(view->textLabel()->frame().x(), 15);
    EXPECT_EQ(view->textLabel()->frame().width(), 270);
}

TEST_F(EducationViewsTest, BoxGoesBelowAHotspotInTheUpperHalfAndAboveOtherwise) {
    auto below = showAt("top");
    const auto top = onScreen(views_["top"]);
    auto box = onScreen(below->boxView());
    EXPECT_EQ(box.y(), top.maxY() + 8);
    // The hotspot is 80 wide at x 300, so its middle is 340. A box 300 wide fits around it from
    // 190 to 490 and needs no shift from the screen's edges.
    EXPECT_EQ(box.x() + box.width() / 2, top.x() + top.width() / 2);
    EXPECT_EQ(below->arrowImageName(), "eduPopoverArrow");
    // Turned half round (not mirrored): both axes reversed.
    EXPECT_NEAR(below->arrowView()->transform().a, -1, 1e-9) << "turned to point up";
    EXPECT_NEAR(below->arrowView()->transform().d, -1, 1e-9);
    // The arrow view starts 16 points above the box. As the gap to the hotspot is 8, it reaches 8
    // points over the hotspot's lower edge.
    EXPECT_EQ(onScreen(below->arrowView()).y(), box.y() + 8 - 24);

    manager_->popContext("top");
    auto above = showAt("bottom");
    const auto bottom = onScreen(views_["bottom"]);
    box = onScreen(above->boxView());
    EXPECT_EQ(box.maxY(), bottom.y() - 8);
    EXPECT_EQ(above->arrowView()->transform().a, 1) << "not turned";
    EXPECT_EQ(onScreen(above->arrowView()).y(), box.maxY() - 8 - 24);
}

TEST_F(EducationViewsTest, NearAnEdgeTheBoxKeepsTenPointsAndTheArrowHalfPoints) {
    auto left = showAt("left");
    auto box = onScreen(left->boxView());
    // The hotspot's middle is at 20, so a centred box would start at 20 - 150 = -130. It is moved
    // right until it keeps 10 points, and the arrow no longer sits at the box's middle.
    EXPECT_EQ(box.x(), 10) << "5 points from the edge is too close: the box keeps 10";
    EXPECT_EQ(left->arrowImageName(), "eduPopoverArrowRightHalf") << "below: the half turned by π";
    const double pointX = onScreen(views_["left"]).x() + 15;  // the hotspot's middle
    EXPECT_NEAR(left->arrowView()->frame().x(), pointX - box.x(), 1e-9);

    manager_->popContext("left");
    auto right = showAt("right");
    box = onScreen(right->boxView());
    const auto overlay = onScreen(manager_->queue()->presenter()->container());
    EXPECT_EQ(box.maxX(), overlay.maxX() - 10);
    EXPECT_EQ(right->arrowImageName(), "eduPopoverArrowLeftHalf");
    const double rightPointX = onScreen(views_["right"]).x() + 10;
    // With the hotspot's middle at 750 and the box running from 458 to 758, the first term is 750
    // - 458 - 48 = 244 and the second 300 - 48 = 252, so the arrow stands at 244. The second term
    // is the limit that keeps 48 points of the box to the right of the arrow's start.
    EXPECT_NEAR(right->arrowView()->frame().x(), std::min(rightPointX - box.x() - 48, box.width() - 48), 1e-9);
}

TEST_F(EducationViewsTest, PopoverFollowsItsHotspotWithinAMovementTick) {
    auto view = showAt("top");
    const auto before = onScreen(view->boxView());
    auto frame = views_["top"]->frame();
    views_["top"]->setFrame({frame.x(), frame.y() + 20, frame.width(), frame.height()});
    harness_->advance(0.2);
    // The box moves by the same 20 points as the hotspot, so the gap between them stays as it was.
    EXPECT_EQ(onScreen(view->boxView()).y(), before.y() + 20);
    EXPECT_EQ(shown(), "Hinttop");
}

TEST_F(EducationViewsTest, OneTapClosesOneHint) {
    auto first = add("First", "*/A", Value::dictionary({{"showOrder", 1}, {"maxDisplayCount", -1}}));
    auto second = add("Second", "*/A", Value::dictionary({{"showOrder", 2}, {"maxDisplayCount", -1}}));
    push("A");
    harness_->advance(0.5);
    tapPopover();
    EXPECT_EQ(first->displayCount(), 1);
    EXPECT_EQ(second->displayCount(), 0);
    EXPECT_EQ(shown(), "Second") << "the tap did not also close the next hint through the overlay";

    // A tap on the overlay beside the popover closes the hint on screen.
    harness_->tapAt({700, 1000});
    EXPECT_EQ(second->displayCount(), 1);
    EXPECT_EQ(shown(), "-");
}

TEST_F(EducationViewsTest, OverlayLiesOverTheWindowLessTheStatusBar) {
    struct Case {
        int orientation;
        Rect expected;
    };
    const Rect bounds{0, 0, 1024, 768};
    // The 20 points come off a different edge for each orientation: top, bottom, right, then left.
    // The other dimension keeps its full length.
    for (const auto& c : std::vector<Case>{{1, {0, 20, 1024, 748}},
                                           {2, {0, 0, 1024, 748}},
                                           {3, {0, 0, 1004, 768}},
                                           {4, {20, 0, 1004, 768}}}) {
        EXPECT_EQ(F2EducationPopoverContainerView::rectInWindowBounds(bounds, c.orientation, 20), c.expected)
            << c.orientation;
    }

    showAt("top", false, "The overlay turns with the interface and keeps clear of the status bar.");
    const auto& container = manager_->queue()->presenter()->container();
    EXPECT_EQ(container->frame(), Rect(0, 20, 768, 1004));
    platform::ui::Screen::main().setStatusBarHidden(true);
    EXPECT_EQ(container->frame(), Rect(0, 0, 768, 1024)) << "follows the status bar";
    platform::ui::Screen::main().setStatusBarHidden(false);
    harness_->rotate(platform::DeviceOrientation::LandscapeLeft);
    // Turned to landscape, the window is 1024 by 768, and the status bar still comes off the top:
    // 768 - 20 = 748.
    EXPECT_EQ(container->frame(), Rect(0, 20, 1024, 748));
    EXPECT_EQ(F2EducationPopoverContainerView::getStatusBarHeight(), 20);
    harness_->advance(0.2);
    harness_->savePng("hint-landscape");
}

TEST_F(EducationViewsTest, AHintGoesIntoItsHotspotsWindowNotAnAlertsWindowAboveIt) {
    auto alertWindow = platform::ui::Window::create();
    alertWindow->setWindowLevel(2000);
    // This window is now both the key window and the higher one, so an overlay placed by either of
    // these would land in it rather than over the hotspot.
    alertWindow->makeKeyAndVisible();
    showAt("top");
    const auto& container = manager_->queue()->presenter()->container();
    EXPECT_EQ(container->window(), views_["top"]->window());
    EXPECT_NE(container->window(), alertWindow);
    alertWindow->setHidden(true);
}

TEST_F(EducationViewsTest, HintPicture) {
    const std::string text = "Tap Customize to choose the widgets of your home screen, add new ones and turn the banner on or off.";
    // "right" is the anchor close to the screen's edge, and the button makes the box taller, so
    // this hint is a demanding one to keep inside the screen.
    const auto view = showAt("right", true, text);
    ASSERT_TRUE(view);
    harness_->advance(0.5);
    // The whole hint on the screen, its texts drawn whole and apart from each other.
    const auto screen = onScreen(root_);
    for (const auto& part : {view->boxView(), view->arrowView()}) {
        const auto frame = onScreen(part);
        EXPECT_TRUE(frame.x() >= screen.x() && frame.y() >= screen.y() && frame.maxX() <= screen.maxX() &&
                    frame.maxY() <= screen.maxY());
    }
    EXPECT_EQ(view->textLabel()->text(), text);
    harness_->checkLabelLayout();
    harness_->savePng("hint-portrait");
}

}  // namespace
