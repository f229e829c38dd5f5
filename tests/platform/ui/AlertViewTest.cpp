/*
 * Drives alerts and action sheets the way an app and its user would: create, show, tap or dismiss,
 * then turn the main loop with pump() so that pending work is done. Logging delegates and
 * completion blocks record what was reported and in which order. The lists of visible alerts and
 * sheets, their windows, the keyboard and the device idiom are reached through static calls and
 * are not owned by a test, so several tests dismiss what they showed before going on. The last
 * tests measure the layout of buttons and of long messages.
 */
#include "platform/ui/AlertView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ControllerTestSupport.h"
#include "platform/ui/ActionButtonView.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActionSheetDelegate.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewRenderer.h"

namespace {

using platform::ui::ActionSheet;
using platform::ui::AlertView;
using platform::ui::AlertViewStyle;
using Log = std::vector<std::string>;

// Turns each callback into one line of text, so a test can compare both the order of the calls and
// their button indexes in a single check.
class AlertLoggingDelegate : public platform::ui::AlertViewDelegate {
public:
    Log log;
    // The answer given when the alert asks whether its first other button may be used. A test can
    // change it while the alert is on screen.
    bool enableFirstOther = true;
    void clickedButtonAtIndex(AlertView&, long index) override { log.push_back("clicked " + std::to_string(index)); }
    void willPresentAlertView(AlertView&) override { log.push_back("willPresent"); }
    void didPresentAlertView(AlertView&) override { log.push_back("didPresent"); }
    void willDismissWithButtonIndex(AlertView&, long index) override { log.push_back("willDismiss " + std::to_string(index)); }
    void didDismissWithButtonIndex(AlertView& alert, long index) override {
        // The suffix appears if the alert still counts as visible at this point. Expected logs
        // leave it out, which makes them check that the alert is already gone when this call
        // arrives.
        log.push_back("didDismiss " + std::to_string(index) + (alert.isVisible() ? " visible" : ""));
    }
    bool alertViewShouldEnableFirstOtherButton(AlertView&) override { return enableFirstOther; }
};

// Records just the click and the end of the dismissal, so a sheet's expected log has no lines for
// presenting or for the start of dismissal.
class SheetLoggingDelegate : public platform::ui::ActionSheetDelegate {
public:
    Log log;
    void clickedButtonAtIndex(ActionSheet&, long index) override { log.push_back("clicked " + std::to_string(index)); }
    void didDismissWithButtonIndex(ActionSheet&, long index) override { log.push_back("didDismiss " + std::to_string(index)); }
};

class AlertViewTest : public controller_test::ControllerTest {
protected:
    // Taps the button titled `title` of the alert on top, as a finger would.
    void tapAlertButton(const std::string& title) {
        auto window = AlertView::alertWindow();
        // A fatal assertion leaves this helper but not the test that called it. After a missing
        // window or button the test runs on, and its later checks may fail as well.
        ASSERT_TRUE(window);
        auto button = findText(window, title);
        ASSERT_TRUE(button) << "no button \"" << title << "\" on screen";
        tap(button);
    }
};

TEST_F(AlertViewTest, TappedButtonRunsItsCompletionOnceAndTheAlertLeavesTheVisibleList) {
    auto delegate = std::make_shared<AlertLoggingDelegate>();
    std::vector<long> completions;
    {
        // The block holds the test's only strong reference. Once it ends, the alert must be kept
        // alive by the visible list alone.
        auto alert = AlertView::create("Cannot Log Out", "Try again later.", delegate, "Cancel", {"Lock"});
        alert->setCompletion([&](AlertView&, long index) { completions.push_back(index); });
        alert->show();
    }
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u) << "the visible list keeps a forgotten alert alive";
    // A weak pointer watches the alert without keeping it alive; a strong one would make the
    // expiry check at the end fail.
    std::weak_ptr<AlertView> weak = AlertView::visibleAlerts().front();
    EXPECT_TRUE(AlertView::alertWindow()->isKeyWindow());
    loop().pump();
    EXPECT_EQ(delegate->log, (Log{"willPresent", "didPresent"}));

