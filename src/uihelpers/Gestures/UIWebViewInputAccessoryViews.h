#pragma once

namespace platform::ui {
class WebView;
}

// Hides the bar shown above the keyboard while a web view's editable content is edited (the
// rich-text mail body turns it off).
class UIWebViewInputAccessoryViews {
public:
    UIWebViewInputAccessoryViews() = delete;
    // Hiding twice changes nothing further; showing again restores the bar.
    static void setHideInputAccessoryView(platform::ui::WebView& webView, bool hide);
    static bool hideInputAccessoryView(const platform::ui::WebView& webView);
};
