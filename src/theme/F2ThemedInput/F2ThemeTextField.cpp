/*
 * Builds a text field that copies the current theme's keyboard appearance; with no theme set, the
 * base field's own setting stays.
 */
#include "src/theme/F2ThemedInput/F2ThemeTextField.h"

#include "src/theme/F2Theme/KXTheme.h"

std::shared_ptr<F2ThemeTextField> F2ThemeTextField::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2ThemeTextField>(frame);
}

F2ThemeTextField::F2ThemeTextField(const platform::ui::Rect& frame) : TextField(frame) {
    if (auto theme = KXTheme::theme()) setKeyboardAppearance(theme->keyboardAppearance());
}
