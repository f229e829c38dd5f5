#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Url.h"
#include "platform/ui/WebViewDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class WebView;
}

// A plain browser screen for one web address (story web links, event webcasts). The page's own
// links open in the same view, but only web addresses (http, https) and the page's fragments
// load: any other scheme a page names is refused. On the phone the bottom toolbar hides in
// landscape.
class F2NewsWebViewController : public F2ViewController, public platform::ui::WebViewDelegate {
public:
    static constexpr const char* kNibName = "F2NewsWebViewController";

    static std::shared_ptr<F2NewsWebViewController> create(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2NewsWebViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2NewsWebViewController() override;

    const std::shared_ptr<platform::ui::WebView>& webView() const { return webView_; }
    const std::optional<platform::Url>& url() const { return url_; }
    void setURL(const platform::Url& url);

    // Whether a page showing `current` may navigate to `url`: web addresses, and fragments of
    // the page itself.
    static bool allowsNavigation(const platform::Url& url, const std::optional<platform::Url>& current);
    // Whether `url` is a fragment of the page at `current`.
    static bool isSameDocumentFragment(const platform::Url& url, const std::optional<platform::Url>& current);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    bool shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url, platform::ui::WebViewNavigationType type) override;

private:
    void updateToolbarForOrientation(platform::ui::InterfaceOrientation orientation);

    std::shared_ptr<platform::ui::WebView> webView_;
    std::optional<platform::Url> url_;
};
