#include "platform/ui/WebView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/RecordingWebPageHandler.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebPageHandler.h"

namespace platform::ui {

namespace {

WebView::PageHandlerFactory& webViewHandlerFactory() {
    static WebView::PageHandlerFactory factory;
    return factory;
}

const Url& webViewBlankUrl() {
    static const Url blank = *Url::parse("about:blank");
    return blank;
}

}  // namespace

std::shared_ptr<WebView> WebView::create(const Rect& frame) {
    auto view = std::make_shared<WebView>(frame);
    view->scrollView();
    return view;
}

WebView::WebView(const Rect& frame) : View(frame) {
    auto& factory = webViewHandlerFactory();
    handler_ = factory ? factory() : nullptr;
    if (!handler_) handler_ = RecordingWebPageHandler::create();
    scrollView_ = std::make_shared<ScrollView>(Rect{{0, 0}, frame.size});
    scrollView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    setBackgroundColor(Color::whiteColor());
}

WebView::~WebView() = default;

void WebView::setDefaultPageHandlerFactory(PageHandlerFactory factory) { webViewHandlerFactory() = std::move(factory); }

void WebView::setPageHandler(std::shared_ptr<WebPageHandler> handler) { handler_ = std::move(handler); }

std::shared_ptr<ScrollView> WebView::scrollView() {
    if (!scrollView_->superview() && !weak_from_this().expired()) addSubview(scrollView_);
    return scrollView_;
}

bool WebView::ask(const Url& url, WebViewNavigationType type) {
    auto d = delegate();
    return !d || d->shouldStartLoad(*this, url, type);
}

std::optional<Url> WebView::resolve(const std::string& href) const {
    auto base = url_ ? url_ : baseUrl_;
    if (base && !base->isOpaque()) return base->resolving(href);
    return Url::parse(href);
}

void WebView::loadHTMLString(std::string html, std::optional<Url> baseUrl) {
    Url url = baseUrl ? *baseUrl : webViewBlankUrl();
    auto keep = weak_from_this().lock();
    if (!ask(url, WebViewNavigationType::Other)) return;
    Pending pending;
    pending.entry = {url, std::move(html), std::move(baseUrl), true};
    start(std::move(pending));
}

void WebView::loadRequest(const Url& url) { navigate(url, WebViewNavigationType::Other); }

bool WebView::followLink(const Url& url) { return navigate(url, WebViewNavigationType::LinkClicked); }

bool WebView::followLink(const std::string& href) {
    auto url = resolve(href);
    return url && followLink(*url);
}

bool WebView::navigate(const Url& url, WebViewNavigationType type) {
    auto keep = weak_from_this().lock();
    if (!ask(url, type)) return false;
    Pending pending;
    pending.entry = {url, {}, url, false};
    pending.fetch = true;
    start(std::move(pending));
    return true;
}

void WebView::goBack() {
    if (!canGoBack()) return;
    auto keep = weak_from_this().lock();
    const Entry& entry = history_[static_cast<std::size_t>(historyIndex_ - 1)];
    if (!ask(entry.url, WebViewNavigationType::BackForward)) return;
    Pending pending;
    pending.entry = entry;
    pending.historyTarget = historyIndex_ - 1;
    start(std::move(pending));
}

void WebView::goForward() {
    if (!canGoForward()) return;
    auto keep = weak_from_this().lock();
    const Entry& entry = history_[static_cast<std::size_t>(historyIndex_ + 1)];
    if (!ask(entry.url, WebViewNavigationType::BackForward)) return;
    Pending pending;
    pending.entry = entry;
    pending.historyTarget = historyIndex_ + 1;
    start(std::move(pending));
}

void WebView::reload() {
    if (historyIndex_ < 0) return;
    auto keep = weak_from_this().lock();
    const Entry& entry = history_[static_cast<std::size_t>(historyIndex_)];
    if (!ask(entry.url, WebViewNavigationType::Reload)) return;
    Pending pending;
    pending.entry = entry;
    pending.fetch = !entry.fromString;
    pending.historyTarget = historyIndex_;
    start(std::move(pending));
}

void WebView::stopLoading() { pending_.reset(); }

void WebView::cancelPending() {
    if (!pending_) return;
    pending_.reset();
    Value info = Value::dictionary({{std::string(Error::kLocalizedDescriptionKey), Value("cancelled")}});
    if (auto d = delegate()) d->didFailLoad(*this, Error(kErrorDomain, kCancelledErrorCode, info));
}

void WebView::start(Pending pending) {
    cancelPending();
    pending.id = nextLoadId_++;
    std::uint64_t id = pending.id;
    pending_ = std::make_unique<Pending>(std::move(pending));
    std::weak_ptr<Object> weak = weak_from_this();
    RunLoop::main().perform([weak, id] {
        if (auto self = std::static_pointer_cast<WebView>(weak.lock())) self->complete(id);
    });
}

void WebView::complete(std::uint64_t id) {
    if (!pending_ || pending_->id != id) return;
    auto self = sharedAs<WebView>();
    if (auto d = delegate()) d->didStartLoad(*this);
    if (!pending_ || pending_->id != id) return;
    Pending load = std::move(*pending_);
    if (load.fetch && handler_) {
        WebPageHandler::Page page = handler_->fetch(*this, load.entry.url);
        if (page.error) {
            pending_.reset();
            if (auto d = delegate()) d->didFailLoad(*this, *page.error);
            return;
        }
        load.entry.html = std::move(page.html);
    }
    pending_.reset();
    url_ = load.entry.url;
    html_ = load.entry.html;
    baseUrl_ = load.entry.baseUrl;
    if (load.historyTarget >= 0 && load.historyTarget < static_cast<long>(history_.size())) {
        historyIndex_ = load.historyTarget;
    } else {
        history_.resize(static_cast<std::size_t>(historyIndex_ + 1));
        history_.push_back(load.entry);
        historyIndex_ = static_cast<long>(history_.size()) - 1;
    }
    if (handler_) handler_->pageLoaded(*this, html_, baseUrl_);
    if (auto d = delegate()) d->didFinishLoad(*this);
}

std::string WebView::stringByEvaluatingJavaScript(const std::string& script) {
    if (!handler_) return {};
    auto keep = weak_from_this().lock();
    auto handler = handler_;
    return handler->evaluate(*this, script);
}

void WebView::layoutSubviews() { scrollView()->setFrame(bounds()); }

void WebView::describeProperties(std::vector<std::string>& items) const {
    View::describeProperties(items);
    if (url_) items.push_back("url = " + url_->string());
    if (pending_) items.push_back("loading = YES");
}

}  // namespace platform::ui
