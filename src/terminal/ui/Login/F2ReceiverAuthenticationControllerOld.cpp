#include "src/terminal/ui/Login/F2ReceiverAuthenticationControllerOld.h"

#include <stdexcept>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/network/HttpCookieStorage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/WebView.h"
#include "platform/webload/HttpsWebPageHandler.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/User/F2UserContext.h"
#include "src/terminal/Model/KXATerminalSettings.h"
#include "src/terminal/ui/Login/F2ReceiverAuthenticationController.h"
#include "src/terminal/ui/Login/F2ReceiverAuthenticationControllerDelegate.h"
#include "src/terminal/ui/Login/KXASessionFileDownload.h"
#include "src/terminal/ui/Session/KXACitrixSession.h"
#include "src/theme/F2ThemeLayoutClasses.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"

namespace ui = platform::ui;

namespace {

constexpr std::int64_t kFrameLoadInterrupted = 102;

bool isHttpsAddress(const platform::Url& url) { return KXASessionFileDownload::isHttpsAddress(url); }

}  // namespace

std::shared_ptr<F2ReceiverAuthenticationControllerOld> F2ReceiverAuthenticationControllerOld::create(
    const std::shared_ptr<F2UserContext>& userContext, const std::optional<std::string>& password) {
    return std::make_shared<F2ReceiverAuthenticationControllerOld>(userContext, password);
}

F2ReceiverAuthenticationControllerOld::F2ReceiverAuthenticationControllerOld(const std::shared_ptr<F2UserContext>& userContext,
                                                                             std::optional<std::string> password)
    : F2ViewController(userContext, kLayoutName), m_password(std::move(password)) {}

F2ReceiverAuthenticationControllerOld::~F2ReceiverAuthenticationControllerOld() {
    if (m_download) m_download->cancel();
}

std::optional<platform::Url> F2ReceiverAuthenticationControllerOld::loginPageAddress() {
    if (const auto configured = platform::UserDefaults::standard().string(kLoginUrlDefaultsKey); configured && !configured->empty()) {
        const auto url = platform::Url::parse(*configured);
        // The password goes with the form: never to a page that is not https.
        if (url && isHttpsAddress(*url)) return url;
        KXLOG_WARN(KXConsoleCategory::CITRIX, "Refused the terminal login page of KXAURL: only https is used");
        return std::nullopt;
    }
    const auto page = KXATerminalSettings::defaultLoginPage();
    return page.empty() ? std::nullopt : platform::Url::parse(page);
}

std::string F2ReceiverAuthenticationControllerOld::loginFormBody(const std::string& user, const std::string& password) {
    return "LoginType=Explicit&user=" + platform::Url::percentEncode(user) + "&password=" + platform::Url::percentEncode(password);
}

void F2ReceiverAuthenticationControllerOld::loadView() {
    F2ThemeLayoutClasses::registerAll();
    auto bundle = platform::Bundle::main().bundleNamed("F2CitrixApp.bundle");
    if (!bundle) throw std::runtime_error("F2ReceiverAuthenticationControllerOld: no F2CitrixApp.bundle");
    loadFromLayout(kLayoutName, *bundle);
}

void F2ReceiverAuthenticationControllerOld::viewDidLoad() {
    // The site's pages show on the layout's light canvas, as in a browser: the transparent web
    // view draws no page background of its own, so under the theme's dark background a page's
    // default black text could not be read.
    const auto canvas = view()->backgroundColor();
    F2ViewController::viewDidLoad();
    view()->setBackgroundColor(canvas);
    navBar = outletAs<ui::NavigationBar>("navBar");
    webView = outletAs<ui::WebView>("webView");
    auto self = sharedAs<F2ReceiverAuthenticationControllerOld>();
    if (navBar) navBar->setDelegate(std::static_pointer_cast<ui::NavigationBarDelegate>(self));
    if (webView) {
        webView->setOpaque(false);
        webView->setBackgroundColor(ui::Color::clear());
        ui::HttpsWebPageHandler::Configuration configuration;
        configuration.caFile = TarvoTransportSettings::gatewayCaFile();
        webView->setPageHandler(ui::HttpsWebPageHandler::create(configuration));
        webView->setDelegate(std::static_pointer_cast<ui::WebViewDelegate>(self));
    }
}

void F2ReceiverAuthenticationControllerOld::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (navBar) F2ReceiverAuthenticationController::showLoginItem(*navBar);
    if (!m_firstPageLoaded) {
        m_firstPageLoaded = true;
        loadFirstPage();
    }
}

