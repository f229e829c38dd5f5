#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class WebView;
}

// "Legal": the legal page shipped with the application, shown with the bundle as its base, so
// that the page's pictures and style sheets come from the bundle.
class F2InfoLegalViewController : public F2ViewController {
public:
    static constexpr const char* kResource = "F2InfoLegalInformation";

    static std::shared_ptr<F2InfoLegalViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2InfoLegalViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2InfoLegalViewController() override;

    // None when the page is missing or unreadable (the web view then stays empty).
    const std::optional<std::string>& legalText() const { return legalText_; }
    const std::shared_ptr<platform::ui::WebView>& webView() const { return webView_; }

    void viewDidLoad() override;

private:
    std::optional<std::string> legalText_;
    std::shared_ptr<platform::ui::WebView> webView_;
};
