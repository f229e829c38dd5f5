// The add-widget popover: which buttons it shows for the two states, their drawing, and taps.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/home/ui/Appender/F2WidgetAddViewController.h"
#include "src/home/ui/Appender/F2WidgetAddViewControllerDelegate.h"
#include "src/home/ui/Appender/F2WidgetAddViewMaker.h"
#include "tests/home/ui/WidgetRig.h"

namespace widgets_test {
namespace {

using AddView = F2WidgetAddViewController;

TEST(WidgetAddViewTest, TheStatesDecideTheButtons) {
    struct Case {
        const char* what;
        std::uint32_t banner, widgets;
        std::vector<std::string> names;  // top to bottom
        std::vector<bool> enabled;
    };
    // A hidden button is not created at all, and its getter returns null. The names therefore list
    // just the buttons that exist, with the banner's above the widgets' one, and a done button is
    // there but disabled.
    const Case cases[] = {
        {"widgets only", AddView::kButtonHidden, AddView::kButtonEnabled, {"Save to Home Widgets"}, {true}},
        {"both done", AddView::kButtonDone, AddView::kButtonDone, {"Saved as Home Banner", "Saved to Home Widgets"}, {false, false}},
        {"banner to do, widgets done", AddView::kButtonEnabled, AddView::kButtonDone,
         {"Make this my Home Banner", "Saved to Home Widgets"}, {true, false}},
        {"nothing", AddView::kButtonHidden, AddView::kButtonHidden, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WidgetRig rig;
        auto screen = AddView::create(rig.context);
        // Both states are set before the view is loaded, so that the buttons are built from them.
        screen->setAddToBannerButtonState(c.banner);
        screen->setAddToWidgetsButtonState(c.widgets);
        screen->loadViewIfNeeded();
        std::vector<std::shared_ptr<platform::ui::Button>> buttons;
        // Keeps the order from top to bottom and drops the missing button, so that the index
        // matches the expected names.
        for (const auto& b : {screen->bannerButton(), screen->widgetsButton()}) {
            if (b) buttons.push_back(b);
        }
        ASSERT_EQ(buttons.size(), c.names.size());
        double width = 0;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->accessibilityLabel(), c.names[i]);
            EXPECT_EQ(buttons[i]->isEnabled(), c.enabled[i]);
            // The first button starts at 0 and the next one 5 points below the end of the one
            // before. A single widgets button moves up to 0 and leaves no gap for the missing
            // banner button.
            EXPECT_EQ(buttons[i]->frame().y(), i == 0 ? 0 : buttons[i - 1]->frame().maxY() + 5);
            EXPECT_GT(buttons[i]->frame().height(), 0);
            width = std::max(width, buttons[i]->frame().width());
        }
        // The screen is as wide as its widest button and ends where the last one ends, with no
        // margin below. Without buttons the size is 0 × 0, and back() is not called on the empty
        // list.
        const platform::ui::Size expected{width, buttons.empty() ? 0 : buttons.back()->frame().maxY()};
        EXPECT_EQ(screen->mainView()->frame().size, expected);
        EXPECT_EQ(screen->preferredContentSize(), expected);
    }
}

TEST(WidgetAddViewTest, ButtonDrawingFollowsKindAndState) {
    WidgetRig rig;
    // The second argument says whether the button is still to be used: false gives the done form
    // with its check mark, true the plain text.
    const auto label = F2WidgetAddViewMaker::labelViewForButton(F2WidgetAddViewMaker::kBannerButton, false);
    ASSERT_EQ(label->subviews().size(), 2u) << "a done button shows a check mark before its text";
    const auto check = std::dynamic_pointer_cast<platform::ui::ImageView>(label->subviews()[0]);
    const auto text = std::dynamic_pointer_cast<platform::ui::Label>(label->subviews()[1]);
    ASSERT_TRUE(check && text);
    EXPECT_NE(check->image(), nullptr);
    EXPECT_EQ(text->text(), "Saved as Home Banner");
    // The text begins 5 points after the check mark, and the label ends exactly where its text
    // ends.
    EXPECT_EQ(text->frame().x(), check->frame().maxX() + 5);
    EXPECT_EQ(label->frame().width(), text->frame().maxX());
    EXPECT_EQ(F2WidgetAddViewMaker::labelViewForButton(F2WidgetAddViewMaker::kWidgetsButton, true)->subviews().size(), 1u);

    const auto pictures = F2WidgetAddViewMaker::imagesContainerForButton(F2WidgetAddViewMaker::kWidgetsButton, true);
    const auto portrait = F2WidgetAddViewMaker::portraitImageForButton(F2WidgetAddViewMaker::kWidgetsButton, true);
    const auto landscape = F2WidgetAddViewMaker::landscapeImageForButton(F2WidgetAddViewMaker::kWidgetsButton, true);
    ASSERT_TRUE(portrait && landscape);
    // The two pictures stand side by side with 20 points between them, and the container is as
    // high as the taller one.
    EXPECT_EQ(pictures->frame().width(), portrait->size().width + 20 + landscape->size().width);
    EXPECT_EQ(pictures->frame().height(), std::max(portrait->size().height, landscape->size().height));

    const auto whole = F2WidgetAddViewMaker::makeViewForButton(F2WidgetAddViewMaker::kWidgetsButton, true);
    // The width is fixed at 350 while the height follows the contents: 14 points above the first
    // subview and 14 below the second. If the second ended at 200, the view would be 214 high.
    EXPECT_EQ(whole->frame().width(), 350);
    EXPECT_EQ(whole->frame().height(), whole->subviews()[1]->frame().maxY() + 14);
    EXPECT_EQ(whole->subviews()[0]->frame().y(), 14);

    // A kind that the maker does not know gives an empty text and a null image rather than a
    // failure. The text is a C string, so it is compared by content and not by address.
    EXPECT_STREQ(F2WidgetAddViewMaker::textForButton(7, true), "");
    EXPECT_EQ(F2WidgetAddViewMaker::portraitImageForButton(7, true), nullptr);
}

// Answers for the widgets button alone; the banner's methods keep the defaults of the base class,
// which gives the test a tap that nobody answers.
struct TapDelegate : F2WidgetAddViewControllerDelegate {
    bool respondsToDidTapAddToWidgets() const override { return true; }
    void widgetAddViewControllerDidTapAddToWidgets(F2WidgetAddViewController&) override { ++widgetTaps; }
    int widgetTaps = 0;
};

TEST(WidgetAddViewTest, ATapThatTheDelegateAnswersMarksTheButtonDone) {
    WidgetRig rig;
    auto screen = AddView::create(rig.context);
    auto delegate = std::make_shared<TapDelegate>();
    screen->setDelegate(delegate);
    screen->setAddToBannerButtonState(AddView::kButtonEnabled);
    screen->setAddToWidgetsButtonState(AddView::kButtonEnabled);
    rig.harness.show(screen);
    rig.harness.pump();

    // Both buttons start enabled, so the change to the disabled state can come from the tap alone.
    const auto& widgets = screen->widgetsButton();
    EXPECT_NE(widgets->currentBackgroundImage(), widgets->backgroundImage(platform::ui::ControlState::Disabled));
    rig.harness.tap(widgets);
    // The delegate is told once, and the button then changes in place: it is disabled, its label
    // turns from "Save to" into "Saved to", and the disabled background is drawn.
    EXPECT_EQ(delegate->widgetTaps, 1);
    EXPECT_FALSE(widgets->isEnabled());
    EXPECT_EQ(widgets->accessibilityLabel(), "Saved to Home Widgets");
    EXPECT_EQ(widgets->currentBackgroundImage(), widgets->backgroundImage(platform::ui::ControlState::Disabled));

    // The delegate does not answer the banner tap: nothing happens and the button stays enabled.
    rig.harness.tap(screen->bannerButton());
    EXPECT_TRUE(screen->bannerButton()->isEnabled());
    screen->setDelegate(nullptr);
    // The handler is called directly, this time with no delegate at all; the button must stay
    // enabled here as well.
    screen->didTapAddToBanner(*screen->bannerButton());
    EXPECT_TRUE(screen->bannerButton()->isEnabled());
}

}  // namespace
}  // namespace widgets_test
