#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/NavigationBarDelegate.h"
#include "platform/ui/WebViewDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class AlertView;
class NavigationBar;
class WebView;
}  // namespace platform::ui
class F2ReceiverAuthenticationControllerDelegate;
class KXASessionFileDownload;

// The web-form terminal login: the terminal service's login page in a web view (the password, when
// the launch holds it, posted once with the form), and the session file the person's pages lead to
// (an address ending in ".ica") fetched by this screen itself, from which it makes the remote
// session. Pages and the session file come over https only, verified against the transport's
// roots, with the device's cookies; the session file at most 1 MB. Main thread.
class F2ReceiverAuthenticationControllerOld : public F2ViewController,
                                              public platform::ui::WebViewDelegate,
                                              public platform::ui::AlertViewDelegate,
                                              public platform::ui::NavigationBarDelegate {
public:
    static constexpr const char* kLayoutName = "F2ReceiverAuthenticationControllerOld";
    static constexpr const char* kLoginUrlDefaultsKey = "KXAURL";
    static constexpr const char* kPageActivity = "F2ReceiverAuthenticationActivityIdentifier";
    static constexpr const char* kSessionFileActivity = "F2ReceiverAuthenticationICAActivityIdentifier";

    static std::shared_ptr<F2ReceiverAuthenticationControllerOld> create(const std::shared_ptr<F2UserContext>& userContext,
                                                                        const std::optional<std::string>& password);
    F2ReceiverAuthenticationControllerOld(const std::shared_ptr<F2UserContext>& userContext, std::optional<std::string> password);
    ~F2ReceiverAuthenticationControllerOld() override;

    void setDelegate(std::weak_ptr<F2ReceiverAuthenticationControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    bool holdsPassword() const { return m_password.has_value(); }
    bool showsErrors() const { return m_showError; }
    // The login page: the user default "KXAURL" when it is an https address, else the terminal web
    // host's; nothing when neither gives one.
    static std::optional<platform::Url> loginPageAddress();
    // "LoginType=Explicit&user=…&password=…", each value form-encoded.
    static std::string loginFormBody(const std::string& user, const std::string& password);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The session file's bytes arrived (or the fetch failed); main thread.
    void sessionFileArrived(const std::optional<platform::Data>& data, const std::optional<platform::Error>& error, bool tooLarge);
    const std::shared_ptr<platform::ui::AlertView>& errorAlert() const { return m_errorAlert; }

    // platform::ui::WebViewDelegate
    bool shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url, platform::ui::WebViewNavigationType type) override;
    void didFinishLoad(platform::ui::WebView& webView) override;
    void didFailLoad(platform::ui::WebView& webView, const platform::Error& error) override;
    // platform::ui::AlertViewDelegate
    void didDismissWithButtonIndex(platform::ui::AlertView& alert, long buttonIndex) override;
    // platform::ui::NavigationBarDelegate
    bool shouldPopItem(platform::ui::NavigationBar& bar, platform::ui::NavigationItem& item) override;

    std::shared_ptr<platform::ui::NavigationBar> navBar;
    std::shared_ptr<platform::ui::WebView> webView;

private:
    void loadFirstPage();
    void startSessionFileDownload(const platform::Url& url);
    void showError(const std::string& title, const std::string& message);

    std::weak_ptr<F2ReceiverAuthenticationControllerDelegate> m_delegate;
    std::optional<std::string> m_password;
    bool m_showError = true;
    bool m_firstPageLoaded = false;
    std::shared_ptr<KXASessionFileDownload> m_download;
    std::shared_ptr<platform::ui::AlertView> m_errorAlert;
};
