#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/startup/screens/F2LoginScreenSlot.h"
#include "src/startup/screens/F2LoginViewController.h"
#include "src/startup/screens/F2LoginViewControllerDelegate.h"
#include "src/startup/screens/F2PasswordGuessLimit.h"
#include "src/theme/F2ThemedInput/F2DarkTextField.h"
#include "testing/harness/ScreenHarness.h"

using testing_support::ScreenHarness;
using testing_support::ViewQuery;

namespace {

struct LoginDelegate : F2LoginViewControllerDelegate {
    struct Login {
        std::string username, password;
        std::optional<std::string> vfob;
    };
    void loginWithUsername(const std::string& username, const std::string& password, const std::optional<std::string>& vfob) override {
        logins.push_back({username, password, vfob});
    }
    void logoffAndWipeData() override { ++wipes; }
    void sendDiagnosticsLog() override { ++diagnostics; }

    std::vector<Login> logins;
    int wipes = 0;
    int diagnostics = 0;
};

struct ShownLogin {
    std::shared_ptr<F2LoginViewController> screen;
    std::shared_ptr<LoginDelegate> delegate = std::make_shared<LoginDelegate>();
};

ShownLogin showLogin(ScreenHarness& harness, std::optional<std::string> user = std::nullopt, bool secret = false) {
    ShownLogin shown;
    shown.screen = user ? F2LoginViewController::create(*user, secret) : F2LoginViewController::create();
    shown.screen->setDelegate(shown.delegate);
    harness.show(platform::ui::NavigationController::create(shown.screen));
    harness.pump();
    return shown;
}

platform::Error loginError(const std::string& text, bool vfobRequired = false) {
    platform::Value info = platform::Value::dictionary({{std::string(platform::Error::kLocalizedDescriptionKey), text}});
    if (vfobRequired) info[F2LoginViewController::kVFobRequiredKey] = true;
    return platform::Error(F2LoginError::kDomain, 1, info);
}

}  // namespace

TEST(LoginScreenTest, VFobModeNormalisesInputAndNeedsEveryField) {
    for (auto options : {ScreenHarness::Options::phone(), ScreenHarness::Options::pad()}) {
        ScreenHarness harness(options);
        auto shown = showLogin(harness);
        auto& screen = *shown.screen;
        harness.require(ViewQuery::id("kxat.screen.Login"));
        EXPECT_TRUE(screen.vfobIsRequired());
        EXPECT_FALSE(screen.vfobTextField->isHidden());
        EXPECT_TRUE(screen.logoutButton->isHidden());
        EXPECT_FALSE(screen.loginButton->isEnabled());
        EXPECT_TRUE(screen.usernameTextField->isFirstResponder());
        harness.savePng(options.idiom == platform::Device::Idiom::Pad ? "login-pad" : "login-phone");

        harness.type("demo ");
        EXPECT_EQ(screen.usernameTextField->text(), "DEMO");
        harness.pressReturn();
        EXPECT_TRUE(screen.passwordTextField->isFirstResponder());
        harness.type("pw");
        harness.pressReturn();
        EXPECT_TRUE(screen.vfobTextField->isFirstResponder()) << "Next leads to the V-Fob field";
        EXPECT_FALSE(screen.loginButton->isEnabled());
        harness.type("12x");
        EXPECT_EQ(screen.vfobTextField->text(), "12");
        EXPECT_TRUE(screen.loginButton->isEnabled());
        harness.pressReturn();
        ASSERT_EQ(shown.delegate->logins.size(), 1u);
        EXPECT_EQ(shown.delegate->logins[0].username, "DEMO");
        EXPECT_EQ(shown.delegate->logins[0].password, "pw");
        EXPECT_EQ(shown.delegate->logins[0].vfob, std::optional<std::string>("12"));
        EXPECT_TRUE(screen.isLoadingShown());

        screen.authenticationSucceeded();
        EXPECT_EQ(screen.passwordTextField->text(), "");
        EXPECT_EQ(screen.vfobTextField->text(), "");
    }
}

TEST(LoginScreenTest, PasswordModeSendsNoCodeAndOffersReset) {
    ScreenHarness harness;
    auto shown = showLogin(harness, "DEMO", true);
    auto& screen = *shown.screen;
    EXPECT_FALSE(screen.vfobIsRequired());
    EXPECT_TRUE(screen.vfobTextField->isHidden());
    EXPECT_FALSE(screen.logoutButton->isHidden());
    // The login button leaves room for Reset beside it, within the fields' width.
    const auto login = screen.loginButton->frame(), reset = screen.logoutButton->frame();
    EXPECT_DOUBLE_EQ(login.width(), screen.usernameTextField->frame().width() - reset.width());
    EXPECT_LE(login.maxX(), reset.x()) << "the two buttons overlap";
    EXPECT_LE(reset.maxX(), screen.usernameTextField->frame().maxX());
    EXPECT_EQ(screen.usernameTextField->text(), "DEMO");
    EXPECT_TRUE(screen.passwordTextField->isFirstResponder());
    harness.savePng("login-password-mode");
    harness.pressReturn();  // Return logs in even with the field empty.
    ASSERT_EQ(shown.delegate->logins.size(), 1u);
    EXPECT_EQ(shown.delegate->logins[0].vfob, std::nullopt);
}

