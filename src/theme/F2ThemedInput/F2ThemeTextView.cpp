/*
 * Builds a multi-line text view that copies the current theme's keyboard appearance once; a later
 * `setTheme` does not change it.
 */
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"

#include "src/theme/F2Theme/KXTheme.h"

std::shared_ptr<F2ThemeTextView> F2ThemeTextView::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2ThemeTextView>(frame);
}

F2ThemeTextView::F2ThemeTextView(const platform::ui::Rect& frame) : TextView(frame) {
    if (auto theme = KXTheme::theme()) setKeyboardAppearance(theme->keyboardAppearance());
}
