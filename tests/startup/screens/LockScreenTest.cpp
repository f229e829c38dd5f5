/*
 * Exercises the lock screen as a user would, typing and tapping through ScreenHarness, and checks
 * what reaches its delegate. Each test calls showLock, which wires a recording LockDelegate to a
 * screen for the user DEMO, shows it and pumps the harness. The delegate answers the password
 * check itself, so the tests control which guesses succeed and can count the attempts that got
 * through. The guess-limit test also hands the screen a file-backed keychain, because its count
 * has to outlive one harness and be found by the next.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/security/FileKeychain.h"
#include "platform/security/Keychain.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "src/startup/screens/F2LockViewController.h"
#include "src/startup/screens/F2LockViewControllerDelegate.h"
#include "src/startup/screens/F2PasswordGuessLimit.h"
#include "src/theme/F2ThemedInput/F2DarkTextField.h"
#include "testing/harness/ScreenHarness.h"

using testing_support::ScreenHarness;
using testing_support::ViewQuery;

namespace {

struct LockDelegate : F2LockViewControllerDelegate {
    bool unlockWithUsername(const std::string& username, const std::string& password) override {
        asked.push_back(username + ":" + password);
        // Accepts one password for whatever user name comes in; a test that needs a refusal types
        // anything else.
        return password == "demo";
    }
    void logoffAndWipeData() override { ++wipes; }
    void passwordGuessLimitReached(const std::string& username) override { limitReachedFor.push_back(username); }

    // Attempts in order as "username:password", so a successful one reads "DEMO:demo". An attempt
    // the screen holds back leaves no entry.
    std::vector<std::string> asked;
    std::vector<std::string> limitReachedFor;
    int wipes = 0;
};

struct ShownLock {
    std::shared_ptr<F2LockViewController> screen;
    std::shared_ptr<LockDelegate> delegate = std::make_shared<LockDelegate>();
};

// Without a keychain the setGuessLimit call is skipped and the screen keeps what create gave it.
// The delegate and the limit are set before the screen is shown, so they are in place from its
// first appearance.
ShownLock showLock(ScreenHarness& harness, std::shared_ptr<platform::security::Keychain> keychain = nullptr) {
    ShownLock shown;
    shown.screen = F2LockViewController::create("DEMO");
    shown.screen->setDelegate(shown.delegate);
    if (keychain) shown.screen->setGuessLimit(std::make_shared<F2PasswordGuessLimit>(keychain));
    harness.show(shown.screen);
    harness.pump();
    return shown;
}

}  // namespace

TEST(LockScreenTest, ArrivalTypingAndClearSetTheButtons) {
    for (auto options : {ScreenHarness::Options::phone(), ScreenHarness::Options::pad()}) {
        ScreenHarness harness(options);
        auto shown = showLock(harness);
        auto& screen = *shown.screen;
        harness.require(ViewQuery::id("kxat.screen.LoginLocked"));
        EXPECT_EQ(screen.usernameLabel->text(), "DEMO");
        EXPECT_TRUE(screen.passwordField->isFirstResponder());
        EXPECT_FALSE(screen.logInButton->isEnabled());
        EXPECT_TRUE(screen.logOutButton->isEnabled());
        harness.savePng(options.idiom == platform::Device::Idiom::Pad ? "lock-pad" : "lock-phone");

        // The two buttons are opposites: text in the password field enables log in and disables
        // log out, an empty field does the reverse. Typing, deleting backward and the clear button
        // are separate ways to change the text, and each must update both.
        harness.type("x");
        EXPECT_TRUE(screen.logInButton->isEnabled());
        EXPECT_FALSE(screen.logOutButton->isEnabled());
        harness.deleteBackward();
        EXPECT_FALSE(screen.logInButton->isEnabled());
        EXPECT_TRUE(screen.logOutButton->isEnabled());
        harness.type("abc");
        harness.tap(screen.inputClearButton);
        EXPECT_EQ(screen.passwordField->text(), "");
        EXPECT_FALSE(screen.logInButton->isEnabled());
        EXPECT_TRUE(screen.logOutButton->isEnabled());

        harness.pressReturn();  // empty: no attempt
        EXPECT_TRUE(shown.delegate->asked.empty());
    }
}

TEST(LockScreenTest, WrongPasswordsAreRefusedThenTheRightOneUnlocks) {
    ScreenHarness harness;
    auto shown = showLock(harness);
    auto& screen = *shown.screen;
    // The second round types without focusing the field again, so it also relies on the password
    // field having the focus once the alert is dismissed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        harness.type("wrong\n");
        harness.require(ViewQuery::text("Incorrect password"));
        harness.require(ViewQuery::text("Your password did not match. Please try again."));
        EXPECT_EQ(screen.passwordField->text(), "");
        EXPECT_FALSE(screen.logInButton->isEnabled());
        EXPECT_TRUE(screen.logOutButton->isEnabled());
        harness.tapAlertButton("OK");
    }
    screen.passwordField->becomeFirstResponder();
    harness.type("demo\n");
    // The two refused guesses were recorded first, so the successful one is the last entry.
    EXPECT_EQ(shown.delegate->asked.back(), "DEMO:demo");
    EXPECT_TRUE(screen.isLoadingShown());
    EXPECT_TRUE(F2PasswordGuessLimit().failureCount("DEMO") == 0) << "a success resets the count";
}

TEST(LockScreenTest, LogOffAsksFirst) {
    ScreenHarness harness;
    auto shown = showLock(harness);
    harness.tap(shown.screen->logOutButton);
    harness.require(ViewQuery::text("This will log off DEMO and delete their data. Do you want to log off?"));
    // Cancel must leave the data alone and put the focus back in the password field, so that the
    // user can carry on typing.
    harness.tapAlertButton("Cancel");
    EXPECT_EQ(shown.delegate->wipes, 0);
    EXPECT_TRUE(shown.screen->passwordField->isFirstResponder());
    harness.tap(shown.screen->logOutButton);
    harness.tapAlertButton("Log Off");
    EXPECT_EQ(shown.delegate->wipes, 1);
}

TEST(LockScreenTest, TheGuessLimitHoldsAcrossARestart) {
    const auto folder = std::filesystem::temp_directory_path() / ("kxa-guess-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // Each call opens a new keychain object on the same two paths. What the second one knows can
    // therefore come only from the files, which is what makes it stand for a restart.
    auto openKeychain = [&] { return platform::security::FileKeychain::open(folder / "items", folder / "key"); };
    {
        ScreenHarness harness;
        auto shown = showLock(harness, openKeychain());
        // Stops one short of the limit: with a limit of five, attempts 0 to 3 give four refusals,
        // each with its alert, and the delegate hears nothing yet.
        for (int attempt = 0; attempt < F2PasswordGuessLimit::kMaxFailures - 1; ++attempt) {
            shown.screen->passwordField->becomeFirstResponder();
            harness.type("wrong\n");
            harness.tapAlertButton("OK");
        }
        EXPECT_TRUE(shown.delegate->limitReachedFor.empty());
    }
    {
        // The process starts again: the count was kept; the fifth wrong guess ends the offline
        // check without another alert.
        ScreenHarness harness;
        // This delegate is new, so its lists start empty and the sizes below count this second run
        // only.
        auto shown = showLock(harness, openKeychain());
        harness.type("wrong\n");
        EXPECT_EQ(shown.delegate->limitReachedFor, std::vector<std::string>{"DEMO"});
        EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
        // Even the right password is no longer checked against the stored hash.
        shown.screen->passwordField->becomeFirstResponder();
        harness.type("demo\n");
        // The one entry is the wrong guess typed above; "demo" was never passed on. It was
        // reported as a further reached limit instead, which makes two reports.
        EXPECT_EQ(shown.delegate->asked.size(), 1u);
        EXPECT_EQ(shown.delegate->limitReachedFor.size(), 2u);
    }
    std::filesystem::remove_all(folder);
}
