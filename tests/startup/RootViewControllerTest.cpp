// The root view controller shows one child at a time and closes what floated over the old one.

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/MoviePlayerController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "src/startup/Root/F2RootViewController.h"

namespace {

class RootViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Application::resetForTesting(); }
    void TearDown() override { platform::Application::resetForTesting(); }
};

TEST_F(RootViewControllerTest, AChangedChildReplacesTheOldViewAndClosesWhatTheOldOnePresented) {
    auto root = F2RootViewControllerPhone::create();
    auto first = platform::ui::ViewController::create();
    auto second = platform::ui::ViewController::create();
    root->setViewController(first, false);
    auto window = platform::ui::Window::create();
    window->setRootViewController(root);  // loads the root view: the child's view comes with it
    window->makeKeyAndVisible();
    EXPECT_EQ(first->view()->superview(), root->view());
    root->presentViewController(platform::ui::ViewController::create(), false);
    platform::RunLoop::main().pump();
    ASSERT_TRUE(root->presentedViewController());

    root->setViewController(second, true);
    platform::RunLoop::main().pump();
    EXPECT_EQ(root->currentViewController(), second);
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_EQ(second->view()->superview(), root->view());
    EXPECT_EQ(first->view()->superview(), nullptr);
    EXPECT_EQ(second->view()->frame().size.width, root->view()->bounds().size.width);

    root->setViewController(second, true);  // the same child: nothing happens
    EXPECT_EQ(root->currentViewController(), second);
}

TEST_F(RootViewControllerTest, InTheBackgroundTheChildIsSwappedWithoutAddingItsView) {
    auto& application = platform::Application::shared();
    application.launch();
    application.enterBackground();
    auto root = F2RootViewControllerPad::create();
    root->view();
    auto child = platform::ui::ViewController::create();
    root->setViewController(child, true);
    EXPECT_EQ(root->currentViewController(), child);
    EXPECT_FALSE(child->isViewLoaded() && child->view()->superview());
    application.enterForeground();
    EXPECT_EQ(child->view()->superview(), root->view());
}

TEST_F(RootViewControllerTest, AMovieLeavingFullScreenMovesTheRootViewBelowTheStatusBar) {
    auto root = F2RootViewControllerPhone::create();
    auto window = platform::ui::Window::create();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    const auto windowBounds = window->bounds();
    root->view()->setFrame(windowBounds);  // under the status bar, as a movie can leave it

    platform::ui::MoviePlayerController::postDidExitFullscreen();
    EXPECT_EQ(root->view()->frame(),
              platform::ui::Rect(0, 20, windowBounds.width(), windowBounds.height() - 20));

    // Already below the status bar: left as it is.
    root->view()->setFrame({0, 40, windowBounds.width(), 100});
    platform::ui::MoviePlayerController::postDidExitFullscreen();
    EXPECT_EQ(root->view()->frame(), platform::ui::Rect(0, 40, windowBounds.width(), 100));
}

}  // namespace
