// The root view controller shows one child at a time and closes what floated over the old one.

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transition.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/MoviePlayerController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/startup/Root/F2RootViewController.h"

namespace {

// The tests change the shared Application and Device, so both are put back after each one;
// otherwise a landscape orientation or version 6.1 would carry over into the next test.
class RootViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Application::resetForTesting(); }
    void TearDown() override {
        platform::Application::resetForTesting();
        platform::Device::resetForTesting();
        F2DeviceSystemVersionResetForTesting();
    }
};

// Records what its container tells it.
class ContainedScreen : public platform::ui::ViewController {
public:
    static std::shared_ptr<ContainedScreen> create() { return std::shared_ptr<ContainedScreen>(new ContainedScreen()); }
    // Calls the base first so the normal containment handling still runs. A null parent means the
    // screen is leaving, so a complete stay records "will move in", "moved in", "will move out",
    // "moved out".
    void willMoveToParentViewController(const std::shared_ptr<platform::ui::ViewController>& parent) override {
        ViewController::willMoveToParentViewController(parent);
        moves.push_back(parent ? "will move in" : "will move out");
    }
    void didMoveToParentViewController(const std::shared_ptr<platform::ui::ViewController>& parent) override {
        ViewController::didMoveToParentViewController(parent);
        moves.push_back(parent ? "moved in" : "moved out");
    }
    std::vector<std::string> moves;
};

TEST_F(RootViewControllerTest, AChangedChildReplacesTheOldViewAndClosesWhatTheOldOnePresented) {
    auto root = F2RootViewControllerPhone::create();
    auto first = platform::ui::ViewController::create();
    auto second = ContainedScreen::create();
    root->setViewController(first, false);
    auto window = platform::ui::Window::create();
    window->setRootViewController(root);  // loads the root view: the child's view comes with it
    window->makeKeyAndVisible();
    EXPECT_EQ(first->view()->superview(), root->view());
    // Presented from the root itself rather than from the first child, so it is the swap below
    // that has to close it.
    root->presentViewController(platform::ui::ViewController::create(), false);
    platform::RunLoop::main().pump();
    ASSERT_TRUE(root->presentedViewController());

    root->setViewController(second, true);
    platform::RunLoop::main().pump();
    EXPECT_EQ(root->currentViewController(), second);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_EQ(second->view()->superview(), root->view());
    EXPECT_EQ(first->view()->superview(), nullptr);
    // Only the width is compared: the height can be smaller than the root's where the child starts
    // below the status bar.
    EXPECT_EQ(second->view()->frame().size.width, root->view()->bounds().size.width);

    // The same child again: nothing is closed, nothing moves, nothing turns upright.
    root->presentViewController(platform::ui::ViewController::create(), false);
    platform::RunLoop::main().pump();
    ASSERT_TRUE(root->presentedViewController());
    // A real swap on the phone root turns the device to portrait, so starting from landscape makes
    // an unwanted turn visible.
    platform::Device::current().setOrientation(platform::DeviceOrientation::LandscapeLeft);
    // Takes a copy, so a move recorded by the repeated call would make the two lists differ.
    const auto moves = second->moves;
    root->setViewController(second, true);
    platform::RunLoop::main().pump();
    EXPECT_EQ(root->currentViewController(), second);
    EXPECT_TRUE(root->presentedViewController()) << "what floats over the shown child stays";
    EXPECT_EQ(second->moves, moves);
    EXPECT_EQ(second->view()->superview(), root->view());
    EXPECT_EQ(platform::Device::current().orientation(), platform::DeviceOrientation::LandscapeLeft);
    root->dismissViewController(false);
}

