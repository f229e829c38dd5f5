/*
 * Drives the terminal's web login screen against a local web host, from the login form through the
 * desktop page to the session file that starts a session. With a password the screen posts the
 * form itself; without one it asks the host for the form. The fixture's recorder receives what
 * comes out, either a session or a cancel, and the host's list of received requests shows what was
 * sent. The host setting, the cookies, the user defaults and the simulated reachability are shared
 * by the whole process, so the fixture clears them around each test. One test comes in through the
 * launch controller, where an error code from the gateway opens the same screen.
 */
#include <gtest/gtest.h>

#include "platform/foundation/UserDefaults.h"
#include "platform/network/HttpCookieStorage.h"
#include "platform/network/Reachability.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/WebView.h"
#include "src/shell/User/F2UserContext.h"
#include "src/terminal/Model/KXATerminalSettings.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/terminal/ui/App/F2CitrixLaunchController.h"
#include "src/terminal/ui/Login/F2ReceiverAuthenticationController.h"
#include "src/terminal/ui/Login/F2ReceiverAuthenticationControllerOld.h"
#include "src/terminal/ui/Login/KXASessionFileDownload.h"
#include "src/terminal/ui/Session/KXACitrixSession.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "testing/gateway/TestGateway.h"
#include "testing/gateway/terminal/TerminalLoginServices.h"
#include "testing/gateway/terminal/TerminalWebHost.h"
#include "tests/terminal/ui/TerminalFixture.h"

namespace terminal_test {
namespace {

using testgateway::TerminalWebHost;

// A password with every character a form encoding could get wrong.
constexpr const char* kWebPassword = "a&b=c+d %e";

class TerminalWebLoginTest : public TerminalFixture {
protected:
    void SetUp() override {
        // The base fixture goes first because the web host below is built from its gateway's
        // certificates and its desktop host.
        TerminalFixture::SetUp();
        TerminalWebHost::Options options;
        options.certificates = gateway_->certificates();
        options.passwords = {{kUser, kWebPassword}};
        options.desktop = host_;
        web_ = TerminalWebHost::create(options);
        web_->start();
        // The screen finds the host through this static setting, so it has to be set before a
        // login is created and reset at the end.
        KXATerminalSettings::setWebHost(web_->host());
        // A login cookie left by another test would change what the host answers, so each test
        // begins without any.
        platform::HttpCookieStorage::shared()->deleteAllCookies();
    }
    void TearDown() override {
        // Only some tests set the simulated status and the login address. Both are undone here and
        // not in those tests, so that a failed ASSERT, which leaves the test early, cannot carry
        // them into the next one.
        platform::Reachability::setSimulatedStatus(std::nullopt);
        platform::UserDefaults::standard().remove(F2ReceiverAuthenticationControllerOld::kLoginUrlDefaultsKey);
        web_->stop();
        KXATerminalSettings::resetForTesting();
        platform::HttpCookieStorage::shared()->deleteAllCookies();
        TerminalFixture::TearDown();
    }
    // The password decides how the login begins: a value leads to a POST of the form, nullopt to a
    // GET of the login page with the user's name.
    std::shared_ptr<F2ReceiverAuthenticationControllerOld> showWebLogin(const std::optional<std::string>& password) {
        auto login = F2ReceiverAuthenticationControllerOld::create(context_, password);
        login->setDelegate(recorder_);
        harness_->show(login);
        return login;
    }
    bool pageTitled(F2ReceiverAuthenticationControllerOld& login, const std::string& title) {
        // Both conditions are needed: the title tells which page has arrived, and isLoading tells
        // that it has finished.
        return runUntil([&] { return !login.webView->isLoading() && login.webView->stringByEvaluatingJavaScript("document.title") == title; });
    }
    std::shared_ptr<TerminalWebHost> web_;
};

TEST_F(TerminalWebLoginTest, ThePostedFormLeadsToTheSessionFileWhichStartsTheSession) {
    // An ASSERT inside signIn returns only from signIn; this wrapper ends the test as well, so
    // nothing below runs without a signed-in user.
    ASSERT_NO_FATAL_FAILURE(signIn());
    // Under the application's dark theme the page keeps its light canvas (its text is black).
    KXTheme::setTheme(F2ThemePad::create());
    // The login is created and shown while the dark theme is set. The theme is taken back before
    // the first ASSERT, so a failure cannot leave it set for other tests.
    auto login = showWebLogin(std::string(kWebPassword));
    KXTheme::setTheme(nullptr);
    ASSERT_TRUE(pageTitled(*login, "Your Desktop"));
    EXPECT_EQ(login->navBar->topItem()->title(), "Log In");
    EXPECT_EQ(login->view()->backgroundColor(), platform::ui::Color::hex(0xF2F2F2));
    picture("terminal-web-login-desktop-pad.png");
    auto received = web_->received();
    // At least two requests: the posted form, answered with 302, and the page that the redirect
    // leads to.
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received[0].method, "POST");
    // The form decodes back to the password as typed.
    EXPECT_EQ(received[0].body, F2ReceiverAuthenticationControllerOld::loginFormBody(kUser, kWebPassword));
    // The literal pins the encoding itself: & becomes %26, = becomes %3D, + becomes %2B, the space
    // %20 and the percent sign %25, so "%e" goes out as "%25e".
    EXPECT_EQ(received[0].body, std::string("LoginType=Explicit&user=alice&password=a%26b%3Dc%2Bd%20%25e"));
    EXPECT_EQ(received[0].status, 302);

