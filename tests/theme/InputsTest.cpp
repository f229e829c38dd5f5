#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebView.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2ThemedInput/F2DarkTextField.h"
#include "src/theme/F2ThemedInput/F2TextField.h"
#include "src/theme/F2ThemedInput/F2TextFieldDelegate.h"
#include "src/theme/F2ThemedInput/F2TextFieldWithBG.h"
#include "src/theme/F2ThemedInput/F2ThemeTextField.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "src/theme/F2ThemedInput/F2ThemeWebView.h"
#include "src/theme/F2ThemedInput/UIBarButtonItemF2Theme.h"
#include "src/theme/F2ThemedInput/UIViewF2Theme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/theme/ThemeFixture.h"

using platform::ui::Rect;

namespace {
class ClearRecorder : public F2TextFieldDelegate {
public:
    void textFieldDidClear(F2TextField& field) override { cleared = &field; }
    F2TextField* cleared = nullptr;
};
}  // namespace

TEST(InputsTest, KeyboardAppearanceFollowsTheThemeAtCreation) {
    for (const char* version : {"12.0", "6.1"}) {
        ThemeScope scope(themeOptions(false, version));
        EXPECT_EQ(F2ThemeTextField::create()->keyboardAppearance(), platform::ui::KeyboardAppearance::Default);  // no theme yet
        KXTheme::setTheme(F2Theme::create());
        auto expected = std::string(version) == "12.0" ? platform::ui::KeyboardAppearance::Dark : platform::ui::KeyboardAppearance::Default;
        EXPECT_EQ(F2ThemeTextField::create()->keyboardAppearance(), expected);
        EXPECT_EQ(F2ThemeTextView::create()->keyboardAppearance(), expected);
        EXPECT_EQ(F2ThemeWebView::create()->keyboardAppearance(), expected);
        EXPECT_EQ(platform::ui::WebView::create()->keyboardAppearance(), platform::ui::KeyboardAppearance::Default);
    }
}

TEST(InputsTest, PaddedFieldLayoutClearButtonAndDelegate) {
    ThemeScope scope(themeOptions(false));
    auto field = F2TextField::create({20, 100, 200, 40});
    field->layoutIfNeeded();
    EXPECT_EQ(field->textField()->frame(), (Rect{10, 10, 180, 20}));
    EXPECT_EQ(field->containerView()->frame().size, (platform::ui::Size{200, 40}));
    field->setPadding(0);
    field->layoutIfNeeded();
    EXPECT_EQ(field->textField()->frame(), (Rect{0, 0, 200, 40}));

    auto clearButton = field->textField()->rightView();
    ASSERT_NE(clearButton, nullptr);
    field->setEnabled(false);
    EXPECT_EQ(field->textField()->rightView(), nullptr);
    field->setEnabled(true);
    ASSERT_NE(field->textField()->rightView(), nullptr);
    EXPECT_NE(field->textField()->rightView(), clearButton);

    auto root = platform::ui::View::create({0, 0, 320, 568});
    root->addSubview(field);
    scope.harness().show(root);
    auto delegate = std::make_shared<ClearRecorder>();
    field->setDelegate(delegate);
    field->textField()->setText("ABC");
    scope.harness().tap(field->textField()->rightView());
    EXPECT_EQ(field->textField()->text(), "");
    EXPECT_TRUE(field->textField()->isFirstResponder());
    EXPECT_EQ(delegate->cleared, field.get());
}

TEST(InputsTest, FieldWithBackgroundInsetsAndPlaceholderPlace) {
    ThemeScope scope(themeOptions(false));
    auto field = F2TextFieldWithBG::create({0, 0, 100, 30});
    field->setTextEdgeInsets({0, 5, 0, 0});
    EXPECT_EQ(field->textRect(field->bounds()), (Rect{5, 0, 95, 30}));
    EXPECT_EQ(field->editingRect(field->bounds()), (Rect{5, 0, 95, 30}));

    field->setPlaceholder("Search");
    Rect at = field->placeholderDrawingRect({0, 0, 100, 31});
    EXPECT_EQ(at.y() * 2, std::round(at.y() * 2));  // on whole device pixels
    EXPECT_NEAR(at.y(), (31 - at.height()) / 2, 0.25);

    auto dark = F2DarkTextField::create({0, 0, 200, 30});
    EXPECT_NE(dark->background(), nullptr);
    EXPECT_EQ(dark->textEdgeInsets().left, 5);
    EXPECT_EQ(dark->font().size, 14);
    EXPECT_EQ(dark->placeholderColor(), platform::ui::Color::white(0.7));
}

TEST(InputsTest, HeaderViewsAndBarItems) {
    ThemeScope scope(themeOptions(false));
    for (bool pad : {false, true}) {
        auto view = pad ? UIViewF2Theme::F2viewForiPadAutocompleteTableViewHeader({0, 0, 320, 24}, "Recent")
                        : UIViewF2Theme::F2viewForTableViewHeader({0, 0, 320, 24}, "Recent");
        auto label = std::dynamic_pointer_cast<platform::ui::Label>(view->viewWithTag(1));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->frame(), (Rect{10, 0, 305, 24}));
        EXPECT_EQ(label->textColor(), UIColorF2Theme::F2amber());
        EXPECT_EQ(view->backgroundColor(), pad ? UIColorF2Theme::F2black() : UIColorF2Theme::F2tableViewHeaderColor());
    }

    auto icon = platform::ui::Image::named("sort_arrow_ascending.png");
    auto withIcon = UIBarButtonItemF2Theme::F2barButtonItemWithTitle("Sort", {70, 31}, icon, nullptr, nullptr);
    auto button = UIBarButtonItemF2Theme::F2insideButton(*withIcon);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->title(platform::ui::ControlState::Normal), "Sort");
    std::shared_ptr<platform::ui::ImageView> iconView;
    for (const auto& subview : button->subviews()) {
        if (auto image = std::dynamic_pointer_cast<platform::ui::ImageView>(subview); image && image->image() == icon) iconView = image;
    }
    ASSERT_NE(iconView, nullptr);
    EXPECT_EQ(iconView->frame().origin, (platform::ui::Point{7, std::floor((31 - 6) / 2.0)}));
    auto plain = UIBarButtonItemF2Theme::F2barButtonItemWithTitle("Sort", {70, 31}, nullptr, nullptr, nullptr);
    for (const auto& subview : UIBarButtonItemF2Theme::F2insideButton(*plain)->subviews()) {
        auto image = std::dynamic_pointer_cast<platform::ui::ImageView>(subview);
        EXPECT_TRUE(!image || image->image() == nullptr);
    }
}
