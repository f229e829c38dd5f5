// The app-stack modal container: panel sizes per style and orientation, the slide at a progress,
// and when its completions run.

#include <gtest/gtest.h>

#include "platform/app/Device.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "src/shell/navigation/F2NavigationBar.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/userviews/stacks/F2AppStackModalContainer.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::ViewController;
using testing_support::ScreenHarness;

// The last argument false leaves the screen without a navigation wrapper. The custom size goes to
// both orientations, and without one both are zero, which matters to the custom style alone.
std::shared_ptr<F2AppStackModalContainer> makeContainer(int style, Size custom = {}) {
    auto container = F2AppStackModalContainer::containModalViewController(ViewController::create(), style, false);
    container->setCustomModalLandscapeSize(custom);
    container->setCustomModalPortraitSize(custom);
    return container;
}

TEST(ModalContainerTest, PanelSizesFollowTheStyleAndOrientation) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    struct Case {
        // A plain int, so that a row can also hold the bare value 2, which is expected to give the
        // same sizes as the full-height style.
        int style;
        Size custom;
        // Full height keeps a width of 768 and takes its height from the screen: 1024 upright, 768
        // on its side. The form sheet stays at 540 by 610 both ways, and the page sheet changes
        // both its measures.
        Size portrait, landscape;
    } cases[] = {
        {F2AppStackModalStyleFullHeight, {}, {768, 1024}, {768, 768}},
        {F2AppStackModalStyleFormSheet, {}, {540, 610}, {540, 610}},
        {2, {}, {768, 1024}, {768, 768}},
        {F2AppStackModalStylePageSheet, {}, {704, 896}, {960, 660}},
        {F2AppStackModalStyleCustomSize, {400, 300}, {400, 300}, {400, 300}},
        {F2AppStackModalStyleCustomSize, {}, {0, 0}, {0, 0}},  // the forms without sizes: an empty panel
    };
    for (const auto& c : cases) {
        auto container = makeContainer(c.style, c.custom);
        // The container is not shown in this test, so the view's frame is set by hand for each
        // orientation before the panel is sized.
        container->view()->setFrame({0, 0, 768, 1024});
        container->setContainerSizeForOrientation(platform::ui::InterfaceOrientation::Portrait, 0);
        EXPECT_EQ(container->containerView()->frame().size, c.portrait) << c.style;
        container->view()->setFrame({0, 0, 1024, 768});
        container->setContainerSizeForOrientation(platform::ui::InterfaceOrientation::LandscapeLeft, 0);
        EXPECT_EQ(container->containerView()->frame().size, c.landscape) << c.style;
        if (c.style == F2AppStackModalStylePageSheet) {
            // x = (1024 − 960) / 2 = 32 and y = (768 − 660) / 2 = 54.
            EXPECT_EQ(container->containerView()->frame(), (Rect{32, 54, 960, 660})) << "centred";
        }
    }
}

TEST(ModalContainerTest, APageSheetTurnsWithTheDeviceAndAWrappedScreenGetsAPopoverBar) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    KXTheme::setTheme(F2ThemePad::create());
    // A shared pointer built with a deleter runs it even when it holds null, so the theme is
    // cleared however the test ends, a failed ASSERT included. Without it the pad theme would stay
    // set for the tests that follow.
    const std::shared_ptr<void> themeBack(nullptr, [](void*) { KXTheme::setTheme(nullptr); });
    auto screen = ViewController::create();
    auto container = F2AppStackModalContainer::containModalViewController(screen, F2AppStackModalStylePageSheet, true);
    harness.show(container);
    // Centred on the upright pad: x = (768 − 704) / 2 = 32 and y = (1024 − 896) / 2 = 64.
    EXPECT_EQ(container->containerView()->frame(), (Rect{32, 64, 704, 896}));
    harness.rotate(platform::DeviceOrientation::LandscapeLeft);
    // Gives the turn time to finish, so that the frame read next is the settled one.
    harness.advance(1);
    EXPECT_EQ(container->containerView()->frame(), (Rect{32, 54, 960, 660}));

    const auto& wrapper = container->navigationController();
    ASSERT_TRUE(wrapper);
    // With wrapping on, the container holds the navigation controller and not the screen. The
    // chain runs from the container to the wrapper to the screen, so code that wants the screen
    // has to look inside the wrapper.
    EXPECT_EQ(container->containerViewController(), wrapper);
    EXPECT_EQ(wrapper->topViewController(), screen);
    EXPECT_EQ(wrapper->parentViewController(), container);
    EXPECT_DOUBLE_EQ(wrapper->navigationBarHeight(), 44);
    EXPECT_TRUE(wrapper->navigationBar()->navigationBar()->backgroundImage());
    EXPECT_DOUBLE_EQ(container->coverView()->backgroundColor()->alpha, 0.4);
}

