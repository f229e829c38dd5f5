/*
 * Drives a text field through taps, typing, the return key, the edit menu and the clear button,
 * and checks what its delegate is asked and what the keyboard does. DigitsOnly logs each question
 * before it answers, so refused changes show in its calls as well as accepted ones. The fixture
 * also counts EditingChanged events, which tells edits that took effect from those that were
 * refused. Typing needs the field to be first responder, so tests focus it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/Utf16.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"

using namespace platform::ui;

namespace {

// Accepts only digits, at most `limit` UTF-16 units in all; records what it was asked.
class DigitsOnly : public TextFieldDelegate {
public:
    // The greatest length allowed after the change, not the length of one insertion.
    std::size_t limit = 4;
    std::vector<std::string> calls;
    // Set to false, it makes the field hold on to its focus.
    bool allowEnd = true;

    bool shouldBeginEditing(TextField&) override {
        calls.push_back("shouldBegin");
        return true;
    }
    void didBeginEditing(TextField&) override { calls.push_back("didBegin"); }
    bool shouldEndEditing(TextField&) override {
        calls.push_back("shouldEnd");
        return allowEnd;
    }
    void didEndEditing(TextField&) override { calls.push_back("didEnd"); }
    bool shouldChangeCharacters(TextField& field, platform::text::Range range, const std::string& replacement) override {
        calls.push_back("change " + std::to_string(range.location) + "," + std::to_string(range.length) + " '" + replacement + "'");
        // A deletion has an empty replacement and passes this loop untouched.
        for (char c : replacement) {
            if (c < '0' || c > '9') return false;
        }
        // The length the text would have afterwards. With "123" and "45" typed at the end it is 3
        // - 0 + 2 = 5, over the limit of 4. The subtraction is unsigned and relies on the range
        // lying within the text.
        return platform::text::utf16Length(field.text()) - range.length + platform::text::utf16Length(replacement) <= limit;
    }
};

class TextFieldTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The keyboard's state is shared by the whole process, so it is reset before and after
        // each test.
        Keyboard::resetForTesting();
        window = makeWindow();
        field = TextField::create({20, 20, 200, 30});
        field->setBorderStyle(TextBorderStyle::RoundedRect);
        window->addSubview(field);
        delegate = std::make_shared<DigitsOnly>();
        field->setDelegate(delegate);
        field->addAction(ControlEvents::EditingChanged, [this](Control&, const Event*) { ++changes; });
    }
    void TearDown() override {
        Keyboard::resetForTesting();
        ScreenTest::TearDown();
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<TextField> field;
    std::shared_ptr<DigitsOnly> delegate;
    int changes = 0;
};

TEST_F(TextFieldTest, TapBeginsEditingAndShowsTheKeyboard) {
    screen_test::tapAt(window, {100, 35});
    EXPECT_TRUE(field->isEditing());
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(Keyboard::isVisible());
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"shouldBegin", "didBegin"}));
    EXPECT_TRUE(field->resignFirstResponder());
    EXPECT_FALSE(Keyboard::isVisible());
    EXPECT_EQ(delegate->calls.back(), "didEnd");
}

TEST_F(TextFieldTest, DelegateRefusesCharactersAndSeesUtf16Ranges) {
    // Without focus the field refuses the text by itself, and the limit and digits are not what
    // decides.
    EXPECT_FALSE(field->insertText("1"));  // not editing yet
    ASSERT_TRUE(field->becomeFirstResponder());
    delegate->calls.clear();
    EXPECT_TRUE(field->insertText("12"));
    EXPECT_FALSE(field->insertText("a"));
    EXPECT_TRUE(field->insertText("3"));
    EXPECT_FALSE(field->insertText("45"));  // over the limit
    EXPECT_EQ(field->text(), "123");
    // The accepted "12" and "3". The refused insertions raise no event.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(field->deleteBackward());
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"change 0,0 '12'", "change 2,0 'a'", "change 2,0 '3'",
                                                         "change 3,0 '45'", "change 2,1 ''"}));

    // A character beyond the basic plane is two units, and one backspace removes it whole.
    delegate->limit = 10;
    // The delegate would refuse a character that is not a digit, so it steps aside for the
    // insertion and returns before the deletion to record its range.
    field->setDelegate({});
    EXPECT_TRUE(field->insertText("\xF0\x9F\x98\x80"));
    field->setDelegate(delegate);
    delegate->calls.clear();
    EXPECT_TRUE(field->deleteBackward());
    // The character follows the two units of "12", so the range starts at 2 and is 2 long.
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"change 2,2 ''"}));
    EXPECT_EQ(field->text(), "12");
}

TEST_F(TextFieldTest, SecureEntryNeverShowsItsText) {
    field->setSecureTextEntry(true);
    field->setDelegate({});
    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText("hunter2");
    EXPECT_EQ(field->text(), "hunter2");
    // One bullet for each of the seven characters. The description of the whole window and the
    // accessibility value must not give the text away either.
    EXPECT_EQ(field->debugText(), "\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
    EXPECT_EQ(window->recursiveDescription().find("hunter"), std::string::npos);
    EXPECT_EQ(field->accessibilityValue().find("hunter"), std::string::npos);
    field->selectAll();
    field->copy();
    // The pasteboard may be empty or hold something else; it just must not hold the text.
    EXPECT_NE(Pasteboard::general()->string(), std::optional<std::string>("hunter2"));
}

TEST_F(TextFieldTest, ReturnEndsEditingOnlyWithAnEndOnExitAction) {
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->pressReturn());
    // With no action for EditingDidEndOnExit the return key is accepted but leaves the focus where
    // it is.
    EXPECT_TRUE(field->isEditing());
    int exits = 0;
    field->addAction(ControlEvents::EditingDidEndOnExit, [&](Control&, const Event*) { ++exits; });
    EXPECT_TRUE(field->pressReturn());
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(field->isEditing());
}

TEST_F(TextFieldTest, RefusedEndKeepsEditingAndFocusMovesWithTheKeyboardUp) {
    ASSERT_TRUE(field->becomeFirstResponder());
    auto other = TextField::create({20, 80, 200, 30});
    window->addSubview(other);
    delegate->allowEnd = false;
    // Another field can take the focus only if the present one agrees to end. When it refuses,
    // nothing changes.
    EXPECT_FALSE(other->becomeFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    delegate->allowEnd = true;
    int hides = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        Keyboard::kWillHideNotification, [&](const platform::Notification&) { ++hides; });
    EXPECT_TRUE(other->becomeFirstResponder());
    EXPECT_FALSE(field->isEditing());
    EXPECT_TRUE(Keyboard::isVisible());
    // Focus went straight from one field to the other, so the keyboard must not even announce that
    // it will hide.
    EXPECT_EQ(hides, 0);
}

TEST_F(TextFieldTest, EditMenuActionsGoThroughTheDelegate) {
    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText("12");
    // Reaches the field as the window's first responder through the KeyInput interface, and not by
    // the field's own type.
    KeyInput* input = dynamic_cast<KeyInput*>(window->firstResponder().get());
    ASSERT_EQ(input, field.get());
    EXPECT_TRUE(input->insertText("34"));
    // Nothing is selected after typing, so there is nothing to copy.
    EXPECT_FALSE(field->canPerformEditAction(EditAction::Copy));
    field->performEditAction(EditAction::Select);
    EXPECT_EQ(field->selectedRange(), (platform::text::Range{0, 4}));
    field->performEditAction(EditAction::Cut);
    // Cutting asks the delegate with an empty replacement, which it accepts.
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(Pasteboard::general()->string(), std::optional<std::string>("1234"));
    Pasteboard::general()->setString("9x");
    field->performEditAction(EditAction::Paste);  // the delegate refuses letters
    EXPECT_EQ(field->text(), "");
    // The paste is judged as a whole: the "9" does not get in without the "x".
    EXPECT_EQ(delegate->calls.back(), "change 0,0 '9x'");
}

TEST_F(TextFieldTest, ClearButtonAsksTheDelegateAndEmptiesTheField) {
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    field->setText("42");
    EXPECT_FALSE(field->isClearButtonShown());
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->isClearButtonShown());
    Rect clear = field->clearButtonRect(field->bounds());
    // The text must stop before the button; the tiny allowance is for rounding.
    EXPECT_LT(field->textRect(field->bounds()).maxX(), clear.minX() + 1e-9);
    screen_test::tapAt(window, field->convertPoint(clear.center(), nullptr));
    EXPECT_EQ(field->text(), "");
    // Only the clearing counts. Setting the text from code raised no event.
    EXPECT_EQ(changes, 1);
}

}  // namespace
