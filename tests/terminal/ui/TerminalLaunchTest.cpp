/*
 * Drives the terminal's launch screen from the network warning through the password prompt and
 * login to a presented session, and checks what is left behind after each way out. Each launch
 * test signs in through the fixture, sets a simulated network status, shows the launch and then
 * acts on it with taps and steps of the harness clock. Fixed delays are crossed with advance,
 * while runUntil waits for work that ends at no set moment. One further test asks the app class
 * where it registers and what it shows as its icon.
 */
#include <gtest/gtest.h>

#include "platform/app/Device.h"
#include "platform/network/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/input/ViewQuery.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/settings/ui/Authentication/UI/F2PasswordEntryViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/terminal/ui/App/F2CitrixApp.h"
#include "src/terminal/ui/App/F2CitrixLaunchController.h"
#include "src/terminal/ui/Login/F2ReceiverAuthenticationController.h"
#include "src/terminal/ui/Session/KXACitrixSession.h"
#include "src/terminal/ui/Session/SessionViewController.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "tests/terminal/ui/TerminalFixture.h"

namespace terminal_test {
namespace {

class TerminalLaunchTest : public TerminalFixture {
protected:
    // The simulated status is static and would carry over into later tests, so it is cleared
    // before the base fixture is taken down.
    void TearDown() override {
        platform::Reachability::setSimulatedStatus(std::nullopt);
        TerminalFixture::TearDown();
    }
    // Builds the launch from context_ as it stands at the call, so a test that needs other context
    // members must replace context_ first.
    std::shared_ptr<F2CitrixLaunchController> showLaunch() {
        auto launch = F2CitrixLaunchController::create(context_);
        harness_->show(launch);
        return launch;
    }
};

TEST_F(TerminalLaunchTest, OffWifiItWarnsFirstAndWithoutThePasswordItAsksForIt) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    transport_->userStore()->setLastUser(kUser, "c2VjcmV0", kPassword, 4242, 7, "alice@example.test", "Alice");
    // With no logged-in password, Continue leads to the password entry below instead of straight
    // to the login.
    transport_->setLoggedInPassword(std::nullopt);
    platform::Reachability::setSimulatedStatus(platform::Reachability::Status::Mobile);

    // The launch hands the market-data right back to this device when it ends.
    const auto locks = F2MarketDataLockManager::create(transport_);
    // Starting from Locked makes the change to Acquired at the end of the test visible.
    locks->setStatus(F2MarketDataLockStatusLocked);
    {
        F2UserContextMembers members;
        members.transport = transport_;
        members.marketDataLockManager = locks;
        context_ = F2UserContext::create(std::move(members));
    }
    auto launch = showLaunch();
    ASSERT_EQ(alertTexts(), std::vector<std::string>{"Kestrolan Terminal / Warning: Kestrolan Terminal requires a fast data connection. "
                                                     "Kestrolan recommends that you connect via a WiFi network."});
    picture("terminal-wifi-warning-pad.png");
    harness_->tap("Cancel");
    EXPECT_FALSE(launch->presentedViewController()) << "Cancel leaves the empty screen";
    EXPECT_TRUE(launch->canLaunch());

    // Reports the screen as appeared once more, which brings the warning back on the same launch
    // after the Cancel.
    launch->viewDidAppear(false);
    harness_->tap("Continue");
    auto password = std::dynamic_pointer_cast<F2PasswordEntryViewController>(launch->presentedViewController());
    ASSERT_TRUE(password);
    EXPECT_EQ(password->title(), "Launch Kestrolan Terminal");
    picture("terminal-password-pad.png");

