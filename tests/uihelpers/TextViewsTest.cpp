/*
 * Exercises the small text views: a table cell that copies its text, a screen with a text under an
 * image, a search field with its own clear button, and a multiline label drawn by a layer. The
 * cell is driven by posting the menu notification, and the search field by taps and typing through
 * a screen harness. The label's layer is drawn once directly into a bitmap and once through the
 * view renderer, because the two ways show different faults.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/EditActionResponder.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Window.h"
#include "src/shell/User/F2UserContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewRenderer.h"
#include "src/uihelpers/TextViews/F2CopyableUITableViewCell.h"
#include "src/uihelpers/TextViews/F2MultilineLabel.h"
#include "src/uihelpers/TextViews/F2MultilineLabelContentLayer.h"
#include "src/uihelpers/TextViews/F2SearchBarTextFieldWithClearButton.h"
#include "src/uihelpers/TextViews/F2SearchBarTextFieldWithClearButtonDelegate.h"
#include "src/uihelpers/TextViews/F2TextLabelViewController.h"
#include "testing/harness/ScreenHarness.h"

namespace {

TEST(CopyableTableViewCell, CopiesItsTextAndDeselectsWhenTheMenuGoes) {
    auto cell = F2CopyableUITableViewCell::create();
    cell->textLabel()->setText("Build 4.2.1 (abc123)");
    EXPECT_TRUE(cell->canBecomeFirstResponder());
    EXPECT_TRUE(cell->canPerformEditAction(platform::ui::EditAction::Copy));
    EXPECT_FALSE(cell->canPerformEditAction(platform::ui::EditAction::Paste));

    // Selecting this way also turns the selection style to blue and starts listening for the menu
    // to hide. That notification undoes both, so the blue highlight lasts as long as the menu.
    cell->select();
    EXPECT_TRUE(cell->isSelected());
    EXPECT_EQ(cell->selectionStyle(), platform::ui::TableViewCellSelectionStyle::Blue);
    cell->performEditAction(platform::ui::EditAction::Copy);
    EXPECT_EQ(platform::ui::Pasteboard::general()->string(), "Build 4.2.1 (abc123)");

    platform::NotificationCenter::defaultCenter().post(platform::ui::MenuController::kDidHideMenuNotification);
    EXPECT_FALSE(cell->isSelected());
    EXPECT_EQ(cell->selectionStyle(), platform::ui::TableViewCellSelectionStyle::None);
    // The registration went with the menu: selecting by hand now stays selected.
    cell->setSelected(true);
    // The second post finds no listener. A registration left behind would deselect a cell that was
    // selected without a menu.
    platform::NotificationCenter::defaultCenter().post(platform::ui::MenuController::kDidHideMenuNotification);
    EXPECT_TRUE(cell->isSelected());
}

TEST(TextLabelViewController, ShowsTheTextUnderTheImage) {
    auto controller = std::make_shared<F2TextLabelViewController>("No contact selected.", "Contact Details",
                                                                  platform::ui::Image::create(64, 64), F2UserContext::create({}));
    auto window = platform::ui::Window::create(platform::ui::Rect(0, 0, 320, 480));
    window->setRootViewController(controller);
    window->makeKeyAndVisible();
    EXPECT_EQ(controller->title(), "Contact Details");
    // Half of the window's width of 320: the image is centred across the screen, and the label
    // starts exactly where the image ends.
    EXPECT_EQ(controller->imageView()->center().x, 160);
    EXPECT_EQ(controller->label()->frame().y(), controller->imageView()->frame().maxY());
    EXPECT_EQ(controller->label()->text(), "No contact selected.");
    controller->setText("Nobody here");
    EXPECT_EQ(controller->label()->text(), "Nobody here");
}

// Counts the calls, so a press reported twice shows up as well as one not reported.
class ClearEar : public F2SearchBarTextFieldWithClearButtonDelegate {
public:
    void didClearInputText() override { ++clears; }
    int clears = 0;
};

TEST(SearchFieldWithClearButton, ButtonShowsWithTextAndEveryPressIsReported) {
    using Mode = platform::ui::TextFieldViewMode;
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto field = F2SearchBarTextFieldWithClearButton::create({20, 100, 200, 30});
    auto ear = std::make_shared<ClearEar>();
    field->setClearDelegate(ear);
    auto root = platform::ui::View::create();
    root->addSubview(field);
    harness.show(root);
    EXPECT_EQ(field->rightViewMode(), Mode::Never);
    // Gives the field the focus, so that the typing below goes to it.
    harness.tap(field);
    // Two rounds, with no new tap on the field between them: the second shows that the field still
    // takes typing after a clear and that the button reports again. The count must equal the
    // round, 1 and then 2.
    for (int press = 1; press <= 2; ++press) {
        harness.type("ibm");
        EXPECT_EQ(field->rightViewMode(), Mode::Always);
        harness.tap(field->inputClearButton());
        EXPECT_EQ(field->text(), "");
        EXPECT_EQ(field->rightViewMode(), Mode::Never);
        EXPECT_EQ(ear->clears, press);
    }
    // Deleting the text by hand hides the button too, and is no clear.
    harness.type("x");
    EXPECT_EQ(field->rightViewMode(), Mode::Always);
    // Removes the single character typed, so the field is empty without the button having been
    // pressed. The count stays at the 2 from the loop.
    harness.deleteBackward();
    EXPECT_EQ(field->rightViewMode(), Mode::Never);
    EXPECT_EQ(ear->clears, 2);
}

// The renderer draws every layer into the window's one context: the text layer keeps what lies
// beneath it (clearing would punch a transparent hole through the screen).
TEST(MultilineLabel, LayerFollowsTheFrameRoundedOutAndDrawsOverItsBackground) {
    auto label = F2MultilineLabel::create({0, 0, 100.4, 40.2});
    label->setFrame({10, 10, 120.5, 60.25});
    // The layer sits at the label's own origin, not at 10, 10, and its size is rounded up: 120.5
    // by 60.25 becomes 121 by 61, so a fraction of a point is not cut off.
    EXPECT_EQ(label->textLayer()->frame(), platform::ui::Rect(0, 0, 121, 61));
    auto context = platform::ui::GraphicsContext::createBitmap({121, 61}, 1);
    // Fills the bitmap with opaque red first, so anything the layer erases would show as lost red
    // or alpha at the pixel read below.
    context->setFillColor(platform::ui::Color::rgb(1, 0, 0));
    context->fillRect({0, 0, 121, 61});
    label->textLayer()->drawInContext(*context);
    auto image = context->makeImage();
    EXPECT_DOUBLE_EQ(image->pixel(60, 30).alpha, 1);
    EXPECT_DOUBLE_EQ(image->pixel(60, 30).red, 1);
}

// The renderer only asks layers that say they draw: the text layer must say so to show at all.
TEST(MultilineLabel, ItsTextShowsWhenTheLabelIsRendered) {
    auto label = F2MultilineLabel::create({0, 0, 160, 40});
    label->textLayer()->setText("Quarterly results");
    // Goes through the renderer instead of calling the layer directly, since a direct call would
    // draw even if the layer never asked to be drawn.
    EXPECT_FALSE(platform::ui::ViewRenderer::snapshot(*label, 1)->isBlank());
}

}  // namespace
