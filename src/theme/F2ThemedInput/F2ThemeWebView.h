#pragma once

#include <memory>

#include "platform/ui/WebView.h"

// A web view whose page fields bring up the keyboard in the current theme's appearance (read
// once, when it is made); other web views keep the default appearance.
class F2ThemeWebView : public platform::ui::WebView {
public:
    static std::shared_ptr<F2ThemeWebView> create(const platform::ui::Rect& frame = {});
    explicit F2ThemeWebView(const platform::ui::Rect& frame = {});
};