    std::vector<std::string> verdicts;
    // Flattens a verdict into one string: "ok" on success, otherwise the message, or an empty
    // string when a refusal comes without one.
    const auto record = [&](bool ok, const std::optional<std::string>& message) { verdicts.push_back(ok ? "ok" : message.value_or("")); };
    launch->passwordEntered("wrong", record);
    EXPECT_EQ(verdicts.back(), "Incorrect password entered");
    launch->passwordEntered(kPassword, record);
    EXPECT_EQ(verdicts.back(), "ok");
    EXPECT_EQ(transport_->loggedInPassword(), std::optional<std::string>(kPassword));
    // Stops 0.1 s short of the delay: at 1.4 s there must be no login yet, and the next 0.1 s
    // completes the 1.5 s.
    harness_->advance(F2CitrixLaunchController::kLaunchDelayAfterPassword - 0.1);
    EXPECT_FALSE(launch->citrixAuthController()) << "the login waits 1.5 s after the password";
    harness_->advance(0.1);
    // The cast gives null while another controller is presented, so the wait ends when the login
    // itself is on screen.
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<F2ReceiverAuthenticationController>(launch->presentedViewController()) != nullptr; }));
    EXPECT_TRUE(launch->citrixAuthController());

    // The login's back button (once its status has gone) tears the launch down; the market-data
    // lock reads acquired once the cancel's work is done.
    const auto login = launch->citrixAuthController();
    ASSERT_TRUE(runUntil([&] { return login->state() == F2ReceiverAuthenticationController::WaitingForCode; }));
    EXPECT_EQ(locks->status(), F2MarketDataLockStatusLocked);
    harness_->tap(testing_support::ViewQuery::id("BackButton"));
    EXPECT_TRUE(launch->isTearingDown());
    EXPECT_FALSE(launch->citrixAuthController());
    // Lets the work queued by the cancel run; the lock's status is read after it, not straight
    // after the tap.
    harness_->pump();
    EXPECT_EQ(locks->status(), F2MarketDataLockStatusAcquired);
}

TEST_F(TerminalLaunchTest, TheAppIsOnlyOnTheTablet) {
    // Default members are enough here: registration is decided without a transport or a lock
    // manager.
    F2UserContextMembers members;
    auto context = F2UserContext::create(std::move(members));
    EXPECT_TRUE(F2CitrixApp::shouldRegister(*context));
    // The same user on a phone gets no terminal.
    auto& device = platform::Device::current();
    const auto idiom = device.idiom();
    device.setIdiom(platform::Device::Idiom::Phone);
    // The answer is kept and checked after the idiom is restored, because the current device is
    // shared with other tests.
    const bool onPhone = F2CitrixApp::shouldRegister(*context);
    device.setIdiom(idiom);
    EXPECT_FALSE(onPhone);
    F2CitrixApp app(context);
    EXPECT_EQ(app.name(), "Citrix");
    EXPECT_EQ(app.userDescription(), "Terminal");
    const auto icon = app.createLaunchIconView();
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->showExternalAppIndicator());
}

// The launch presents the session full screen without the status bar; a session that cannot
// connect tears the launch down and says why.
TEST_F(TerminalLaunchTest, ASessionThatCannotConnectTearsTheLaunchDownWithItsErrorAlert) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    platform::Reachability::setSimulatedStatus(platform::Reachability::Status::Mobile);
    auto launch = showLaunch();
    // Clears the network warning, so that the alert list further down holds the session's error
    // and nothing else.
    harness_->tap("Cancel");
    ASSERT_TRUE(alertTexts().empty());
    // Nothing listens on port 1.
    auto session = KXACitrixSession::create("[WFClient]\r\n[KestrolanDesktop]\r\nAddress=localhost:1\r\nLogonTicket=T\r\n", false);
    launch->launchSession(session);
    harness_->pump();
    // The session's controller is cast to the base type so that both sides compare as the same
    // kind of pointer.
    EXPECT_EQ(launch->presentedViewController(), std::static_pointer_cast<platform::ui::ViewController>(session->viewController()));
    EXPECT_EQ(launch->citrixSession(), session);
    EXPECT_TRUE(platform::ui::Screen::main().isStatusBarHidden());
    harness_->advance(SessionViewController::kStartDelay);
    // The failed connection reports back in its own time, so the alert is waited for after the
    // start delay has passed.
    ASSERT_TRUE(runUntil([&] { return !alertTexts().empty(); }));
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"An error occurred / cannot connect to the session host"});
    EXPECT_TRUE(launch->isTearingDown());
    // The launch has let go of the session; the test's own pointer still holds it.
    EXPECT_FALSE(launch->citrixSession());
    EXPECT_FALSE(launch->presentedViewController());
    EXPECT_FALSE(platform::ui::Screen::main().isStatusBarHidden());
}

}  // namespace
}  // namespace terminal_test
