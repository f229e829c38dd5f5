#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebViewDelegate.h"

namespace platform::ui {
class ActivityIndicatorView;
class AlertView;
class BarButtonItem;
class PopoverController;
class SegmentedControl;
class Toolbar;
class WebView;
}  // namespace platform::ui
class KXASessionFileDownload;

// A terminal web login site in a web view, opened by the kit's own screens with an address
// (`updateWebSiteWithAddress`) or by one of the two sites of its segmented control ("KXA": the
// terminal web host, "VOZ3": the alternate one). A link to a session file (a path ending in
// exactly ".ica") is not loaded as a page: the file is fetched (https only, asynchronously, at most
// 1 MB) and the kit starts the session from it, unless a session runs already. Pages load over
// https only, through the transport's roots, with the device's cookies. Main thread.
class WebViewController : public platform::ui::ViewController,
                          public platform::ui::WebViewDelegate,
                          public platform::ui::AlertViewDelegate {
public:
    static constexpr const char* kUserAgent = "pignhw";
    static constexpr const char* kLoadNewStoreAddressNotification = "LoadNewStoreAddress";
    // The address of a "LoadNewStoreAddress" notification, in its user info.
    static constexpr const char* kAddressKey = "address";
    static constexpr const char* kShowStoreListNotification = "ShowStoreList";
    static constexpr const char* kLoginPath = "/default/auth/login.aspx";

    static std::shared_ptr<WebViewController> create();
    WebViewController();
    ~WebViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // The orientations the kit's application delegate turns to.
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    // An address from outside (the kit's address and welcome screens).
    void updateWebSiteWithAddress(const std::string& address);
    void reloadWebsite();
    void goBack();
    void goForward();
    void showSettings();
    void dismissStore();
    void segmentChanged();
    void cancelLogin();

    // The address as loaded: one without "://" gets "https://" (pages are https only).
    static std::string normalizedAddress(const std::string& address);

    const std::string& urlAddress() const { return m_urlAddress; }
    bool newStoreLoad() const { return m_newStoreLoad; }
    const std::shared_ptr<platform::ui::WebView>& webView() const { return m_webView; }
    const std::shared_ptr<platform::ui::SegmentedControl>& siteControl() const { return m_siteControl; }
    const std::shared_ptr<platform::ui::BarButtonItem>& toolBarTitle() const { return m_toolBarTitle; }
    const std::shared_ptr<platform::ui::BarButtonItem>& backButton() const { return m_backButton; }
    const std::shared_ptr<platform::ui::BarButtonItem>& forwardButton() const { return m_forwardButton; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& loadingView() const { return m_loadingView; }
    const std::shared_ptr<platform::ui::PopoverController>& popoverController() const { return m_popoverController; }
    const std::shared_ptr<platform::ui::AlertView>& errorAlert() const { return m_errorAlert; }
    bool isFetchingSessionFile() const { return m_download != nullptr; }

    // platform::ui::WebViewDelegate
    bool shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url, platform::ui::WebViewNavigationType type) override;
    void didStartLoad(platform::ui::WebView& webView) override;
    void didFinishLoad(platform::ui::WebView& webView) override;
    void didFailLoad(platform::ui::WebView& webView, const platform::Error& error) override;

private:
    void observeNewAddresses();
    void generalUpdateWebSiteWithAddress(const std::string& address);
    void updateTitleWithString(const std::string& text);
    void updateNavigationButtons();
    void startSessionFile(const platform::Url& url);
    void sessionFileArrived(const std::optional<platform::Data>& data, const std::optional<platform::Error>& error, bool tooLarge);
    void showCannotOpen(const std::string& message);

    std::shared_ptr<platform::ui::WebView> m_webView;
    std::shared_ptr<platform::ui::Toolbar> m_toolbar;
    std::shared_ptr<platform::ui::BarButtonItem> m_toolBarTitle;
    std::shared_ptr<platform::ui::BarButtonItem> m_backButton;
    std::shared_ptr<platform::ui::BarButtonItem> m_forwardButton;
    std::shared_ptr<platform::ui::BarButtonItem> m_settingsButton;
    std::shared_ptr<platform::ui::ActivityIndicatorView> m_loadingView;
    std::shared_ptr<platform::ui::SegmentedControl> m_siteControl;
    std::shared_ptr<platform::ui::PopoverController> m_popoverController;
    std::shared_ptr<platform::ui::AlertView> m_errorAlert;
    std::shared_ptr<KXASessionFileDownload> m_download;
    platform::ObserverToken m_newAddressObserver;
    bool m_observingAddresses = false;
    std::string m_urlAddress;
    bool m_newStoreLoad = false;
};