    // "Cancel" was created first and has index 0, so "Lock" reports 1. The tap takes the alert off
    // the list at once, but the completion runs only when the loop turns.
    tapAlertButton("Lock");
    EXPECT_TRUE(AlertView::visibleAlerts().empty()) << "out of the list as soon as it is dismissed";
    EXPECT_TRUE(completions.empty()) << "the completion waits until the alert has left the screen";
    loop().pump();
    EXPECT_EQ(completions, (std::vector<long>{1}));
    EXPECT_EQ(delegate->log, (Log{"willPresent", "didPresent", "clicked 1", "willDismiss 1", "didDismiss 1"}));
    EXPECT_TRUE(AlertView::alertWindow()->isHidden());
    EXPECT_TRUE(weak.expired()) << "released once dismissed";
}

TEST_F(AlertViewTest, ContentPlacedUnderTheMessageGrowsTheAlertAndStaysAboveItsButtons) {
    // An empty cancel title creates no button, so the first pass has nothing below the content and
    // the second has an OK button to push down.
    for (const bool withButton : {false, true}) {
        auto alert = AlertView::create("Status", "Working...", {}, withButton ? "OK" : "");
        alert->show();
        // Measured before the extra view is added, as the height to compare the grown alert with.
        const double plain = alert->bounds().height();
        auto extra = platform::ui::View::create(platform::ui::Rect(120, 76, 37, 37));
        alert->addSubview(extra);
        alert->layoutIfNeeded();
        // Forces a second layout on an alert that has already grown, so the checks below hold for
        // repeated layout and not just for the first.
        alert->setNeedsLayout();
        alert->layoutIfNeeded();
        EXPECT_GT(alert->bounds().height(), plain) << (withButton ? "with a button" : "without buttons");
        EXPECT_LE(extra->frame().maxY(), alert->bounds().height());
        if (withButton) {
            const auto button = alert->buttonView(0);
            ASSERT_TRUE(button);
            EXPECT_GE(button->frame().minY(), extra->frame().maxY()) << "the button stays below the content";
        }
        // Index -1 names no button, so it serves both passes, and dismissing here takes the alert
        // off the screen before the next one is shown.
        alert->dismissWithClickedButtonIndex(-1, false);
    }
}

TEST_F(AlertViewTest, DismissalRunsTheCompletionExactlyOnce) {
    auto alert = AlertView::create("Notice", "", {}, "OK");
    int runs = 0;
    alert->setCompletion([&](AlertView&, long) { ++runs; });
    alert->dismissWithClickedButtonIndex(0, false);  // not shown: nothing
    EXPECT_EQ(runs, 0);
    alert->show();
    // The animated dismissal is still under way until pump(), so the second dismissal and the
    // click arrive in the middle of it. Neither may add a run to the one that is counted.
    alert->dismissWithClickedButtonIndex(-1, true);
    alert->dismissWithClickedButtonIndex(0, true);  // already going
    alert->clickButtonAtIndex(0);
    loop().pump();
    EXPECT_EQ(runs, 1);
    // Showing the same object again does not bring the completion back; it was used up by the
    // first dismissal.
    alert->show();
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(runs, 1) << "the completion belongs to the first showing";
}

TEST_F(AlertViewTest, NewestAlertIsOnTopAndTheOlderOneReturns) {
    auto first = AlertView::create("First", "", {}, "OK");
    auto second = AlertView::create("Second", "", {}, "OK");
    first->show();
    second->show();
    // The list runs from oldest to newest, so the alert on top is the last entry.
    EXPECT_EQ(AlertView::visibleAlerts(), (std::vector<std::shared_ptr<AlertView>>{first, second}));
    EXPECT_TRUE(first->isHidden());
    EXPECT_FALSE(second->isHidden());
    // Both alerts have an "OK" button, but the first alert is hidden. That it is visible again
    // after the pump shows that the tap went to the second.
    tapAlertButton("OK");
    loop().pump();
    EXPECT_FALSE(first->isHidden());
    EXPECT_TRUE(AlertView::alertWindow()->isKeyWindow());
    EXPECT_EQ(AlertView::visibleAlerts().size(), 1u);
}