    // The desktop's link is a session file: refused as a page, fetched by the screen.
    EXPECT_FALSE(login->webView->followLink(TerminalWebHost::kSessionFilePath));
    ASSERT_TRUE(runUntil([&] { return recorder_->sessions.size() == 1; }));
    // Once the session was handed over the screen no longer keeps the password.
    EXPECT_FALSE(login->holdsPassword());
    EXPECT_FALSE(login->showsErrors());
    EXPECT_EQ(login->webView->stringByEvaluatingJavaScript("document.title"), "Your Desktop");
    EXPECT_NE(recorder_->sessions[0]->icaFile().find("LogonTicket="), std::string::npos);
    EXPECT_TRUE(recorder_->sessions[0]->warnBeforeDismissingToHome());
    // The earlier list is a copy taken before the link was followed, so it is read again to see
    // the session file's request.
    received = web_->received();
    EXPECT_EQ(received.back().target, TerminalWebHost::kSessionFilePath);
    EXPECT_EQ(received.back().status, 200) << "the session file went with the login's cookie";
}

TEST_F(TerminalWebLoginTest, WithoutAPasswordTheFormIsAskedForTheUser) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto login = showWebLogin(std::nullopt);
    ASSERT_TRUE(pageTitled(*login, "Terminal Web Login"));
    picture("terminal-web-login-pad.png");
    const auto received = web_->received();
    // Exactly one request: nothing is posted when there is no password to send.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].target, std::string(TerminalWebHost::kLoginPath) + "?user=alice");
    // The bar's back button ends the launch without popping the item.
    harness_->tap(testing_support::ViewQuery::id("BackButton"));
    EXPECT_EQ(recorder_->cancels, 1);
    EXPECT_EQ(login->navBar->topItem()->title(), "Log In");
}

TEST_F(TerminalWebLoginTest, WhatCannotStartASessionSaysSoAndEndsTheLaunch) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    struct Case {
        const char* what;
        std::optional<std::string> sessionFile;  // replaces the desktop's
        std::optional<std::string> loginUrl;     // KXAURL
        // False means the login has to be refused before any request goes out.
        bool reachesHost;
    };
    const std::vector<Case> cases = {
        {"not UTF-8", std::string("[WFClient]\r\n\xff\xfe\r\n"), std::nullopt, true},
        {"over 1 MB", std::string(KXASessionFileDownload::kMaxSessionFileBytes + 1, 'x'), std::nullopt, true},
        {"a login page in the clear", std::nullopt, "http://" + web_->host() + TerminalWebHost::kLoginPath, false},
    };
    int cancels = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // nullopt brings back the desktop's own file, so a body set by one case does not stay for
        // the next.
        web_->setSessionFileBody(c.sessionFile);
        // The stored address is removed only in TearDown, so a case listed after one with a
        // loginUrl would still use that address.
        if (c.loginUrl) platform::UserDefaults::standard().set(F2ReceiverAuthenticationControllerOld::kLoginUrlDefaultsKey, *c.loginUrl);
        const auto before = web_->received().size();
        auto login = showWebLogin(std::string(kWebPassword));
        if (c.reachesHost) {
            ASSERT_TRUE(pageTitled(*login, "Your Desktop"));
            EXPECT_FALSE(login->webView->followLink(TerminalWebHost::kSessionFilePath));
        }
        ASSERT_TRUE(runUntil([&] { return login->errorAlert() != nullptr; }));
        EXPECT_EQ(alertTexts().back(), "An error occurred / Could not start session");
        // The comparison works both ways: the two bad files must have caused new requests, and the
        // plain http address must have caused none.
        EXPECT_EQ(web_->received().size() > before, c.reachesHost);
        dismissAlert("OK");
        // The recorder lives through the whole loop, so the expected count grows by one per case:
        // 1, 2, 3.
        EXPECT_EQ(recorder_->cancels, ++cancels);
        EXPECT_TRUE(recorder_->sessions.empty());
    }
}

