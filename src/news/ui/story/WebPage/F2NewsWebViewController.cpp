/*
 * Runs a browser screen around a single web view and filters where that view may go. The address
 * may be given before or after the view exists: setURL stores it and loads it at once if it can,
 * and otherwise viewDidLoad picks it up. Every request reported to shouldStartLoad is checked by
 * allowsNavigation. The two static address tests hold no state, and the plain text story screen
 * uses the fragment test too.
 */
#include "src/news/ui/story/WebPage/F2NewsWebViewController.h"

#include "platform/app/Device.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"

std::shared_ptr<F2NewsWebViewController> F2NewsWebViewController::create(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2NewsWebViewController>(userContext);
}

F2NewsWebViewController::F2NewsWebViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext, kNibName) {}

F2NewsWebViewController::~F2NewsWebViewController() {
    // Null if the view was never loaded. Otherwise the delegate is cleared, so that a web view
    // still held elsewhere cannot call a destroyed screen.
    if (webView_) {
        webView_->stopLoading();
        webView_->setDelegate({});
    }
}

// Compares the two addresses up to the first '#'. With the current page at "page#a", "page#b"
// gives true, "other#b" gives false, and plain "page" gives false because it has no fragment.
bool F2NewsWebViewController::isSameDocumentFragment(const platform::Url& url, const std::optional<platform::Url>& current) {
    if (!url.fragment() || !current) return false;
    auto withoutFragment = [](const platform::Url& u) {
        std::string text = u.string();
        // Without a '#', find returns npos and substr keeps the whole text.
        return text.substr(0, text.find('#'));
    };
    return withoutFragment(url) == withoutFragment(*current);
}

bool F2NewsWebViewController::allowsNavigation(const platform::Url& url, const std::optional<platform::Url>& current) {
    const std::string& scheme = url.scheme();
    // The fragment test comes in for pages whose own scheme is not a web one, so that their
    // internal links still work.
    return scheme == "http" || scheme == "https" || isSameDocumentFragment(url, current);
}

void F2NewsWebViewController::setURL(const platform::Url& url) {
    // Setting the address already held does not reload the page.
    if (url_ && *url_ == url) return;
    url_ = url;
    // Before the view is loaded the address is only kept, and viewDidLoad loads it.
    if (webView_ && isViewLoaded()) webView_->loadRequest(url);
}

void F2NewsWebViewController::loadView() {
    F2ViewController::loadView();  // the layout: a web view filling the screen
    webView_ = outletAs<platform::ui::WebView>("webView");
    // The layout may not supply the outlet. The view made here fills the screen and resizes with
    // it, so the later code can rely on webView_.
    if (!webView_) {
        webView_ = platform::ui::WebView::create(view()->bounds());
        webView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
        view()->addSubview(webView_);
    }
    webView_->setScalesPageToFit(true);
}

void F2NewsWebViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // Set before the first request, so that request passes through shouldStartLoad as well.
    webView_->setDelegate(std::static_pointer_cast<F2NewsWebViewController>(shared_from_this()));
    if (url_) webView_->loadRequest(*url_);
}

void F2NewsWebViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    updateToolbarForOrientation(interfaceOrientation());
}

void F2NewsWebViewController::willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) {
    F2ViewController::willRotateToInterfaceOrientation(orientation, duration);
    // Uses the orientation being turned to, as the current one may still be the old one before the
    // rotation.
    updateToolbarForOrientation(orientation);
}

void F2NewsWebViewController::updateToolbarForOrientation(platform::ui::InterfaceOrientation orientation) {
    // Only the phone hides its toolbar in landscape; the pad leaves it alone.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) return;
    if (auto item = stackItem()) item->setHidesToolbar(platform::ui::isLandscape(orientation));
}

platform::InterfaceOrientationMask F2NewsWebViewController::supportedInterfaceOrientations() const {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad ? platform::InterfaceOrientationMask::All
                                                                                : platform::InterfaceOrientationMask::AllButUpsideDown;
}

bool F2NewsWebViewController::shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url,
                                              platform::ui::WebViewNavigationType) {
    // The navigation type plays no part: a request is judged by its address alone.
    if (allowsNavigation(url, webView.request())) return true;
    KXLOG_INFO(KXConsoleCategory::NEWS, "Refused navigation to %@", url.string());
    return false;
}
