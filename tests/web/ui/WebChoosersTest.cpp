/*
 * Drives the dialogs module directly, with a small delegate in place of a web screen, then works
 * its choosers, alerts, toasts and loading overlay and compares the scripts they answer. The pad
 * shows choosers in a popover, the phone in a modal control or a presented screen, so tests branch
 * on the idiom both to reach a control and to leave it. The calls all carry the same id, so
 * answers are told apart only by their order and by when they are read. Popovers, alerts and
 * windows are looked up through their classes and outlive a single call, so each must be closed
 * before the next check.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/foundation/JsonSerialization.h"
#include "platform/text/Calendar.h"
#include "platform/ui/ActionButtonView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/RecordingWebPageHandler.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "src/shell/ModalControl/F2ModalControl.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "src/web/ui/RuzU/RuzUAction.h"
#include "src/web/ui/RuzU/RuzUDialogsModule.h"
#include "src/web/ui/RuzU/RuzUModuleDelegate.h"
#include "src/web/ui/Web/Pickers/F2WebPickers.h"
#include "testing/harness/ScreenHarness.h"

namespace {

namespace ui = platform::ui;
using testing_support::ScreenHarness;

// The screen a page's module calls come from.
class Host : public RuzUModuleDelegate {
public:
    // On the phone the full-screen prompt and the multiple choice turn up as this screen's
    // presented controller, which is where the tests look for them.
    std::shared_ptr<ui::ViewController> viewController() const override { return screen; }
    std::shared_ptr<F2UserContext> userContext() const override { return context; }
    std::shared_ptr<ui::ViewController> screen = ui::ViewController::create();
    std::shared_ptr<F2UserContext> context = F2UserContext::create({});
};

class WebChoosersTest : public ::testing::TestWithParam<platform::Device::Idiom> {
protected:
    // The screen is put on display before the module gets its delegate, so a chooser has something
    // to appear over from the first call on. The fixture keeps its own hold on the delegate for
    // the whole test.
    WebChoosersTest() : harness_(pad() ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone()) {
        page_->setPageHandler(handler_);
        harness_.show(ui::NavigationController::create(host_->screen));
        host_->screen->setTitle("Page");
        module_.setDelegate(host_);
    }
    ~WebChoosersTest() override {
        // A test that stops at a failed assertion can leave a popover or an alert up. Both are
        // found through their classes, so the next test would see them as its own.
        if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(false);
        ui::AlertView::resetForTesting();
    }
    bool pad() const { return GetParam() == platform::Device::Idiom::Pad; }
    // Ends the picture names, so that the phone and pad runs do not write over each other's files.
    std::string idiom() const { return pad() ? "pad" : "phone"; }
    // Calls the action with the arguments' JSON; the call stays alive as the web view keeps it.
    void call(const std::string& action, const std::string& arguments) {
        // The pump at the end means that whatever the action shows is up when this returns.
        // perform() must give true even for arguments the module turns down, such as a dialog
        // without buttons: that refusal comes as an answer to the page, not as a false here.
        calls_.push_back(RuzUAction::create(page_, "cb", platform::JsonSerialization::tryParse(arguments)));
        ASSERT_TRUE(module_.perform(action, calls_.back()));
        harness_.pump();
    }
    // Returns what was answered since the last reading and empties the recorder. Tests that do not
    // care about an answer still call this, so that it does not show up in the next comparison.
    std::vector<std::string> replies() {
        harness_.pump();
        auto scripts = handler_->scripts();
        handler_->clear();
        return scripts;
    }
    // What the person does to close the pad's popover: a tap outside it.
    void tapOutsidePopover() {
        // For the pad only. The assertions leave just this helper when they fail, and the last one
        // makes sure the popover is really gone before the test goes on.
        const auto popover = F2PopoverController::visiblePopover();
        ASSERT_TRUE(popover);
        ASSERT_TRUE(popover->padPopover());
        popover->padPopover()->tapOutside();
        harness_.pump();
        EXPECT_FALSE(F2PopoverController::visiblePopover());
    }

    ScreenHarness harness_;
    std::shared_ptr<ui::WebView> page_ = ui::WebView::create();
    std::shared_ptr<ui::RecordingWebPageHandler> handler_ = ui::RecordingWebPageHandler::create();
    std::shared_ptr<Host> host_ = std::make_shared<Host>();
    RuzUDialogsModule module_;
    std::vector<std::shared_ptr<RuzUAction>> calls_;
};

using Replies = std::vector<std::string>;

TEST_P(WebChoosersTest, SingleChoiceStartsAtItsDefaultRowAndAnswersTheRowChosen) {
    // Row 2 is answered without the picker being turned, so the default is a real selection and
    // not just a scroll position.
    call("showSingleChoice", R"({"items":["Daily","Weekly","Monthly"],"default_item":2,"title":"Frequency","negativeButton":"Cancel"})");
    harness_.savePng("web-chooser-single-" + idiom());
    harness_.tap("Done");
    EXPECT_EQ(replies(), Replies{R"(RuzU.handleResponse('cb',true,{"cause":"selected_item","selected_index":2});)"});
    // A starting row outside the rows selects nothing: Done answers 0; without rows, the start.
    call("showSingleChoice", R"({"items":["a","b","c"],"default_item":5})");
    harness_.tap("Done");
    // A string in place of the array gives no rows at all. There is nothing to check the start
    // against, so 4 comes back as it was given, while 5 with three rows came back as 0.
    call("showSingleChoice", R"({"items":"abc","default_item":4})");
    harness_.tap("Done");
    // Two calls are read together here; their order is the order in which "Done" was tapped.
    EXPECT_EQ(replies(), (Replies{R"(RuzU.handleResponse('cb',true,{"cause":"selected_item","selected_index":0});)",
                                  R"(RuzU.handleResponse('cb',true,{"cause":"selected_item","selected_index":4});)"}));
    call("showSingleChoice", R"({"items":["a","b"],"negativeButton":"Cancel"})");
    if (pad()) {
        // Leaving without a choice has a different cause on each device: the pad's popover is
        // closed from outside, the phone's control by its negative button. Both answer false.
        tapOutsidePopover();
        EXPECT_EQ(replies(), Replies{R"(RuzU.handleResponse('cb',false,{"cause":"user_cancel"});)"});
    } else {
        harness_.tap("Cancel");
        EXPECT_EQ(replies(), Replies{R"(RuzU.handleResponse('cb',false,{"cause":"negative_button"});)"});
    }
}

TEST_P(WebChoosersTest, TimeAndDatePickersAnswerSecondsOfTheDayAndSinceNineteenSeventy) {
    call("showTimePicker", R"({"title":"Call me at","negativeButton":"Cancel"})");
    // The picker as the person turned it: 09:30 today.
    std::shared_ptr<ui::DatePicker> picker;
    // The same kind of date picker sits in two places: inside the first controller of the
    // popover's navigation on the pad, and directly as the modal control's view on the phone.
    if (pad()) {
        const auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(F2PopoverController::visiblePopover()->contentViewController());
        picker = std::dynamic_pointer_cast<F2WebDatePickerViewController>(navigation->viewControllers().at(0))->datePicker();
    } else {
        picker = std::dynamic_pointer_cast<ui::DatePicker>(F2ModalControl::visibleControl()->controlView());
    }
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->datePickerMode(), ui::DatePickerMode::Time);
    // Starts from today's components and changes only the time, so the picked moment stays on the
    // current day.
    auto parts = platform::text::Calendar::components(platform::Date::now());
    parts.hour = 9, parts.minute = 30, parts.second = 17;
    picker->pickDate(platform::text::Calendar::date(parts));
    harness_.savePng("web-chooser-time-" + idiom());
    harness_.tap("Done");
    // 9 × 3600 + 30 × 60 = 34200. The 17 seconds set above are dropped, so the answer is in whole
    // minutes.
    EXPECT_EQ(replies(), Replies{R"(RuzU.handleResponse('cb',true,{"cause":"positive_button","time":34200});)"});

    call("showDatePicker", R"({"positiveButton":"Pick"})");
    const auto date = pad() ? std::dynamic_pointer_cast<F2WebDatePickerViewController>(
                                  std::dynamic_pointer_cast<ui::NavigationController>(F2PopoverController::visiblePopover()->contentViewController())
                                      ->viewControllers().at(0))->datePicker()
                            : std::dynamic_pointer_cast<ui::DatePicker>(F2ModalControl::visibleControl()->controlView());
    // The half second comes back unchanged: a date is answered as picked, without the rounding a
    // time gets. Tapping "Pick" also shows that the given title replaces "Done".
    date->pickDate(platform::Date{1700000000.5});
    harness_.tap("Pick");
    EXPECT_EQ(replies(), Replies{R"(RuzU.handleResponse('cb',true,{"cause":"positive_button","date":1700000000.5});)"});
}

TEST_P(WebChoosersTest, CalendarStartsOnItsDateOrToday) {
    // A date of 0 is a real date and must not be taken for a missing one; the call without a date
    // below starts on today instead.
    call("showCalendarPicker", R"({"date":0,"title":"Since"})");
    harness_.savePng("web-chooser-calendar-" + idiom());
    harness_.tap("Done");
    EXPECT_EQ(replies(), Replies{R"(RuzU.handleResponse('cb',true,{"cause":"positive_button","date":0.0});)"});
    call("showCalendarPicker", R"({})");
    harness_.tap("Done");
    // With no date given, the answer is the start of the day and not the current moment.
    const auto today = platform::text::Calendar::startOfDay(platform::Date::now()).secondsSince1970;
    const auto reply = replies();
    ASSERT_EQ(reply.size(), 1u);
    const auto open = reply[0].find("\"date\":");
    ASSERT_NE(open, std::string::npos);
    // The key with its quotes and colon, "date":, is 7 characters long, so the number starts at
    // open + 7. std::stod stops at the first character that is not part of it. Comparing as
    // doubles avoids depending on how the number is printed.
    EXPECT_DOUBLE_EQ(std::stod(reply[0].substr(open + 7)), today);
}

TEST_P(WebChoosersTest, MultiChoiceAnswersRowsInTheOrderChecked) {
    // Row 2 starts checked, and "x" is ignored because it is not a row number. Tapping "Equities"
    // then checks row 0 and tapping "FX" unchecks row 2, which leaves [0].
    call("showMultiChoice", R"({"items":["Equities","Bonds","FX"],"selected_items":[2,"x"],"title":"Markets"})");
    harness_.savePng("web-chooser-multi-" + idiom());
    harness_.tap("Equities");
    harness_.tap("FX");
    harness_.tap("Done");
    EXPECT_EQ(replies(), Replies{R"(RuzU.handleResponse('cb',true,{"cause":"positive_button","selected_items":[0]});)"});
    call("showMultiChoice", R"({"items":["a"]})");
    if (pad()) {
        tapOutsidePopover();
        EXPECT_EQ(replies(), Replies{R"(RuzU.handleResponse('cb',false,{"cause":"user_cancel"});)"});
    } else {
        // The call names no negative button, yet the phone's list still offers "Cancel".
        harness_.tap("Cancel");
        EXPECT_EQ(replies(), Replies{R"(RuzU.handleResponse('cb',false,{"cause":"negative_button"});)"});
    }
}

TEST_P(WebChoosersTest, FullScreenTextEntryIsDoneOnlyWithText) {
    call("showPrompt", R"({"style":"full_screen","title":"Note"})");
    std::shared_ptr<F2WebEnterTextViewController> entry;
    // Both devices wrap the text entry in a navigation controller, but the pad holds it in the
    // popover and the phone presents it from the host's screen.
    const auto navigation = pad() ? std::dynamic_pointer_cast<ui::NavigationController>(F2PopoverController::visiblePopover()->contentViewController())
                                  : std::dynamic_pointer_cast<ui::NavigationController>(host_->screen->presentedViewController());
    ASSERT_TRUE(navigation);
    entry = std::dynamic_pointer_cast<F2WebEnterTextViewController>(navigation->viewControllers().at(0));
    ASSERT_TRUE(entry);
    // The button must follow the text both ways: off while empty, on after "Call", and off again
    // after four deletions, one for each letter.
    EXPECT_FALSE(entry->doneButton()->isEnabled());
    entry->textView()->insertText("Call");
    EXPECT_TRUE(entry->doneButton()->isEnabled());
    harness_.savePng("web-chooser-text-" + idiom());
    for (int i = 0; i < 4; ++i) entry->textView()->deleteBackward();
    EXPECT_FALSE(entry->doneButton()->isEnabled());
    entry->textView()->insertText("Call back at 3");
    harness_.tap("Done");
    EXPECT_EQ(replies(), Replies{R"(RuzU.handleResponse('cb',true,{"cause":"positive_button","input":"Call back at 3"});)"});
    // The phone alone has a "Cancel" to tap here. The pad's way out of this entry is covered by
    // the test that closes every chooser.
    if (!pad()) {
        call("showPrompt", R"({"style":"full_screen"})");
        harness_.tap("Cancel");
        EXPECT_EQ(replies(), Replies{R"(RuzU.handleResponse('cb',false,{"cause":"negative_button"});)"});
    }
}

// The alert dialogs of "showDialog" and "showPrompt": buttons in the order negative, positive,
// neutral; each tap answers once; a prompt's positive button waits for its pattern.
TEST_P(WebChoosersTest, AlertDialogsAnswerTheButtonTappedAndPromptsTheirInput) {
    // One dialog: the call, the titles expected from left to right, the position tapped and the
    // answer. The position counts the buttons that are there, so it does not stand for a fixed
    // role: without a positive button, "Later" moves up to 1.
    struct Case {
        const char* action;
        const char* arguments;
        std::vector<std::string> titles;  // as laid out
        long tapped;
        const char* reply;
    };
    const std::vector<Case> cases = {
        {"showDialog", R"({"title":"Save","positiveButton":"OK"})", {"OK"}, 0, R"(RuzU.handleResponse('cb',true,{"cause":"positive_button"});)"},
        {"showDialog", R"({"negativeButton":"No","neutralButton":"Later"})", {"No", "Later"}, 1,
         R"(RuzU.handleResponse('cb',true,{"cause":"neutral_button"});)"},
        {"showDialog", R"({"negativeButton":"No","neutralButton":"Later","positiveButton":"Yes"})", {"No", "Yes", "Later"}, 0,
         R"(RuzU.handleResponse('cb',false,{"cause":"negative_button"});)"},
    };
    // Negative answers false, positive and neutral answer true, and the cause tells those two
    // apart. Each round checks that its alert has gone, so the next one finds exactly one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        call(c.action, c.arguments);
        const auto alerts = ui::AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        std::vector<std::string> titles;
        for (long i = 0; i < alerts[0]->numberOfButtons(); ++i) titles.push_back(alerts[0]->buttonTitleAtIndex(i));
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(alerts[0]->alertViewStyle(), ui::AlertViewStyle::Default);
        alerts[0]->clickButtonAtIndex(c.tapped);
        EXPECT_EQ(replies(), Replies{c.reply});
        EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    }

    // "regex" takes the name of a pattern here, not an expression, while "type" chooses the
    // keyboard; both happen to be "email".
    call("showPrompt", R"({"title":"Mail to","regex":"email","type":"email","placeholder":"Address","negativeButton":"Cancel","positiveButton":"Send"})");
    const auto alerts = ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    const auto prompt = alerts[0];
    const auto field = prompt->textFieldAtIndex(0);
    ASSERT_TRUE(field);
    EXPECT_EQ(prompt->alertViewStyle(), ui::AlertViewStyle::PlainTextInput);
    EXPECT_EQ(field->keyboardType(), ui::KeyboardType::EmailAddress);
    EXPECT_EQ(field->placeholder(), "Address");
    // The person types; "Send" follows the pattern, which knows lower-case letters only.
    ASSERT_TRUE(field->isFirstResponder());
    field->insertText("Jo@Example.com");
    // Button 1 is "Send", because "Cancel" comes before it at 0. The capitals J and E keep the
    // address from matching.
    EXPECT_FALSE(prompt->buttonView(1)->isEnabled());
    // insertText() adds to what is there, so the first address has to be cleared before the second
    // is typed.
    field->setText("");
    field->insertText("jo@example.com");
    EXPECT_TRUE(prompt->buttonView(1)->isEnabled());
    harness_.savePng("web-dialog-prompt-" + idiom());
    prompt->clickButtonAtIndex(1);
    // A prompt answers like a dialog, with the typed text added as "input".
    EXPECT_EQ(replies(), Replies{R"(RuzU.handleResponse('cb',true,{"cause":"positive_button","input":"jo@example.com"});)"});

    // A password prompt hides what is typed. No pattern is given, and the single button sits at
    // index 0.
    call("showPrompt", R"({"type":"password","positiveButton":"OK"})");
    ASSERT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(ui::AlertView::visibleAlerts()[0]->alertViewStyle(), ui::AlertViewStyle::SecureTextInput);
    ui::AlertView::visibleAlerts()[0]->clickButtonAtIndex(0);
    replies();
}

TEST_P(WebChoosersTest, TheLoadingOverlayAnswersAtOnceAndItsDismissalNever) {
    call("showLoadingIndicator", R"({})");
    // Showing the overlay is answered straight away with a bare true: the page does not wait for
    // the overlay to go.
    EXPECT_EQ(replies(), Replies{"RuzU.handleResponse('cb',true);"});
    ASSERT_TRUE(module_.loadingView());
    EXPECT_TRUE(module_.loadingView()->active());
    harness_.savePng("web-loading-" + idiom());
    call("dismissLoadingIndicator", R"({})");
    // The overlay needs time to leave before it counts as inactive. The module still hands out the
    // view after that, so its state can be asked.
    harness_.advance(1);
    EXPECT_FALSE(module_.loadingView()->active());
    EXPECT_TRUE(replies().empty());
}

// A toast answers its call once its notice has gone, and also when there is no window to show it
// over (the page would otherwise wait for ever).
TEST_P(WebChoosersTest, AToastAnswersWhenItsNoticeIsOver) {
    // The shown case has to come first, because the windows hidden for the second case are not
    // brought back inside the loop.
    for (const bool withWindow : {true, false}) {
        SCOPED_TRACE(withWindow ? "shown" : "no window");
        if (!withWindow) {
            for (const auto& window : ui::Window::visibleWindows()) window->setHidden(true);
            ASSERT_FALSE(ui::Window::keyWindow());
        }
        call("showToast", R"({"text":"Saved","duration":"short"})");
        EXPECT_EQ(ui::Window::keyWindow() != nullptr, withWindow);
        if (withWindow) {
            // A short notice lasts 2 s, so at 1.8 s the call must still be unanswered. The 3 s
            // that follow leave ample time for it to fade.
            harness_.advance(1.8);
            EXPECT_TRUE(replies().empty()) << "answered while the notice shows";
        }
        harness_.advance(3);
        EXPECT_EQ(replies(), Replies{"RuzU.handleResponse('cb',true);"});
    }
}

// "long" keeps the notice 3.5 s; any other duration, or none, 2 s.
TEST_P(WebChoosersTest, AToastShowsItsNoticeForTheTimeItAsks) {
    struct Case {
        const char* arguments;
        double seconds;
    };
    // "longer" shows that the word must match "long" exactly; otherwise the short time applies.
    for (const Case& c : {Case{R"({"text":"Saved","duration":"long"})", 3.5}, Case{R"({"text":"Saved","duration":"longer"})", 2},
                          Case{R"({"text":"Saved"})", 2}}) {
        SCOPED_TRACE(c.arguments);
        call("showToast", c.arguments);
        // Looks shortly before the end and well after it: for "long" at 3.3 s and 4.8 s, for the
        // others at 1.8 s and 3.3 s. The short ones must therefore have answered by a time when a
        // long one is still silent.
        harness_.advance(c.seconds - 0.2);
        EXPECT_TRUE(replies().empty()) << "answered while the notice shows";
        harness_.advance(1.5);
        EXPECT_EQ(replies(), Replies{"RuzU.handleResponse('cb',true);"});
    }
}

// A dialog needs a button someone can tap: an empty negative title makes none, so a call with no
// other button is turned down rather than shown as an alert that can never close.
TEST_P(WebChoosersTest, AlertDialogsWithoutATappableButtonAreTurnedDown) {
    // Leaving the negative title out and giving an empty one must come to the same thing, for
    // dialogs and prompts alike. No alert may appear, and the page gets its answer at once.
    for (const char* arguments : {R"({"title":"Stuck"})", R"({"title":"Stuck","negativeButton":""})"}) {
        for (const char* action : {"showDialog", "showPrompt"}) {
            SCOPED_TRACE(std::string(action) + " " + arguments);
            call(action, arguments);
            EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
            EXPECT_EQ(replies(), Replies{R"(RuzU.handleResponse('cb',false,{"cause":"No buttons"});)"});
        }
    }
    // With another button the empty negative title is left out, and the other answers.
    call("showDialog", R"({"negativeButton":"","positiveButton":"OK"})");
    const auto alerts = ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    // An empty title takes no index either: "OK" is the only button and sits at 0.
    ASSERT_EQ(alerts[0]->numberOfButtons(), 1);
    alerts[0]->clickButtonAtIndex(0);
    EXPECT_EQ(replies(), Replies{R"(RuzU.handleResponse('cb',true,{"cause":"positive_button"});)"});
}

// The overlay says "Loading..." unless told otherwise; a whole number of seconds hides it then, and
// a duration that is no number hides it at once.
TEST_P(WebChoosersTest, TheLoadingOverlaysTextAndDuration) {
    struct Case {
        const char* arguments;
        const char* text;
        double shownFor;  // < 0: stays
    };
    // The hide waits as a delayed fade: only timed animations keep it waiting.
    ui::Animation::setMode(ui::Animation::Mode::Timed);
    // In the last case the duration is the string "3". It is not read as three seconds but hides
    // the overlay at once, hence the expected 0.
    for (const Case& c : {Case{R"({})", "Loading...", -1}, Case{R"({"text":"Fetching"})", "Fetching", -1},
                          Case{R"({"duration":3})", "Loading...", 3}, Case{R"({"duration":"3"})", "Loading...", 0}}) {
        SCOPED_TRACE(c.arguments);
        call("showLoadingIndicator", c.arguments);
        EXPECT_EQ(replies(), Replies{"RuzU.handleResponse('cb',true);"});
        const auto overlay = module_.loadingView();
        ASSERT_TRUE(overlay);
        ASSERT_TRUE(overlay->loadingLabel());
        EXPECT_EQ(overlay->loadingLabel()->text(), c.text);
        // Only a real duration has a time before which the overlay must still be up. For 3 this
        // looks at 2.5 s.
        if (c.shownFor > 0) {
            harness_.advance(c.shownFor - 0.5);
            EXPECT_TRUE(overlay->active()) << "hidden before its time";
        }
        // A negative time counts as 0 here, so an overlay that should stay is looked at after 1 s
        // and must still be active, while the one with 3 is looked at well past its end.
        harness_.advance(std::max(c.shownFor, 0.0) + 1);
        EXPECT_EQ(overlay->active(), c.shownFor < 0);
        // Ends each round with the overlay down, whether or not it had already hidden itself, so
        // the next round starts from the same state.
        call("dismissLoadingIndicator", R"({})");
        harness_.advance(1);
        EXPECT_FALSE(overlay->active());
    }
}

// The prompt's "type" picks the keyboard.
TEST_P(WebChoosersTest, APromptsTypePicksItsKeyboard) {
    struct Case {
        const char* type;
        ui::KeyboardType keyboard;
    };
    // "date" has no keyboard of its own here and falls back to the default one.
    for (const Case& c : {Case{"number", ui::KeyboardType::NumberPad}, Case{"phone", ui::KeyboardType::PhonePad},
                          Case{"email", ui::KeyboardType::EmailAddress}, Case{"date", ui::KeyboardType::Default}}) {
        SCOPED_TRACE(c.type);
        call("showPrompt", std::string(R"({"positiveButton":"OK","type":")") + c.type + R"("})");
        const auto alerts = ui::AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->textFieldAtIndex(0)->keyboardType(), c.keyboard);
        // The alert is closed and its answer read away, because the next round expects exactly one
        // visible alert.
        alerts[0]->clickButtonAtIndex(0);
        replies();
    }
}

// Each chooser shows where it starts, Done takes it away, and each way out without a choice
// answers as it should: outside the pad's popover "user_cancel", the phone's Cancel "negative_button".
TEST_P(WebChoosersTest, ChoosersShowTheirStartAndCloseOnEveryWayOut) {
    // Gives the chooser's own controller, the first inside its navigation controller. On the pad a
    // popover must be open when this is called. On the phone it gives null for choosers shown in a
    // modal control, which have no presented controller.
    const auto chooser = [&]() -> std::shared_ptr<ui::ViewController> {
        const auto navigation = pad() ? std::dynamic_pointer_cast<ui::NavigationController>(F2PopoverController::visiblePopover()->contentViewController())
                                      : std::dynamic_pointer_cast<ui::NavigationController>(host_->screen->presentedViewController());
        return navigation ? navigation->viewControllers().at(0) : nullptr;
    };
    // Looks in all three places a chooser can be, so the same check serves both devices and also
    // catches one that opened in the wrong place and stayed.
    const auto closed = [&] { return !F2PopoverController::visiblePopover() && !F2ModalControl::visibleControl() && !host_->screen->presentedViewController(); };

    call("showSingleChoice", R"({"items":["Daily","Weekly","Monthly"],"default_item":2})");
    // The phone's single choice lies in the modal control, so it is reached there and not through
    // the helper above.
    const auto picker = pad() ? std::dynamic_pointer_cast<F2WebPickerViewController>(chooser())->picker()
                              : std::dynamic_pointer_cast<ui::PickerView>(F2ModalControl::visibleControl()->controlView());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->selectedRow(), 2);
    harness_.tap("Done");
    EXPECT_TRUE(closed());
    replies();

    call("showMultiChoice", R"({"items":["Equities","Bonds","FX"],"selected_items":[2]})");
    const auto list = std::dynamic_pointer_cast<F2WebMultichoiceViewController>(chooser());
    ASSERT_TRUE(list);
    // Reads the check marks from the cells each time, so it reports what the list shows now and
    // not what it was given. The three rows match the three items of the call.
    const auto marks = [&] {
        std::vector<bool> checked;
        for (std::size_t row = 0; row < 3; ++row)
            checked.push_back(list->tableView()->cellForRow(ui::IndexPath::forRow(row, 0))->accessoryType() == ui::TableViewCellAccessoryType::Checkmark);
        return checked;
    };
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
    harness_.tap("Equities");
    // Checking one row leaves the other as it was: this list allows several at once.
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, true}));
    harness_.tap("Done");
    EXPECT_TRUE(closed());
    replies();

    // Each entry is an action's name, a space and its arguments in one string, which also serves
    // as the trace text when a round fails.
    for (const char* opening : {R"(showTimePicker {"negativeButton":"Cancel"})", R"(showDatePicker {"negativeButton":"Cancel"})",
                                R"(showCalendarPicker {"negativeButton":"Cancel"})", R"(showPrompt {"style":"full_screen"})"}) {
        SCOPED_TRACE(opening);
        const std::string text = opening;
        // Only the first space divides: "showPrompt" goes before it and the whole JSON after it.
        const auto space = text.find(' ');
        call(text.substr(0, space), text.substr(space + 1));
        // Makes sure the chooser really opened; otherwise the closing check at the end of the
        // round would pass with nothing ever shown.
        ASSERT_FALSE(closed());
        if (pad()) {
            tapOutsidePopover();
            EXPECT_EQ(replies(), Replies{R"(RuzU.handleResponse('cb',false,{"cause":"user_cancel"});)"});
        } else {
            harness_.tap("Cancel");
            EXPECT_EQ(replies(), Replies{R"(RuzU.handleResponse('cb',false,{"cause":"negative_button"});)"});
        }
        // An answer alone is not enough: a chooser that answered but stayed up would fail here,
        // and would also stand in the way of the next round.
        EXPECT_TRUE(closed());
    }
}

// Runs each test for both devices and ends its name in "Phone" or "Pad", so a failure report tells
// which branch was taken.
INSTANTIATE_TEST_SUITE_P(Idioms, WebChoosersTest, ::testing::Values(platform::Device::Idiom::Phone, platform::Device::Idiom::Pad),
                         [](const auto& info) { return info.param == platform::Device::Idiom::Pad ? std::string("Pad") : std::string("Phone"); });

}  // namespace