TEST_F(TerminalWebLoginTest, TheGatewaysCodeFiveOpensTheWebFormWithThePasswordAndTheEndDropsTheHostsCookies) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    platform::Reachability::setSimulatedStatus(platform::Reachability::Status::WiFi);
    // The launch takes the password from the transport. It is set to the one the web host accepts,
    // since the form would otherwise not lead to the desktop page.
    transport_->setLoggedInPassword(std::string(kWebPassword));
    login_->setFault(testgateway::TerminalLoginServices::Fault::Error, 5, "web");
    auto launch = F2CitrixLaunchController::create(context_);
    harness_->show(launch);
    ASSERT_TRUE(runUntil([&] { return launch->citrixAuthControllerOld() != nullptr; }));
    // Of the two login screens only the web one may exist after code 5.
    EXPECT_FALSE(launch->citrixAuthController());
    auto web = launch->citrixAuthControllerOld();
    EXPECT_EQ(launch->presentedViewController(), web);
    ASSERT_TRUE(pageTitled(*web, "Your Desktop"));
    // There must be cookies at this point, or finding none after the cancel would prove nothing.
    EXPECT_FALSE(platform::HttpCookieStorage::shared()->cookies().empty());

    launch->citrixAuthenticationCancelled();
    EXPECT_FALSE(launch->citrixAuthControllerOld());
    EXPECT_TRUE(platform::HttpCookieStorage::shared()->cookies().empty()) << "the terminal web host's cookies go at the end";
}

// A page that cannot load says why (its "OK" ends the launch) until the session file was handed
// over; after that a failing page is not shown.
TEST_F(TerminalWebLoginTest, APageThatFailsSaysWhyUntilTheSessionFileWasHandedOver) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    auto login = showWebLogin(std::string(kWebPassword));
    ASSERT_TRUE(pageTitled(*login, "Your Desktop"));
    EXPECT_FALSE(login->webView->followLink(TerminalWebHost::kSessionFilePath));
    ASSERT_TRUE(runUntil([&] { return recorder_->sessions.size() == 1; }));
    // With the host stopped, each later page load fails. TearDown calls stop() again, so a second
    // stop has to be harmless.
    web_->stop();
    login->webView->followLink(TerminalWebHost::kLoginPath);
    ASSERT_TRUE(runUntil([&] { return !login->webView->isLoading(); }));
    // One more turn of the loop gives a late alert the chance to appear before the test says there
    // is none.
    harness_->pump();
    EXPECT_FALSE(login->errorAlert()) << "after the hand-over";
    EXPECT_TRUE(alertTexts().empty());

    // A new login whose page cannot be had shows the failure.
    auto second = showWebLogin(std::string(kWebPassword));
    ASSERT_TRUE(runUntil([&] { return second->errorAlert() != nullptr; }));
    ASSERT_EQ(alertTexts().size(), 1u);
    EXPECT_NE(alertTexts()[0], "An error occurred / Could not start session") << "the page's own failure";
    // The texts have the form "title / message", so one that began with " / " would have an empty
    // title.
    EXPECT_NE(alertTexts()[0].rfind(" / "), 0u) << "titled with the failure's description";
    const int cancels = recorder_->cancels;
    dismissAlert("OK");
    EXPECT_EQ(recorder_->cancels, cancels + 1);
}

}  // namespace
}  // namespace terminal_test