TEST(ModalContainerTest, ThePanelSlidesBetweenItsEdgeAndItsCentredPlace) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto container = makeContainer(F2AppStackModalStyleFormSheet);
    container->view()->setFrame({0, 0, 768, 1024});
    container->containerViewController()->view()->setFrame({0, 0, 540, 610});
    // Centred: x = floor((768 − 540) / 2) = 114, y = floor((1024 − 610) / 2) = 207.
    struct Case {
        int animation;
        // 0 is fully out and 1 is in place; positions between lie on a straight line. From the
        // left, 0.5 gives −550 + 0.5 × 664 = −218.
        double progress;
        // Fully out means 10 points past the edge: −540 − 10 = −550 on the left, 768 + 10 = 778 on
        // the right, −610 − 10 = −620 at the top and 1024 + 10 = 1034 at the bottom. At 0.3333
        // from the left the sum is about −328.69, which snaps to −328.5.
        Rect frame;
        // The cover's alpha equals the progress, also for the style without a slide, whose panel
        // is already centred at 0.
        double cover;
    } cases[] = {
        {F2AppStackModalAnimationLeft, 0, {-550, 207, 540, 610}, 0},
        {F2AppStackModalAnimationLeft, 0.5, {-218, 207, 540, 610}, 0.5},
        {F2AppStackModalAnimationLeft, 1, {114, 207, 540, 610}, 1},
        {F2AppStackModalAnimationRight, 0, {778, 207, 540, 610}, 0},
        {F2AppStackModalAnimationTop, 0, {114, -620, 540, 610}, 0},
        {F2AppStackModalAnimationBottom, 0, {114, 1034, 540, 610}, 0},
        {F2AppStackModalAnimationNone, 0, {114, 207, 540, 610}, 0},
        {F2AppStackModalAnimationLeft, 0.3333, {-328.5, 207, 540, 610}, 0.3333},  // snapped to half points
    };
    for (const auto& c : cases) {
        // Lays out one moment of the slide directly, so no clock has to be advanced between the
        // rows.
        container->layoutViewsForAnimation(c.animation, c.progress);
        EXPECT_EQ(container->containerView()->frame(), c.frame) << c.animation << " at " << c.progress;
        EXPECT_DOUBLE_EQ(container->coverView()->alpha(), c.cover);
    }
}

TEST(ModalContainerTest, ShowingAndHidingMoveTheCoverAndComplete) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto host = ViewController::create();
    harness.show(host);
    auto container = makeContainer(F2AppStackModalStyleFormSheet);
    // The container is made a child of a host already on screen before the slide starts. An
    // animated hide on a container that is off screen is held back, as the next test shows.
    host->addChildViewController(container);
    host->view()->addSubview(container->view());
    int shown = 0, hidden = 0;
    container->showViewControllerWithAnimation(F2AppStackModalAnimationBottom, [&] { ++shown; });
    // Longer than the slide, so the completion has run once and the cover is fully in.
    harness.advance(0.4);
    EXPECT_EQ(shown, 1);
    EXPECT_DOUBLE_EQ(container->coverView()->alpha(), 1);
    // A hide without a slide still clears the cover and runs its completion.
    container->hideViewControllerWithAnimation(F2AppStackModalAnimationNone, [&] { ++hidden; });
    harness.advance(0.4);
    EXPECT_EQ(hidden, 1);
    EXPECT_DOUBLE_EQ(container->coverView()->alpha(), 0);
}

TEST(ModalContainerTest, AnAnimatedHideBeforeTheViewIsOnScreenWaitsForIt) {
    ScreenHarness harness(ScreenHarness::Options::pad());
    auto container = makeContainer(F2AppStackModalStyleFormSheet);
    int hidden = 0;
    container->hideViewControllerWithAnimation(F2AppStackModalAnimationTop, [&] { ++hidden; });
    // A whole second passes without effect, which shows that the hide waits for the view to appear
    // and not for time.
    harness.advance(1);
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(container->hasDeferredHide());
    // Nobody asks for the hide again: showing the container is what starts the one held back.
    harness.show(container);
    harness.advance(0.4);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(container->hasDeferredHide());
    // The form sheet is 610 high and ends at y = −620, so its lower edge is at −10.
    EXPECT_DOUBLE_EQ(container->containerView()->frame().maxY(), -10) << "gone out at the top";
    // Without animation it runs at once, on screen or not.
    auto loose = makeContainer(F2AppStackModalStyleFormSheet);
    // The counter is shared with the first hide, so it goes from 1 to 2. The container is never
    // shown, and a pump without any time passing is enough.
    loose->hideViewControllerWithAnimation(F2AppStackModalAnimationNone, [&] { ++hidden; });
    harness.pump();
    EXPECT_EQ(hidden, 2);
}

}  // namespace
