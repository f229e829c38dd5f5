/*
 * Hosts a web view that fills the view and loads a page from the resource bundle into it. The
 * state goes from Created to Loading when a file is requested and to Loaded when the load
 * finishes, at which point the delegate is told. A subclass can override the load callbacks to
 * decide for itself when its page counts as loaded.
 */
#include "src/uihelpers/OvenView/F2OvenView.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Layer.h"
#include "platform/ui/WebView.h"
#include "src/uihelpers/OvenView/F2OvenViewDelegate.h"

std::shared_ptr<F2OvenView> F2OvenView::create(const platform::ui::Rect& frame) { return make<F2OvenView>(frame); }

F2OvenView::F2OvenView(const platform::ui::Rect& frame) : View(frame) {}

F2OvenView::~F2OvenView() {
    // The web view can outlive this view, since webView() hands out shared ownership.
    if (m_webView) m_webView->setDelegate({});
}

void F2OvenView::setUp() {
    m_state = Created;
    m_webView = platform::ui::WebView::create(bounds());
    m_webView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                   platform::ui::AutoresizingMask::FlexibleHeight);
    // shared_from_this() needs an existing shared owner, which is why make() calls setUp() after
    // construction.
    m_webView->setDelegate(std::static_pointer_cast<F2OvenView>(shared_from_this()));
    m_webView->setBackgroundColor(platform::ui::Color::clear());
    m_webView->setScalesPageToFit(true);
    m_webView->setContentMode(platform::ui::ContentMode::ScaleAspectFill);
    addSubview(m_webView);
}

void F2OvenView::loadFileInBundle(const std::string& fileName) {
    const auto folder = platform::Bundle::main().path() / kBundleName;
    m_webView->loadRequest(platform::Url::fileUrl(folder / fileName));
    m_state = Loading;
}

bool F2OvenView::shouldStartLoad(platform::ui::WebView&, const platform::Url&, platform::ui::WebViewNavigationType) {
    return true;
}

void F2OvenView::didFinishLoad(platform::ui::WebView&) {
    m_state = Loaded;
    tellDelegateLoaded();
}

void F2OvenView::tellDelegateLoaded() {
    if (auto delegate = m_delegate.lock()) delegate->ovenViewLoaded(*this);
}

void F2OvenView::layoutSubviews() {
    View::layoutSubviews();
    if (m_webView) m_webView->setNeedsLayout();
}
