/*
 * Checks how a phone number is cleaned, which ways of contact are offered for it and what each
 * choice starts. The device kind, texting ability, openable schemes and alerts are process-wide
 * state, so the fixture resets them around each test. A fake People app, registered in a user
 * context, decides whether the office call is allowed and supplies its screen. Results are read
 * from the dialog's buttons, the URLs the application opened, the recorded recipients and whatever
 * the root controller presents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/app/TextMessaging.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/uihelpers/PhoneNumber/F2PhoneNumberHandler.h"
#include "src/uihelpers/PhoneNumber/F2RingCallApp.h"
#include "src/uihelpers/PhoneNumber/F2SMSComposer.h"
#include "testing/support/TestOutput.h"

namespace {

using platform::ui::ViewController;

// The People app's call screen: what it was made with.
class RingCallScreen : public ViewController {
public:
    std::string number;
    std::string appName;
};

// Has to be both an app, so the registry can hold it under the People name, and a ring-call
// provider, which answers the privilege question and makes the call screen.
class FakePeopleApp : public F2App, public F2RingCallApp {
public:
    FakePeopleApp(const std::shared_ptr<F2UserContext>& context, bool privileged)
        : F2App(context), privileged_(privileged) {}
    std::string name() const override { return kF2AppNamePeople; }
    bool shouldRegisterWithUserContext(F2UserContext&) const override { return true; }
    bool isPrivilegedForRingCall() const override { return privileged_; }
    // Keeps the arguments on the screen it returns; tests find that screen inside the presented
    // navigation controller and read them back.
    std::shared_ptr<ViewController> ringCallViewController(const std::shared_ptr<F2UserContext>&,
                                                           const std::string& number,
                                                           const std::string& appName) override {
        auto screen = std::make_shared<RingCallScreen>();
        screen->number = number;
        screen->appName = appName;
        return screen;
    }

private:
    bool privileged_;
};

// Returns a bare controller, which is enough for the handler to present, and keeps the recipients
// for the test.
class RecordingSMSComposer : public F2SMSComposer {
public:
    std::shared_ptr<ViewController> smsViewController(const std::vector<std::string>& recipients) override {
        // The parameter hides the member of the same name, so this-> is needed to store the list.
        this->recipients = recipients;
        return ViewController::create();
    }
    std::vector<std::string> recipients;
};

class PhoneNumberHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ui::AlertView::resetForTesting();
        platform::Application::resetForTesting();
        platform::TextMessaging::resetForTesting();
        platform::Device::current().setIdiom(platform::Device::Idiom::Phone);
        window_ = platform::ui::Window::create();
        root_ = ViewController::create();
        window_->setRootViewController(root_);
        // The handler is given no controller to present from, yet the tests look for its screens
        // on root_, so this window must be the key window.
        window_->makeKeyAndVisible();
    }
    void TearDown() override {
        // The composer is set through a static call and would otherwise carry over into the next
        // test.
        F2PhoneNumberHandler::setSMSComposer(nullptr);
        // Runs before the alert state is reset, so that dialogs are dismissed in the normal way
        // and release themselves.
        closeAlerts();
        platform::ui::AlertView::resetForTesting();
        platform::TextMessaging::resetForTesting();
        platform::Device::current().setIdiom(platform::Device::Idiom::Phone);
        platform::Application::resetForTesting();
    }

    // Dismisses the alerts shown, which lets go of the dialogs that hold themselves while shown.
    static void closeAlerts() {
        platform::ui::AlertView::cancelAll();
        // Cancelling may finish later on the run loop, so this waits up to 5 seconds for the list
        // to empty. A timeout is not reported here.
        platform::RunLoop::main().runUntil([] { return platform::ui::AlertView::visibleAlerts().empty(); }, 5);
    }

    std::shared_ptr<F2UserContext> contextWithPeople(bool privileged) {
        auto context = F2UserContext::create({});
        // The app is built from the context and then registered in it, so the context must exist
        // first.
        context->appRegistry()->registerApp(std::make_shared<FakePeopleApp>(context, privileged));
        return context;
    }

    static std::vector<std::string> buttons(const std::shared_ptr<F2AlertView>& alert) {
        std::vector<std::string> titles;
        // Titles are in index order, the same index that clicking a button takes.
        for (long i = 0; i < alert->alert()->numberOfButtons(); ++i) titles.push_back(alert->alert()->buttonTitleAtIndex(i));
        return titles;
    }

    std::shared_ptr<platform::ui::Window> window_;
    std::shared_ptr<ViewController> root_;
};

TEST_F(PhoneNumberHandlerTest, CleaningKeepsDigitsAndDialSymbolsAndTurnsBlanksIntoDashes) {
    // Blanks become dashes one for one and other characters are dropped without closing the gap.
    // In "555-0100 ext. 12" the two blanks around the dropped "ext." leave two dashes, giving
    // 555-0100--12. The slash goes too, while parentheses, * and # stay.
    const struct {
        const char* number;
        const char* cleaned;
    } cases[] = {
        {"+44 20 7946 0000", "+44-20-7946-0000"},
        {"0044 20 7946 0000", "0044-20-7946-0000"},
        {"555-0100 ext. 12", "555-0100--12"},
        {"(212) 555/1234 *9#", "(212)-5551234-*9#"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(F2PhoneNumberHandler::cleanPhoneString(c.number), c.cleaned) << c.number;
    }
    auto url = F2PhoneNumberHandler::cleanPhoneURL("+44 20 7946 0000");
    ASSERT_TRUE(url);
    // The plus sign is kept as it is, not percent-encoded.
    EXPECT_EQ(url->string(), "tel:+44-20-7946-0000");
}

TEST_F(PhoneNumberHandlerTest, OfficePhonePatterns) {
    // Both checks expect cleaned numbers. The international form needs a + or 00 prefix, so 44-20
    // fails, as do +-44, with no digits before the dash, and +44-(0)20, with a parenthesis after
    // it. The in-house form is 812 and four digits, with a dash or parentheses; 812-34567 has one
    // digit too many.
    const struct {
        const char* cleaned;
        bool international;
        bool inHouse;
    } cases[] = {
        {"+44-20-7946-0000", true, false},
        {"0044-20-7946-0000", true, false},
        {"++1-212", true, false},
        {"+44-(0)20-7946-0000", false, false},
        {"+-44", false, false},
        {"44-20", false, false},
        {"812-3456", false, true},
        {"(812)3456", false, true},
        {"812-34567", false, false},
        {"712-3456", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(F2PhoneNumberHandler::phoneNumberCompatableWithRing(c.cleaned), c.international) << c.cleaned;
        EXPECT_EQ(F2PhoneNumberHandler::phoneNumberCompatibleWithRingFromMsg(c.cleaned), c.inHouse) << c.cleaned;
    }
}

TEST_F(PhoneNumberHandlerTest, ChoicesFollowWhatTheDeviceAndTheUserMayDo) {
    // None passes no user context at all, while Unprivileged passes one whose People app refuses
    // the office call.
    enum class People { None, Unprivileged, Privileged };
    const struct {
        // Each row is judged by three separate rules. Call needs the tel scheme to be openable,
        // and SMS needs a phone that can send text. The office choice needs a privileged People
        // app and an international number, or an in-house number that comes from mail.
        const char* name;
        const char* number;
        bool pad;
        bool canText;
        bool telOpenable;
        People people;
        bool fromMsg;
        std::vector<std::string> buttons;  // empty: "Can't call"
    } cases[] = {
        {"call only", "+44 20 7946 0000", false, false, true, People::None, false, {"Call", "Cancel"}},
        {"all three", "+44 20 7946 0000", false, true, true, People::Privileged, false,
         {"Call", "SMS", "Via Kestrolan", "Cancel"}},
        {"no SMS on a pad", "+44 20 7946 0000", true, true, true, People::Privileged, false,
         {"Call", "Via Kestrolan", "Cancel"}},
        {"unprivileged", "+44 20 7946 0000", false, false, true, People::Unprivileged, false, {"Call", "Cancel"}},
        {"office phone only", "0044 20 7946 0000", false, false, false, People::Privileged, false,
         {"Via Kestrolan", "Cancel"}},
        {"in-house from mail", "812-3456", false, false, false, People::Privileged, true, {"Via Kestrolan", "Cancel"}},
        {"in-house outside mail", "812-3456", false, false, false, People::Privileged, false, {}},
        {"nothing possible", "+44 20 7946 0000", false, false, false, People::Unprivileged, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The alert of the previous row must be gone, because the loop expects exactly one to be
        // visible.
        closeAlerts();
        platform::Device::current().setIdiom(c.pad ? platform::Device::Idiom::Pad : platform::Device::Idiom::Phone);
        platform::TextMessaging::setCanSendText(c.canText);
        platform::Application::shared().setOpenableSchemes(c.telOpenable ? std::vector<std::string>{"tel"}
                                                                         : std::vector<std::string>{});
        auto context = c.people == People::None ? nullptr : contextWithPeople(c.people == People::Privileged);

        // An alert appears either way: the choice dialog, which is returned, or the "Can't call"
        // notice, for which the result is null.
        auto alert = F2PhoneNumberHandler::callPhoneNumberBase(c.number, true, context, c.fromMsg);
        auto visible = platform::ui::AlertView::visibleAlerts();
        ASSERT_EQ(visible.size(), 1u);
        if (c.buttons.empty()) {
            EXPECT_FALSE(alert);
            EXPECT_EQ(visible[0]->title(), "Can't call");
            EXPECT_EQ(visible[0]->message(), "Sorry but your device does not allow phone calls");
            // With no choice to offer, the capability query must agree and answer false.
            EXPECT_FALSE(F2PhoneNumberHandler::canHandlePhoneNumber(c.number, true, context));
            continue;
        }
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "Contact");
        // The dialog shows the cleaned number, not the one passed in.
        EXPECT_EQ(alert->message(), F2PhoneNumberHandler::cleanPhoneString(c.number));
        EXPECT_EQ(buttons(alert), c.buttons);
        // Just the row with all three choices has four buttons, so the picture is drawn once, with
        // the fullest dialog.
        if (c.buttons.size() == 4) {
            auto window = platform::ui::AlertView::alertWindow();
            ASSERT_TRUE(window);
            EXPECT_TRUE(platform::ui::ViewRenderer::renderToPng(*window, testing_support::testOutputFolder() / "contact-dialog.png"));
        }
        // The capability query ignores the in-house form.
        EXPECT_EQ(F2PhoneNumberHandler::canHandlePhoneNumber(c.number, true, context), !c.fromMsg);
    }
}

// Taps `title` in the dialog for `number` and waits for the dialog to leave.
void tapChoice(const std::string& number, const std::shared_ptr<F2UserContext>& context, const std::string& title) {
    auto alert = F2PhoneNumberHandler::callPhoneNumber(number, true, context);
    // A failed ASSERT leaves just this helper; the checks in the calling test still run.
    ASSERT_TRUE(alert);
    std::vector<std::string> titles;
    for (long i = 0; i < alert->alert()->numberOfButtons(); ++i) titles.push_back(alert->alert()->buttonTitleAtIndex(i));
    // A missing title gives the index one past the last button, which the next check catches
    // before anything is clicked.
    auto index = std::find(titles.begin(), titles.end(), title) - titles.begin();
    ASSERT_LT(index, static_cast<long>(titles.size()));
    alert->alert()->clickButtonAtIndex(index);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([] { return platform::ui::AlertView::visibleAlerts().empty(); }, 5));
}

TEST_F(PhoneNumberHandlerTest, CallAndTextUseTheCleanedNumber) {
    auto composer = std::make_shared<RecordingSMSComposer>();
    F2PhoneNumberHandler::setSMSComposer(composer);
    platform::TextMessaging::setCanSendText(true);
    const std::string number = "0044 20 7946 0000";

    // Calling and texting do not depend on the People app, so no user context is needed.
    tapChoice(number, nullptr, "Call");
    // The URL may be opened after the dialog has gone, so the run loop turns until it shows up.
    // The result of the wait is ignored because the size check below reports a timeout.
    platform::RunLoop::main().runUntil([] { return !platform::Application::shared().openedUrls().empty(); }, 5);
    ASSERT_EQ(platform::Application::shared().openedUrls().size(), 1u);
    EXPECT_EQ(platform::Application::shared().openedUrls()[0].string(), "tel:0044-20-7946-0000");

    tapChoice(number, nullptr, "SMS");
    platform::RunLoop::main().runUntil([&] { return root_->presentedViewController() != nullptr; }, 5);
    // The composer gets the number with dashes, just as the tel URL does.
    EXPECT_EQ(composer->recipients, std::vector<std::string>{"0044-20-7946-0000"});
    EXPECT_TRUE(root_->presentedViewController());
}

TEST_F(PhoneNumberHandlerTest, OfficeCallGetsTheCleanedNumberInAFormSheet) {
    auto context = contextWithPeople(true);
    // Cleaning turns this into 0044-20-7946-0000, which matches the international form, so the
    // office choice is present to be tapped.
    tapChoice("0044 20 7946 0000", context, "Via Kestrolan");
    platform::RunLoop::main().runUntil([&] { return root_->presentedViewController() != nullptr; }, 5);
    // The call screen is wrapped in a navigation controller, and the form sheet style is set on
    // that wrapper.
    auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(root_->presentedViewController());
    ASSERT_TRUE(navigation);
    EXPECT_EQ(navigation->modalPresentationStyle(), platform::ui::ModalPresentationStyle::FormSheet);
    auto screen = std::dynamic_pointer_cast<RingCallScreen>(navigation->viewControllers().at(0));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->number, "0044-20-7946-0000");
    EXPECT_EQ(screen->appName, "VEVOVU");
}

TEST_F(PhoneNumberHandlerTest, SegueHandsTheNumberUncleanedToTheCallScreen) {
    auto context = contextWithPeople(true);
    // This path skips the dialog and the cleaning that goes with it, so the blanks are still there
    // when the screen gets the number.
    auto segue = F2PhoneNumberHandler::segueForPhoneNumber("0044 20 7946 0000");
    EXPECT_EQ(segue->defaultApp(), kF2AppNamePeople);
    EXPECT_FALSE(segue->requiresDefaultApp());
    EXPECT_FALSE(segue->requiresAppStack());

    // Both must be set before performing: the source is the controller that presents the screen,
    // and the context leads to the People app that makes it.
    segue->setSource(root_);
    segue->setUserContext(context);
    segue->doPerform();
    // Read without turning the run loop, so the screen must already be presented when doPerform
    // returns.
    auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(root_->presentedViewController());
    ASSERT_TRUE(navigation);
    auto screen = std::dynamic_pointer_cast<RingCallScreen>(navigation->viewControllers().at(0));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->number, "0044 20 7946 0000");
}

}  // namespace
