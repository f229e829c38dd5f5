#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/WebViewDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class Button;
class Label;
class WebView;
}  // namespace platform::ui

// The version information as a page: "Update Available" (message, "Update" button, release
// notes) or "What's New" (the release notes alone). The notes are HTML from the update service,
// loaded against the application bundle's resources; their "kestrolan" links run command lines.
class F2NewVersionViewController : public F2ViewController, public platform::ui::WebViewDelegate {
public:
    enum Mode : unsigned { UpdateMode = 0, WhatsNewMode = 1 };

    static std::shared_ptr<F2NewVersionViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                           const platform::Value& info);
    static std::shared_ptr<F2NewVersionViewController> initWithWhatsNewInfo(const std::shared_ptr<F2UserContext>& userContext,
                                                                            const platform::Value& info);
    F2NewVersionViewController(const std::shared_ptr<F2UserContext>& userContext, unsigned mode, platform::Value info);
    ~F2NewVersionViewController() override;

    // The release notes as loaded: the script placeholder filled (or emptied) and the font
    // references pointed at the bundle's font folder. `script` is the script library's text.
    static std::string preparedHtml(const std::string& html, const std::optional<std::string>& script);

    void onUpgrade();
    void onCancel();
    void dismiss();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    bool shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url,
                         platform::ui::WebViewNavigationType navigationType) override;

    unsigned mode() const { return mMode; }
    bool canDismiss() const { return mCanDismiss; }
    const std::shared_ptr<platform::ui::Label>& introduction() const { return mIntroduction; }
    const std::shared_ptr<platform::ui::Button>& upgradeButton() const { return mUpgrade; }
    const std::shared_ptr<platform::ui::WebView>& webView() const { return mWhatsNew; }

private:
    void close();
    // The hints of what a link of the notes opens come without the button that turns them all off.
    void holdHintsWithoutDismissAll();
    void layOutPage();

    unsigned mMode;
    std::shared_ptr<platform::ui::Label> mIntroduction;
    std::shared_ptr<platform::ui::Button> mUpgrade;
    std::shared_ptr<platform::ui::WebView> mWhatsNew;
    bool mCanDismiss = false;
    std::optional<platform::ui::Size> mLaidOutSize;
    platform::Value mInfo;
};
