#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
}
class F2DarkTextField;

// The shared controls of the login and lock screens: the blue and black login buttons with their
// ready-made "Log In", "OK" and "Cancel" forms, the reset button, and the dark field's login look
// and clear button. Images come from the framework bundle; a missing image leaves that state
// plain. Actions run on touch-up-inside (bind them weakly to their target). Main thread.
class F2LoginControls {
public:
    F2LoginControls() = delete;

    static constexpr double kLoginButtonWidth = 290;
    static constexpr double kLoginButtonHeight = 40;

    // 290 × 40, blue stretchable background; black title (30 % when disabled), Avenir Heavy 16.
    static std::shared_ptr<platform::ui::Button> createSmoothBlueLoginButtonWithTarget(std::function<void()> action,
                                                                                       const std::string& text);
    // As the blue one, black background and white title.
    static std::shared_ptr<platform::ui::Button> createBlackLoginButtonWithTarget(std::function<void()> action,
                                                                                  const std::string& text);
    static std::shared_ptr<platform::ui::Button> createLoginButtonWithTarget(std::function<void()> action);
    static std::shared_ptr<platform::ui::Button> createOKButtonWithTarget(std::function<void()> action);
    static std::shared_ptr<platform::ui::Button> createCancelButtonWithTarget(std::function<void()> action);
    // 40 × 40, "login_reset_btn.png", accessibility label "Reset".
    static std::shared_ptr<platform::ui::Button> createLogoutAndWipeButtonWithTarget(std::function<void()> action);

    // The clear button inside the dark field, reaching 4 points past its right edge.
    static void addClearButton(F2DarkTextField& field, const std::shared_ptr<platform::ui::Button>& button);
    // Bold system font 15 for a secure field, Avenir Black 15 otherwise; amber text; placeholder in
    // Avenir Black 12 and the login placeholder colour.
    static void configureForLogin(F2DarkTextField& field);
};
