/*
 * Tests the settings text entry screen with its Done and Cancel handling, the setting cell's
 * control, the section footer's size and the section header's layout. Edits go through a helper
 * that asks the screen first and stores the text only on acceptance, so a refused edit leaves the
 * text as it was. Tests that need presentation, focus, taps or timed animation show a host
 * controller in a harness, present the screen from it, and pump or advance before checking. The
 * cell and footer tests work on bare objects with no harness.
 */
#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextView.h"
#include "src/settings/screens/Cells/F2SettingTableViewCell.h"
#include "src/settings/screens/Cells/F2SettingsTableHeaderView.h"
#include "src/settings/screens/Cells/F2SettingsTableSectionFooterView.h"
#include "src/settings/screens/Entry/F2SettingsTextEntryViewController.h"
#include "testing/harness/ScreenHarness.h"

using platform::Value;
using platform::text::Range;

namespace {

// Proposes replacing `range` of the screen's text with `replacement`; applies it when accepted.
bool edit(F2SettingsTextEntryViewController& screen, Range range, const std::string& replacement) {
    auto& view = *screen.textView();
    // Asking is not free of effects: the clear button follows the proposed text even when the
    // answer is no.
    bool accepted = screen.shouldChangeText(view, range, replacement);
    if (accepted) {
        const std::string& t = view.text();
        // substr cuts by bytes while the range counts characters, so the two agree only for ASCII
        // text, which the starting texts here are. The whole new string is built before setText
        // runs, so t is not read after the text changes.
        view.setText(t.substr(0, range.location) + replacement + t.substr(range.location + range.length));
    }
    return accepted;
}

}  // namespace

// A limit of N lets the text grow to N - 1 characters; edits that do not lengthen the text always
// pass the limit (a text already over it can be shortened); forbidden characters are refused in
// anything typed or pasted, never in a deletion.
TEST(SettingsTextEntryTest, LimitFilterAndDeletions) {
    struct Case {
        const char* name;
        std::string start;
        Range range;
        std::string replacement;
        bool accepted;
    };
    // With a limit of 10 the longest text reachable by typing is 9: 8 + 1 passes, 9 + 1 and 5 + 5
    // do not. Starting at 16, a deletion to 15 passes although still over, while growth to 17 is
    // refused. The last case is an emoji of four UTF-8 bytes but two UTF-16 units: 8 + 2 = 10 is
    // refused, where counting it as one character would give 9 and accept it.
    const Case cases[] = {
        {"ninth character", "abcdefgh", {8, 0}, "i", true},
        {"tenth character", "abcdefghi", {9, 0}, "j", false},
        {"paste reaching the limit", "abcde", {5, 0}, "fghij", false},
        {"paste below the limit", "abcde", {5, 0}, "fghi", true},
        {"replace keeping the length at the limit", "abcdefghi", {0, 1}, "z", true},
        {"delete at the limit", "abcdefghij", {9, 1}, "", true},
        {"delete far over the limit", "abcdefghijklmnop", {3, 1}, "", true},
        {"lengthen while over the limit", "abcdefghijklmnop", {0, 1}, "zz", false},
        {"slash typed", "ab", {2, 0}, "/", false},
        {"slash in a paste", "ab", {2, 0}, "c/d", false},
        {"deleting a slash", "a/b", {1, 1}, "", true},
        {"two-unit character counts twice", "abcdefgh", {8, 0}, "\xF0\x9F\x98\x80", false},
    };
    testing_support::ScreenHarness harness;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = F2SettingsTextEntryViewController::initWithSettingsDictionary(
            Value::dictionary({{"CharacterLimitKey", 10}, {"FilterCharacterKey", "/"}}));
        // Set on the view directly, not through the check, which is how the cases can start from
        // texts of 10 and 16 characters.
        screen->textView()->setText(c.start);
        EXPECT_EQ(edit(*screen, c.range, c.replacement), c.accepted);
    }
    // An empty dictionary means neither limit nor filter, so 5001 characters ending in the
    // otherwise forbidden slash go in at once.
    auto unlimited = F2SettingsTextEntryViewController::initWithSettingsDictionary(Value::dictionary());
    EXPECT_EQ(unlimited->characterLimit(), F2SettingsTextEntryViewController::kNoCharacterLimit);
    EXPECT_TRUE(edit(*unlimited, {0, 0}, std::string(5000, 'x') + "/"));
}

