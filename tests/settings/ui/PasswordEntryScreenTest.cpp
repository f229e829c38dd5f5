#include <gtest/gtest.h>

#include "PasswordScreenSupport.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "src/settings/Authentication/F2PasswordEntryScreenFactory.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2ThemedInput/F2DarkTextField.h"

using password_screen_test::present;
using testing_support::ScreenHarness;
using testing_support::ViewQuery;

namespace {

bool loadingShown(const F2PasswordEntryViewController& screen) {
    return screen.loadingView && screen.loadingView->superview() && screen.loadingView->active();
}

}  // namespace

TEST(PasswordEntryScreenTest, TitleAndPromptReplaceTheLayoutTextsOnlyWhenNotEmpty) {
    struct Case {
        std::optional<std::string> title, prompt;
        std::string shownTitle, shownPrompt;
    } cases[] = {
        {std::nullopt, std::nullopt, "Enter Password", "Please enter your password to continue."},
        {"", "", "Enter Password", "Please enter your password to continue."},
        {"Unlock Function", "This function has been locked due to inactivity.", "Unlock Function",
         "This function has been locked due to inactivity."},
    };
    for (const auto& c : cases) {
        ScreenHarness harness;
        auto presented = present(harness, c.title, c.prompt);
        EXPECT_EQ(presented.screen->titleLabel->text(), c.shownTitle);
        EXPECT_EQ(presented.screen->reclaimLabel->text(), c.shownPrompt);
        EXPECT_EQ(presented.screen->view()->accessibilityIdentifier(), "kxat.screen.LoginUnlockMarketData");
        EXPECT_EQ(presented.screen->passwordField->accessibilityLabel(), "Password");
        EXPECT_TRUE(presented.screen->passwordField->isSecureTextEntry());
    }
}

TEST(PasswordEntryScreenTest, TypingEnablesOkAndShowsTheClearButton) {
    ScreenHarness harness;
    auto presented = present(harness);
    auto& screen = *presented.screen;
    ASSERT_TRUE(screen.passwordField->isFirstResponder());
    EXPECT_FALSE(screen.okButton->isEnabled());
    EXPECT_TRUE(screen.inputClearButton->isHidden());

    harness.type("x");
    EXPECT_TRUE(screen.okButton->isEnabled());
    EXPECT_FALSE(screen.inputClearButton->isHidden());

    harness.deleteBackward();
    EXPECT_FALSE(screen.okButton->isEnabled());
    EXPECT_TRUE(screen.inputClearButton->isHidden());

    harness.type("secret");
    harness.tap(screen.inputClearButton);
    EXPECT_EQ(screen.passwordField->text(), "");
    EXPECT_FALSE(screen.okButton->isEnabled());
    EXPECT_TRUE(screen.inputClearButton->isHidden());
    EXPECT_TRUE(presented.delegate->passwords.empty());
}

TEST(PasswordEntryScreenTest, ReturnSubmitsOnlyWithText) {
    ScreenHarness harness;
    auto presented = present(harness);
    harness.pressReturn();
    EXPECT_TRUE(presented.delegate->passwords.empty());
    EXPECT_FALSE(loadingShown(*presented.screen));

    harness.type("demo\n");
    ASSERT_EQ(presented.delegate->passwords, std::vector<std::string>{"demo"});
    EXPECT_TRUE(presented.screen->isAuthenticating());
    EXPECT_TRUE(loadingShown(*presented.screen));
    EXPECT_EQ(presented.screen->loadingView->loadingLabel()->text(), "Authenticating...");
    EXPECT_FALSE(presented.screen->passwordField->isFirstResponder());
}

TEST(PasswordEntryScreenTest, RefusedPasswordEmptiesTheFieldAndShowsTheMessage) {
    {
        // A phone on its side does not focus the field when the screen appears, but after a
        // refusal the field takes the focus back there too.
        auto options = ScreenHarness::Options::phone();
        options.orientation = platform::DeviceOrientation::LandscapeLeft;
        ScreenHarness harness(options);
        auto presented = present(harness);
        auto& screen = *presented.screen;
        harness.tap(screen.passwordField);
        harness.type("wrong");
        harness.tap(screen.okButton);
        ASSERT_EQ(presented.delegate->handlers.size(), 1u);
        ASSERT_FALSE(screen.passwordField->isFirstResponder());
        presented.delegate->handlers[0](false, std::string("Incorrect password entered"));
        harness.pump();
        EXPECT_TRUE(screen.passwordField->isFirstResponder());
        harness.savePng("password-entry-refused-landscape");
    }

    ScreenHarness harness;
    auto presented = present(harness);
    auto& screen = *presented.screen;
    harness.type("wrong");
    harness.tap(screen.okButton);
    ASSERT_EQ(presented.delegate->handlers.size(), 1u);

    presented.delegate->handlers[0](false, std::string("Incorrect password entered"));
    harness.pump();
    EXPECT_TRUE(presented.isPresented());
    EXPECT_FALSE(loadingShown(screen));
    EXPECT_EQ(screen.passwordField->text(), "");
    EXPECT_FALSE(screen.okButton->isEnabled());
    EXPECT_TRUE(screen.passwordField->isFirstResponder());
    harness.require(ViewQuery::text("Validation Error"));
    harness.require(ViewQuery::text("Incorrect password entered"));
    harness.savePng("password-entry-refused");
    harness.tapAlertButton("OK");

    // A late second verdict for the same submission changes nothing.
    presented.delegate->handlers[0](true, std::nullopt);
    harness.pump();
    EXPECT_TRUE(presented.isPresented());

    harness.type("right\n");
    ASSERT_EQ(presented.delegate->handlers.size(), 2u);
    presented.delegate->handlers[1](true, std::nullopt);
    harness.pump();
    EXPECT_FALSE(presented.isPresented());
    EXPECT_EQ(screen.passwordField->text(), "");
}

