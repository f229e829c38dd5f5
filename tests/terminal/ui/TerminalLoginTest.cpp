/*
 * Runs the login screen against a simulated login service and checks both sides: the request
 * bodies the service received, and the sessions, cancels and switches that the recorder collects
 * as the login's delegate. A login sends the password, waits for a code and ends in a session; a
 * stored token shortens that path, and a fault ends it in an alert whose dismissal cancels. The
 * token and the registered device outlive a login controller, so the order of logins within a test
 * matters. The last two tests replace the signed-in transport with one that is not running, to
 * reach the wait for a connection.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/input/ViewQuery.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebView.h"
#include "src/terminal/Model/F2MDIDAccessor.h"
#include "src/shell/User/F2UserContext.h"
#include "src/terminal/ui/Login/F2ReceiverAuthenticationController.h"
#include "src/terminal/ui/Session/KXACitrixSession.h"
#include "src/theme/F2ThemedInput/F2DarkTextField.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportStateAuthenticate.h"
#include "src/transport/TarvoTransport/TarvoTransportStateLogoff.h"
#include "testing/gateway/terminal/TerminalLoginServices.h"
#include "tests/terminal/ui/TerminalFixture.h"

namespace terminal_test {
namespace {

using Fault = testgateway::TerminalLoginServices::Fault;

// The recorder's lists and counts run on across all logins of one test, so waits for a second or
// third session compare with 2 or 3, not with 1.
class TerminalLoginTest : public TerminalFixture {
protected:
    // Creates a new controller on every call; whatever carries over from one login to the next
    // comes from stored state. The delegate is set before the screen shows, so that nothing
    // reported while it appears is missed.
    std::shared_ptr<F2ReceiverAuthenticationController> showLogin(const std::optional<std::string>& password = std::string(kPassword)) {
        auto login = F2ReceiverAuthenticationController::create(context_, password);
        login->setDelegate(recorder_);
        harness_->show(login);
        return login;
    }
    // Types the code into the prompt and presses return.
    void enterCode(F2ReceiverAuthenticationController& login, const std::string& code) {
        // The tap gives the field the focus, without which the typed text would not reach it; the
        // newline stands for the return key.
        harness_->tap(std::static_pointer_cast<platform::ui::View>(login.textField));
        harness_->type(code + "\n");
    }
    static bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(TerminalLoginTest, PasswordAndCodeRegisterTheDeviceThenTheTokenResumesAndAChallengeIsSigned) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto login = showLogin();
    ASSERT_TRUE(runUntil([&] { return login->state() == F2ReceiverAuthenticationController::WaitingForCode; }));
    EXPECT_TRUE(login->tokenMode());
    EXPECT_TRUE(contains(login->vfobPromptLabel->text(), "six-digit code"));
    EXPECT_FALSE(login->vfobPromptView->isHidden());
    picture("terminal-login-vfob-pad.png");

    // Five digits: no login, the length alert; letters are refused in token mode.
    enterCode(*login, "12a345");
    // The letter is dropped on entry, so 12a345 leaves 12345, one digit short of six, and return
    // brings the alert instead of a login.
    EXPECT_EQ(login->textField->text(), "12345");
    EXPECT_FALSE(login->loginButton->isEnabled());
    ASSERT_EQ(alertTexts().back(), "Check code length / The V-Fob code you entered was an unexpected length. Please check the instructions and try again.");
    dismissAlert("OK");
    // The field keeps its digits behind the alert, so one more makes 123456, the code expected in
    // the request below.
    harness_->type("6");
    EXPECT_TRUE(login->loginButton->isEnabled());
    harness_->tap(std::static_pointer_cast<platform::ui::View>(login->loginButton));
    ASSERT_TRUE(runUntil([&] { return recorder_->sessions.size() == 1; }));
    auto sent = bodies();
    // One request carries the password and one the code. The five-digit attempt must not have sent
    // anything, or there would be three.
    ASSERT_EQ(sent.size(), 2u);
    // The device is not registered yet, so the first request has no mdid to name.
    EXPECT_TRUE(contains(sent[0], "\"loginWithPassword\"") && !contains(sent[0], "mdid"));
    // The public key travels with the code; this is the step that registers the device.
    EXPECT_TRUE(contains(sent[1], "\"publicKey\":\"-----BEGIN PUBLIC KEY-----"));
    EXPECT_TRUE(contains(sent[1], "\"vfobCode\":\"123456\""));
    EXPECT_EQ(login->mdidAccessor().mdid(), std::optional<std::int32_t>(testgateway::TerminalLoginServices::kFirstMdid));
    ASSERT_TRUE(login->mdidAccessor().retrieveAuthToken());
    EXPECT_TRUE(contains(recorder_->sessions[0]->icaFile(), "LogonTicket="));
    // The service must hold the same key as the device, since the signed challenge further down is
    // checked against this registration.
    EXPECT_EQ(login_->registeredKey(7001), login->mdidAccessor().publicKeyPEM());

    // The next launch resumes with the stored token: no code.
    auto resumed = showLogin();
    ASSERT_TRUE(runUntil([&] { return recorder_->sessions.size() == 2; }));
    EXPECT_TRUE(contains(bodies().back(), "\"resumeSession\""));

    // An expired token falls back to the password; the registered device signs the challenge.
    login_->expireTokens();
    auto again = showLogin();
    ASSERT_TRUE(runUntil([&] { return again->state() == F2ReceiverAuthenticationController::WaitingForCode; }));
    EXPECT_TRUE(alertTexts().empty()) << "no alert for the expired token";
    // The device is known by now, so the answer to its password request brings a challenge to
    // sign.
    EXPECT_TRUE(again->mdidChallenge());
    enterCode(*again, "654321");
    ASSERT_TRUE(runUntil([&] { return recorder_->sessions.size() == 3; }));
    sent = bodies();
    // Counted from the end, because the attempt to resume also left a body: the last but one is
    // the password request, the last is the code request.
    EXPECT_TRUE(contains(sent[sent.size() - 2], "\"mdid\":7001"));
    EXPECT_TRUE(contains(sent.back(), "\"signedChallenge\"") && contains(sent.back(), "\"encryptionType\":2"));
    // A registered device proves itself by its signature and does not send its key a second time.
    EXPECT_FALSE(contains(sent.back(), "publicKey"));
    EXPECT_EQ(recorder_->cancels, 0);
}

// Without token mode the V-Fob reads the page's flashing area and shows four characters of any
// kind but spaces; the prompt says so and the page shows under it.
TEST_F(TerminalLoginTest, InSyncModeTheVfobReadsTheFlashingPageAndTheCodeHasFourCharacters) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    // Must be set before the login shows, because the service's reply to the password decides
    // which kind of prompt appears.
    login_->setSyncMode(kUser, true);
    auto login = showLogin();
    ASSERT_TRUE(runUntil([&] { return login->state() == F2ReceiverAuthenticationController::WaitingForCode; }));
    EXPECT_FALSE(login->tokenMode());
    EXPECT_TRUE(contains(login->vfobPromptLabel->text(), "flashing section of the screen until it displays a 4-character code"));
    ASSERT_TRUE(login->webView);
    EXPECT_FALSE(login->webView->isHidden());
    // The page's visible lines can be read once the load has ended, so the checks on its content
    // wait for that.
    ASSERT_TRUE(runUntil([&] { return !login->webView->isLoading(); }));
    // The reply's page, without a base address: its flashing area and its text show.
    EXPECT_TRUE(contains(login->webView->html(), "id=\"flash\""));
    EXPECT_FALSE(login->webView->baseUrl());
    const auto lines = login->webView->visibleLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return contains(l, "Hold the V-Fob to the flashing area."); }))
        << ::testing::PrintToString(lines);
    picture("terminal-login-sync-pad.png");

    // A space is refused; letters and signs are not; six digits are no sync code.
    enterCode(*login, "a b");
    // The space is dropped, so "a b" leaves two characters of the four needed, and return brings
    // the length alert.
    EXPECT_EQ(login->textField->text(), "ab");
    ASSERT_FALSE(alertTexts().empty());
    // A search backwards from position 0 can match at the very start alone, so this checks that
    // the text begins with the title.
    EXPECT_EQ(alertTexts().back().rfind("Check code length / ", 0), 0u);
    dismissAlert("OK");
    // Completes ab to ab#9, four characters, which enables the button; the return typed below then
    // sends it.
    harness_->type("#9");
    EXPECT_TRUE(login->loginButton->isEnabled());
    harness_->type("\n");
    ASSERT_TRUE(runUntil([&] { return recorder_->sessions.size() == 1; }));
    EXPECT_TRUE(contains(bodies().back(), "\"vfobCode\":\"ab#9\""));
}

TEST_F(TerminalLoginTest, FaultsEndInTheirAlertAndTheAlertCancels) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    // The code and message matter for Fault::Error, whose message reaches the alert word for word;
    // the other two faults give the general text.
    const struct {
        Fault fault;
        int code;
        std::string message;
        std::string alert;
    } cases[] = {
        {Fault::NotJson, 0, "", "Error / Please try again later."},
        {Fault::Error, 2, "Invalid password", "Error / Invalid password"},
        {Fault::NoIcaFile, 0, "", "Error / Please try again later."},
    };
    int cancels = 0;
    for (const auto& c : cases) {
        // The fault stays off until the prompt is up, so the password request succeeds and the
        // fault strikes the code request.
        login_->setFault(Fault::None);
        // A token left in the store would let the login resume without a prompt, and the wait for
        // the code below would fail.
        F2MDIDAccessor().clearStoredAuthToken();
        auto login = showLogin();
        ASSERT_TRUE(runUntil([&] { return login->state() == F2ReceiverAuthenticationController::WaitingForCode; }));
        login_->setFault(c.fault, c.code, c.message);
        enterCode(*login, "123456");
        // A status alert shows while the code is being sent, so the wait passes over it and ends
        // at the alert that follows.
        ASSERT_TRUE(runUntil([&] { return !alertTexts().empty() && alertTexts().back() != "Status / Authenticating with V-Fob..."; }));
        EXPECT_EQ(alertTexts().back(), c.alert);
        // A reply without a session file still brought a valid token, and the login stores it
        // before it fails on the missing file.
        if (c.fault == Fault::NoIcaFile) {
            EXPECT_TRUE(login->mdidAccessor().retrieveAuthToken()) << "the token is kept";
        }
        dismissAlert("OK");
        // Dismissing the alert must cancel exactly once, so the total goes 1, 2, 3 over the three
        // cases.
        EXPECT_EQ(recorder_->cancels, ++cancels);
        EXPECT_TRUE(recorder_->sessions.empty());
    }
    // Code 5 hands over to the web-form login without an alert.
    login_->setFault(Fault::Error, 5, "web");
    F2MDIDAccessor().clearStoredAuthToken();
    showLogin();
    ASSERT_TRUE(runUntil([&] { return recorder_->switches == 1; }));
    // Gives a late alert or cancel the chance to turn up before the checks that none came.
    harness_->pump();
    EXPECT_EQ(recorder_->cancels, cancels);
    // A status alert may still be showing; anything with another title would be an error alert.
    for (const auto& text : alertTexts()) EXPECT_EQ(text.rfind("Status / ", 0), 0u) << "no error alert: " << text;
}

TEST_F(TerminalLoginTest, AFlashingPageThatFailsToLoadEndsInItsAlert) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    F2MDIDAccessor().clearStoredAuthToken();
    auto login = showLogin();
    ASSERT_TRUE(runUntil([&] { return login->state() == F2ReceiverAuthenticationController::WaitingForCode; }));
    ASSERT_TRUE(login->webView);
    // The whole list is compared afterwards, so an alert taken away would be noticed as well as
    // one added.
    const auto before = alertTexts();
    // A cancelled load and a frame load broken off are no failures.
    for (const std::int64_t code : {platform::ui::WebView::kCancelledErrorCode, std::int64_t{102}})
        login->webView->delegate()->didFailLoad(*login->webView, platform::Error("WebKitErrorDomain", code));
    EXPECT_EQ(alertTexts(), before);
    // The delegate is called directly, so no load has to fail for real. The alert's title comes
    // from the error's description and its text from the failure reason.
    login->webView->delegate()->didFailLoad(
        *login->webView, platform::Error("NSURLErrorDomain", -1009,
                                         platform::Value::dictionary({{"NSLocalizedDescription", "The page is offline"},
                                                                      {"NSLocalizedFailureReason", "No network"}})));
    ASSERT_FALSE(alertTexts().empty());
    EXPECT_EQ(alertTexts().back(), "The page is offline / No network");
    // Read before the alert is dismissed, so that the check stands for an increase of exactly one.
    const int cancels = recorder_->cancels;
    dismissAlert("OK");
    EXPECT_EQ(recorder_->cancels, cancels + 1);
}

TEST_F(TerminalLoginTest, WaitsThirtySecondsForTheConnection) {
    // A transport that is not running: the screen waits.
    transport_ = TarvoTransport::create(nullptr, false);
    F2UserContextMembers members;
    members.transport = transport_;
    context_ = F2UserContext::create(std::move(members));
    auto login = showLogin();
    EXPECT_EQ(login->state(), F2ReceiverAuthenticationController::WaitingForConnection);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"Status / Waiting for connection..."});
    {
        // The status alert turns a large white spinner in its middle.
        auto alerts = platform::ui::AlertView::visibleAlerts();
        // Must hold before alerts[0] is read below.
        ASSERT_EQ(alerts.size(), 1u);
        std::shared_ptr<platform::ui::ActivityIndicatorView> spinner;
        // The spinner is looked up by type among the alert's direct subviews; one nested deeper
        // would not be found.
        for (const auto& sub : alerts[0]->subviews())
            if (auto s = std::dynamic_pointer_cast<platform::ui::ActivityIndicatorView>(sub)) spinner = s;
        ASSERT_TRUE(spinner);
        EXPECT_TRUE(spinner->isAnimating());
        EXPECT_EQ(spinner->style(), platform::ui::ActivityIndicatorViewStyle::WhiteLarge);
        EXPECT_DOUBLE_EQ(spinner->center().x, 140);
        EXPECT_DOUBLE_EQ(spinner->center().y, 95);
        EXPECT_LE(spinner->frame().maxY(), alerts[0]->bounds().height()) << "the alert holds its spinner";
    }
    picture("terminal-login-waiting-pad.png");
    harness_->advance(29);
    EXPECT_EQ(login->state(), F2ReceiverAuthenticationController::WaitingForConnection);
    // 29 s and 1.01 s make 30.01 s, just past the limit, so rounding cannot leave the clock short
    // of it.
    harness_->advance(1.01);
    EXPECT_EQ(login->state(), F2ReceiverAuthenticationController::Idle);
    // One entry in the list means that the waiting status has gone and the failure has taken its
    // place.
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"Connection failed / Failed to connect to Kestrolan"});
    // A running state after the wait gave up does nothing: no login step, no alert of its own.
    login->transportRunningStateDidStart();
    harness_->pump();
    EXPECT_EQ(login->state(), F2ReceiverAuthenticationController::Idle);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"Connection failed / Failed to connect to Kestrolan"});
}

// A connection that comes within the 30 s stops the wait and starts the login; the bar's back
// button then ends it without popping its item.
TEST_F(TerminalLoginTest, AConnectionWithinThirtySecondsStartsTheLoginAndTheBackButtonCancels) {
    transport_ = TarvoTransport::create(nullptr, false);
    F2UserContextMembers members;
    members.transport = transport_;
    context_ = F2UserContext::create(std::move(members));
    // This test does not call signIn, so it stores the user itself before the login is shown.
    platform::UserDefaults::standard().set("userKey", kUser);
    auto login = showLogin();
    ASSERT_EQ(login->state(), F2ReceiverAuthenticationController::WaitingForConnection);
    harness_->advance(10);
    // The transport starts in the logoff state and is then moved on to authenticating, while the
    // login is already on screen and waiting.
    transport_->startWithState(TarvoTransportStateLogoff::logoffStateNoReset());
    transport_->moveToState(TarvoTransportStateAuthenticate::authenticateWithUsername(kUser, kPassword, ""));
    ASSERT_TRUE(runUntil([&] { return login->state() == F2ReceiverAuthenticationController::WaitingForCode; }));
    EXPECT_TRUE(alertTexts().empty()) << "the waiting status went";
    // 10 s and 25 s make 35 s, past the limit of 30 s; a wait that was still running would have
    // brought the failure alert by now.
    harness_->advance(25);
    EXPECT_TRUE(alertTexts().empty()) << "the wait was stopped";
    EXPECT_EQ(login->state(), F2ReceiverAuthenticationController::WaitingForCode);

    harness_->tap(testing_support::ViewQuery::id("BackButton"));
    EXPECT_EQ(recorder_->cancels, 1);
    // The bar's item is still there: the button reports a cancel and leaves it to the delegate to
    // take the screen away.
    EXPECT_EQ(login->navBar->topItem()->title(), "Log In");
}

}  // namespace
}  // namespace terminal_test