TEST(SettingsTextEntryTest, ClearButtonFollowsTheProposedText) {
    testing_support::ScreenHarness harness;
    auto screen = F2SettingsTextEntryViewController::initWithSettingsDictionary(Value::dictionary({{"CharacterLimitKey", 3}}));
    auto host = platform::ui::ViewController::create();
    harness.show(host);
    host->presentViewController(platform::ui::NavigationController::create(screen), false);
    // The keyboard focus checked next is taken only once the presentation has been processed.
    harness.pump();
    EXPECT_TRUE(screen->textView()->isFirstResponder()) << "the text view takes the keyboard once shown";
    EXPECT_TRUE(screen->clearButton()->isHidden());
    EXPECT_TRUE(edit(*screen, {0, 0}, "a"));
    EXPECT_FALSE(screen->clearButton()->isHidden());
    EXPECT_TRUE(edit(*screen, {0, 1}, ""));
    EXPECT_TRUE(screen->clearButton()->isHidden());
    screen->textView()->setText("abc");
    // Replacing all 3 characters with 4 lengthens the text and breaks the limit of 3. The button
    // was hidden before this, so its showing afterwards comes from the proposed text and not from
    // the verdict.
    EXPECT_FALSE(edit(*screen, {0, 3}, "abcd"));
    EXPECT_FALSE(screen->clearButton()->isHidden()) << "shown by the refused edit's text all the same";
    // The button acts on touch down, not on release.
    screen->clearButton()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchDown);
    EXPECT_EQ(screen->textView()->text(), "");
    EXPECT_TRUE(screen->clearButton()->isHidden());
}

// Through the bar's buttons, as a person closes the screen.
TEST(SettingsModalEntryTest, DoneRunsTheBlockAndClosesUnlessToldCancelNeverRunsIt) {
    testing_support::ScreenHarness harness;
    auto host = platform::ui::ViewController::create();
    harness.show(host);
    // The closing pass comes first and leaves the host with nothing presented, so the second pass
    // can present its own screen. That one stays open after Done and is closed with Cancel.
    for (bool keepOpen : {false, true}) {
        SCOPED_TRACE(keepOpen);
        auto screen = F2SettingsTextEntryViewController::create();
        int runs = 0;
        screen->setDoneBlock([&](F2SettingsModalEntryViewController& s) {
            ++runs;
            // The flag is read after the block returns, so the block can still keep the screen
            // open from inside the very Done that runs it.
            if (keepOpen) s.setDismissOnDone(false);
        });
        auto navigation = platform::ui::NavigationController::create(screen);
        host->presentViewController(navigation, false);
        harness.pump();
        harness.tap("Done");
        harness.pump();
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(host->presentedViewController() == navigation, keepOpen);
        if (keepOpen) {
            harness.tap("Cancel");
            harness.pump();
            EXPECT_EQ(runs, 1);
            EXPECT_FALSE(host->presentedViewController());
        }
    }
}

// The keyboard's will-show notice shrinks the content view to the keyboard's top, with the
// keyboard's own duration and curve; a notice without an end frame changes nothing.
TEST(SettingsTextEntryTest, KeyboardShowingShrinksTheContentViewInStepWithIt) {
    using platform::ui::Keyboard;
    using platform::ui::Rect;
    using Options = testing_support::ScreenHarness::Options;
    for (const auto& [idiom, options] : {std::pair{"phone", Options::phone()}, std::pair{"pad", Options::pad()}}) {
        SCOPED_TRACE(idiom);
        auto timed = options;
        // Animations must take harness time here: the resize is examined while it is still
        // attached to the layer.
        timed.animationMode = platform::ui::Animation::Mode::Timed;
        testing_support::ScreenHarness harness(timed);
        auto host = platform::ui::ViewController::create();
        harness.show(host);
        auto screen = F2SettingsTextEntryViewController::create();
        auto navigation = platform::ui::NavigationController::create(screen);
        navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FormSheet);
        host->presentViewController(navigation, true);
        // Lets the animated presentation finish, so that the frame recorded below is a settled
        // one.
        harness.advance(1);
        ASSERT_TRUE(screen->textView()->isFirstResponder());
        harness.type("Sent from the road");
        harness.savePng(std::string("settings-text-entry-") + idiom);
        const auto& content = screen->contentView();
        // A copy, since content's frame changes under the notices that follow.
        const Rect before = content->frame();
        const auto willShow = [](platform::Value userInfo) {
            platform::Notification notification;
            notification.name = Keyboard::kWillShowNotification;
            notification.userInfo = std::move(userInfo);
            platform::NotificationCenter::defaultCenter().post(notification);
        };

        willShow(platform::Value::dictionary({{Keyboard::kAnimationDurationUserInfoKey, 0.4}}));
        // Longer than the 0.4 seconds announced, so a resize started by mistake would have
        // finished and would show in the frame.
        harness.advance(0.5);
        EXPECT_EQ(content->frame(), before) << "no end frame";

        const Rect docked = Keyboard::frame();
        // Raises the top by 40 and adds 40 to the height, so the bottom edge stays put: y 300 and
        // height 200 become 260 and 240, both ending at 500. The new top differs from the docked
        // one, so the content view has to change again.
        const Rect keyboard{docked.x(), docked.y() - 40, docked.width(), docked.height() + 40};
        willShow(platform::Value::dictionary({{Keyboard::kFrameEndUserInfoKey, Keyboard::valueWithRect(keyboard)},
                                              {Keyboard::kAnimationDurationUserInfoKey, 0.4},
                                              {Keyboard::kAnimationCurveUserInfoKey, 1}}));  // ease in
        // Looked up before time advances, because the animation is over after 0.4 seconds.
        auto resize = std::dynamic_pointer_cast<platform::ui::BasicAnimation>(content->layer()->animationForKey("bounds"));
        ASSERT_TRUE(resize);
        EXPECT_DOUBLE_EQ(resize->duration(), 0.4);
        EXPECT_EQ(resize->timingFunction(), platform::ui::TimingFunction::easeIn());
        harness.advance(0.5);
        // A form sheet need not start at the window's origin, so the keyboard's rectangle is
        // converted into the screen view's coordinates before it is compared with the content's
        // frame.
        const double keyboardTop = screen->view()->convertRectFrom(keyboard, nullptr).y();
        // Makes sure the height expected below is positive.
        EXPECT_GT(keyboardTop, before.y());
        EXPECT_EQ(content->frame(), (Rect{before.x(), before.y(), before.width(), keyboardTop - before.y()}));
    }
}