TEST(PasswordEntryScreenTest, CancelGoesToTheDelegateAndAVerdictAfterTheScreenIsHarmless) {
    ScreenHarness harness;
    auto presented = present(harness);
    harness.tap("Cancel");
    EXPECT_EQ(presented.delegate->cancellations, 1);
    EXPECT_TRUE(presented.isPresented());  // the delegate dismisses

    harness.type("demo\n");
    auto handler = presented.delegate->handlers.at(0);
    presented.host->dismissViewController(false);
    std::weak_ptr<F2PasswordEntryViewController> gone = presented.screen;
    presented.screen.reset();
    harness.pump();
    EXPECT_TRUE(gone.expired());
    handler(false, std::string("Problem connecting to Kestrolan"));
    harness.pump();
    EXPECT_EQ(harness.find(ViewQuery::text("Validation Error")), nullptr);
}

TEST(PasswordEntryScreenTest, WithoutADelegateOkAndCancelCloseTheScreen) {
    for (const char* button : {"OK", "Cancel"}) {
        ScreenHarness harness;
        auto presented = present(harness);
        presented.screen->setDelegate({});
        harness.type("demo");
        harness.tap(button);
        EXPECT_FALSE(presented.isPresented()) << button;
        EXPECT_EQ(presented.screen->passwordField->text(), "") << button;
    }
}

TEST(PasswordEntryScreenTest, FieldTakesFocusOnTabletAndOnPhoneInPortraitOnly) {
    struct Case {
        ScreenHarness::Options options;
        bool focused;
    };
    auto landscape = ScreenHarness::Options::phone();
    landscape.orientation = platform::DeviceOrientation::LandscapeLeft;
    auto padLandscape = ScreenHarness::Options::pad();
    padLandscape.orientation = platform::DeviceOrientation::LandscapeLeft;
    Case cases[] = {{ScreenHarness::Options::phone(), true}, {landscape, false}, {ScreenHarness::Options::pad(), true}, {padLandscape, true}};
    for (const auto& c : cases) {
        ScreenHarness harness(c.options);
        auto presented = present(harness);
        EXPECT_EQ(presented.screen->passwordField->isFirstResponder(), c.focused) << static_cast<int>(c.options.orientation);
    }
}

// The screen fills the phone's screen, so the bottom inset is the keyboard's height, in either
// orientation. Once the screen is gone another field's keyboard leaves it alone.
TEST(PasswordEntryScreenTest, PhoneKeepsTheButtonsAboveTheKeyboard) {
    auto landscape = ScreenHarness::Options::phone();
    landscape.orientation = platform::DeviceOrientation::LandscapeLeft;
    for (const auto& options : {ScreenHarness::Options::phone(), landscape}) {
        ScreenHarness harness(options);
        auto presented = present(harness);
        auto& screen = *presented.screen;
        SCOPED_TRACE(static_cast<int>(options.orientation));
        ASSERT_TRUE(screen.scrollView);
        harness.tap(screen.passwordField);
        ASSERT_TRUE(platform::ui::Keyboard::isVisible());
        ASSERT_EQ(screen.view()->bounds().size, platform::ui::Screen::main().bounds().size);
        EXPECT_EQ(screen.scrollView->contentInset().bottom, platform::ui::Keyboard::size().height);
        EXPECT_EQ(screen.scrollView->scrollIndicatorInsets(), screen.scrollView->contentInset());
        screen.passwordField->resignFirstResponder();
        harness.pump();
        EXPECT_EQ(screen.scrollView->contentInset(), platform::ui::EdgeInsets{});
        EXPECT_EQ(screen.scrollView->scrollIndicatorInsets(), platform::ui::EdgeInsets{});

        presented.host->dismissViewController(false);
        harness.pump();
        auto other = platform::ui::TextField::create({20, 60, 200, 30});
        presented.host->view()->addSubview(other);
        harness.tap(other);
        ASSERT_TRUE(platform::ui::Keyboard::isVisible());
        EXPECT_EQ(screen.scrollView->contentInset(), platform::ui::EdgeInsets{});
        other->resignFirstResponder();
        harness.pump();
    }
}