TEST_F(AlertViewTest, ButtonIndexesFollowTheOrderOfCreation) {
    // The cancel button takes index 0 and the others follow as 1 and 2, so a button added later
    // gets 3, which addButtonWithTitle returns.
    auto alert = AlertView::create("t", "m", {}, "Cancel", {"One", "Two"});
    EXPECT_EQ(alert->numberOfButtons(), 3);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
    EXPECT_EQ(alert->addButtonWithTitle("Three"), 3);
    EXPECT_EQ(alert->buttonTitleAtIndex(2), "Two");
    // An index without a button gives an empty title here, whereas textFieldAtIndex throws for a
    // field that does not exist.
    EXPECT_EQ(alert->buttonTitleAtIndex(9), "");
    auto none = AlertView::create("t");
    EXPECT_EQ(none->cancelButtonIndex(), -1);
    EXPECT_EQ(none->firstOtherButtonIndex(), -1);
}

TEST_F(AlertViewTest, LoginStyleHasTwoFieldsAndTypingDecidesTheFirstOtherButton) {
    auto delegate = std::make_shared<AlertLoggingDelegate>();
    // Set before show(), because the alert asks for it while being presented and the button must
    // start out disabled.
    delegate->enableFirstOther = false;
    auto alert = AlertView::create("Sign In", "", delegate, "Cancel", {"Sign In"});
    alert->setAlertViewStyle(AlertViewStyle::LoginAndPasswordInput);
    EXPECT_FALSE(alert->textFieldAtIndex(0)->isSecureTextEntry());
    EXPECT_TRUE(alert->textFieldAtIndex(1)->isSecureTextEntry());
    EXPECT_THROW(alert->textFieldAtIndex(2), std::out_of_range);
    alert->show();
    EXPECT_TRUE(alert->textFieldAtIndex(0)->isFirstResponder());
    EXPECT_TRUE(platform::ui::Keyboard::isVisible());
    EXPECT_FALSE(alert->buttonView(1)->isEnabled());
    // Changing the answer is followed by typing, which makes the alert ask again. The button is
    // enabled straight after insertText, with no turn of the loop in between.
    delegate->enableFirstOther = true;
    alert->textFieldAtIndex(0)->insertText("jdoe");
    EXPECT_TRUE(alert->buttonView(1)->isEnabled());
    // An unanimated dismissal takes the keyboard down before it returns, as the next check runs
    // without a pump.
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_FALSE(platform::ui::Keyboard::isVisible());
    loop().pump();
}

TEST_F(AlertViewTest, CancelAllDismissesWithTheCancelIndex) {
    auto delegate = std::make_shared<AlertLoggingDelegate>();
    auto alert = AlertView::create("t", "", delegate, "Cancel", {"Go"});
    alert->show();
    // The list is empty and the delegate has been told by the time cancelAll returns. The reported
    // index is 0, the place of the cancel button in an alert.
    AlertView::cancelAll();
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    EXPECT_EQ(delegate->log.back(), "didDismiss 0");
}

TEST_F(AlertViewTest, ActionSheetOnAPhoneOffersEveryButtonInOrder) {
    auto delegate = std::make_shared<SheetLoggingDelegate>();
    // A sheet numbers its buttons differently from an alert: the destructive one is 0, the others
    // are 1 and 2, and the cancel button comes last as 3.
    auto sheet = ActionSheet::create("Share", delegate, "Cancel", "Delete", {"Mail", "Chat"});
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    // A starting value that is no button index, nor the -1 used for no button, so a completion
    // that never ran cannot pass for a choice.
    long chosen = -5;
    sheet->setCompletion([&](ActionSheet&, long index) { chosen = index; });
    auto host = platform::ui::View::create({0, 0, 320, 568});
    auto window = platform::ui::Window::create();
    window->addSubview(host);
    window->makeKeyAndVisible();
    sheet->showInView(host);
    loop().pump();
    ASSERT_EQ(ActionSheet::visibleActionSheets().size(), 1u);
    auto cancel = sheet->buttonView(3);
    ASSERT_TRUE(cancel);
    // The host view is 568 high, so the lower edge of the sheet has to meet the lower edge of the
    // host.
    EXPECT_NEAR(sheet->frame().maxY(), 568, 0.01) << "rises from the bottom edge";
    tap(findText(ActionSheet::sheetWindow(), "Chat"));
    loop().pump();
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(delegate->log, (Log{"clicked 2", "didDismiss 2"}));
    EXPECT_TRUE(ActionSheet::visibleActionSheets().empty());
}

