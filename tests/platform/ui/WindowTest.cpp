/*
 * Checks how windows stack, pass on key status and receive touches, when the root view controller
 * hook fires, and how the device's idiom, orientation and scale shape the screen's measurements.
 * The window list, key window and hook are reached through static calls, and the device and screen
 * are shared objects, so state set by one test can outlive it unless it is put back.
 */
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "platform/app/Device.h"
#include "platform/ui/Screen.h"

namespace {

using platform::Device;
using platform::DeviceOrientation;
using platform::ui::InterfaceOrientation;
using platform::ui::Rect;
using platform::ui::Screen;
using platform::ui::View;
using platform::ui::ViewController;
using platform::ui::Window;

class WindowTest : public screen_test::ScreenTest {
protected:
    // Undoes the pad idiom, landscape orientation, hidden status bar and scale of 2 that would
    // otherwise carry over into later tests.
    void TearDown() override {
        Device::resetForTesting();
        Screen::main().resetForTesting();
        ScreenTest::TearDown();
    }
};

TEST_F(WindowTest, VisibleWindowsAreOrderedByLevelAndTheKeyPassesOnWhenHidden) {
    auto main = Window::create({0, 0, 320, 480});
    EXPECT_TRUE(main->isHidden()) << "windows start hidden";
    EXPECT_TRUE(Window::visibleWindows().empty());
    main->makeKeyAndVisible();
    auto alert = Window::create({0, 0, 320, 480});
    alert->setWindowLevel(Window::kLevelAlert);
    auto status = Window::create({0, 0, 320, 20});
    status->setWindowLevel(Window::kLevelStatusBar);
    alert->makeKeyAndVisible();
    // Showing a window this way does not make it key, so the alert keeps that role.
    status->setHidden(false);

    // Lowest level first: the status window was shown last but sits below the alert, because level
    // outranks the order of showing.
    EXPECT_EQ(Window::visibleWindows(), (std::vector<std::shared_ptr<Window>>{main, status, alert}));
    EXPECT_EQ(Window::keyWindow(), alert);
    EXPECT_TRUE(alert->isKeyWindow());
    EXPECT_FALSE(main->isKeyWindow());

    // Touches go to the topmost window with something interactive at the point.
    EXPECT_EQ(Window::windowAt({100, 10}), alert);
    // The alert stays visible but no longer takes touches. At y = 10 the 20-point status window is
    // next in line; y = 100 lies below it and reaches the main window.
    alert->setUserInteractionEnabled(false);
    EXPECT_EQ(Window::windowAt({100, 10}), status);
    EXPECT_EQ(Window::windowAt({100, 100}), main);

    // Hiding the key window gives the key to the topmost window of the normal level.
    alert->setHidden(true);
    // The status window is still visible and higher up, but it is passed over because its level is
    // not the normal one.
    EXPECT_EQ(Window::keyWindow(), main);
    EXPECT_EQ(Window::visibleWindows(), (std::vector<std::shared_ptr<Window>>{main, status}));
    EXPECT_EQ(main->window(), main);
}

TEST_F(WindowTest, RootViewControllerHookHearsEveryChange) {
    auto window = makeWindow();
    int calls = 0;
    // Installed after makeWindow(), so only the assignment below is counted. The lambda captures
    // locals by reference and must be removed before they go out of scope.
    Window::setRootViewControllerHook([&](Window& w, const std::shared_ptr<ViewController>& previous) {
        EXPECT_EQ(&w, window.get());
        EXPECT_EQ(previous, nullptr);
        ++calls;
    });
    // Replacing no controller with no controller still counts as a change and calls the hook once.
    window->setRootViewController(nullptr);
    Window::setRootViewControllerHook(nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(WindowTest, ScreenFollowsTheDeviceAndTheInterfaceOrientation) {
    Device::current().setIdiom(Device::Idiom::Pad);
    EXPECT_EQ(Screen::main().bounds(), (Rect{0, 0, 768, 1024}));
    // A window created without a frame takes the screen's current bounds.
    EXPECT_EQ(Window::create()->frame(), (Rect{0, 0, 768, 1024}));
    Device::current().setOrientation(DeviceOrientation::LandscapeLeft);
    // Left and right swap between device and interface: the content turns against the device to
    // stay upright.
    EXPECT_EQ(Screen::main().interfaceOrientation(), InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(Screen::main().bounds(), (Rect{0, 0, 1024, 768}));
    EXPECT_EQ(Screen::main().statusBarFrame(), (Rect{0, 0, 1024, 20}));
    // The 20-point status bar comes off the top: 768 - 20 = 748.
    EXPECT_EQ(Screen::main().applicationFrame(), (Rect{0, 20, 1024, 748}));
    // Setting the interface orientation directly takes effect even though the device is still in
    // landscape.
    Screen::main().setInterfaceOrientation(InterfaceOrientation::Portrait);
    EXPECT_EQ(Screen::main().bounds(), (Rect{0, 0, 768, 1024}));
    Screen::main().setStatusBarHidden(true);
    EXPECT_TRUE(Screen::main().statusBarFrame().isEmpty());
    Device::current().setScreenScale(2);
    // At scale 2 a pixel is half a point: 10.3 * 2 = 20.6, which rounds to 21 pixels, or 10.5
    // points.
    EXPECT_DOUBLE_EQ(Screen::main().roundToPixels(10.3), 10.5);
}

}  // namespace
