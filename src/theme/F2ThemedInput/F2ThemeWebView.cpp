#include "src/theme/F2ThemedInput/F2ThemeWebView.h"

#include "src/theme/F2Theme/KXTheme.h"

std::shared_ptr<F2ThemeWebView> F2ThemeWebView::create(const platform::ui::Rect& frame) { return std::make_shared<F2ThemeWebView>(frame); }

F2ThemeWebView::F2ThemeWebView(const platform::ui::Rect& frame) : WebView(frame) {
    if (auto theme = KXTheme::theme()) setKeyboardAppearance(theme->keyboardAppearance());
}
