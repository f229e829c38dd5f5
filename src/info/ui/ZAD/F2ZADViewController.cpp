#include "src/info/ui/ZAD/F2ZADViewController.h"

#include "platform/foundation/Url.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DataDetector.h"
#include "platform/ui/NavigationItem.h"
#include "platform/webload/HttpsWebPageHandler.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/info/ZAD/F2ZADRequest.h"
#include "src/info/ZAD/F2ZADResponse.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "src/transport/TarvoTransport/TarvoTransportSettings.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionResult.h"

using namespace platform::ui;

std::shared_ptr<F2ZADViewController> F2ZADViewController::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                              std::string tail) {
    return std::make_shared<F2ZADViewController>(userContext, std::move(tail));
}

F2ZADViewController::F2ZADViewController(const std::shared_ptr<F2UserContext>& userContext, std::string tail)
    : F2ViewController(userContext), m_tail(std::move(tail)) {}

F2ZADViewController::~F2ZADViewController() {
    if (m_webView) {
        m_webView->setDelegate({});
        m_webView->stopLoading();
    }
}

void F2ZADViewController::loadView() {
    F2ViewController::loadView();
    requestSingleSignOnAuthentication();
}

void F2ZADViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    setTitle(kTitle);
    std::weak_ptr<F2ZADViewController> weak = sharedAs<F2ZADViewController>();
    navigationItem()->setRightBarButtonItem(BarButtonItem::create("Done", BarButtonItemStyle::Done, [weak](BarButtonItem&) {
        if (auto self = weak.lock()) self->onDoneClickUp();
    }));
}

bool F2ZADViewController::requestSingleSignOnAuthentication() {
    if (m_callback) return true;
    const auto context = userContext();
    const auto manager = context ? context->transactionManager() : nullptr;
    if (!manager) return false;
    m_callback = CocoaTransactionCallback::create(sharedAs<F2ZADViewController>(), &F2ZADViewController::onAuthenticationResult, true);
    const bool started = manager->startTransaction(F2ZADRequest::create(m_tail), m_callback, true, true, false, true, 3000);
    if (!started) m_callback.reset();
    return started;
}

void F2ZADViewController::onAuthenticationResult(const std::shared_ptr<CocoaTransactionResult>& result) {
    handleAuthenticationResult(result ? result->getTransactionResult() : nullptr);
}

void F2ZADViewController::handleAuthenticationResult(const std::shared_ptr<TransactionResult>& result) {
    m_callback.reset();
    view()->setBackgroundColor(Color::black());
    if (!m_webView) {
        m_webView = WebView::create(view()->bounds());
        m_webView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
        HttpsWebPageHandler::Configuration configuration;
        configuration.caFile = TarvoTransportSettings::gatewayCaFile();
        m_webView->setPageHandler(HttpsWebPageHandler::create(configuration));
    }
    setTitle(kTitle);
    if (!result) return showErrorMessage(kGenericError);
    if (result->getErrorCode() != 0) {
        KXLOG_ERROR(KXConsoleCategory::FRAMEWORK, "ZAD: error, request failed: %s (%d)", result->getErrorMessage().c_str(), result->getErrorCode());
        return showErrorMessage(kGenericError);
    }
    const auto request = std::dynamic_pointer_cast<F2ZADRequest>(result->getRequest());
    const auto response = std::dynamic_pointer_cast<F2ZADResponse>(result->getResponse());
    if (!request || !response) return showErrorMessage(kGenericError);
    const auto outcome = F2ZADResponse::outcomeOf(response->root());
    switch (outcome.kind) {
        case F2ZADResponse::Outcome::Kind::Message: return showErrorMessage(outcome.message);
        case F2ZADResponse::Outcome::Kind::GenericError: return showErrorMessage(kGenericError);
        case F2ZADResponse::Outcome::Kind::SignOn: break;
    }
    // The assertion signs the user in: it goes to an https site only, never in the clear.
    const auto url = platform::Url::parse(outcome.consumerUrl);
    if (!url || url->scheme() != "https" || url->host().empty()) {
        KXLOG_ERROR(KXConsoleCategory::FRAMEWORK, "ZAD: error, the assertion's consumer is not an https address");
        return showErrorMessage(kGenericError);
    }
    WebRequest post;
    post.url = *url;
    post.method = "POST";
    post.body = F2ZADResponse::samlPostBody(outcome.assertion);
    m_webView->setDelegate(std::static_pointer_cast<WebViewDelegate>(sharedAs<F2ZADViewController>()));
    m_webView->loadRequest(post);
    view()->addSubview(m_webView);
}

void F2ZADViewController::showErrorMessage(const std::string& message) {
    m_errorTextView = F2ThemeTextView::create(view()->bounds());
    m_errorTextView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_errorTextView->setBackgroundColor(Color::clear());
    m_errorTextView->setTextColor(Color::whiteColor());
    m_errorTextView->setOpaque(false);
    m_errorTextView->setEditable(false);
    m_errorTextView->setTextAlignment(TextAlignment::Center);
    m_errorTextView->setDataDetectorTypes(DataDetectorTypes::All);
    m_errorTextView->setText(message);
    view()->addSubview(m_errorTextView);
}

void F2ZADViewController::onDoneClickUp() { dismissViewController(true); }

platform::InterfaceOrientationMask F2ZADViewController::supportedInterfaceOrientations() const {
    return platform::InterfaceOrientationMask::All;
}
