/*
 * Covers the two screens seen before login. The splash tests check which launch picture is chosen
 * for a device and orientation, when a change of picture fades, and how the picture sits in its
 * view. The landing test shows the screen on a phone and a pad, checks its layout, and follows
 * both buttons: one opens a store page, the other calls the delegate.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/app/Application.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Button.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "src/shell/Splash/F2LandingScreenViewController.h"
#include "src/shell/Splash/F2LandingScreenViewControllerDelegate.h"
#include "src/shell/Splash/F2SplashViewController.h"
#include "testing/harness/ScreenHarness.h"

using testing_support::ScreenHarness;
using testing_support::ViewQuery;

namespace {

// Counts the calls instead of setting a flag, so that a choice reported twice, or not at all, can
// be told apart.
struct Subscriber : F2LandingScreenViewControllerDelegate {
    void continueAsSubscriber() override { ++choices; }
    int choices = 0;
};

}  // namespace

TEST(SplashLandingTest, SplashImageFollowsDeviceAndOrientation) {
    struct Case {
        ScreenHarness::Options options;
        platform::ui::InterfaceOrientation orientation;
        std::string image;
    };
    // A phone with a 480-point screen gets the plain "Default" picture, while the standard phone
    // options lead to the 568h one.
    auto shortPhone = ScreenHarness::Options::phone();
    shortPhone.screenSize = platform::ui::Size{320, 480};
    Case cases[] = {
        {ScreenHarness::Options::phone(), platform::ui::InterfaceOrientation::Portrait, "Default-568h"},
        {shortPhone, platform::ui::InterfaceOrientation::Portrait, "Default"},
        {ScreenHarness::Options::pad(), platform::ui::InterfaceOrientation::PortraitUpsideDown, "Default-Portrait"},
        {ScreenHarness::Options::pad(), platform::ui::InterfaceOrientation::LandscapeLeft, "Default-Landscape"},
    };
    for (const auto& c : cases) {
        // The image name is asked of a static function that takes only the orientation, so the
        // harness for the case must exist first to supply the device.
        ScreenHarness harness(c.options);
        EXPECT_EQ(F2SplashViewController::imageNameForOrientation(c.orientation), c.image);
    }

    auto timed = ScreenHarness::Options::pad();
    timed.animationMode = platform::ui::Animation::Mode::Timed;
    ScreenHarness harness(timed);
    auto splash = F2SplashViewController::create();
    harness.show(splash);
    EXPECT_EQ(splash->imageName(), "Default-Portrait");
    EXPECT_FALSE(splash->view()->layer()->animationForKey("fade")) << "the first showing never fades";
    ASSERT_TRUE(splash->imageView()->image());
    EXPECT_DOUBLE_EQ(splash->imageView()->frame().y() + splash->imageView()->frame().height(), splash->view()->bounds().height());
    // This rotation changes the picture from portrait to landscape after the first showing, so the
    // fade that was absent above is now expected.
    splash->willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation::LandscapeRight, 0.4);
    EXPECT_EQ(splash->imageName(), "Default-Landscape");
    EXPECT_TRUE(splash->view()->layer()->animationForKey("fade"));

    // Under a status bar the view is shorter than the picture: the picture keeps its own height
    // and its bottom meets the view's.
    splash->view()->setFrame({0, 20, 768, 1004});
    // With a height of 1004 and a picture of 1024, the picture starts at -20 in a view that itself
    // starts at 20, so it still lines up with the top of the screen.
    splash->willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation::Portrait, 0);
    EXPECT_DOUBLE_EQ(splash->imageView()->frame().height(), 1024);
    EXPECT_DOUBLE_EQ(splash->imageView()->frame().y(), 1004 - 1024);
}

TEST(SplashLandingTest, LandingChoices) {
    // The store pages of the deployment settings, one for each device.
    const std::pair<ScreenHarness::Options, std::string> devices[] = {
        {ScreenHarness::Options::phone(), "https://store.kestrolan.invalid/consumer/phone"},
        {ScreenHarness::Options::pad(), "https://store.kestrolan.invalid/consumer/pad"},
    };
    for (const auto& [options, storePage] : devices) {
        ScreenHarness harness(options);
        auto subscriber = std::make_shared<Subscriber>();
        auto landing = F2LandingScreenViewController::create(subscriber);
        harness.show(landing);
        harness.pump();
        harness.require(ViewQuery::id("kxat.screen.Landing"));
        bool pad = options.idiom == platform::Device::Idiom::Pad;
        harness.savePng(pad ? "landing-pad" : "landing-phone");
        EXPECT_DOUBLE_EQ(landing->containerView->frame().y(), pad ? 152 : 20);
        if (pad) {
            // The pad's container stands at 152 in portrait and moves up to 20 in landscape, the
            // same offset as on the phone; the clock is advanced past the 0.3 s rotation before it
            // is measured.
            landing->willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation::LandscapeLeft, 0.3);
            harness.advance(0.5);
            EXPECT_DOUBLE_EQ(landing->containerView->frame().y(), 20);
        }

        harness.tap(landing->button2);
        EXPECT_EQ(subscriber->choices, 0) << "the consumer choice tells the delegate nothing";
        auto opened = platform::Application::shared().openedUrls();
        // One address is expected on the second device too, so the list has to start empty with
        // each harness. The size is asserted first because the next line reads the first element.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].string(), storePage);

        // Two taps must give two calls: the button goes on reporting after its first use.
        harness.tap(landing->button1);
        harness.tap(landing->button1);
        EXPECT_EQ(subscriber->choices, 2);
    }
}
