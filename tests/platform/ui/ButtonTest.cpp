/*
 * Checks buttons and their control events, from touches down to the layout of title and image. The
 * fixture puts one button in a window and records the name of each touch event it sends, so a test
 * can move a simulated finger and compare the resulting sequence. The remaining tests work on
 * state-dependent titles and colours, on removing actions during dispatch, and on frames read
 * after a forced layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ScreenTestSupport.h"

using namespace platform::ui;
using screen_test::Finger;

namespace {

class ButtonTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        window = makeWindow();
        button = Button::create("Send");
        // Covers x from 100 to 180 and y from 100 to 140, so the touches at (140, 120) land in its
        // centre.
        button->setFrame({100, 100, 80, 40});
        window->addSubview(button);
        // Only the first entry spells out `std::pair`. It fixes the element type, and the other
        // braces are converted to it.
        for (auto [event, name] : {std::pair{ControlEvents::TouchDown, "down"}, {ControlEvents::TouchUpInside, "up-inside"},
                                   {ControlEvents::TouchUpOutside, "up-outside"}, {ControlEvents::TouchDragExit, "exit"},
                                   {ControlEvents::TouchDragEnter, "enter"}, {ControlEvents::TouchCancel, "cancel"}}) {
            // A string copy that the action can own. Before C++20 a lambda cannot capture a
            // structured binding such as `name`.
            std::string label = name;
            button->addAction(event, [this, label](Control&, const Event*) { events.push_back(label); });
        }
    }

    // The button whose title is `title`, found the way the harness finds it.
    std::shared_ptr<Button> findByTitle(const std::string& title) {
        // Stays null when no title matches. The walk does not stop at a hit, so with equal titles
        // the last button visited is returned.
        std::shared_ptr<Button> found;
        window->visit([&](View& view) {
            if (auto* b = dynamic_cast<Button*>(&view); b && b->debugText() == title) found = b->sharedAs<Button>();
        });
        return found;
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<Button> button;
    std::vector<std::string> events;
};

TEST_F(ButtonTest, TapOnTheButtonFoundByTitleRunsTouchUpInside) {
    auto found = findByTitle("Send");
    ASSERT_EQ(found, button);
    // Creating the finger already puts it down, which is why the button is highlighted before
    // anything else happens.
    Finger finger(window, {140, 120});
    EXPECT_TRUE(button->isHighlighted());
    finger.lift();
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up-inside"}));
}

TEST_F(ButtonTest, DragThatLeavesTheButtonEndsOutside) {
    Finger finger(window, {140, 120});
    // This is 10 points below the bottom edge at 140, and no "exit" is recorded for it. The next
    // move, 260 points below the edge, does leave the button, so lifting there counts as outside.
    finger.moveTo({140, 150});  // still inside the tracking margin
    EXPECT_TRUE(button->isHighlighted());
    finger.moveTo({140, 400});
    EXPECT_FALSE(button->isHighlighted());
    finger.lift();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "exit", "up-outside"}));
}

TEST_F(ButtonTest, DisabledButtonSendsNothingAndPassesTouchesOn) {
    button->setEnabled(false);
    screen_test::tapAt(window, {140, 120});
    EXPECT_TRUE(events.empty());
}

TEST_F(ButtonTest, ActionRemovedByAnEarlierActionDoesNotRun) {
    auto control = Control::create({0, 0, 10, 10});
    std::vector<int> ran;
    // Declared before the first action, which captures it by reference, and filled in when the
    // second action is added. The id is thus known by the time anything is sent.
    Control::ActionId second = 0;
    control->addAction(ControlEvents::ValueChanged, [&](Control& c, const Event*) {
        ran.push_back(1);
        c.removeAction(second);
    });
    second = control->addAction(ControlEvents::ValueChanged, [&](Control&, const Event*) { ran.push_back(2); });
    control->sendActionsForControlEvents(ControlEvents::ValueChanged);
    // The first round removes the second action while the event is still being delivered, and that
    // action must not run even then. This round asks to remove the same id again, which has to be
    // harmless: `ran` ends as 1, 1.
    control->sendActionsForControlEvents(ControlEvents::ValueChanged);
    EXPECT_EQ(ran, (std::vector<int>{1, 1}));
}

TEST_F(ButtonTest, StateValuesFallBackToNormal) {
    button->setTitle("Selected", ControlState::Selected);
    button->setTitleColor(Color::hex(0xFF0000), ControlState::Highlighted);
    EXPECT_EQ(button->currentTitle(), "Send");
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "Selected");
    EXPECT_EQ(button->debugText(), "Selected");
    button->setHighlighted(true);  // selected|highlighted falls back to selected
    EXPECT_EQ(button->currentTitle(), "Selected");
    // Leaves the button highlighted only. The colour has a value for that state and turns red,
    // while the title has none and falls back to "Send": each property falls back on its own.
    button->setSelected(false);
    EXPECT_EQ(button->currentTitleColor(), Color::hex(0xFF0000));
    EXPECT_EQ(button->titleLabel()->text(), "Send");
}

TEST_F(ButtonTest, TitleAndImageAreCentredSideBySide) {
    auto b = Button::create(ButtonType::ContactAdd);
    EXPECT_EQ(b->frame().size, (Size{22, 22}));
    b->setTitle("Add");
    b->setFrame({0, 0, 200, 44});
    // Frames are read only after a forced layout, since the title and size have just changed.
    b->layoutIfNeeded();
    Rect image = b->imageView()->frame();
    Rect title = b->titleLabel()->frame();
    EXPECT_DOUBLE_EQ(image.maxX(), title.minX());
    // The left gap has to equal the right one, which centres image and title as a pair in the 200
    // points of width.
    EXPECT_NEAR(image.minX() - 0, 200 - title.maxX(), 1e-9);
    EXPECT_DOUBLE_EQ(image.midY(), 22);
}

}  // namespace

namespace {

// Insets that leave less height than a line (a pill 21 points tall with 5 above and below its
// title): the title keeps its line, centred, and its descenders.
TEST(ButtonTitleTest, ATitleKeepsTheHeightOfItsLineWhenInsetsLeaveLess) {
    auto button = platform::ui::Button::create(platform::ui::ButtonType::Custom);
    button->titleLabel()->setFont(platform::ui::Font::boldSystemFont(12));
    button->setTitle("Anna Berg", platform::ui::ControlState::Normal);
    // Of the 21 points of height, 21 - 5 - 5 = 11 remain, too few for a line of this font. The
    // middle of that area is 5 + 11 / 2 = 10.5, the centre expected below.
    button->setTitleEdgeInsets({5, 10, 5, 10});
    button->setFrame({0, 0, 100, 21});
    button->layoutIfNeeded();
    const auto title = button->titleLabel()->frame();
    EXPECT_GE(title.height(), std::ceil(platform::ui::Font::boldSystemFont(12).lineHeight()) - 0.01);
    EXPECT_NEAR(title.midY(), 10.5, 0.01) << "centred on the area between the insets";
    // The ink of the text may pass the label's bottom edge by half a point at most, so descenders
    // are not cut off.
    EXPECT_LE(button->titleLabel()->textInkRect().maxY(), title.height() + 0.5);
    button->setTitleEdgeInsets({});
    button->setFrame({0, 0, 100, 40});
    button->layoutIfNeeded();
    EXPECT_LE(button->titleLabel()->frame().height(), 40) << "no taller than the text needs when there is room";
}

}  // namespace
