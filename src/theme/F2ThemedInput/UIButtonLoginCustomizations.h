#pragma once

#include <functional>
#include <memory>

namespace platform::ui {
class Button;
class TextField;
}

// The clear button of the login and search inputs.
class UIButtonLoginCustomizations {
public:
    UIButtonLoginCustomizations() = delete;

    // A 40 × 40 custom button showing the framework's "login_input_btn_clear.png", running
    // `action` on touch-up-inside (bind it weakly to its target). A missing image leaves it empty.
    static std::shared_ptr<platform::ui::Button> createInputClearButtonWithTarget(std::function<void()> action);
};
