/*
 * Shows one https page in a web view whose page handler is given the caller's CA file. The address
 * has to be set before the view loads, because viewDidLoad reads it once and a later setUrlAddress
 * starts no load.
 */
#include "platform/remotedesktop/ui/HelpWebViewController.h"

#include "platform/ui/Color.h"
#include "platform/ui/WebView.h"
#include "platform/webload/HttpsWebPageHandler.h"

namespace ui = platform::ui;

namespace platform::remotedesktop {

std::shared_ptr<HelpWebViewController> HelpWebViewController::create(std::string caFile) {
    return std::make_shared<HelpWebViewController>(std::move(caFile));
}

void HelpWebViewController::loadView() {
    webView_ = ui::WebView::create(ui::Rect{0, 0, 320, 480});
    webView_->setBackgroundColor(ui::Color(1, 1, 1, 1));
    webView_->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    webView_->setAccessibilityIdentifier("terminalHelp.page");
    ui::HttpsWebPageHandler::Configuration configuration;
    configuration.caFile = caFile_;
    webView_->setPageHandler(ui::HttpsWebPageHandler::create(configuration));
    setView(webView_);
}

void HelpWebViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    const auto url = Url::parse(urlAddress_);
    // An address that does not parse, or that has another scheme such as http, is skipped without
    // an error.
    if (url && url->scheme() == "https") webView_->loadRequest(*url);
}

}  // namespace platform::remotedesktop
