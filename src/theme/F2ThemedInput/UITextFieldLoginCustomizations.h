#pragma once

#include <memory>

namespace platform::ui {
class Button;
class TextField;
}

// Placing a clear button inside a text field.
class UITextFieldLoginCustomizations {
public:
    UITextFieldLoginCustomizations() = delete;

    // Puts the button inside the field, `rightInset` from its right edge and centred vertically,
    // keeping that place as the field resizes.
    static void addClearButton(platform::ui::TextField& field, const std::shared_ptr<platform::ui::Button>& button, double rightInset);
};