TEST(PasswordEntryScreenTest, LayoutOnPhoneAndTablet) {
    {
        ScreenHarness harness;
        auto presented = present(harness, std::string("Reclaim Market Data"),
                                 std::string("Your market data is in use at your desktop terminal. If you choose to continue your "
                                             "terminal will be locked."));
        auto& screen = *presented.screen;
        auto field = screen.passwordField->frame();
        auto ok = screen.okButton->frame();
        auto cancel = screen.cancelButton->frame();
        EXPECT_EQ(field.x(), 15);
        EXPECT_EQ(field.width(), 320 - 30);
        EXPECT_EQ(ok.x(), 15);
        EXPECT_EQ(ok.y(), field.y() + field.height() + 5);
        EXPECT_EQ(ok.width(), (320 - 30 - 20) / 2.0);
        EXPECT_EQ(cancel.x(), ok.x() + ok.width() + 20);
        EXPECT_EQ(cancel.y(), ok.y());
        EXPECT_EQ(cancel.width(), ok.width());
        ASSERT_GT(screen.containerView->bounds().height(), 330);
        EXPECT_EQ(screen.titleLabel->frame().y(), 32);
        EXPECT_EQ(screen.reclaimLabel->frame().y(), screen.titleLabel->frame().y() + screen.titleLabel->frame().height() + 5);
        EXPECT_EQ(screen.reclaimLabel->font().size, 15);
        EXPECT_EQ(field.y(), screen.reclaimLabel->frame().y() + screen.reclaimLabel->frame().height() + 20);
        harness.savePng("password-entry-phone");
    }
    {
        // A phone on its side leaves 320 points of height: smaller prompt, tighter spacing.
        auto options = ScreenHarness::Options::phone();
        options.orientation = platform::DeviceOrientation::LandscapeLeft;
        ScreenHarness harness(options);
        auto presented = present(harness, std::string("Reclaim Market Data"), std::string("Enter your password."));
        auto& screen = *presented.screen;
        ASSERT_LE(screen.containerView->bounds().height(), 330);
        EXPECT_EQ(screen.titleLabel->frame().y(), 10);
        EXPECT_EQ(screen.reclaimLabel->frame().y(), screen.titleLabel->frame().y() + screen.titleLabel->frame().height());
        EXPECT_EQ(screen.reclaimLabel->font().size, 13);
        auto field = screen.passwordField->frame();
        EXPECT_EQ(field.x(), 50);
        EXPECT_EQ(field.y(), screen.reclaimLabel->frame().y() + screen.reclaimLabel->frame().height() + 10);
        EXPECT_EQ(field.width(), screen.containerView->bounds().width() - 100);
        EXPECT_EQ(screen.okButton->frame().x(), 50);
    }
    {
        ScreenHarness harness(ScreenHarness::Options::pad());
        auto presented = present(harness, std::string("Unlock Function"), std::string("This function has been locked due to inactivity."));
        auto& screen = *presented.screen;
        EXPECT_FALSE(screen.scrollView);
        auto field = screen.passwordField->frame();
        auto ok = screen.okButton->frame();
        auto cancel = screen.cancelButton->frame();
        EXPECT_EQ(cancel.x() + cancel.width(), field.x() + field.width());
        EXPECT_EQ(cancel.y(), field.y() + field.height() + 30);
        EXPECT_EQ(cancel.height(), 45);
        EXPECT_EQ(ok.x() + ok.width(), cancel.x() - 10);
        EXPECT_EQ(ok.width(), cancel.width());
        const double width = screen.containerView->bounds().width();
        EXPECT_EQ(cancel.width(), (width - 2 * (width - (field.x() + field.width())) - 10) / 2);
        EXPECT_EQ(ok.y(), cancel.y());
        EXPECT_EQ(ok.height(), 45);
        harness.type("demo");
        harness.savePng("password-entry-pad");
    }
}

TEST(PasswordEntryScreenTest, InstalledMakerGivesTheLockManagersThisScreen) {
    ScreenHarness harness;
    F2PasswordEntryViewController::installScreenMaker();
    auto screen = F2PasswordEntryScreenFactory::create(std::string("Unlock Function"), std::nullopt);
    F2PasswordEntryScreenFactory::install({});
    auto controller = std::dynamic_pointer_cast<F2PasswordEntryViewController>(screen);
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->title(), "Unlock Function");
    EXPECT_FALSE(controller->promptMessage());
}
