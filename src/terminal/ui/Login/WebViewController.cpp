#include "src/terminal/ui/Login/WebViewController.h"

#include "platform/network/UrlRequest.h"
#include "platform/remotedesktop/AppLauncher.h"
#include "platform/remotedesktop/ui/SettingsViewController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/WebView.h"
#include "platform/webload/HttpsWebPageHandler.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/terminal/Model/KXATerminalSettings.h"
#include "src/terminal/ui/Login/KXASessionFileDownload.h"
#include "src/terminal/ui/Session/CitrixApplicationDelegate.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"

namespace ui = platform::ui;
namespace rd = platform::remotedesktop;

namespace {

constexpr std::int64_t kWebPageLoadInterrupted = 102;
constexpr double kWebPageBarHeight = 44;

std::string webPageLocalized(const char* key) { return KXCustomLocalizedStringWithTable(key); }

}  // namespace

std::shared_ptr<WebViewController> WebViewController::create() { return std::make_shared<WebViewController>(); }

WebViewController::WebViewController() = default;

WebViewController::~WebViewController() {
    if (m_download) m_download->cancel();
    if (m_webView) m_webView->setDelegate({});
}

std::string WebViewController::normalizedAddress(const std::string& address) {
    if (address.find("://") != std::string::npos) return address;
    return "https://" + address;
}

void WebViewController::loadView() {
    auto root = ui::View::create({0, 0, 768, 1024});
    root->setBackgroundColor(ui::Color(0.94, 0.94, 0.95, 1));
    root->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    root->setAccessibilityIdentifier("kxat.screen.TerminalWebPage");
    std::weak_ptr<WebViewController> weakSelf = sharedAs<WebViewController>();
    const auto action = [weakSelf](void (WebViewController::*what)()) {
        return [weakSelf, what](ui::BarButtonItem&) {
            if (auto self = weakSelf.lock()) ((*self).*what)();
        };
    };
    m_toolbar = ui::Toolbar::create({0, 0, root->bounds().width(), kWebPageBarHeight});
    m_toolbar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    m_toolbar->setBarStyle(ui::BarStyle::Black);
    m_toolbar->setAccessibilityIdentifier("terminalWebPage.toolbar");
    m_backButton = ui::BarButtonItem::create("Back", ui::BarButtonItemStyle::Bordered, action(&WebViewController::goBack));
    m_forwardButton = ui::BarButtonItem::create("Forward", ui::BarButtonItemStyle::Bordered, action(&WebViewController::goForward));
    auto reload = ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::Refresh, action(&WebViewController::reloadWebsite));
    reload->setTitle("Reload");
    m_settingsButton = ui::BarButtonItem::create(webPageLocalized("SettingsTabTitleKey"), ui::BarButtonItemStyle::Bordered,
                                                 action(&WebViewController::showSettings));
    auto done = ui::BarButtonItem::create(webPageLocalized("DismissButtonText"), ui::BarButtonItemStyle::Bordered,
                                          action(&WebViewController::cancelLogin));
    m_toolBarTitle = ui::BarButtonItem::create(webPageLocalized("WebViewTitleUntitled"), ui::BarButtonItemStyle::Plain);
    m_loadingView = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::White);
    m_loadingView->setAccessibilityIdentifier("terminalWebPage.loading");
    m_toolbar->setItems({done, m_backButton, m_forwardButton, ui::BarButtonItem::flexibleSpace(), m_toolBarTitle,
                         ui::BarButtonItem::flexibleSpace(), ui::BarButtonItem::createWithCustomView(m_loadingView), reload,
                         m_settingsButton});
    root->addSubview(m_toolbar);
    setView(root);
}

void WebViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto root = view();
    m_webView = ui::WebView::create(root->bounds());
    m_webView->setBackgroundColor(ui::Color(0.85, 0.86, 0.88, 1));
    m_webView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_webView->setAccessibilityIdentifier("terminalWebPage.page");
    ui::HttpsWebPageHandler::Configuration configuration;
    configuration.caFile = TarvoTransportSettings::gatewayCaFile();
    m_webView->setPageHandler(ui::HttpsWebPageHandler::create(configuration));
    m_webView->setDelegate(std::static_pointer_cast<ui::WebViewDelegate>(sharedAs<WebViewController>()));
    root->insertSubview(m_webView, 0);
    observeNewAddresses();
    updateNavigationButtons();
}

