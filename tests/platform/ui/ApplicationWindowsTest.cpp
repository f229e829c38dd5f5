/*
 * Checks how events that concern the whole application reach the view controllers on screen:
 * memory warnings, device rotation and changes of the status bar frame. The controllers and
 * observers append a line of text for each call they get, and the tests compare those lines, so
 * the order of the calls is checked along with their content. Rotation is tested twice, once from
 * the device through every callback to the end of the animation, and once as a plain yes or no
 * under different restrictions.
 */
#include "platform/ui/ApplicationWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ControllerTestSupport.h"
#include "platform/app/ApplicationDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"

namespace {

using controller_test::linesWith;
using controller_test::LoggingController;
using platform::DeviceOrientation;
using platform::InterfaceOrientationMask;
using platform::ui::ApplicationWindows;
using platform::ui::InterfaceOrientation;
using platform::ui::Rect;
using Log = std::vector<std::string>;

// Logs the rotation calls and answers the orientations it is given.
class RotatingController : public LoggingController {
public:
    // The base class and this one write to the same caller-owned log, which keeps their lines in
    // one sequence. Both work on a reference, so the log has to outlive the controller.
    RotatingController(std::string name, Log& log, InterfaceOrientationMask mask)
        : LoggingController(std::move(name), log), mask_(mask), log_(log) {}
    InterfaceOrientationMask supportedInterfaceOrientations() const override { return mask_; }
    bool shouldAutorotate() const override { return autorotates; }
    // Orientations are logged as the number behind the enum value. In the expected lines below, 1
    // is the portrait start and 3 is `LandscapeRight`.
    void willRotateToInterfaceOrientation(InterfaceOrientation o, double) override {
        log_.push_back(name() + " willRotate " + std::to_string(static_cast<int>(o)));
    }
    void willAnimateRotationToInterfaceOrientation(InterfaceOrientation o, double duration) override {
        // Keeps the first three characters of the duration, which cuts rather than rounds: 0.4
        // becomes "0.400000" and is logged as "0.4".
        log_.push_back(name() + " willAnimateRotation " + std::to_string(static_cast<int>(o)) + " " +
                       std::to_string(duration).substr(0, 3));
    }
    // Receives the orientation being left, unlike the two calls before it, which receive the new
    // one. A turn from portrait to `LandscapeRight` therefore logs 3, 3 and then 1.
    void didRotateFromInterfaceOrientation(InterfaceOrientation from) override {
        log_.push_back(name() + " didRotate " + std::to_string(static_cast<int>(from)));
    }
    void viewWillTransitionToSize(platform::ui::Size size, double) override {
        log_.push_back(name() + " size " + std::to_string(static_cast<int>(size.width)) + "x" +
                       std::to_string(static_cast<int>(size.height)));
    }
    // Public so that a test can switch it off after construction; the mask is fixed by the
    // constructor.
    bool autorotates = true;

private:
    InterfaceOrientationMask mask_;
    Log& log_;
};

// Answers with an actual mask rather than an empty optional, so the application itself restricts
// the orientations, whatever the controllers allow.
class PortraitOnlyDelegate : public platform::ApplicationDelegate {
public:
    std::optional<InterfaceOrientationMask> supportedInterfaceOrientations() override { return InterfaceOrientationMask::Portrait; }
};

class ApplicationWindowsTest : public controller_test::ControllerTest {
protected:
    // Shared by the controllers of a test. Tests clear it just before the step they examine, so
    // that lines from loading and showing views do not mix with the result.
    Log log;
};

TEST_F(ApplicationWindowsTest, MemoryWarningReachesLoadedControllersOfVisibleWindowsOnly) {
    auto root = std::make_shared<LoggingController>("root", log);
    auto navigation = platform::ui::NavigationController::create(root);
    auto below = std::make_shared<LoggingController>("below", log);
    auto top = std::make_shared<LoggingController>("top", log);
    navigation->setViewControllers({root, below, top});  // `below` never shows: its view is not loaded
    auto window = showRoot(navigation);
    // Presented on top of the navigation controller. Both `top` and this controller are expected
    // to hear the warning, in that order.
    auto presented = std::make_shared<LoggingController>("presented", log);
    navigation->presentViewController(presented, false);
    auto hiddenWindowRoot = std::make_shared<LoggingController>("elsewhere", log);
    auto hidden = platform::ui::Window::create();
    hidden->setRootViewController(hiddenWindowRoot);  // loaded, but its window is not visible
    // Makes sure the view really is loaded. Otherwise the controller's absence from the log could
    // be put down to an unloaded view instead of the hidden window.
    ASSERT_TRUE(hiddenWindowRoot->isViewLoaded());
    log.clear();

    platform::Application::shared().receiveMemoryWarning();
    EXPECT_EQ(linesWith(log, "MemoryWarning"), (Log{"top didReceiveMemoryWarning", "presented didReceiveMemoryWarning"}));
    // `root` and `below` sit under `top` in the stack and were never shown. Checking them after
    // the warning also proves that delivering it did not load their views as a side effect.
    EXPECT_FALSE(root->isViewLoaded());
    EXPECT_FALSE(below->isViewLoaded());

    // Whoever posts the notification (a developer aid does), controllers hear it.
    log.clear();
    // Posts the notification directly instead of calling `receiveMemoryWarning`. The same two
    // controllers have to answer, which shows that delivery hangs on the notification and not on
    // that method.
    platform::NotificationCenter::defaultCenter().post(platform::Application::kDidReceiveMemoryWarningNotification);
    EXPECT_EQ(linesWith(log, "MemoryWarning").size(), 2u);
}

TEST_F(ApplicationWindowsTest, DeviceRotationTurnsTheInterfaceThroughTheCallbacks) {
    auto root = std::make_shared<RotatingController>("root", log, InterfaceOrientationMask::All);
    auto child = std::make_shared<RotatingController>("child", log, InterfaceOrientationMask::All);
    // The child is linked twice, as a child controller and through its view, so that it is part of
    // both hierarchies when the rotation callbacks are passed down.
    root->addChildViewController(child);
    root->view()->addSubview(child->view());
    auto window = showRoot(root);
    Log notifications;
    // Both orientation notifications use the same user info key with opposite meanings: "will"
    // carries the orientation to come, here 3, and "did" carries the one just left, here 1.
    auto will = platform::NotificationCenter::defaultCenter().addObserver(
        ApplicationWindows::kWillChangeStatusBarOrientationNotification,
        [&](const platform::Notification& n) {
            notifications.push_back("will " + n.userInfo[ApplicationWindows::kStatusBarOrientationUserInfoKey].stringValue());
        });
    auto did = platform::NotificationCenter::defaultCenter().addObserver(
        ApplicationWindows::kDidChangeStatusBarOrientationNotification,
        [&](const platform::Notification& n) {
            notifications.push_back("did " + n.userInfo[ApplicationWindows::kStatusBarOrientationUserInfoKey].stringValue());
        });
    auto frame = platform::NotificationCenter::defaultCenter().addObserver(
        platform::ui::Screen::kDidChangeStatusBarFrameNotification, [&](const platform::Notification& n) {
            // The user info holds the frame from before the change, so a turn to landscape still
            // reports the portrait bar, 320x20.
            const auto& former = n.userInfo[platform::ui::Screen::kStatusBarFrameUserInfoKey];
            notifications.push_back("frame " + former["width"].stringValue() + "x" + former["height"].stringValue());
        });
    log.clear();

    // With timed animations the turn stays unfinished until the loop is advanced. That lets the
    // test look at the state between the start and the end of the rotation.
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
    platform::Device::current().setOrientation(DeviceOrientation::LandscapeLeft);
    // Device and interface turn in opposite directions: with the device in `LandscapeLeft`, the
    // content has to be in `LandscapeRight` to stay upright.
    EXPECT_EQ(platform::ui::Screen::main().interfaceOrientation(), InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(window->frame(), Rect(0, 0, 568, 320));
    EXPECT_EQ(root->view()->frame(), Rect(0, 0, 568, 320)) << "the root follows its window";
    // Each step goes through the whole hierarchy, parent before child, before the next step
    // starts. No `didRotate` line appears yet, although the frames already have their landscape
    // size.
    EXPECT_EQ(log, (Log{"root willRotate 3", "child willRotate 3", "root size 568x320", "child size 568x320",
                        "root willAnimateRotation 3 0.4", "child willAnimateRotation 3 0.4"}));
    EXPECT_EQ(notifications, (Log{"will 3"}));
    // Moves the clock by exactly one rotation, which brings the closing callbacks and the two
    // remaining notifications.
    loop().advance(ApplicationWindows::kRotationDuration);
    EXPECT_EQ(linesWith(log, "didRotate"), (Log{"root didRotate 1", "child didRotate 1"}));
    EXPECT_EQ(notifications, (Log{"will 3", "did 1", "frame 320x20"})) << "the status bar turned too";
    EXPECT_EQ(root->interfaceOrientation(), InterfaceOrientation::LandscapeRight);

    // Face up says nothing about the interface.
    log.clear();
    platform::Device::current().setOrientation(DeviceOrientation::FaceUp);
    EXPECT_TRUE(log.empty());
}

TEST_F(ApplicationWindowsTest, RotationIsFilteredByTheApplicationAndTheDecidingController) {
    struct Case {
        const char* name;
        InterfaceOrientationMask controllerMask;
        bool autorotates;
        bool portraitOnlyDelegate;
        bool presentedPortraitOnly;
        bool turns;
    };
    // The first row allows everything, and each later row changes a single condition, so a refusal
    // can be traced to that condition alone.
    const std::vector<Case> cases = {
        {"everything allows it", InterfaceOrientationMask::All, true, false, false, true},
        {"the controller supports portrait only", InterfaceOrientationMask::Portrait, true, false, false, false},
        {"the controller does not autorotate", InterfaceOrientationMask::All, false, false, false, false},
        {"the application delegate allows portrait only", InterfaceOrientationMask::All, true, true, false, false},
        {"a full-screen presented controller decides", InterfaceOrientationMask::All, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the interface in landscape and the fourth installs a delegate.
        // Without a reset, the refused cases could not expect to find `Portrait`, and the delegate
        // would restrict the case after it.
        resetControllerState();
        if (c.portraitOnlyDelegate) platform::Application::shared().setDelegate(std::make_shared<PortraitOnlyDelegate>());
        auto root = std::make_shared<RotatingController>("root", log, c.controllerMask);
        root->autorotates = c.autorotates;
        auto window = showRoot(root);
        // The root still allows all orientations here. The refusal comes from the presented
        // controller, which covers it and is asked in its place.
        if (c.presentedPortraitOnly) {
            root->presentViewController(std::make_shared<RotatingController>("modal", log, InterfaceOrientationMask::Portrait),
                                        false);
        }
        // The return value says whether the interface turned, and the screen is read right after
        // the call to confirm it.
        EXPECT_EQ(ApplicationWindows::rotateTo(InterfaceOrientation::LandscapeLeft, false), c.turns);
        EXPECT_EQ(platform::ui::Screen::main().interfaceOrientation(),
                  c.turns ? InterfaceOrientation::LandscapeLeft : InterfaceOrientation::Portrait);
        window->setHidden(true);
    }
}

TEST_F(ApplicationWindowsTest, StatusBarFrameChangesAreAnnounced) {
    Log frames;
    auto observer = platform::NotificationCenter::defaultCenter().addObserver(
        platform::ui::Screen::kDidChangeStatusBarFrameNotification, [&](const platform::Notification& n) {
            const auto& former = n.userInfo[platform::ui::Screen::kStatusBarFrameUserInfoKey];
            // Joins the former height from the notification with the height the screen reports
            // now. An entry such as "20 -> 0" shows that the new frame is already in force when
            // observers run.
            frames.push_back(former["height"].stringValue() + " -> " +
                             std::to_string(static_cast<int>(platform::ui::Screen::main().statusBarFrame().height())));
        });
    auto& screen = platform::ui::Screen::main();
    EXPECT_EQ(screen.statusBarOrientation(), screen.interfaceOrientation());
    screen.setStatusBarHidden(true);
    // Repeats the current setting on purpose. Three calls may produce only two entries, since this
    // one leaves the frame as it was.
    screen.setStatusBarHidden(true);
    screen.setStatusBarHidden(false);
    EXPECT_EQ(frames, (Log{"20 -> 0", "0 -> 20"})) << "once per change";
}

}  // namespace