TEST(LoginScreenTest, FailureTextsEmptyTheirFieldAndTheVFobFlagSwitchesMode) {
    struct Case {
        std::string text;
        bool vfobFlag;
        bool passwordEmptied, vfobEmptied, vfobMode;
    } cases[] = {
        {"Bad Username/Password", false, true, false, false},
        {"Your password did not match", false, true, false, false},
        {"V-Fob Verify Failed", false, false, true, false},
        {"Numeric token code must be supplied", false, false, true, false},
        {"Could not connect to Kestrolan", false, false, false, false},
        {"Please login with your Vfob", true, false, false, true},
    };
    // The guess limit's failure is the last case: its text with the V-Fob flag.
    const platform::Error limit = F2PasswordGuessLimit::limitReachedError();
    EXPECT_EQ(limit.localizedDescription(), "Please login with your Vfob");
    EXPECT_TRUE(limit.userInfo[F2LoginViewController::kVFobRequiredKey].boolValue());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScreenHarness harness;
        auto shown = showLogin(harness, "DEMO", true);
        auto& screen = *shown.screen;
        screen.passwordTextField->setText("pw");
        screen.vfobTextField->setText("123");
        harness.pressReturn();
        ASSERT_TRUE(screen.isLoadingShown());
        screen.authenticationFailed(loginError(c.text, c.vfobFlag));
        harness.pump();
        EXPECT_FALSE(screen.isLoadingShown());
        harness.require(ViewQuery::text("Login Error"));
        harness.require(ViewQuery::text(c.text));
        harness.tapAlertButton("OK");
        EXPECT_EQ(screen.passwordTextField->text().empty(), c.passwordEmptied);
        EXPECT_EQ(screen.vfobTextField->text().empty(), c.vfobEmptied);
        EXPECT_EQ(screen.vfobIsRequired(), c.vfobMode);
        EXPECT_EQ(screen.usernameTextField->text(), "DEMO") << "the user name is kept";
        EXPECT_EQ(screen.whoIsFirstResponder(), screen.firstEmptyTextField() ? screen.firstEmptyTextField() : screen.passwordTextField);
    }
}

TEST(LoginScreenTest, ResetAndAChangedUserAskBeforeLoggingOff) {
    ScreenHarness harness;
    auto shown = showLogin(harness, "DEMO", true);
    auto& screen = *shown.screen;

    screen.usernameTextField->becomeFirstResponder();
    screen.usernameTextField->setText("OTHER");
    screen.passwordTextField->becomeFirstResponder();  // leaving the user-name field
    harness.pump();
    harness.require(ViewQuery::text("This will log off DEMO and delete their data. Do you want to log off?"));
    harness.tapAlertButton("Cancel");
    EXPECT_EQ(screen.usernameTextField->text(), "DEMO");
    EXPECT_EQ(shown.delegate->wipes, 0);

    harness.tap(screen.logoutButton);
    harness.tapAlertButton("Log Off");
    EXPECT_EQ(shown.delegate->wipes, 1);
    EXPECT_TRUE(screen.vfobIsRequired());
    EXPECT_FALSE(screen.username());
    EXPECT_EQ(screen.usernameTextField->text(), "");
    EXPECT_EQ(screen.passwordTextField->text(), "");
    EXPECT_TRUE(screen.usernameTextField->isFirstResponder());
}

TEST(LoginScreenTest, VFobHelpOffersDiagnostics) {
    ScreenHarness harness;
    auto shown = showLogin(harness);
    harness.tap(shown.screen->vfobHelpButton);
    harness.require(ViewQuery::id("kxat.screen.LoginVFobHelp"));
    harness.require(ViewQuery::text("How do I obtain a V-Fob Token?"));
    harness.savePng("vfob-help-phone");
    harness.tap("Send Diagnostics Log");
    harness.pump();
    EXPECT_EQ(shown.delegate->diagnostics, 1);
    EXPECT_FALSE(harness.find(ViewQuery::id("kxat.screen.LoginVFobHelp")));
}

// Every control of the block takes a tap wherever the block stands (152 points down on the pad),
// and a tap beside the fields puts the keyboard away.
TEST(LoginScreenTest, TheBlocksControlsTakeTapsAndATapBesideTheFieldsPutsTheKeyboardAway) {
    for (auto options : {ScreenHarness::Options::phone(), ScreenHarness::Options::pad()}) {
        ScreenHarness harness(options);
        auto shown = showLogin(harness);
        auto& screen = *shown.screen;
        ASSERT_TRUE(screen.usernameTextField->isFirstResponder());
        // Inside the login block, between the logo and the first field.
        harness.tapAt(screen.loginContainer, {5, 65});
        EXPECT_FALSE(screen.whoIsFirstResponder());
        screen.passwordTextField->becomeFirstResponder();
        // Below the login block.
        const auto container = screen.loginContainer->frame();
        harness.tapAt(screen.contentView, {container.x() + 5, container.maxY() + 10});
        EXPECT_FALSE(screen.whoIsFirstResponder());

        harness.tap(screen.sendDiagnosticLogButton);
        EXPECT_EQ(shown.delegate->diagnostics, 1);
    }
}