void WebViewController::observeNewAddresses() {
    if (m_observingAddresses) return;
    m_observingAddresses = true;
    std::weak_ptr<WebViewController> weakSelf = sharedAs<WebViewController>();
    m_newAddressObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kLoadNewStoreAddressNotification, [weakSelf](const platform::Notification& notification) {
            auto self = weakSelf.lock();
            const std::string* address = notification.userInfo[kAddressKey].string();
            if (self && address) self->updateWebSiteWithAddress(*address);
        });
}

void WebViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // The page's own bar stands in for the navigation bar of the kit's screens.
    if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true);
    // The page lies under the bar.
    auto frame = view()->bounds();
    m_webView->setFrame({frame.x(), frame.y() + kWebPageBarHeight, frame.width(), frame.height() - kWebPageBarHeight});
    if (m_popoverController && m_popoverController->isPopoverVisible()) m_popoverController->dismiss(false);
    m_webView->setScalesPageToFit(true);
    // Back on screen after leaving it: addresses are taken again.
    observeNewAddresses();
}

void WebViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // The two login sites, over the page until one is chosen.
    if (!m_siteControl) {
        m_siteControl = ui::SegmentedControl::create({"KXA", "VOZ3"});
        m_siteControl->setFrame({4, 60, 160, 36});
        m_siteControl->setAccessibilityIdentifier("terminalWebPage.sites");
        std::weak_ptr<WebViewController> weakSelf = sharedAs<WebViewController>();
        m_siteControl->addAction(ui::ControlEvents::ValueChanged, [weakSelf](ui::Control&, const ui::Event*) {
            if (auto self = weakSelf.lock()) self->segmentChanged();
        });
    }
    view()->addSubview(m_siteControl);
}

platform::InterfaceOrientationMask WebViewController::supportedInterfaceOrientations() const {
    using platform::ui::InterfaceOrientation;
    const auto& delegate = CitrixApplicationDelegate::sharedInstance();
    unsigned mask = 0;
    for (auto orientation : {InterfaceOrientation::Portrait, InterfaceOrientation::PortraitUpsideDown, InterfaceOrientation::LandscapeRight,
                             InterfaceOrientation::LandscapeLeft})
        if (delegate.shouldAutorotateToInterfaceOrientation(orientation)) mask |= 1u << static_cast<unsigned>(orientation);
    return static_cast<platform::InterfaceOrientationMask>(mask);
}

void WebViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    m_newAddressObserver.reset();
    m_observingAddresses = false;
    if (m_popoverController && m_popoverController->isPopoverVisible()) m_popoverController->dismiss(false);
}

void WebViewController::segmentChanged() {
    const long index = m_siteControl->selectedSegmentIndex();
    if (index != 0 && index != 1) return;
    view()->insertSubviewBelow(m_siteControl, m_webView.get());
    const std::string host = index == 0 ? KXATerminalSettings::webHost() : KXATerminalSettings::webHostAlternate();
    if (host.empty()) {
        showCannotOpen("Could not start session");
        return;
    }
    updateWebSiteWithAddress("https://" + host + kLoginPath);
}

void WebViewController::updateWebSiteWithAddress(const std::string& address) {
    m_newStoreLoad = true;
    generalUpdateWebSiteWithAddress(address);
}

void WebViewController::generalUpdateWebSiteWithAddress(const std::string& address) {
    if (!m_webView) view();
    m_webView->stopLoading();
    updateTitleWithString(webPageLocalized("WebViewTitleLoading"));
    m_urlAddress = normalizedAddress(address);
    const auto url = platform::Url::parse(m_urlAddress);
    if (!url) {
        showCannotOpen("The address is not valid.");
        return;
    }
    ui::WebRequest request;
    request.url = *url;
    request.headers.emplace_back("User-Agent", kUserAgent);
    m_webView->loadRequest(request);
}

void WebViewController::reloadWebsite() {
    if (!m_urlAddress.empty()) generalUpdateWebSiteWithAddress(m_urlAddress);
}

void WebViewController::goBack() {
    if (m_webView) m_webView->goBack();
}

void WebViewController::goForward() {
    if (m_webView) m_webView->goForward();
}

void WebViewController::updateTitleWithString(const std::string& text) {
    // Only a page without a title changes the title item; any other text leaves it as it is.
    if (text.empty()) m_toolBarTitle->setTitle(webPageLocalized("WebViewTitleUntitled"));
}