TEST_F(AlertViewTest, ABlackSheetIsDarkWithWhiteTitlesAndTheTranslucentOneShowsWhatIsUnder) {
    using platform::ui::ActionSheetStyle;
    struct Case {
        ActionSheetStyle style;
        double alpha;  // of the sheet's ground
        bool dark;
    };
    const Case cases[] = {{ActionSheetStyle::Automatic, 1, false},
                          {ActionSheetStyle::BlackTranslucent, 0.8, true},
                          {ActionSheetStyle::BlackOpaque, 1, true}};
    auto host = platform::ui::View::create({0, 0, 320, 568});
    auto window = platform::ui::Window::create();
    window->addSubview(host);
    window->makeKeyAndVisible();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        // Without a destructive title "Mail" moves up to index 0 and "Cancel" to 1; buttonView(0)
        // below is therefore an ordinary button.
        auto sheet = ActionSheet::create("", {}, "Cancel", "", {"Mail"});
        sheet->setActionSheetStyle(c.style);
        sheet->showInView(host);
        loop().pump();
        auto picture = platform::ui::ViewRenderer::snapshot(*sheet, 1);
        // A point close to the corner shows the sheet's ground rather than a title. Its alpha
        // tells the translucent style from the opaque ones, and its red part tells dark from
        // light.
        const auto ground = picture->pixel(2, 2);
        EXPECT_NEAR(ground.alpha, c.alpha, 0.01);
        EXPECT_EQ(ground.red < 0.5, c.dark);
        EXPECT_EQ(sheet->buttonView(0)->effectiveTitleColor() == platform::ui::Color::whiteColor(), c.dark);
        sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
    }
}

TEST_F(AlertViewTest, ActionSheetOnAPadCancelsOnATapOutside) {
    // The idiom is changed before the screen is reset and before any window or sheet exists, so
    // that everything after this is made for a pad.
    platform::Device::current().setIdiom(platform::Device::Idiom::Pad);
    platform::ui::Screen::main().resetForTesting();
    auto delegate = std::make_shared<SheetLoggingDelegate>();
    auto sheet = ActionSheet::create("", delegate, "Cancel", "", {"Mail"});
    auto window = platform::ui::Window::create();
    window->makeKeyAndVisible();
    // The source ends at y = 100 + 40 = 140, which is the limit the sheet's top edge is checked
    // against.
    sheet->showFromRect({100, 100, 40, 40}, window, false);
    EXPECT_TRUE(sheet->isPanel());
    EXPECT_EQ(sheet->buttonView(sheet->cancelButtonIndex()), nullptr) << "no cancel button on a pad";
    EXPECT_GE(sheet->frame().minY(), 140) << "below its source";
    // Far from the source and the panel. The tap is reported as a click on the cancel button,
    // index 1 after "Mail" at 0, although no view exists for that button.
    screen_test::tapAt(ActionSheet::sheetWindow(), {700, 900});
    loop().pump();
    EXPECT_EQ(delegate->log, (Log{"clicked 1", "didDismiss 1"}));
}

// With the on-screen keyboard up, a pad's sheet from a bar just above the keyboard goes above the
// bar, not under the keyboard.
TEST_F(AlertViewTest, ActionSheetOnAPadStaysClearOfTheKeyboard) {
    platform::Device::current().setIdiom(platform::Device::Idiom::Pad);
    platform::ui::Screen::main().resetForTesting();
    auto window = platform::ui::Window::create();
    window->makeKeyAndVisible();
    platform::ui::Keyboard::show(window);
    ASSERT_TRUE(platform::ui::Keyboard::isVisible());
    const double keyboardTop = platform::ui::Keyboard::frame().minY();
    // The bar ends exactly where the keyboard begins, so nothing fits between them and the room
    // above the bar is the only choice.
    const platform::ui::Rect bar{0, keyboardTop - 84, 768, 84};
    // There is no cancel button here; "Yes" is the destructive one and has index 0, which the
    // dismissal below uses.
    auto sheet = ActionSheet::create("Return?", {}, "", "Yes");
    sheet->showFromRect(bar, window, false);
    EXPECT_LE(sheet->frame().maxY(), bar.minY()) << "above the bar";
    sheet->dismissWithClickedButtonIndex(0, false);
    // The keyboard must be gone before the second sheet is placed, or that sheet would have to
    // avoid it too.
    platform::ui::Keyboard::hide();
    loop().pump();
    // Without the keyboard the room below the bar is used.
    auto again = ActionSheet::create("Return?", {}, "", "Yes");
    again->showFromRect(bar, window, false);
    EXPECT_GE(again->frame().minY(), bar.maxY());
    again->dismissWithClickedButtonIndex(0, false);
}

}  // namespace

