/*
 * Builds one simulated tablet, a gateway on this machine and a remote desktop host for a test, and
 * takes them down afterwards. SetUp starts the servers and points the transport's settings at
 * them. signIn then makes the transport and the user context that startSession needs to drive the
 * login screen to a visible session. The shared recorder_ is the delegate of both the login
 * controller and the session, and startSession learns from its sessions list that the login went
 * through. The other methods run the harness's loop or work on what its screen shows.
 */
#include "tests/terminal/ui/TerminalFixture.h"

#include <ctime>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "src/shell/User/F2UserContext.h"
#include "src/terminal/ui/Login/F2ReceiverAuthenticationController.h"
#include "src/terminal/ui/Session/KXACitrixSession.h"
#include "src/terminal/ui/Session/SessionViewController.h"
#include "src/theme/F2ThemedInput/F2DarkTextField.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"
#include "src/transport/TarvoTransport/TarvoTransportStateAuthenticate.h"
#include "src/transport/TarvoTransport/TarvoTransportStateLogoff.h"
#include "tests/chat/ui/KeyboardPicture.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/terminal/RemoteDesktopHost.h"
#include "testing/gateway/terminal/TerminalLoginServices.h"

namespace terminal_test {

void TerminalFixture::SetUp() {
    auto options = testing_support::ScreenHarness::Options::pad();
    // The gateway dates its certificates by the real clock: the device's starts near it.
    options.start = platform::Date{static_cast<double>(std::time(nullptr))};
    // Made before the gateway's files, because the CA file below goes into the harness's home
    // directory.
    harness_ = std::make_unique<testing_support::ScreenHarness>(options);
    testgateway::User alice;
    alice.user = kUser;
    alice.password = kPassword;
    alice.firm = 7;
    alice.uuid = 4242;
    // The same alice is given to the login services further down, so one name and password pass
    // both the transport's login and the session's.
    gateway_ = testgateway::TestGateway::create({.users = {alice}});
    // The gateway must be running before the address is stored, since the port in it is known from
    // start() alone.
    const auto port = gateway_->start();
    const auto caFile = (harness_->home() / "gateway-ca.pem").string();
    gateway_->writeCaFile(caFile);
    TarvoTransportSettings::setGatewayCaFile(caFile);
    platform::UserDefaults::standard().set("gatewayAddressKey", "localhost:" + std::to_string(port));
    testgateway::RemoteDesktopHost::Options hostOptions;
    // The host takes the gateway's own certificates instead of a second set with a CA file of its
    // own.
    hostOptions.certificates = gateway_->certificates();
    host_ = testgateway::RemoteDesktopHost::create(hostOptions);
    host_->start();
    login_ = testgateway::TerminalLoginServices::install(*gateway_, {alice}, host_);
}

void TerminalFixture::TearDown() {
    // What uses a thing goes before the thing: the context holds the transport, the transport
    // talks to the gateway, and the harness goes last. The null checks cover tests that never
    // signed in and a SetUp that stopped half way.
    context_.reset();
    if (transport_) transport_->stop();
    transport_.reset();
    if (host_) host_->stop();
    if (gateway_) gateway_->stop();
    // The CA file was set through a static call and would otherwise outlast this fixture.
    TarvoTransportSettings::resetForTesting();
    harness_.reset();
}

void TerminalFixture::signIn() {
    transport_ = TarvoTransport::create(nullptr, false);
    // The transport starts in the logoff state and is moved to authentication from there.
    transport_->startWithState(TarvoTransportStateLogoff::logoffStateNoReset());
    transport_->moveToState(TarvoTransportStateAuthenticate::authenticateWithUsername(kUser, kPassword, ""));
    // A failed ASSERT returns from this method alone, leaving context_ null. Callers therefore
    // wrap signIn in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(runUntil([&] { return transport_->isReadyForRequests(); }));
    platform::UserDefaults::standard().set("userKey", kUser);
    F2UserContextMembers members;
    members.transport = transport_;
    context_ = F2UserContext::create(std::move(members));
}

bool TerminalFixture::runUntil(const std::function<bool()>& pred, double seconds) { return harness_->runUntil(pred, seconds); }

std::vector<std::string> TerminalFixture::alertTexts() const {
    std::vector<std::string> texts;
    for (const auto& alert : platform::ui::AlertView::visibleAlerts()) texts.push_back(alert->title() + " / " + alert->message());
    return texts;
}

void TerminalFixture::dismissAlert(const std::string& button) {
    const auto alerts = platform::ui::AlertView::visibleAlerts();
    ASSERT_FALSE(alerts.empty());
    const auto& alert = alerts.back();
    for (long i = 0; i < alert->numberOfButtons(); ++i)
        if (alert->buttonTitleAtIndex(i) == button) {
            // The index is the one the title was found at, so a test does not depend on the order
            // of the buttons. The return skips the failure below, which is reached when no title
            // matched.
            alert->dismissWithClickedButtonIndex(i, false);
            harness_->pump();
            return;
        }
    FAIL() << "no button " << button;
}

std::vector<std::string> TerminalFixture::bodies() const { return login_->bodies(); }

// The name may carry the extension or not: "terminal-zoom-pad.png" gives the stem
// "terminal-zoom-pad". A bare ".png" has just four characters and is kept whole.
void TerminalFixture::picture(const std::string& name) {
    // Also fails on a label whose text the picture cuts; an on-screen keyboard that is up is drawn
    // where the device shows it (the chat tests' stand-in), over what it covers.
    const auto stem = name.size() > 4 && name.ends_with(".png") ? name.substr(0, name.size() - 4) : name;
    if (platform::ui::Keyboard::isVisible()) chat_test::savePngWithKeyboard(*harness_, stem);
    else harness_->savePng(stem);
}

// Needs signIn first, for context_. A login that does not reach the code prompt, or a code that
// brings no session, gives null after runUntil's time limit.
std::shared_ptr<KXACitrixSession> TerminalFixture::startSession() {
    auto login = F2ReceiverAuthenticationController::create(context_, std::string(kPassword));
    login->setDelegate(recorder_);
    harness_->show(login);
    if (!runUntil([&] { return login->state() == F2ReceiverAuthenticationController::WaitingForCode; })) return nullptr;
    // The tap puts the focus in the code field, so that the typed digits land there; the newline
    // at their end submits them.
    harness_->tap(std::static_pointer_cast<platform::ui::View>(login->textField));
    harness_->type("123456\n");
    // launchSession of the recorder fills this list, which is why the delegate is set before the
    // login is shown.
    if (!runUntil([&] { return !recorder_->sessions.empty(); })) return nullptr;
    auto session = recorder_->sessions.back();
    session->setDelegate(recorder_);
    // As the launch shows it: full screen, without the status bar.
    platform::ui::Screen::main().setStatusBarHidden(true);
    harness_->show(std::static_pointer_cast<platform::ui::ViewController>(session->viewController()));
    // Moves the clock by the controller's start delay. The session returned is not necessarily
    // connected yet; a caller that needs the desktop waits for isConnected itself.
    harness_->advance(SessionViewController::kStartDelay);
    return session;
}

}  // namespace terminal_test
