#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "src/settings/ui/Authentication/UI/F2AuthUtil.h"
#include "src/settings/ui/Authentication/UI/F2LoginControls.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2ThemedInput/F2DarkTextField.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "testing/harness/ScreenHarness.h"

namespace ui = platform::ui;

TEST(F2AuthUtilTest, CharacterRules) {
    struct Case {
        const char* text;
        bool token, username;
    } cases[] = {
        {"", false, true},
        {"0000", true, true},
        {"12 34", false, false},
        {"12\n34", false, false},
        {"1234a", false, true},
        {"j.smith", false, true},
        {"j\xC2\xA0smith", false, false},  // no-break space
        {"\xE2\x80\xA8", false, false},    // line separator
        {"\xD9\xA3", false, true},         // a digit of another script is no token digit
        {"\xFF", false, false},            // malformed UTF-8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(F2AuthUtil::isValidVFobToken(c.text), c.token) << c.text;
        EXPECT_EQ(F2AuthUtil::containsOnly(c.text, F2AuthUtil::validUsernameCharacterSet()), c.username) << c.text;
        EXPECT_EQ(F2AuthUtil::containsOnly(c.text, F2AuthUtil::validVFobSyncCharacterSet()), c.username) << c.text;
    }
}

TEST(LoginControlsTest, ButtonsAndTheDarkFieldsLoginLook) {
    testing_support::ScreenHarness harness;
    int presses = 0;
    auto press = [&presses] { ++presses; };
    struct Case {
        std::shared_ptr<ui::Button> button;
        const char* title;
    } cases[] = {
        {F2LoginControls::createLoginButtonWithTarget(press), "Log In"},
        {F2LoginControls::createOKButtonWithTarget(press), "OK"},
        {F2LoginControls::createCancelButtonWithTarget(press), "Cancel"},
    };
    auto root = ui::View::create({0, 0, 320, 568});
    double y = 40;
    for (const auto& c : cases) {
        EXPECT_EQ(c.button->title(ui::ControlState::Normal), std::optional<std::string>(c.title));
        EXPECT_EQ(c.button->frame().size, (ui::Size{290, 40}));
        EXPECT_TRUE(c.button->backgroundImage(ui::ControlState::Disabled)) << c.title;
        c.button->setFrame({15, y, 290, 40});
        y += 50;
        root->addSubview(c.button);
    }
    auto reset = F2LoginControls::createLogoutAndWipeButtonWithTarget(press);
    EXPECT_EQ(reset->accessibilityLabel(), "Reset");
    EXPECT_TRUE(reset->image(ui::ControlState::Normal));
    reset->setFrame({140, y, 40, 40});
    root->addSubview(reset);
    harness.show(root);
    harness.tap("Log In");
    harness.tap("Cancel");
    harness.tap("Reset");
    EXPECT_EQ(presses, 3);

    auto field = F2DarkTextField::create({15, 300, 290, 40});
    auto clear = ui::Button::create(ui::ButtonType::Custom, {0, 0, 40, 40});
    F2LoginControls::addClearButton(*field, clear);
    EXPECT_EQ(clear->frame().x(), 290 - 40 + 4);
    // Secure and plain fields differ in their face only; switching back and forth follows it.
    struct FieldCase {
        bool secure;
        std::optional<ui::Font> font;
    } fieldCases[] = {
        {true, ui::Font::boldSystemFont(15)},
        {false, UIFontF2Theme::F2avenirBlack(15)},
        {true, ui::Font::boldSystemFont(15)},
    };
    ASSERT_NE(fieldCases[0].font, fieldCases[1].font);
    for (const auto& c : fieldCases) {
        SCOPED_TRACE(c.secure ? "secure" : "not secure");
        field->setSecureTextEntry(c.secure);
        F2LoginControls::configureForLogin(*field);
        EXPECT_EQ(std::optional<ui::Font>(field->font()), c.font);
        EXPECT_EQ(field->textColor(), UIColorF2Theme::F2amber());
        EXPECT_EQ(field->placeholderColor(), UIColorF2Theme::F2loginPlaceholderText());
        ASSERT_TRUE(field->placeholderFont());
        EXPECT_EQ(field->placeholderFont()->size, 12);
    }
}

namespace {

bool samePixels(const ui::Image& a, const ui::Image& b) {
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) return false;
    for (int y = 0; y < a.pixelHeight(); ++y)
        for (int x = 0; x < a.pixelWidth(); ++x)
            if (a.rawPixel(x, y) != b.rawPixel(x, y)) return false;
    return true;
}

}  // namespace

// The blue buttons (Log In, OK) carry black titles, the black one (Cancel) white titles; each
// state has its own picture stretched between 8-point caps, and a disabled title is its colour at
// 0.3.
TEST(LoginControlsTest, BlueAndBlackButtonsHaveTheirPicturesAndTitleColours) {
    testing_support::ScreenHarness harness;
    struct Case {
        std::shared_ptr<ui::Button> button;
        const char* pictures;
        ui::Color title;
    } cases[] = {
        {F2LoginControls::createLoginButtonWithTarget({}), "login_btn_blue_8_1_8_", ui::Color::black()},
        {F2LoginControls::createOKButtonWithTarget({}), "login_btn_blue_8_1_8_", ui::Color::black()},
        {F2LoginControls::createCancelButtonWithTarget({}), "login_btn_black_8_1_8_", ui::Color::whiteColor()},
    };
    const std::pair<ui::ControlState, const char*> states[] = {
        {ui::ControlState::Normal, "normal"}, {ui::ControlState::Highlighted, "selected"}, {ui::ControlState::Disabled, "disabled"}};
    const auto bundle = R2Ezo::bundle();
    ASSERT_TRUE(bundle);
    ASSERT_FALSE(samePixels(*bundle->imageNamed("login_btn_blue_8_1_8_normal.png"), *bundle->imageNamed("login_btn_black_8_1_8_normal.png")));
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.button->title(ui::ControlState::Normal));
        for (const auto& [state, suffix] : states) {
            const auto shown = c.button->backgroundImage(state);
            const auto expected = bundle->imageNamed(std::string(c.pictures) + suffix + ".png");
            ASSERT_TRUE(shown && expected) << suffix;
            EXPECT_TRUE(samePixels(*shown, *expected)) << suffix;
            EXPECT_EQ(shown->capInsets(), (ui::EdgeInsets{8, 8, 8, 8})) << suffix;
        }
        EXPECT_EQ(c.button->titleColor(ui::ControlState::Normal), std::optional<ui::Color>(c.title));
        EXPECT_EQ(c.button->titleColor(ui::ControlState::Disabled),
                  std::optional<ui::Color>(ui::Color(c.title.red, c.title.green, c.title.blue, 0.3)));
        EXPECT_EQ(std::optional<ui::Font>(c.button->titleLabel()->font()), UIFontF2Theme::F2avenirHeavy(16));
    }
}