TEST(SettingCellTest, OnlyTheCurrentControlReachesTheTarget) {
    auto cell = F2SettingTableViewCell::create(platform::ui::TableViewCellStyle::Default, "SwitchCell");
    int changes = 0;
    cell->setTarget([&](F2SettingTableViewCell&) { ++changes; });
    auto first = platform::ui::Switch::create();
    auto second = platform::ui::Switch::create();
    cell->setControl(first);
    first->sendActionsForControlEvents(platform::ui::ControlEvents::ValueChanged);
    cell->setControl(first);  // the same control again: still one listener
    first->sendActionsForControlEvents(platform::ui::ControlEvents::ValueChanged);
    // One call for each of the two events; a second listener from setting the same control again
    // would make it 3.
    EXPECT_EQ(changes, 2);
    cell->setControl(second);
    first->sendActionsForControlEvents(platform::ui::ControlEvents::ValueChanged);
    second->sendActionsForControlEvents(platform::ui::ControlEvents::ValueChanged);
    // Only the second switch adds to the count. The first was let go when it was replaced, so its
    // event leaves the total at 2 before the second raises it to 3.
    EXPECT_EQ(changes, 3);
    // The switch outlives the cell through the local pointer, so the cell has to take its action
    // off the control when it goes.
    cell.reset();
    second->sendActionsForControlEvents(platform::ui::ControlEvents::ValueChanged);  // a gone cell stops listening
    EXPECT_EQ(second->actionCount(platform::ui::ControlEvents::ValueChanged), 0u);
}

TEST(SettingCellTest, FooterSizeAddsTheLabelsMarginsTwice) {
    auto footer = F2SettingsTableSectionFooterView::create();
    EXPECT_EQ(footer->sizeThatFits({320, 100}).width, 0);
    // The origin supplies the margins: 15 on each side gives 30, 10 above and below gives 20. The
    // label's own 200 by 30 does not count, only what its text needs, so a fit of 45 by 18 makes a
    // footer of 75 by 38.
    auto label = platform::ui::Label::create(platform::ui::Rect{15, 10, 200, 30});
    label->setText("Footer");
    footer->setLabel(label);
    auto fit = label->sizeThatFits({320, 100});
    auto size = footer->sizeThatFits({320, 100});
    EXPECT_DOUBLE_EQ(size.width, fit.width + 30);
    EXPECT_DOUBLE_EQ(size.height, fit.height + 20);
}

// The section header comes from its layout: a clear band with the label along its bottom, which
// widens with the table and keeps the face and text the screen gives it.
TEST(SettingsTableHeaderViewTest, LayoutGivesTheLabelThatWidensWithTheHeader) {
    testing_support::ScreenHarness harness;
    auto header = F2SettingsTableHeaderView::headerView();
    ASSERT_TRUE(header);
    auto label = header->textLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->superview().get(), header.get());
    EXPECT_EQ(header->frame().size, (platform::ui::Size{320, 38}));
    EXPECT_EQ(header->backgroundColor(), platform::ui::Color::clear());
    // Measured at the original width of 320 and compared after widening, so the test does not fix
    // the number. With a margin of 20, the right edge would move from 300 to 684.
    const auto margin = header->frame().width() - label->frame().maxX();

    header->setFrame({0, 0, 704, 38});
    // Applies the layout now, so the label's frame read next belongs to the new width.
    header->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(label->frame().x(), 20);
    EXPECT_DOUBLE_EQ(704 - label->frame().maxX(), margin) << "the label widens with the header";
    EXPECT_LE(label->frame().maxY(), 38);

    label->setText("FORWARDING");
    EXPECT_EQ(label->text(), "FORWARDING");
    EXPECT_NE(F2SettingsTableHeaderView::headerView(), header) << "each call makes a new header";
}