TEST_F(RootViewControllerTest, ASwapTellsBothChildrenOfTheMoveAndFadesOnlyWhenAnimated) {
    auto root = F2RootViewControllerPhone::create();
    auto window = platform::ui::Window::create();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    auto first = ContainedScreen::create();
    auto second = ContainedScreen::create();
    root->setViewController(first, false);
    // The swap was not animated, so the root view's layer holds nothing under the "fade" key.
    EXPECT_FALSE(root->view()->layer()->animationForKey("fade"));
    EXPECT_EQ(first->moves, (std::vector<std::string>{"will move in", "moved in"}));
    EXPECT_EQ(first->parentViewController(), root);

    // Set to landscape so that the portrait orientation expected at the end can only come from the
    // swap.
    platform::Device::current().setOrientation(platform::DeviceOrientation::LandscapeLeft);
    root->setViewController(second, true);
    // No run loop turn lies between the swap and these checks: both children have had all their
    // calls by the time setViewController returns, without waiting for the 0.25 second fade.
    EXPECT_EQ(first->moves, (std::vector<std::string>{"will move in", "moved in", "will move out", "moved out"}));
    EXPECT_EQ(second->moves, (std::vector<std::string>{"will move in", "moved in"}));
    EXPECT_FALSE(first->parentViewController());
    // The fade sits on the root view's layer, not on either child's. The cast gives null both when
    // there is no animation and when it is of another type.
    const auto fade = std::dynamic_pointer_cast<platform::ui::Transition>(root->view()->layer()->animationForKey("fade"));
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->type(), platform::ui::Transition::kFade);
    EXPECT_DOUBLE_EQ(fade->duration(), 0.25);
    // The phone's full-screen screens are shown upright.
    EXPECT_EQ(platform::Device::current().orientation(), platform::DeviceOrientation::Portrait);
    EXPECT_EQ(root->preferredStatusBarStyle(), platform::ui::StatusBarStyle::LightContent);
}

TEST_F(RootViewControllerTest, BeforeVersionSevenTheChildStartsBelowTheStatusBar) {
    // Naming the pair type on the first entry lets the second be written as a plain braced list.
    for (const auto& [version, top] : {std::pair<std::string, double>{"6.1", 20}, {"7.0", 0}}) {
        SCOPED_TRACE(version);
        platform::Device::current().setSystemVersion(version);
        // Comes after the version is set and before the root is made, so each pass is laid out by
        // its own version and not by the previous one.
        F2DeviceSystemVersionResetForTesting();
        auto root = F2RootViewControllerPad::create();
        auto child = platform::ui::ViewController::create();
        root->setViewController(child, false);
        auto window = platform::ui::Window::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        const auto bounds = root->view()->bounds();
        // With a root 1000 points high, version 6.1 expects the child at y 20 with height 980, and
        // 7.0 expects it at y 0 with the full 1000. The bottom edges meet in both cases.
        EXPECT_EQ(child->view()->frame(), platform::ui::Rect(0, top, bounds.width(), bounds.height() - top));
    }
}

TEST_F(RootViewControllerTest, InTheBackgroundTheChildIsSwappedWithoutAddingItsView) {
    auto& application = platform::Application::shared();
    application.launch();
    // The application is launched first, then sent to the background before the root exists, so
    // the whole swap happens there.
    application.enterBackground();
    auto root = F2RootViewControllerPad::create();
    // Loads the root view up front, so that the child's missing superview is due to the background
    // state and not to a root without a view.
    root->view();
    auto child = platform::ui::ViewController::create();
    root->setViewController(child, true);
    EXPECT_EQ(root->currentViewController(), child);
    // isViewLoaded is asked first because view() loads the view on demand; a child whose view was
    // never loaded passes as well.
    EXPECT_FALSE(child->isViewLoaded() && child->view()->superview());
    application.enterForeground();
    // Returning to the foreground attaches the view that was held back, with no second
    // setViewController call.
    EXPECT_EQ(child->view()->superview(), root->view());
}

TEST_F(RootViewControllerTest, AMovieLeavingFullScreenMovesTheRootViewBelowTheStatusBar) {
    auto root = F2RootViewControllerPhone::create();
    auto window = platform::ui::Window::create();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    const auto windowBounds = window->bounds();
    root->view()->setFrame(windowBounds);  // under the status bar, as a movie can leave it

    // Posting the notice is enough, no player is created. The root has adjusted its frame by the
    // time the call returns, as no run loop turn follows.
    platform::ui::MoviePlayerController::postDidExitFullscreen();
    // The top moves down by 20 and the height shrinks by the same amount, so the bottom edge stays
    // at the window's: a 480 point window gives y 20 and height 460.
    EXPECT_EQ(root->view()->frame(),
              platform::ui::Rect(0, 20, windowBounds.width(), windowBounds.height() - 20));

    // Already below the status bar: left as it is.
    root->view()->setFrame({0, 40, windowBounds.width(), 100});
    platform::ui::MoviePlayerController::postDidExitFullscreen();
    // The height of 100 is kept too, which shows that the frame is not recomputed from the window
    // once its top is at 40, past the 20 points of the status bar.
    EXPECT_EQ(root->view()->frame(), platform::ui::Rect(0, 40, windowBounds.width(), 100));
}

}  // namespace
