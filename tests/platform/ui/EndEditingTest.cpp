// Ending editing in a view: the first responder inside it is told, even when forced past a refusal.
#include <gtest/gtest.h>

#include <memory>

#include "ScreenTestSupport.h"
#include "platform/ui/Control.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextView.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace {

using namespace platform::ui;

// Refuses to let editing end, and counts how often it was told it ended.
class Stubborn : public TextFieldDelegate, public TextViewDelegate {
public:
    // Both overloads refuse, so an unforced end stops here and the counters stay at 0. A counter
    // can only rise when the end is forced.
    bool shouldEndEditing(TextField&) override { return false; }
    void didEndEditing(TextField&) override { ++fieldEnded; }
    bool shouldEndEditing(TextView&) override { return false; }
    void didEndEditing(TextView&) override { ++viewEnded; }
    int fieldEnded = 0;
    int viewEnded = 0;
};

class EndEditingTest : public screen_test::ScreenTest {};

TEST_F(EndEditingTest, ForcedEndTellsAFieldThatRefuses) {
    auto window = makeWindow();
    auto form = View::create({0, 0, 320, 200});
    auto field = TextField::create({10, 10, 200, 30});
    form->addSubview(field);
    window->addSubview(form);
    auto delegate = std::make_shared<Stubborn>();
    field->setDelegate(delegate);
    int endedActions = 0;
    // The control event is counted apart from the delegate's callback, so the test sees that a
    // forced end reaches both listeners, each exactly once.
    field->addAction(ControlEvents::EditingDidEnd, [&](Control&, const Event*) { ++endedActions; });

    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_TRUE(field->isEditing());
    // The call goes to the form, not the field: the form has to find the first responder among its
    // subviews. A refusal must leave everything as it was, so the field stays first responder and
    // no end is reported.
    EXPECT_FALSE(form->endEditing(false)) << "the delegate says no";
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(delegate->fieldEnded, 0);

    // Forcing returns true although the same delegate still refuses. The window's first responder,
    // the field's editing state and the keyboard must all be cleared together.
    EXPECT_TRUE(form->endEditing(true));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(window->firstResponder(), nullptr);
    EXPECT_FALSE(field->isEditing()) << "told, not just dropped";
    EXPECT_EQ(delegate->fieldEnded, 1);
    EXPECT_EQ(endedActions, 1);
    EXPECT_FALSE(Keyboard::isVisible());

    // A later refusal is asked again: forcing is for that one call.
    ASSERT_TRUE(field->becomeFirstResponder());
    // Resigning directly consults the delegate again, so the field goes on editing after the
    // refusal.
    EXPECT_FALSE(field->resignFirstResponder());
    EXPECT_TRUE(field->isEditing());
}

TEST_F(EndEditingTest, ForcedEndTellsATextViewAndLeavesOtherViewsAlone) {
    auto window = makeWindow();
    auto left = View::create({0, 0, 160, 200});
    auto right = View::create({160, 0, 160, 200});
    auto text = TextView::create({0, 0, 150, 100});
    left->addSubview(text);
    window->addSubview(left);
    window->addSubview(right);
    auto delegate = std::make_shared<Stubborn>();
    text->setDelegate(delegate);

    ASSERT_TRUE(text->becomeFirstResponder());
    // True means that no editing remains inside this view, not that something was ended. The text
    // view sits in the sibling, so it keeps editing and its delegate hears nothing.
    EXPECT_TRUE(right->endEditing(true)) << "nothing being edited inside it";
    EXPECT_TRUE(text->isEditing());
    EXPECT_EQ(delegate->viewEnded, 0);

    // The window is two levels above the text view, so the search has to go deeper than direct
    // subviews.
    EXPECT_TRUE(window->endEditing(true));
    EXPECT_FALSE(text->isEditing());
    EXPECT_FALSE(text->isFirstResponder());
    EXPECT_EQ(delegate->viewEnded, 1);
}

}  // namespace