void F2ReceiverAuthenticationControllerOld::loadFirstPage() {
    const auto page = loginPageAddress();
    if (!page || !webView) {
        showError("An error occurred", "Could not start session");
        return;
    }
    const auto context = userContext();
    const std::string user = context ? context->username() : std::string();
    ui::WebRequest request;
    if (m_password) {
        request.url = *page;
        request.method = "POST";
        request.body = loginFormBody(user, *m_password);
    } else {
        const auto url = platform::Url::parse(page->string() + "?user=" + platform::Url::percentEncode(user));
        if (!url) return showError("An error occurred", "Could not start session");
        request.url = *url;
    }
    webView->loadRequest(request);
}

bool F2ReceiverAuthenticationControllerOld::shouldStartLoad(ui::WebView&, const platform::Url& url, ui::WebViewNavigationType) {
    if (strcasecmp(url.pathExtension().c_str(), "ica") == 0) {
        startSessionFileDownload(url);
        return false;
    }
    KestrolanUIApplication::sharedApplication().showNetworkActivity(kPageActivity);
    return true;
}

void F2ReceiverAuthenticationControllerOld::didFinishLoad(ui::WebView&) {
    KestrolanUIApplication::sharedApplication().hideNetworkActivity(kPageActivity);
}

void F2ReceiverAuthenticationControllerOld::didFailLoad(ui::WebView&, const platform::Error& error) {
    KestrolanUIApplication::sharedApplication().hideNetworkActivity(kPageActivity);
    if (error.code == ui::WebView::kCancelledErrorCode || error.code == kFrameLoadInterrupted || !m_showError) return;
    KXLOG_WARN(KXConsoleCategory::CITRIX, "the terminal login page failed: %d", static_cast<int>(error.code));
    const platform::Value& reason = error.userInfo["NSLocalizedFailureReason"];
    showError(error.localizedDescription(), reason.isString() ? reason.stringValue() : std::string());
}

void F2ReceiverAuthenticationControllerOld::startSessionFileDownload(const platform::Url& url) {
    // The password went with the form; it is not kept any longer.
    m_password.reset();
    if (m_download) m_download->cancel();
    m_download.reset();
    if (!isHttpsAddress(url)) {
        KXLOG_WARN(KXConsoleCategory::CITRIX, "Refused a session file that is not over https");
        showError("An error occurred", "Could not start session");
        return;
    }
    KestrolanUIApplication::sharedApplication().showNetworkActivity(kSessionFileActivity);
    std::weak_ptr<F2ReceiverAuthenticationControllerOld> weakSelf = sharedAs<F2ReceiverAuthenticationControllerOld>();
    m_download = KXASessionFileDownload::start(
        url, [weakSelf](const std::optional<platform::Data>& data, const std::optional<platform::Error>& error, bool tooLarge) {
            if (auto self = weakSelf.lock()) self->sessionFileArrived(data, error, tooLarge);
        });
}

void F2ReceiverAuthenticationControllerOld::sessionFileArrived(const std::optional<platform::Data>& data,
                                                               const std::optional<platform::Error>& error, bool tooLarge) {
    KestrolanUIApplication::sharedApplication().hideNetworkActivity(kSessionFileActivity);
    m_download.reset();
    if (error) {
        if (error->code == platform::UrlErrorCancelled) return;
        KXLOG_WARN(KXConsoleCategory::CITRIX, "the session file could not be fetched: %d", static_cast<int>(error->code));
        const platform::Value& reason = error->userInfo["NSLocalizedFailureReason"];
        showError(error->localizedDescription(), reason.isString() ? reason.stringValue() : std::string());
        return;
    }
    const std::string text = data ? std::string(data->begin(), data->end()) : std::string();
    if (tooLarge || !data || !SafeDisplayText::isValidUtf8(text)) {
        showError("An error occurred", "Could not start session");
        return;
    }
    // Neither the file nor its ticket is logged.
    KXLOG_INFO(KXConsoleCategory::CITRIX, "launching the terminal session from the web login");
    auto session = KXACitrixSession::create(text, true);
    if (auto delegate = m_delegate.lock()) delegate->launchSession(session);
    m_showError = false;
}

void F2ReceiverAuthenticationControllerOld::showError(const std::string& title, const std::string& message) {
    m_errorAlert = ui::AlertView::create(title, message,
                                         std::static_pointer_cast<ui::AlertViewDelegate>(sharedAs<F2ReceiverAuthenticationControllerOld>()), "OK");
    m_errorAlert->show();
}

void F2ReceiverAuthenticationControllerOld::didDismissWithButtonIndex(ui::AlertView& alert, long) {
    if (m_errorAlert.get() != &alert) return;
    m_errorAlert.reset();
    if (auto delegate = m_delegate.lock()) delegate->citrixAuthenticationCancelled();
}

bool F2ReceiverAuthenticationControllerOld::shouldPopItem(ui::NavigationBar&, ui::NavigationItem&) {
    if (auto delegate = m_delegate.lock()) delegate->citrixAuthenticationCancelled();
    return false;
}
