#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class WebView;
}

// The modal page that explains the alerts feature: "AlertsInformation.html" of the bundle in a web
// view, with "Done".
class F2AlertsInformationViewController : public F2ViewController {
public:
    static constexpr const char* kTitleKey = "Kestrolan Alert Catcher";

    static void presentAlertsInformationFromViewController(const std::shared_ptr<F2ViewController>& presenter);
    static std::shared_ptr<F2AlertsInformationViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2AlertsInformationViewController(const std::shared_ptr<F2UserContext>& userContext);

    void viewDidLoad() override;
    const std::shared_ptr<platform::ui::WebView>& webView() const { return m_webView; }
    void setWebView(std::shared_ptr<platform::ui::WebView> webView) { m_webView = std::move(webView); }
    // The page loaded when the view loads (none: an empty page).
    const std::optional<std::string>& content() const { return m_content; }
    void setContent(std::optional<std::string> content) { m_content = std::move(content); }

private:
    std::shared_ptr<platform::ui::WebView> m_webView;
    std::optional<std::string> m_content;
};
