// The status strip's transient messages (replace, expire, hide) and the phone's idle content.

#include <gtest/gtest.h>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/shell/userviews/statusbar/F2StatusBarPhone.h"
#include "src/uihelpers/StatusBar/F2StatusBarController.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::Color;

struct PhoneRig {
    testing_support::ScreenHarness harness;
    std::shared_ptr<F2StatusBarPhone> bar = F2StatusBarPhone::statusBarWithUserContext(nullptr, nullptr);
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
    rig.harness.advance(3);
    rig.bar->displayTransientMessage("Chat signed in", std::nullopt, nullptr, 5);
    EXPECT_EQ(rig.text(), "Chat signed in");
    EXPECT_EQ(rig.bar->messageLabel()->textColor(), Color::whiteColor()) << "no colour draws white";
    rig.harness.advance(4);
    EXPECT_TRUE(rig.showsMessage()) << "the first message's removal was withdrawn";
    rig.harness.advance(1.1);
    EXPECT_FALSE(rig.showsMessage());
    EXPECT_FALSE(rig.bar->message().has_value());
    EXPECT_FALSE(rig.bar->hasPendingRemoval());
}

TEST(StatusBarPhoneTest, HidingMessagesShowsTheLogoAndKeepsTheMessageForLater) {
    PhoneRig rig;
    rig.bar->displayTransientMessage("Saved", nullptr, 30);
    rig.bar->setHideMessages(true);
    EXPECT_FALSE(rig.showsMessage());
    EXPECT_EQ(rig.bar->message(), "Saved");
    rig.bar->setHideMessages(false);
    EXPECT_TRUE(rig.showsMessage());

    // The message label starts after the image or spinner only when there is one.
    const double plainLeft = rig.bar->messageLabel()->frame().x();
    EXPECT_EQ(plainLeft, rig.bar->imageView()->frame().minX() + 5);
    rig.bar->displayTransientActivityMessage("Loading", 30);
    EXPECT_TRUE(rig.bar->spinnerView()->isAnimating());
    EXPECT_TRUE(rig.bar->imageView()->isHidden());
    EXPECT_EQ(rig.bar->messageLabel()->frame().x(), rig.bar->imageView()->frame().maxX() + 5);
    rig.bar->removeTransientMessageAnimated(false);
    EXPECT_FALSE(rig.bar->spinnerView()->isAnimating());
    EXPECT_FALSE(rig.showsMessage());
}

TEST(StatusBarPhoneTest, ConnectionStatesPulseOrSettleAndTheControllerFeedsTheBar) {
    PhoneRig rig;
    const auto& connected = rig.bar->iconConnected();
    const auto& connecting = rig.bar->iconConnecting();
    struct Case {
        int state;
        double connectedAlpha;
        double connectingAlpha;
    };
    for (const auto& c : std::vector<Case>{{1, 0.8, 1}, {7, 0.8, 1}, {2, 1, 0}, {1, 0.8, 1}, {0, 1, 0}}) {
        SCOPED_TRACE(c.state);
        rig.bar->setConnectionIcon(c.state);
        rig.harness.advance(0.1);
        EXPECT_EQ(connected->alpha(), c.connectedAlpha);
        EXPECT_EQ(connecting->alpha(), c.connectingAlpha);
    }

    // The controller made with a bar shows its messages on it.
    auto bar = F2StatusBar::statusBarWithUserContext(nullptr, nullptr);
    ASSERT_TRUE(bar->controller());
    bar->showMessage("Poor connection", Color{1, 1, 0, 1}, 60);
    EXPECT_EQ(bar->message(), "Poor connection");
    bar->removeMessage(false);
    EXPECT_FALSE(bar->message().has_value());
}

}  // namespace
