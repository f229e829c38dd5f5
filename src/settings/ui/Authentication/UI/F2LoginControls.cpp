/*
 * Builds the login buttons and styles the dark text field. The text buttons all pass through one
 * helper, so a change to size, font or state handling there reaches every blue and black button,
 * while the variants choose only images, title and title colour. Actions are attached through a
 * shared wrapper that the reset button uses too.
 */
#include "src/settings/ui/Authentication/UI/F2LoginControls.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2ThemedInput/F2DarkTextField.h"
#include "src/theme/F2ThemedInput/UITextFieldLoginCustomizations.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace ui = platform::ui;

namespace {

std::shared_ptr<ui::Image> bundleImage(const char* name) {
    auto bundle = R2Ezo::bundle();
    // Null when the framework bundle is missing; callers pass it on as the image.
    return bundle ? bundle->imageNamed(name) : nullptr;
}

std::shared_ptr<ui::Image> stretchableImage(const char* name) {
    auto image = bundleImage(name);
    // The 8-point edges keep their size and the middle stretches, so one image can fill a button
    // of a different size.
    return image ? image->stretchable({8, 8, 8, 8}) : nullptr;
}

void onTouchUpInside(ui::Button& button, std::function<void()> action) {
    button.addAction(ui::ControlEvents::TouchUpInside, [action = std::move(action)](ui::Control&, const ui::Event*) {
        // Calling an empty std::function would throw, so a button created without an action simply
        // does nothing when touched.
        if (action) action();
    });
}

std::shared_ptr<ui::Button> loginButton(std::function<void()> action, const std::string& text, const char* normal,
                                        const char* selected, const char* disabled, const ui::Color& titleColor) {
    auto button = ui::Button::create(ui::ButtonType::Custom,
                                     {0, 0, F2LoginControls::kLoginButtonWidth, F2LoginControls::kLoginButtonHeight});
    button->setBackgroundImage(stretchableImage(normal), ui::ControlState::Normal);
    button->setBackgroundImage(stretchableImage(selected), ui::ControlState::Highlighted);
    button->setBackgroundImage(stretchableImage(disabled), ui::ControlState::Disabled);
    button->setTitle(text, ui::ControlState::Normal);
    button->setTitleColor(titleColor, ui::ControlState::Normal);
    // Only the opacity changes: black becomes (0, 0, 0, 0.3) and white (1, 1, 1, 0.3), so the
    // helper needs no separate disabled colour.
    button->setTitleColor(ui::Color(titleColor.red, titleColor.green, titleColor.blue, 0.3), ui::ControlState::Disabled);
    // If the theme font is unavailable, the title keeps the button's default font.
    if (auto font = UIFontF2Theme::F2avenirHeavy(16)) button->titleLabel()->setFont(*font);
    onTouchUpInside(*button, std::move(action));
    return button;
}

}  // namespace

std::shared_ptr<ui::Button> F2LoginControls::createSmoothBlueLoginButtonWithTarget(std::function<void()> action, const std::string& text) {
    return loginButton(std::move(action), text, "login_btn_blue_8_1_8_normal.png", "login_btn_blue_8_1_8_selected.png",
                       "login_btn_blue_8_1_8_disabled.png", ui::Color::black());
}

std::shared_ptr<ui::Button> F2LoginControls::createBlackLoginButtonWithTarget(std::function<void()> action, const std::string& text) {
    return loginButton(std::move(action), text, "login_btn_black_8_1_8_normal.png", "login_btn_black_8_1_8_selected.png",
                       "login_btn_black_8_1_8_disabled.png", ui::Color::whiteColor());
}

std::shared_ptr<ui::Button> F2LoginControls::createLoginButtonWithTarget(std::function<void()> action) {
    return createSmoothBlueLoginButtonWithTarget(std::move(action), "Log In");
}

std::shared_ptr<ui::Button> F2LoginControls::createOKButtonWithTarget(std::function<void()> action) {
    // The title is only a starting value: the update page takes this button and retitles it
    // "Update", so changes to its look show there as well.
    return createSmoothBlueLoginButtonWithTarget(std::move(action), "OK");
}

std::shared_ptr<ui::Button> F2LoginControls::createCancelButtonWithTarget(std::function<void()> action) {
    return createBlackLoginButtonWithTarget(std::move(action), "Cancel");
}

std::shared_ptr<ui::Button> F2LoginControls::createLogoutAndWipeButtonWithTarget(std::function<void()> action) {
    // Built without the shared helper because it has an icon instead of a title and stretchable
    // background; the accessibility label supplies the text that the icon lacks.
    auto button = ui::Button::create(ui::ButtonType::Custom, {0, 0, 40, 40});
    button->setImage(bundleImage("login_reset_btn.png"), ui::ControlState::Normal);
    button->setAccessibilityLabel("Reset");
    onTouchUpInside(*button, std::move(action));
    return button;
}

void F2LoginControls::addClearButton(F2DarkTextField& field, const std::shared_ptr<ui::Button>& button) {
    UITextFieldLoginCustomizations::addClearButton(field, button, -4);
}

void F2LoginControls::configureForLogin(F2DarkTextField& field) {
    // The secure flag is read once, here, so it has to be set on the field before this call;
    // switching it later doesn't change the font. The explicit optional gives both branches the
    // same type, since the theme font may be absent while the system font is not. With no theme
    // font the field keeps the font it had.
    auto font = field.isSecureTextEntry() ? std::optional<ui::Font>(ui::Font::boldSystemFont(15)) : UIFontF2Theme::F2avenirBlack(15);
    if (font) field.setFont(*font);
    field.setTextColor(UIColorF2Theme::F2amber());
    field.setPlaceholderFont(UIFontF2Theme::F2avenirBlack(12));
    field.setPlaceholderColor(UIColorF2Theme::F2loginPlaceholderText());
}
