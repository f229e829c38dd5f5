#pragma once

#include <memory>

namespace platform::ui {
class ScrollView;
class WebView;
}  // namespace platform::ui

class UIWebViewKXCategory {
public:
    UIWebViewKXCategory() = delete;
    // The web view's scroll view; null for no web view or when asking fails (logged).
    static std::shared_ptr<platform::ui::ScrollView> f2ScrollView(const std::shared_ptr<platform::ui::WebView>& webView);
};