void WebViewController::updateNavigationButtons() {
    m_backButton->setEnabled(m_webView && m_webView->canGoBack());
    m_forwardButton->setEnabled(m_webView && m_webView->canGoForward());
}

bool WebViewController::shouldStartLoad(ui::WebView&, const platform::Url& url, ui::WebViewNavigationType) {
    if (url.pathExtension() != "ica") return true;
    // A session file: the kit starts the session from it (one session at a time).
    if (!rd::AppLauncher::shared().hasSessionViewController()) startSessionFile(url);
    return false;
}

void WebViewController::startSessionFile(const platform::Url& url) {
    if (m_download) m_download->cancel();
    std::weak_ptr<WebViewController> weakSelf = sharedAs<WebViewController>();
    m_download = KXASessionFileDownload::start(
        url, [weakSelf](const std::optional<platform::Data>& data, const std::optional<platform::Error>& error, bool tooLarge) {
            if (auto self = weakSelf.lock()) self->sessionFileArrived(data, error, tooLarge);
        });
    if (!m_download) {
        KXLOG_WARN(KXConsoleCategory::CITRIX, "Refused a session file that is not over https");
        showCannotOpen("Could not start session");
    }
}

void WebViewController::sessionFileArrived(const std::optional<platform::Data>& data, const std::optional<platform::Error>& error,
                                           bool tooLarge) {
    m_download.reset();
    if (error && error->code == platform::UrlErrorCancelled) return;
    const std::string text = data ? std::string(data->begin(), data->end()) : std::string();
    if (error || tooLarge || !data || !SafeDisplayText::isValidUtf8(text)) {
        KXLOG_WARN(KXConsoleCategory::CITRIX, "the session file of the terminal web page could not be used");
        showCannotOpen("Could not start session");
        return;
    }
    if (rd::AppLauncher::shared().hasSessionViewController()) return;
    // Neither the file nor its ticket is logged.
    KXLOG_INFO(KXConsoleCategory::CITRIX, "launching the terminal session from a terminal web page");
    // The site the file came from is the store the kit names the application by.
    const long site = m_siteControl ? m_siteControl->selectedSegmentIndex() : -1;
    const auto store = site >= 0 ? m_siteControl->titleForSegment(static_cast<std::size_t>(site)) : std::nullopt;
    rd::AppLauncher::shared().launchICASession(text, true, store.value_or(""));
}

void WebViewController::didStartLoad(ui::WebView&) {
    m_loadingView->startAnimating();
    updateNavigationButtons();
}

void WebViewController::didFinishLoad(ui::WebView& webView) {
    m_loadingView->stopAnimating();
    updateNavigationButtons();
    updateTitleWithString(webView.stringByEvaluatingJavaScript("document.title"));
}

void WebViewController::didFailLoad(ui::WebView&, const platform::Error& error) {
    if (error.code == ui::WebView::kCancelledErrorCode || error.code == kWebPageLoadInterrupted) return;
    m_loadingView->stopAnimating();
    platform::NotificationCenter::defaultCenter().post(kShowStoreListNotification);
    updateTitleWithString("");
    showCannotOpen(error.localizedDescription());
}

void WebViewController::showCannotOpen(const std::string& message) {
    m_errorAlert = ui::AlertView::create(webPageLocalized("WebViewCannotOpenPageTitle"), message,
                                         std::static_pointer_cast<ui::AlertViewDelegate>(sharedAs<WebViewController>()),
                                         webPageLocalized("DismissButtonText"));
    m_errorAlert->show();
}

void WebViewController::showSettings() {
    if (!m_popoverController) {
        auto settings = rd::SettingsViewController::create();
        settings->setTitle(webPageLocalized("SettingsTabTitleKey"));
        m_popoverController = ui::PopoverController::create(ui::NavigationController::create(settings));
    }
    if (m_popoverController->isPopoverVisible()) m_popoverController->dismiss(true);
    m_popoverController->presentFromBarButtonItem(m_settingsButton, ui::PopoverArrowDirection::Any, true);
}

void WebViewController::dismissStore() {
    auto presented = navigationController() ? std::static_pointer_cast<ui::ViewController>(navigationController())
                                            : sharedAs<WebViewController>();
    if (presented->presentingViewController()) presented->dismissViewController(true);
}

void WebViewController::cancelLogin() {
    // On the pad the page leaves as the kit presented it.
    dismissStore();
}
