// The status strip's transient messages (replace, expire, hide), the phone's idle content and connection icons.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "src/dataservices/Connection/F2TransportConnectionStatus.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/statusbar/F2StatusBarPhone.h"
#include "src/transport/TarvoTransport/TarvoConnectionState.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::Color;

// A bar made without a user context or an app stack, enough for messages and icons that the test
// sets itself. The harness is declared first, so it is running before the bar is made.
struct PhoneRig {
    testing_support::ScreenHarness harness;
    std::shared_ptr<F2StatusBarPhone> bar = F2StatusBarPhone::statusBarWithUserContext(nullptr, nullptr);
    // Asks for both halves of the change, the label in view and the logo away, so a bar that shows
    // the two together does not pass as showing a message.
    bool showsMessage() const { return !bar->messageLabel()->isHidden() && bar->logoView()->isHidden(); }
    std::string text() const { return bar->messageLabel()->text(); }
};

TEST(StatusBarPhoneTest, ANewerMessageReplacesTheShownOneAndCountsItsOwnDuration) {
    PhoneRig rig;
    EXPECT_FALSE(rig.showsMessage()) << "idle: the logo";
    EXPECT_EQ(rig.bar->frame(), (platform::ui::Rect{0, 0, 320, 20}));

    rig.bar->displayTransientMessage("Connecting to chat", Color{1, 0, 0, 1}, nullptr, 5);
    EXPECT_TRUE(rig.showsMessage());
    EXPECT_EQ(rig.bar->messageLabel()->textColor(), (Color{1, 0, 0, 1}));
    // The first message would go at 5 seconds. The second comes at 3 and is due to go at 8. The
    // check at 7 lies between the two, and 1.1 seconds later, at 8.1, the message must be gone.
    rig.harness.advance(3);
    rig.bar->displayTransientMessage("Chat signed in", std::nullopt, nullptr, 5);
    EXPECT_EQ(rig.text(), "Chat signed in");
    EXPECT_EQ(rig.bar->messageLabel()->textColor(), Color::whiteColor()) << "no colour draws white";
    rig.harness.advance(4);
    EXPECT_TRUE(rig.showsMessage()) << "the first message's removal was withdrawn";
    rig.harness.advance(1.1);
    EXPECT_FALSE(rig.showsMessage());
    EXPECT_FALSE(rig.bar->message().has_value());
    // No timer is left over that could later take away a message it does not belong to.
    EXPECT_FALSE(rig.bar->hasPendingRemoval());
}

TEST(StatusBarPhoneTest, HidingMessagesShowsTheLogoAndKeepsTheMessageForLater) {
    PhoneRig rig;
    rig.bar->displayTransientMessage("Saved", nullptr, 30);
    rig.bar->setHideMessages(true);
    EXPECT_FALSE(rig.showsMessage());
    // Hiding changes only what is on display; the message itself stays and comes back when the
    // flag is cleared.
    EXPECT_EQ(rig.bar->message(), "Saved");
    rig.bar->setHideMessages(false);
    EXPECT_TRUE(rig.showsMessage());

    // The message label starts after the image or spinner only when there is one.
    const double plainLeft = rig.bar->messageLabel()->frame().x();
    // Without a picture the label begins 5 points inside the place where the picture would be, and
    // with a picture or spinner it begins 5 points after that place. The image view's frame marks
    // the spot even while the view is hidden, as it is beside the spinner.
    EXPECT_EQ(plainLeft, rig.bar->imageView()->frame().minX() + 5);
    rig.bar->displayTransientActivityMessage("Loading", 30);
    EXPECT_TRUE(rig.bar->spinnerView()->isAnimating());
    EXPECT_TRUE(rig.bar->imageView()->isHidden());
    EXPECT_EQ(rig.bar->messageLabel()->frame().x(), rig.bar->imageView()->frame().maxX() + 5);
    rig.bar->removeTransientMessageAnimated(false);
    // Removing the message must also stop the spinner, which was started together with it.
    EXPECT_FALSE(rig.bar->spinnerView()->isAnimating());
    EXPECT_FALSE(rig.showsMessage());
}

// Whether the icon pulses: an opacity animation of 0.7 s that reverses and repeats for ever.
bool pulses(const platform::ui::ImageView& icon) {
    // There may be no animation under this key. The null check comes first in the condition below,
    // so an icon at rest gives false and nothing is read through a null pointer.
    const auto animation = icon.layer()->animationForKey("opacity");
    return animation && animation->duration() == 0.7 && animation->autoreverses() &&
           std::isinf(animation->repeatCount());
}

