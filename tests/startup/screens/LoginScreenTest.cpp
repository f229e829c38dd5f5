/*
 * Checks the login screen's two modes, user name with password and V-Fob code, or password alone
 * for a remembered user, together with its alerts, layout and diagnostics mail. Most tests use
 * showLogin, which puts the screen in a navigation controller with a LoginDelegate that only
 * records calls. A test then plays the server by calling authenticationSucceeded or
 * authenticationFailed on the screen. The last test needs real services behind the screen, so
 * LaunchedLogin starts the whole application and takes it down again, clearing process-wide state
 * before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/dispatch/PoolActivity.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/logs/F2DiagnosticsManager.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/startup/Auth/F2RunLevelAuthLogin.h"
#include "src/startup/F2AppDelegate.h"
#include "src/startup/F2StartupComposition.h"
#include "src/startup/Root/F2RootViewController.h"
#include "src/startup/Root/F2RunLevelRootView.h"
#include "src/startup/RunLevel/F2RunLevelManager.h"
#include "src/startup/RunLevel/F2StartupSlots.h"
#include "src/startup/screens/F2LoginScreenSlot.h"
#include "src/startup/screens/F2LoginViewController.h"
#include "src/startup/screens/F2LoginViewControllerDelegate.h"
#include "src/startup/screens/F2PasswordGuessLimit.h"
#include "src/theme/F2ThemedInput/F2DarkTextField.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/profile/ProfileManager.h"
#include "testing/harness/ScreenHarness.h"

using testing_support::ScreenHarness;
using testing_support::ViewQuery;

namespace {

// Records without answering: after a login the screen goes on showing its loading state until the
// test reports a result to it.
struct LoginDelegate : F2LoginViewControllerDelegate {
    struct Login {
        std::string username, password;
        // Empty when the login was sent in password mode, which differs from a code that is
        // present but blank.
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

// With no user the screen starts blank in V-Fob mode and the secret argument is ignored. With a
// user, true for secret opens password mode and false opens V-Fob mode with the name filled in.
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
    // The key is added only when the flag is wanted, so an ordinary failure carries no V-Fob entry
    // at all.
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
        // Nobody is remembered yet, so there is no one to log off and the button stays away.
        EXPECT_TRUE(screen.logoutButton->isHidden());
        EXPECT_FALSE(screen.loginButton->isEnabled());
        EXPECT_TRUE(screen.usernameTextField->isFirstResponder());
        harness.savePng(options.idiom == platform::Device::Idiom::Pad ? "login-pad" : "login-phone");

        // The trailing space is dropped and the letters are upper-cased as they are typed, so
        // "demo " becomes "DEMO" before the field is left.
        harness.type("demo ");
        EXPECT_EQ(screen.usernameTextField->text(), "DEMO");
        harness.pressReturn();
        EXPECT_TRUE(screen.passwordTextField->isFirstResponder());
        harness.type("pw");
        harness.pressReturn();
        EXPECT_TRUE(screen.vfobTextField->isFirstResponder()) << "Next leads to the V-Fob field";
        // User name and password are filled at this point; the empty code alone keeps the button
        // disabled.
        EXPECT_FALSE(screen.loginButton->isEnabled());
        // Only digits stay in the code field: of "12x" the "x" is dropped, and the remaining "12"
        // is enough to enable the button.
        harness.type("12x");
        EXPECT_EQ(screen.vfobTextField->text(), "12");
        EXPECT_TRUE(screen.loginButton->isEnabled());
        harness.pressReturn();
        // Stops the test here if no login was recorded, since the next lines index the first
        // entry.
        ASSERT_EQ(shown.delegate->logins.size(), 1u);
        EXPECT_EQ(shown.delegate->logins[0].username, "DEMO");
        EXPECT_EQ(shown.delegate->logins[0].password, "pw");
        EXPECT_EQ(shown.delegate->logins[0].vfob, std::optional<std::string>("12"));
        EXPECT_TRUE(screen.isLoadingShown());

        // After a success neither the password nor the code may remain in its field.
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
    // Login and Reset together are exactly as wide as the user-name field. The two checks after it
    // make sure that they also stand side by side and end within that field.
    EXPECT_DOUBLE_EQ(login.width(), screen.usernameTextField->frame().width() - reset.width());
    EXPECT_LE(login.maxX(), reset.x()) << "the two buttons overlap";
    EXPECT_LE(reset.maxX(), screen.usernameTextField->frame().maxX());
    EXPECT_EQ(screen.usernameTextField->text(), "DEMO");
    EXPECT_TRUE(screen.passwordTextField->isFirstResponder());
    harness.savePng("login-password-mode");
    harness.pressReturn();  // Return logs in even with the field empty.
    ASSERT_EQ(shown.delegate->logins.size(), 1u);
    // The code must be absent, not an empty string, so that the receiver can tell the two modes
    // apart.
    EXPECT_EQ(shown.delegate->logins[0].vfob, std::nullopt);
}

TEST(LoginScreenTest, FailureTextsEmptyTheirFieldAndTheVFobFlagSwitchesMode) {
    enum class Focus { Password, VFob };
    // In V-Fob mode the person types a password and a code; in password mode a password only.
    struct Case {
        std::string text;
        // Passed to loginError as the V-Fob flag. Only the last case sets it, and only there does
        // the mode change between before and after.
        bool vfobFlag;
        bool vfobModeBefore;
        std::string password, vfob;  // what the fields hold after "OK"
        bool vfobModeAfter;
        // The field that has the focus after "OK". For "Bad Username/Password" the password is
        // emptied and focused while the code "123" stays; for "V-Fob Verify Failed" in V-Fob mode
        // the code is emptied and focused while "pw" stays.
        Focus focus;
    } cases[] = {
        {"Bad Username/Password", false, true, "", "123", true, Focus::Password},
        {"Your password did not match", false, false, "", "", false, Focus::Password},
        {"V-Fob Verify Failed", false, true, "pw", "", true, Focus::VFob},
        {"Numeric token code must be supplied", false, true, "pw", "", true, Focus::VFob},
        // In password mode the hidden, empty V-Fob field is not waited for.
        {"V-Fob Verify Failed", false, false, "pw", "", false, Focus::Password},
        // Nothing to empty: every field holds text, the password field takes the focus.
        {"Could not connect to Kestrolan", false, true, "pw", "123", true, Focus::Password},
        // The server asks for the code the password mode did not show: its empty field waits.
        {"Please login with your Vfob", true, false, "pw", "", true, Focus::VFob},
    };
    // The guess limit's failure is the last case: its text with the V-Fob flag.
    const platform::Error limit = F2PasswordGuessLimit::limitReachedError();
    // Ties the table to the real error: its text and flag must equal those of the last case,
    // otherwise that case would no longer cover what the guess limit reports.
    EXPECT_EQ(limit.localizedDescription(), "Please login with your Vfob");
    EXPECT_TRUE(limit.userInfo[F2LoginViewController::kVFobRequiredKey].boolValue());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScreenHarness harness;
        // The argument is inverted because showLogin asks for password mode, while the table
        // records V-Fob mode.
        auto shown = showLogin(harness, "DEMO", !c.vfobModeBefore);
        auto& screen = *shown.screen;
        ASSERT_TRUE(screen.passwordTextField->isFirstResponder());
        harness.type("pw");
        // In password mode this Return already sends the login. In V-Fob mode it only moves on to
        // the code field, and the Return after "123" sends it, so both paths end with exactly one
        // login.
        harness.pressReturn();
        if (c.vfobModeBefore) {
            harness.type("123");
            harness.pressReturn();
        }
        ASSERT_EQ(shown.delegate->logins.size(), 1u);
        ASSERT_TRUE(screen.isLoadingShown());
        // The failure arrives while the loading state is up, as after a real attempt; it has to
        // take that state down before the alert can be answered.
        screen.authenticationFailed(loginError(c.text, c.vfobFlag));
        harness.pump();
        EXPECT_FALSE(screen.isLoadingShown());
        harness.require(ViewQuery::text("Login Error"));
        harness.require(ViewQuery::text(c.text));
        harness.tapAlertButton("OK");
        EXPECT_EQ(screen.passwordTextField->text(), c.password);
        EXPECT_EQ(screen.vfobTextField->text(), c.vfob);
        EXPECT_EQ(screen.vfobIsRequired(), c.vfobModeAfter);
        // The field's visibility must follow the mode, so a switch that changed only one of them
        // would be caught.
        EXPECT_EQ(screen.vfobTextField->isHidden(), !c.vfobModeAfter);
        EXPECT_EQ(screen.usernameTextField->text(), "DEMO") << "the user name is kept";
        EXPECT_TRUE((c.focus == Focus::Password ? screen.passwordTextField : screen.vfobTextField)->isFirstResponder());
    }
}

TEST(LoginScreenTest, ResetAndAChangedUserAskBeforeLoggingOff) {
    ScreenHarness harness;
    auto shown = showLogin(harness, "DEMO", true);
    auto& screen = *shown.screen;

    screen.usernameTextField->becomeFirstResponder();
    // Setting the text alone asks nothing. The question about the other user comes when the focus
    // leaves the field, which the next line brings about.
    screen.usernameTextField->setText("OTHER");
    screen.passwordTextField->becomeFirstResponder();  // leaving the user-name field
    harness.pump();
    harness.require(ViewQuery::text("This will log off DEMO and delete their data. Do you want to log off?"));
    harness.tapAlertButton("Cancel");
    // Cancel keeps the remembered user: "OTHER" is replaced by "DEMO" and nothing is wiped.
    EXPECT_EQ(screen.usernameTextField->text(), "DEMO");
    EXPECT_EQ(shown.delegate->wipes, 0);

    harness.tap(screen.logoutButton);
    harness.tapAlertButton("Log Off");
    EXPECT_EQ(shown.delegate->wipes, 1);
    // With the user logged off the screen is back to its blank start: V-Fob mode, no remembered
    // name, empty fields and the focus on the user name.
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
    // Choosing diagnostics also closes the help, so the mail can be opened over the login screen
    // itself.
    EXPECT_FALSE(harness.find(ViewQuery::id("kxat.screen.LoginVFobHelp")));
}

// Every control of the block takes a tap wherever the block stands (152 points down on the pad),
// and a tap beside the fields puts the keyboard away.
TEST(LoginScreenTest, TheBlocksControlsTakeTapsAndATapBesideTheFieldsPutsTheKeyboardAway) {
    for (auto options : {ScreenHarness::Options::phone(), ScreenHarness::Options::pad()}) {
        ScreenHarness harness(options);
        auto shown = showLogin(harness);
        auto& screen = *shown.screen;
        // The keyboard has to be up first; otherwise the check after the tap would pass without
        // the tap having done anything.
        ASSERT_TRUE(screen.usernameTextField->isFirstResponder());
        // Inside the login block, between the logo and the first field.
        harness.tapAt(screen.loginContainer, {5, 65});
        EXPECT_FALSE(screen.whoIsFirstResponder());
        // Brings the keyboard back, so that the second tap has something to put away too.
        screen.passwordTextField->becomeFirstResponder();
        // Below the login block.
        const auto container = screen.loginContainer->frame();
        // The point is worked out from the block's own frame, 5 in from its left edge and 10 below
        // its bottom, so it lies outside the block on phone and pad alike.
        harness.tapAt(screen.contentView, {container.x() + 5, container.maxY() + 10});
        EXPECT_FALSE(screen.whoIsFirstResponder());

        harness.tap(screen.sendDiagnosticLogButton);
        EXPECT_EQ(shown.delegate->diagnostics, 1);
    }
}

// A remembered user comes back under any script: the typed name is upper-cased as the stored one
// was, so leaving the field asks nothing, and the login goes with that name.
TEST(LoginScreenTest, UserNamesAreUpperCasedWhateverTheirScript) {
    // The second and third names hold letters outside ASCII, which upper-casing byte by byte would
    // leave as they are: "jörg" has to give "JÖRG", and the accent in "ωμέγα" is kept in "ΩΜΈΓΑ".
    const struct {
        const char* typed;
        const char* remembered;
    } cases[] = {
        {"demo ", "DEMO"},
        {"jörg", "JÖRG"},
        {"ωμέγα", "ΩΜΈΓΑ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ScreenHarness harness;
        auto shown = showLogin(harness, c.remembered, true);
        auto& screen = *shown.screen;
        harness.tap(screen.usernameTextField);
        // Empties the remembered name by hand, so the text compared below comes from the typing
        // and not from the prefilled field.
        harness.tap(screen.inputClearButton);
        ASSERT_EQ(screen.usernameTextField->text(), "");
        harness.type(c.typed);
        EXPECT_EQ(screen.usernameTextField->text(), c.remembered);
        harness.tap(screen.passwordTextField);  // leaving the user-name field
        EXPECT_FALSE(harness.find(ViewQuery::text("Log Off"))) << "the same user was taken for another";
        harness.type("pw");
        harness.pressReturn();
        ASSERT_EQ(shown.delegate->logins.size(), 1u);
        EXPECT_EQ(shown.delegate->logins[0].username, c.remembered);
    }
}

// A failure kept for the screen's next appearance is reported when it appears, once.
TEST(LoginScreenTest, AFailureKeptForTheNextAppearanceIsReportedWhenItAppears) {
    ScreenHarness harness;
    // Built here instead of through showLogin, because the failure has to be set before the screen
    // is shown.
    auto screen = F2LoginViewController::create("DEMO", true);
    auto delegate = std::make_shared<LoginDelegate>();
    screen->setDelegate(delegate);
    screen->setLastAuthError(loginError("Please login with your Vfob", true));
    harness.show(platform::ui::NavigationController::create(screen));
    harness.pump();
    harness.require(ViewQuery::text("Login Error"));
    harness.require(ViewQuery::text("Please login with your Vfob"));
    // Reporting the failure also clears it, so a later appearance would not show the same alert
    // again.
    EXPECT_FALSE(screen->lastAuthError());
    harness.tapAlertButton("OK");
    EXPECT_TRUE(screen->vfobIsRequired()) << "the kept failure's V-Fob flag";
    EXPECT_FALSE(screen->vfobTextField->isHidden());
    EXPECT_TRUE(screen->passwordTextField->isFirstResponder()) << "the first empty field";
    // Checks the "once" part: no second alert may be waiting behind the one just dismissed.
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
}

// The keyboard raises the scroll view's bottom inset by what it covers, under the status bar's top
// inset, and gives it back when it goes.
TEST(LoginScreenTest, TheKeyboardInsetsTheScrollViewWhileItIsUp) {
    for (auto options : {ScreenHarness::Options::phone(), ScreenHarness::Options::pad()}) {
        SCOPED_TRACE(options.idiom == platform::Device::Idiom::Pad ? "pad" : "phone");
        ScreenHarness harness(options);
        auto shown = showLogin(harness);
        auto& screen = *shown.screen;
        // The screen's root view is itself the scroll view; the cast fails the test early if that
        // changes.
        auto scroll = std::dynamic_pointer_cast<platform::ui::ScrollView>(screen.view());
        ASSERT_TRUE(scroll);
        ASSERT_TRUE(screen.usernameTextField->isFirstResponder());
        const double keyboard = options.idiom == platform::Device::Idiom::Pad ? 264 : 216;
        // The insets are given as top, left, bottom, right. On the phone that is {20, 0, 216, 0}
        // with the keyboard up and {20, 0, 0, 0} once it has gone, so the top value must survive
        // both changes.
        EXPECT_EQ(scroll->contentInset(), (platform::ui::EdgeInsets{20, 0, keyboard, 0}));
        EXPECT_EQ(scroll->scrollIndicatorInsets(), (platform::ui::EdgeInsets{20, 0, keyboard, 0}));
        harness.tapAt(screen.loginContainer, {5, 65});  // beside the fields: the keyboard goes
        ASSERT_FALSE(screen.whoIsFirstResponder());
        EXPECT_EQ(scroll->contentInset(), (platform::ui::EdgeInsets{20, 0, 0, 0}));
        EXPECT_EQ(scroll->scrollIndicatorInsets(), (platform::ui::EdgeInsets{20, 0, 0, 0}));
    }
}

namespace {

// The application as it starts on the device: its delegate with the composition's screens and
// levels, up to the login screen. No gateway is needed before a login.
class LaunchedLogin {
public:
    // The order matters: old process state is cleared first, the gateway address is stored before
    // anything can read it, and the slots are adjusted before the delegate takes them. The
    // constructor returns once the login screen is the top controller and its view can be found.
    explicit LaunchedLogin(ScreenHarness& harness) : harness_(harness) {
        resetProcessState();
        platform::UserDefaults::standard().set("gatewayAddressKey", "localhost:1");
        auto slots = F2StartupComposition::makeSlots();
        slots->makeLandingScreen = nullptr;  // the first run goes straight on, as after "continue"
        delegate_ = F2AppDelegate::create(slots);
        harness.launch(delegate_);
        harness.runUntil([&] { return screen() != nullptr && harness.find(ViewQuery::id("kxat.screen.Login")); });
    }
    // Takes the application down in steps: the run levels are popped back to the delegate's own
    // level, then the delegate is released, then the dispatch pool has to run empty. Only after
    // that is the process state reset, because work still queued could otherwise use the databases
    // and managers being replaced.
    ~LaunchedLogin() {
        // There may be no run level manager, for instance if the launch did not get that far; then
        // there are no levels to pop.
        if (delegate_->runLevelManager()) {
            bool done = false;
            delegate_->runLevelManager()->popToLevel(delegate_->runLevel(), [&] { done = true; });
            harness_.runUntil([&] { return done; }, 30);
        }
        delegate_.reset();
        harness_.runUntil([] {
            const auto pool = platform::dispatch::poolActivity();
            return pool.waiting == 0 && pool.running == 0;
        }, 30);
        resetProcessState();
    }

    // Gives null while any link from the root to the login screen is missing or of another type.
    // The constructor relies on this to poll during the launch.
    std::shared_ptr<F2LoginViewController> screen() const {
        const auto root = delegate_->rootViewController();
        const auto navigation =
            std::dynamic_pointer_cast<platform::ui::NavigationController>(root ? root->currentViewController() : nullptr);
        return std::dynamic_pointer_cast<F2LoginViewController>(navigation ? navigation->topViewController() : nullptr);
    }
    // The manager is held weakly by the login level's services, so it is locked for the length of
    // the call; null comes back if the level or the manager is gone.
    std::shared_ptr<DiagnosticsProvider> diagnostics() const {
        const auto login = delegate_->runLevelManager()->find<F2RunLevelAuthLogin>();
        const auto manager = login ? login->services().diagnosticsManager.lock() : nullptr;
        return manager ? manager->diagnosticsProvider() : nullptr;
    }

private:
    static void resetProcessState() {
        // Nothing of an earlier test's home: its databases, response cache and log folders.
        DatabaseManager::resetForTesting();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        F2RunLevelRootView::resetProcessDiagnosticsForTesting();
        ProfileManager::resetForTesting();
    }

    // Used again in the destructor, so the harness must outlive this object. Declaring the harness
    // first in the test ensures that.
    ScreenHarness& harness_;
    std::shared_ptr<F2AppDelegate> delegate_;
};

}  // namespace

// "Send Diagnostics Log", from the screen or from the V-Fob help, opens the crash-log mail over
// the login screen with the reports attached; sending or cancelling it puts it away.
TEST(LoginScreenTest, SendDiagnosticsLogOpensTheCrashMailOverTheScreen) {
    for (auto options : {ScreenHarness::Options::phone(), ScreenHarness::Options::pad()}) {
        const bool pad = options.idiom == platform::Device::Idiom::Pad;
        // Four rounds in all, phone and pad, each from the screen and from the help. Every round
        // launches its own application, so the crash count starts from nothing each time.
        for (const bool fromHelp : {false, true}) {
            SCOPED_TRACE(std::string(pad ? "pad" : "phone") + (fromHelp ? ", from the V-Fob help" : ", from the screen"));
            ScreenHarness harness(options);
            LaunchedLogin app(harness);
            const auto screen = app.screen();
            ASSERT_TRUE(screen) << "no login screen";
            const auto provider = app.diagnostics();
            ASSERT_TRUE(provider);
            provider->logCrash("the crash report");
            // Flushed before the files are listed, so that the report just logged is among them.
            provider->flush();
            std::vector<std::string> crashes;
            provider->files(DiagnosticsProvider::Crashes, crashes);
            ASSERT_EQ(crashes.size(), 1u);
            // Sets up a mail account for the composer before anything asks for it.
            platform::ui::MailComposeViewController::configureAccount("person@example.test");

            if (fromHelp) {
                // The pad round taps the help label and the phone round the help button, so both
                // ways into the help are covered.
                harness.tap(pad ? screen->vfobHelpLabel : screen->vfobHelpButton);
                harness.require(ViewQuery::id("kxat.screen.LoginVFobHelp"));
                harness.tap("Send Diagnostics Log");
                EXPECT_FALSE(harness.find(ViewQuery::id("kxat.screen.LoginVFobHelp")));
            } else {
                harness.tap(screen->sendDiagnosticLogButton);
            }
            harness.pump();
            const auto composer = std::dynamic_pointer_cast<platform::ui::MailComposeViewController>(screen->presentedViewController());
            ASSERT_TRUE(composer) << "no mail composer over the login screen";
            harness.require(ViewQuery::id("mail.send"));
            std::vector<std::string> attached;
            for (const auto& attachment : composer->attachments()) attached.push_back(attachment.fileName);
            // Compared by file name with the report listed above, so an attachment of some other
            // kind does not satisfy the check.
            EXPECT_NE(std::find(attached.begin(), attached.end(), crashes[0]), attached.end()) << "the crash report";
            EXPECT_NE(composer->messageBody().find("Crash Logs: 1\n\nthe crash report"), std::string::npos);
            EXPECT_NE(composer->subject().find(" - Crash Log"), std::string::npos);
            if (!fromHelp) harness.savePng(pad ? "login-diagnostics-mail-pad" : "login-diagnostics-mail-phone");

            // The rounds from the help send the mail and the others cancel it; either way the
            // composer must go and the login screen must be there again.
            harness.tap(ViewQuery::id(fromHelp ? "mail.send" : "mail.cancel"));
            EXPECT_FALSE(screen->presentedViewController()) << "the composer stays over the screen";
            EXPECT_FALSE(harness.find(ViewQuery::id("mail.send")));
            harness.require(ViewQuery::id("kxat.screen.Login"));
        }
    }
}
