/*
 * Declares a screen that is also the delegate of its own web view. The subviews exist only from
 * viewDidLoad on, which matters to callers of the accessors. The screen shares ownership of them,
 * and didFinishLoad acts on the web view passed to it, not on the stored pointer.
 */
#pragma once

#include <memory>

#include "platform/ui/WebViewDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class ImageView;
class Label;
class WebView;
}  // namespace platform::ui

// The application's icon, name and build version above the local version page. Pushed by a
// caller; the page's background turns black once it has loaded.
class F2InfoVersionViewController : public F2ViewController, public platform::ui::WebViewDelegate {
public:
    static constexpr const char* kResource = "F2InfoVersionHTML";
    static constexpr const char* kIcon = "KXA_icon_iPhone";

    // Returns a shared_ptr because viewDidLoad obtains one to this object for the web view's
    // delegate; an instance on the stack would not do.
    static std::shared_ptr<F2InfoVersionViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2InfoVersionViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2InfoVersionViewController() override;

    // Null before viewDidLoad, as are the three accessors below.
    const std::shared_ptr<platform::ui::ImageView>& iconView() const { return icon_; }
    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::ui::Label>& versionLabel() const { return versionLabel_; }
    const std::shared_ptr<platform::ui::WebView>& webView() const { return webView_; }

    void viewDidLoad() override;
    void didFinishLoad(platform::ui::WebView& webView) override;

private:
    std::shared_ptr<platform::ui::ImageView> icon_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<platform::ui::Label> versionLabel_;
    std::shared_ptr<platform::ui::WebView> webView_;
};