// The image is looked up first and must exist. Otherwise a name that finds nothing would match an
// icon that has no image.
bool shows(const platform::ui::ImageView& icon, const char* image) {
    const auto wanted = platform::ui::Image::named(image);
    return wanted && icon.image() == wanted;
}

TEST(StatusBarPhoneTest, ConnectingPulsesUntilASettledStateAndOtherStatesChangeNothing) {
    PhoneRig rig;
    // Animations take their time: a pulse lasts until something ends it.
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
    const auto& connected = *rig.bar->iconConnected();
    const auto& connecting = *rig.bar->iconConnecting();
    struct Case {
        int state;
        double connectedAlpha;
        double connectingAlpha;
        bool pulse;
        // State 1 leaves the picture as it is, so the expected one depends on the row before:
        // offline when coming from 2, online when coming from 0.
        const char* image;  // of the connected icon
    };
    // State 7 comes once while the icons show offline and once while they pulse: it disturbs neither.
    const Case cases[] = {
        {2, 1, 0, false, "global_statusbar_ic_offline.png"},  {7, 1, 0, false, "global_statusbar_ic_offline.png"},
        {1, 0.8, 1, true, "global_statusbar_ic_offline.png"}, {7, 0.8, 1, true, "global_statusbar_ic_offline.png"},
        {0, 1, 0, false, "global_statusbar_ic_online.png"},   {1, 0.8, 1, true, "global_statusbar_ic_online.png"},
        {2, 1, 0, false, "global_statusbar_ic_offline.png"},
    };
    // The rows form one sequence on a single bar, so their order is part of the test and moving a
    // row changes what the ones after it should expect.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        rig.bar->setConnectionIcon(c.state);
        // Half a second is less than one 0.7 second pass of the pulse, so the icons are in the
        // middle of one. The alpha still reads exactly 0.8 and 1, because the pulse is a separate
        // animation on the layer.
        rig.harness.advance(0.5);
        EXPECT_EQ(connected.alpha(), c.connectedAlpha);
        EXPECT_EQ(connecting.alpha(), c.connectingAlpha);
        EXPECT_EQ(pulses(connected), c.pulse);
        EXPECT_EQ(pulses(connecting), c.pulse);
        EXPECT_TRUE(shows(connected, c.image));
    }
}

// The controller made with the bar follows the user's connection as the transport reports it.
TEST(StatusBarPhoneTest, TheBarsControllerShowsTheConnectionTheTransportReports) {
    auto options = testing_support::ScreenHarness::Options::phone();
    // The mode is set in the options before the harness is built, so it holds from the first
    // layout of the bar.
    options.animationMode = platform::ui::Animation::Mode::Timed;
    testing_support::ScreenHarness harness(options);
    const auto connection = F2TransportConnectionStatus::create();
    const auto context = F2UserContext::create({.transportStatus = connection});
    // The general factory is asked, not the phone class, so the cast also proves that it made a
    // phone bar here. The check after it stops the test before a null bar is used.
    const auto bar = std::dynamic_pointer_cast<F2StatusBarPhone>(F2StatusBar::statusBarWithUserContext(context, nullptr));
    ASSERT_TRUE(bar);
    // Where the user's frame puts it: across the screen, above the toolbar.
    const auto screen = platform::ui::View::create({0, 0, 320, 568});
    screen->setBackgroundColor(Color::white(0.2));
    bar->setFrame({0, 504, 320, F2StatusBar::kHeight});
    screen->addSubview(bar);
    harness.show(screen);
    harness.advance(0.5);
    EXPECT_TRUE(shows(*bar->iconConnected(), "global_statusbar_ic_offline.png")) << "not connected yet";

    connection->tarvoTransportConnectionDidChangeState(static_cast<int>(TarvoConnectionState::CONNECTING), 0);
    // The state reaches the bar some time after the call, so the test runs the harness until the
    // text appears and does not expect it at once.
    ASSERT_TRUE(harness.runUntil([&] { return bar->message() == std::optional<std::string>("Connecting..."); }));
    EXPECT_FALSE(bar->messageLabel()->isHidden());
    EXPECT_TRUE(pulses(*bar->iconConnected()));
    harness.savePng("statusbar_phone_connecting");

    // This settles the connection: the connecting message is taken away, the pulse ends and the
    // picture turns to online.
    connection->runningStateDidStart();
    ASSERT_TRUE(harness.runUntil([&] { return !bar->message().has_value(); }));
    // Timed changes need a moment to finish before the final state of the label and icons is
    // checked.
    harness.advance(0.5);
    EXPECT_TRUE(bar->messageLabel()->isHidden());
    EXPECT_FALSE(pulses(*bar->iconConnected()));
    EXPECT_TRUE(shows(*bar->iconConnected(), "global_statusbar_ic_online.png"));
}

}  // namespace