// Two buttons share a row while both titles fit their half; a longer one stacks them, the cancel
// button last, each title whole.
TEST_F(AlertViewTest, TwoButtonsStackWhenATitleDoesNotFitItsHalf) {
    struct Case {
        const char* cancel;
        const char* other;
        // One long title is enough to stack both buttons: in the last case "No" would fit its half
        // easily, but the other title would not.
        bool sideBySide;
    } cases[] = {{"Cancel", "Continue", true}, {"Stay in Terminal", "Go to App Home", false}, {"No", "Return to the App Home", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other);
        auto alert = AlertView::create("Title", "Message", {}, c.cancel, {c.other});
        alert->show();
        const auto cancel = alert->buttonView(alert->cancelButtonIndex());
        const auto other = alert->buttonView(alert->firstOtherButtonIndex());
        ASSERT_TRUE(cancel && other);
        if (c.sideBySide) {
            EXPECT_EQ(cancel->frame().minY(), other->frame().minY());
            EXPECT_LT(cancel->frame().minX(), other->frame().minX()) << "cancel on the left";
        } else {
            // A stacked button spans the whole width of the alert. The cancel button lies below
            // the other although its index is the lower one.
            EXPECT_EQ(cancel->frame().width(), AlertView::kWidth);
            EXPECT_GT(cancel->frame().minY(), other->frame().minY()) << "cancel last";
            // The bottom of the other button plus one button height equals the alert's height, so
            // the cancel row fills the rest with no gap or overlap.
            EXPECT_EQ(alert->bounds().height(), other->frame().maxY() + AlertView::kButtonHeight);
        }
        // The width a button asks for must not exceed the width it was given, otherwise its title
        // would be shortened.
        for (const auto& button : {cancel, other}) EXPECT_LE(button->sizeThatFits({}).width, button->frame().width()) << "whole";
        alert->dismissWithClickedButtonIndex(0, false);
    }
}

// A message from outside may run to pages: the alert keeps it whole but lays out its first
// kilobyte only, cut before a character, so showing and measuring it stays quick.
TEST_F(AlertViewTest, LaysOutAtMostAKilobyteOfALongMessageAndKeepsItWhole) {
    // The piece has a zero byte in the middle, so it is appended with an explicit length of sizeof
    // less the closing zero. Appending it as a plain C string would stop after the first six
    // bytes.
    static const char kPiece[] = "\x1b]0;t\x07\0\xff\xe2\x82\xac refused ";  // a euro sign among controls
    std::string message;
    while (message.size() < 64 * 1024) message.append(kPiece, sizeof kPiece - 1);
    auto alert = AlertView::create("Login Error", message, {}, "OK");
    alert->show();
    EXPECT_EQ(alert->message(), message);
    std::shared_ptr<platform::ui::Label> shown;
    // The title is a label too, so the message label is found as the one whose text differs from
    // the title.
    for (const auto& view : alert->subviews())
        if (auto label = std::dynamic_pointer_cast<platform::ui::Label>(view); label && label->text() != "Login Error") shown = label;
    ASSERT_TRUE(shown);
    const std::string ellipsis = "\u2026";
    // Guards the subtractions below: with a shorter text the unsigned difference would wrap round
    // to a huge position.
    ASSERT_GT(shown->text().size(), ellipsis.size());
    // The limit covers the message bytes alone; the ellipsis, three bytes in UTF-8, comes on top.
    EXPECT_LE(shown->text().size(), AlertView::kMaxLaidOutBytes + ellipsis.size());
    EXPECT_EQ(shown->text().substr(shown->text().size() - ellipsis.size()), ellipsis);
    // Compares bytes with explicit lengths, so the zero bytes and the broken UTF-8 in the message
    // must reach the label unchanged.
    EXPECT_EQ(message.compare(0, shown->text().size() - ellipsis.size(), shown->text(), 0,
                              shown->text().size() - ellipsis.size()),
              0)
        << "the first kilobyte as it was, cut before a character";
    alert->dismissWithClickedButtonIndex(0, false);
}
