/*
 * Loads, lays out and shows web pages, leaving fetching, scripts and input to a replaceable page
 * handler. A load asks the delegate, becomes the one pending load and is finished on a later main
 * loop turn, where it is fetched if needed and then committed as the shown page with its place in
 * history. Later answers carry the load's id or the page generation they were started for, and are
 * dropped when these no longer match. The layout is a cache, brought up to date by comparing
 * width, zoom, document generation and picture version whenever it is needed. Laying out also
 * discovers pictures and starts their loads; a picture that arrives raises the version and
 * schedules one refresh.
 */
#include "platform/ui/WebView.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/network/UrlProtocol.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecordingWebPageHandler.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebPageEditor.h"
#include "platform/ui/WebPageHandler.h"
#include "platform/ui/WebPageContentView.h"
#include "platform/ui/WebPageLayout.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

// The static is built on first use and stays empty until a factory is set; the view's constructor
// then falls back to the recording handler. A new factory affects only views created after it is
// set.
WebView::PageHandlerFactory& webViewHandlerFactory() {
    static WebView::PageHandlerFactory factory;
    return factory;
}

const Url& webViewBlankUrl() {
    static const Url blank = *Url::parse("about:blank");
    return blank;
}

std::string webViewLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string webViewWithoutFragment(const Url& url) {
    std::string text = url.string();
    std::size_t hash = text.find('#');
    return hash == std::string::npos ? text : text.substr(0, hash);
}

// The picture of fetched bytes (PNG, JPEG or GIF); null for anything else.
std::shared_ptr<Image> webViewDecodePicture(const Data& bytes) {
    if (bytes.empty()) return nullptr;
    return Image::fromData(bytes);
}

// A `file:` address inside the main bundle's folder (symbolic links and ".." resolved first).
std::optional<std::filesystem::path> webViewBundleFile(const Url& url) {
    if (!url.isFileUrl()) return std::nullopt;
    std::error_code error;
    const auto root = std::filesystem::weakly_canonical(Bundle::main().path(), error);
    if (error || root.empty()) return std::nullopt;
    const auto file = std::filesystem::weakly_canonical(std::filesystem::path(url.path()), error);
    if (error) return std::nullopt;
    auto r = root.begin();
    auto f = file.begin();
    // Compares whole path components, not characters: with the root /a/App, the file /a/App2/x is
    // refused because "App2" differs from "App", though a plain text prefix would match. A file
    // path shorter than the root is refused too.
    for (; r != root.end(); ++r, ++f) {
        if (r->empty() && std::next(r) == root.end()) break;  // a trailing separator
        if (f == file.end() || *r != *f) return std::nullopt;
    }
    // The resolving above accepts paths that do not exist, so this check is what turns away
    // missing files, and also folders, the root itself included.
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

}  // namespace

// One entry of pictures_, keyed by resolved address. Its own address is also the token of its
// timeout on the main loop, so cancelPerforms must be given this same object. When loading is
// false and image is null, the load has failed or the bytes were no picture; the entry stays so
// that later layouts do not try again.
struct WebView::Picture {
    std::shared_ptr<Image> image;
    std::shared_ptr<UrlProtocol> protocol;
    bool loading = false;
};

// Hears one picture's fetch through a registered protocol; answers hop to the main loop and are
// dropped once the view or its page has gone.
class WebViewPictureClient : public UrlProtocolClient {
public:
    // The view is held weakly so that a slow fetch does not keep it alive. The page is the view's
    // pageGeneration_ when the fetch began, and the key is the picture's key in pictures_.
    WebViewPictureClient(std::weak_ptr<Object> view, std::uint64_t page, std::string key)
        : view_(std::move(view)), page_(page), key_(std::move(key)) {}
    void didLoadData(UrlProtocol&, const Data& data) override {
        std::lock_guard lock(bytesMutex_);
        bytes_.insert(bytes_.end(), data.begin(), data.end());
    }
    void didFinishLoading(UrlProtocol&) override {
        Data bytes;
        {
            // The lock covers only the move, so it is not held while the answer is posted.
            std::lock_guard lock(bytesMutex_);
            bytes = std::move(bytes_);
        }
        // A finished fetch passes a pointer even when it got no bytes; null is kept for failure,
        // on which pictureArrived also stops the protocol.
        deliver(std::make_shared<Data>(std::move(bytes)));
    }
    void didFail(UrlProtocol&, const Error&) override { deliver(nullptr); }

private:
    void deliver(std::shared_ptr<Data> bytes) {
        // Captures copies of the members instead of this, so the posted work does not depend on
        // the client still existing when it runs.
        RunLoop::main().perform([view = view_, page = page_, key = key_, bytes] {
            if (auto self = std::static_pointer_cast<WebView>(view.lock())) self->pictureArrived(page, key, bytes.get());
        });
    }

    std::weak_ptr<Object> view_;
    std::uint64_t page_;
    std::string key_;
    std::mutex bytesMutex_;  // guards bytes_
    Data bytes_;
};

std::shared_ptr<WebView> WebView::create(const Rect& frame) {
    auto view = std::make_shared<WebView>(frame);
    // The constructor cannot attach the subviews, because no shared pointer owns the view yet;
    // this call does it as soon as one does.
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
    // An empty page is parsed at once so that document_ is never null before the first load;
    // document() and pageLayout() dereference it unchecked.
    document_ = WebPageDocument::parse({});
    contentView_ = std::make_shared<WebPageContentView>(this);
    contentView_->setBackgroundColor(Color::clear());
}

WebView::~WebView() {
    // The content view was given a raw pointer to this view and is itself shared, so it may
    // outlive the view. It is detached before anything else is torn down.
    contentView_->detach();
    for (auto& [key, picture] : pictures_) {
        // Drops the picture's pending timeout, which uses the picture's address as its token.
        RunLoop::main().cancelPerforms(picture.get());
        if (picture->protocol) picture->protocol->stopLoading();
    }
}

void WebView::setDefaultPageHandlerFactory(PageHandlerFactory factory) { webViewHandlerFactory() = std::move(factory); }

void WebView::setPageHandler(std::shared_ptr<WebPageHandler> handler) { handler_ = std::move(handler); }

bool WebView::canBecomeFirstResponder() const { return handler_ && handler_->hasEditableContent(const_cast<WebView&>(*this)); }

bool WebView::becomeFirstResponder() {
    // Already having focus counts as success but skips the rest, so the handler hears of a focus
    // change only when there is one.
    if (isFirstResponder()) return true;
    if (!View::becomeFirstResponder()) return false;
    auto self = sharedAs<WebView>();
    Keyboard::show(self);
    contentView_->setNeedsDisplay();  // the caret shows
    if (handler_) handler_->focusChanged(*this, true);
    return true;
}

bool WebView::resignFirstResponder() {
    // Read before the base class call, which may change the answer; the keyboard is hidden and the
    // handler told only if the focus was really here.
    const bool was = isFirstResponder();
    if (!View::resignFirstResponder()) return false;
    if (was) {
        Keyboard::hide(this);
        contentView_->setNeedsDisplay();
        if (handler_) handler_->focusChanged(*this, false);
    }
    return true;
}

bool WebView::insertText(const std::string& text) {
    if (!isFirstResponder() || !handler_) return false;
    // Keeps the view alive until the call returns, even if code run by the editor or the handler
    // lets go of the last other reference. The same guard appears wherever outside code is called
    // in the middle of a method.
    auto keep = sharedAs<WebView>();
    // An editor, when there is one, takes the text itself; the handler is asked only without one.
    // deleteBackward follows the same order.
    if (auto* e = editor()) return e->insertText(*this, text);
    return handler_->insertText(*this, text);
}

bool WebView::deleteBackward() {
    if (!isFirstResponder() || !handler_) return false;
    auto keep = sharedAs<WebView>();
    if (auto* e = editor()) return e->deleteBackward(*this);
    return handler_->deleteBackward(*this);
}

bool WebView::hasText() const { return handler_ && handler_->hasText(const_cast<WebView&>(*this)); }

std::shared_ptr<ScrollView> WebView::scrollView() {
    // Attaches the subviews on the first call made while a shared pointer owns the view. Before
    // that, as in the constructor, the scroll view is returned unattached.
    if (!scrollView_->superview() && !weak_from_this().expired()) {
        addSubview(scrollView_);
        scrollView_->addSubview(contentView_);
        installEditingGestures();
    }
    return scrollView_;
}

bool WebView::ask(const Url& url, WebViewNavigationType type) {
    auto d = delegate();
    // Without a delegate every load is allowed.
    return !d || d->shouldStartLoad(*this, url, type);
}

bool WebView::refuses(const Url& url) const {
    // Nothing of a page runs: a script address is no navigation at all.
    return webViewLower(url.scheme()) == "javascript";
}

std::optional<Url> WebView::resolve(const std::string& href) const {
    if (!href.empty() && href[0] == '#' && url_) return Url::parse(webViewWithoutFragment(*url_) + href);
    auto base = url_ ? url_ : baseUrl_;
    // The page's own address comes before baseUrl_. With no base, or an opaque one, the href must
    // be a full address by itself.
    if (base && !base->isOpaque()) return base->resolving(href);
    return Url::parse(href);
}

void WebView::loadHTMLString(std::string html, std::optional<Url> baseUrl) {
    Url url = baseUrl ? *baseUrl : webViewBlankUrl();
    auto keep = weak_from_this().lock();
    if (!ask(url, WebViewNavigationType::Other)) return;
    Pending pending;
    // The true marks the entry as made from a string, so reload shows the kept text again instead
    // of fetching the address. The address was copied above, before baseUrl is moved from here.
    pending.entry = {url, std::move(html), std::move(baseUrl), true};
    start(std::move(pending));
}

void WebView::loadDocument(std::unique_ptr<WebPageDocument> document, std::optional<Url> baseUrl) {
    // A null document changes nothing: the shown page and any pending load stay as they are.
    if (!document) return;
    Url url = baseUrl ? *baseUrl : webViewBlankUrl();
    auto keep = weak_from_this().lock();
    if (!ask(url, WebViewNavigationType::Other)) return;
    Pending pending;
    // The text is left empty and the second true marks the entry as made from a document;
    // keepShownPageText fills in the text when it is needed.
    pending.entry = {url, {}, std::move(baseUrl), true, true};
    pending.document = std::move(document);
    start(std::move(pending));
}

WebPageDocument* WebView::loadingDocument() const { return pending_ ? pending_->document.get() : nullptr; }

const std::string& WebView::html() const {
    // Only a page given as a document is written out again, and only after its generation has
    // moved on. A page loaded as text keeps answering with its source, whatever was done to its
    // document since.
    if (htmlFromDocument_ && htmlDocumentGeneration_ != document_->generation()) {
        html_ = document_->html();
        htmlDocumentGeneration_ = document_->generation();
    }
    return html_;
}

// Must run while the page is still the shown one, since html() reads the current document. commit
// therefore calls it before replacing anything, and goBack, goForward and reload before copying an
// entry.
void WebView::keepShownPageText() {
    // A page given as a document has no text of its own: its history entry takes what it became.
    if (historyIndex_ < 0 || historyIndex_ >= static_cast<long>(history_.size())) return;
    auto& entry = history_[static_cast<std::size_t>(historyIndex_)];
    if (!entry.fromDocument) return;
    entry.html = html();
    entry.fromDocument = false;
}

void WebView::loadRequest(const Url& url) { navigate(url, WebViewNavigationType::Other); }

void WebView::loadRequest(const WebRequest& request) {
    if (refuses(request.url)) return;
    auto keep = weak_from_this().lock();
    if (!ask(request.url, WebViewNavigationType::Other)) return;
    Pending pending;
    // History keeps just the address, not the request: a later reload finds no request and
    // complete builds a plain GET for it.
    pending.entry = {request.url, {}, request.url, false};
    pending.fetch = true;
    pending.request = request;
    start(std::move(pending));
}

bool WebView::followLink(const Url& url) {
    if (refuses(url)) return false;
    // The handler gets the first say, and a true answer ends the matter before the delegate is
    // asked. The local copy keeps the handler alive if it is replaced during the call.
    if (const auto handler = handler_; handler && handler->linkTapped(*this, url)) return true;
    if (url.fragment() && url_ && webViewWithoutFragment(url) == webViewWithoutFragment(*url_)) {
        auto keep = weak_from_this().lock();
        if (!ask(url, WebViewNavigationType::LinkClicked)) return false;
        scrollToFragment(url);
        return true;
    }
    return navigate(url, WebViewNavigationType::LinkClicked);
}

bool WebView::scrollToFragment(const Url& url) {
    // The fragment is dereferenced unchecked, so callers must pass an address that has one.
    const auto* node = document_->anchor(*url.fragment());
    if (!node) return false;
    auto top = pageLayout().topOf(static_cast<const xmlNode*>(node));
    if (!top) return false;
    // Stops the anchor from scrolling past the page's end: with a page 1000 high in a view of 400,
    // an anchor at 900 gives offset 600. A page shorter than the view stays at 0.
    double maxOffset = std::max(0.0, pageLayout().height() - bounds().height());
    scrollView()->setContentOffset({0, std::min(*top, maxOffset)});
    return true;
}

bool WebView::followLink(const std::string& href) {
    auto url = resolve(href);
    return url && followLink(*url);
}

bool WebView::navigate(const Url& url, WebViewNavigationType type) {
    if (refuses(url)) return false;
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
    keepShownPageText();
    const Entry& entry = history_[static_cast<std::size_t>(historyIndex_ - 1)];
    if (!ask(entry.url, WebViewNavigationType::BackForward)) return;
    Pending pending;
    pending.entry = entry;
    // fetch stays false, so the page comes back from the text in its history entry. The target
    // makes commit move the index instead of adding an entry.
    pending.historyTarget = historyIndex_ - 1;
    start(std::move(pending));
}

void WebView::goForward() {
    if (!canGoForward()) return;
    auto keep = weak_from_this().lock();
    keepShownPageText();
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
    keepShownPageText();
    const Entry& entry = history_[static_cast<std::size_t>(historyIndex_)];
    if (!ask(entry.url, WebViewNavigationType::Reload)) return;
    Pending pending;
    pending.entry = entry;
    pending.fetch = !entry.fromString;
    pending.historyTarget = historyIndex_;
    start(std::move(pending));
}

// Ends the load without telling the delegate, unlike cancelPending, which reports it as cancelled.
// In both, pending_ is cleared before the handler is called, so an answer given during cancelFetch
// finds no load to finish.
void WebView::stopLoading() {
    const bool fetching = pending_ && pending_->fetching;
    pending_.reset();
    if (fetching && handler_) handler_->cancelFetch(*this);
}

void WebView::cancelPending() {
    if (!pending_) return;
    const bool fetching = pending_->fetching;
    pending_.reset();
    if (fetching && handler_) handler_->cancelFetch(*this);
    Value info = Value::dictionary({{std::string(Error::kLocalizedDescriptionKey), Value("cancelled")}});
    if (auto d = delegate()) d->didFailLoad(*this, Error(kErrorDomain, kCancelledErrorCode, info));
}

void WebView::start(Pending pending) {
    // There is at most one pending load. If load 8 replaces load 7 before the loop turns, the
    // delegate hears that 7 was cancelled, and the work posted for 7 finds id 8 and does nothing.
    cancelPending();
    pending.id = nextLoadId_++;
    std::uint64_t id = pending.id;
    pending_ = std::make_unique<Pending>(std::move(pending));
    std::weak_ptr<Object> weak = weak_from_this();
    // The rest waits for the main loop, so the caller's load method returns before the delegate
    // hears of a start or a finish.
    RunLoop::main().perform([weak, id] {
        if (auto self = std::static_pointer_cast<WebView>(weak.lock())) self->complete(id);
    });
}

void WebView::complete(std::uint64_t id) {
    if (!pending_ || pending_->id != id) return;
    auto self = sharedAs<WebView>();
    if (auto d = delegate()) d->didStartLoad(*this);
    // Checked again because the delegate may have stopped this load or begun another in
    // didStartLoad.
    if (!pending_ || pending_->id != id) return;
    if (pending_->fetch && handler_) {
        auto handler = handler_;
        const WebRequest request = pending_->request ? *pending_->request : WebRequest{pending_->entry.url, "GET", {}, {}};
        // Set before the call, so that a stop made while startFetch runs still reaches
        // cancelFetch.
        pending_->fetching = true;
        std::weak_ptr<Object> weak = weak_from_this();
        const bool async = handler->startFetch(*this, request, [weak, id](WebPageHandler::Page page) {
            if (auto view = std::static_pointer_cast<WebView>(weak.lock())) view->fetched(id, std::move(page));
        });
        if (async) return;
        // Reached when the handler does not fetch asynchronously. The load may have been ended or
        // replaced during startFetch, and then the blocking fetch must not run.
        if (!pending_ || pending_->id != id) return;
        pending_->fetching = false;
        fetched(id, handler->fetch(*this, request.url));
        return;
    }
    // Taken out of pending_ before committing, so a load begun from a callback during the commit
    // does not report this one as cancelled.
    Pending load = std::move(*pending_);
    pending_.reset();
    commit(std::move(load));
}

void WebView::fetched(std::uint64_t id, WebPageHandler::Page page) {
    if (!pending_ || pending_->id != id) return;
    auto self = sharedAs<WebView>();
    Pending load = std::move(*pending_);
    pending_.reset();
    // A failed fetch leaves the shown page, its address and the history untouched.
    if (page.error) {
        if (auto d = delegate()) d->didFailLoad(*this, *page.error);
        return;
    }
    load.entry.html = std::move(page.html);
    commit(std::move(load));
}

void WebView::commit(Pending load) {
    // Comes first, because the lines below overwrite the text and the address, and resetPage the
    // document, of the page being left.
    if (keepsHistory_) keepShownPageText();
    url_ = load.entry.url;
    html_ = load.entry.html;
    htmlFromDocument_ = load.document != nullptr;
    htmlDocumentGeneration_ = 0;
    baseUrl_ = load.entry.baseUrl;
    if (load.historyTarget >= 0 && load.historyTarget < static_cast<long>(history_.size())) {
        historyIndex_ = load.historyTarget;
    } else if (!keepsHistory_) {
        // Without history the single entry is still kept, so that reload has something to work
        // from.
        history_.clear();
        history_.push_back(std::move(load.entry));
        historyIndex_ = 0;
    } else {
        // A new page drops the entries ahead of the current one: at index 1 of 4 entries, two are
        // kept, the new one is added and the index becomes 2.
        history_.resize(static_cast<std::size_t>(historyIndex_ + 1));
        history_.push_back(load.entry);
        historyIndex_ = static_cast<long>(history_.size()) - 1;
    }
    resetPage(std::move(load.document));
    // Comes after resetPage, so the handler sees the new document, and before refreshPage, so its
    // changes are in the first layout. A page given as a document passes empty text.
    if (handler_) handler_->pageLoaded(*this, htmlFromDocument_ ? std::string() : html_, baseUrl_);
    refreshPage();
    if (auto d = delegate()) d->didFinishLoad(*this);
}

std::string WebView::stringByEvaluatingJavaScript(const std::string& script) {
    if (!handler_) return {};
    auto keep = weak_from_this().lock();
    auto handler = handler_;
    std::string answer = handler->evaluate(*this, script);
    // The script may have changed the page, so a refresh is scheduled whatever the answer.
    schedulePageRefresh();
    return answer;
}

WebPageDocument& WebView::document() { return *document_; }

void WebView::setPageZoom(double zoom) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(zoom > 0) || zoom == pageZoom_) return;
    pageZoom_ = zoom;
    schedulePageRefresh();
}

void WebView::resetPage(std::unique_ptr<WebPageDocument> document) {
    for (auto& [key, picture] : pictures_) {
        RunLoop::main().cancelPerforms(picture.get());
        if (picture->protocol) picture->protocol->stopLoading();
    }
    pictures_.clear();
    refusedResources_.clear();
    // Picture answers still on their way carry the old number and are dropped by pictureArrived,
    // even when the new page uses the same address.
    ++pageGeneration_;
    ++picturesVersion_;
    // Parses html_ when no document is given, so commit must have set the text before calling
    // this.
    document_ = document ? std::move(document) : WebPageDocument::parse(html_);
    layout_.reset();
    // A new page shows from its top; what the host placed in the inset above it stays in view.
    scrollView()->setContentOffset({0, -scrollView()->contentInset().top});
}

void WebView::schedulePageRefresh() {
    // Any number of changes before the loop turns share one refresh.
    if (refreshScheduled_) return;
    refreshScheduled_ = true;
    std::weak_ptr<Object> weak = weak_from_this();
    RunLoop::main().perform([weak] {
        if (auto self = std::static_pointer_cast<WebView>(weak.lock())) self->refreshPage();
    });
}

void WebView::refreshPage() {
    // Cleared before the layout, so that a change made while it runs can schedule another refresh.
    refreshScheduled_ = false;
    pageLayout();
    contentView_->setNeedsDisplay();
}

WebPageLayout& WebView::pageLayout() const {
    const double width = bounds().width();
    const bool sameDrawing = layout_ && layoutWidth_ == width && layoutZoom_ == pageZoom_;
    if (!sameDrawing || layoutDocumentGeneration_ != document_->generation() || layoutPictures_ != picturesVersion_) {
        // A page that only grew at its end is followed by the layout it has; any other change at
        // the same width and zoom keeps the paragraphs already measured.
        const auto growth = sameDrawing && layoutPictures_ == picturesVersion_ ? document_->growth() : std::nullopt;
        // Growth without a parent keeps the layout as it is; with one, the layout is extended in
        // place. No growth record, or a refused extension, means a new layout.
        if (!growth || (growth->parent && !layout_->grow(growth->parent, growth->first))) {
            auto pictures = [this](const xmlNode* node, const std::string& src) { return pictureFor(node, src); };
            auto styleSheets = [this](const std::string& href) { return styleSheetFor(href); };
            layout_ = sameDrawing ? std::make_unique<WebPageLayout>(*document_, width, pageZoom_, pictures, *layout_, styleSheets)
                                  : std::make_unique<WebPageLayout>(*document_, width, pageZoom_, pictures, styleSheets);
            // A new layout gathers its picture list from the start, so the count of those already
            // started goes back to zero. Addresses already known are skipped in startPictureLoad.
            picturesStarted_ = 0;
        }
        // Later growth is counted from here, the state the layout now matches.
        document_->restartGrowth();
        layoutDocumentGeneration_ = document_->generation();
        layoutWidth_ = width;
        layoutZoom_ = pageZoom_;
        layoutPictures_ = picturesVersion_;
    }
    const Point offset = scrollView_->contentOffset();
    // Asks only for the part in view: offset 200 in a view 480 high gives 200 to 680. The height
    // is read after this, since laying out may change it.
    layout_->layOut(offset.y, offset.y + bounds().height());
    startPictureLoads();
    Size size{width, layout_->height()};
    // A handler that draws the page itself gets at least the whole view to draw in, even if the
    // laid out text is shorter.
    if (handler_ && handler_->drawsPage(const_cast<WebView&>(*this))) size.height = std::max(size.height, bounds().height());
    if (contentView_->frame().size != size) {
        contentView_->setFrame({{0, 0}, size});
        scrollView_->setContentSize(size);
    }
    return *layout_;
}

std::optional<std::string> WebView::styleSheetFor(const std::string& href) const {
    // Only the bundle's own style sheets are read (a page's linked sheets elsewhere are not
    // fetched): at most 1 MB, once per address.
    static constexpr std::uintmax_t kMostStyleSheetBytes = 1 << 20;
    const auto url = resolve(href);
    if (!url) return std::nullopt;
    const std::string key = url->string();
    if (const auto found = styleSheets_.find(key); found != styleSheets_.end()) return found->second;
    std::optional<std::string> css;
    if (const auto file = webViewBundleFile(*url)) {
        std::error_code error;
        const auto size = std::filesystem::file_size(*file, error);
        if (!error && size <= kMostStyleSheetBytes) {
            std::ifstream in(*file, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (in.good() || in.eof()) css = std::move(text);
        }
    }
    // Failures are stored too, so a missing or too large sheet is not looked for again. resetPage
    // does not clear this cache, so it serves later pages as well.
    styleSheets_.emplace(key, css);
    return css;
}

std::shared_ptr<Image> WebView::pictureFor(const void* node, const std::string& src) const {
    // Bytes the document holds for the node win over its address. Otherwise the answer is null
    // until the picture has arrived.
    if (const Data* bytes = document_->imageBytes(static_cast<const xmlNode*>(node))) return webViewDecodePicture(*bytes);
    auto url = resolve(src);
    if (!url) return nullptr;
    auto it = pictures_.find(url->string());
    return it == pictures_.end() ? nullptr : it->second->image;
}

void WebView::startPictureLoads() const {
    // The layout gathers pictures as it goes down the page; each is started once.
    const auto& sources = layout_->pictureSources();
    for (; picturesStarted_ < sources.size(); ++picturesStarted_) startPictureLoad(sources[picturesStarted_]);
}

void WebView::startPictureLoad(const std::string& src) const {
    auto url = resolve(src);
    if (!url) {
        // An address that cannot be resolved is remembered as written; the other refused ones are
        // remembered by resolved address.
        if (std::find(refusedResources_.begin(), refusedResources_.end(), src) == refusedResources_.end()) refusedResources_.push_back(src);
        return;
    }
    const std::string key = url->string();
    if (pictures_.count(key) || std::find(refusedResources_.begin(), refusedResources_.end(), key) != refusedResources_.end()) return;
    auto picture = std::make_shared<Picture>();
    std::weak_ptr<Object> weak = std::const_pointer_cast<WebView>(sharedAs<WebView>());
    const std::uint64_t page = pageGeneration_;
    // A registered protocol comes first, then a file of the bundle; anything else is refused. The
    // entry and its timeout are in place before startLoading, so that an early answer finds them.
    if (auto protocol = UrlProtocol::protocolForRequest(*url, std::make_shared<WebViewPictureClient>(weak, page, key))) {
        picture->protocol = protocol;
        picture->loading = true;
        pictures_[key] = picture;
        RunLoop::main().performAfter(
            kPictureTimeout,
            [weak, page, key] {
                if (auto self = std::static_pointer_cast<WebView>(weak.lock())) self->pictureArrived(page, key, nullptr);
            },
            picture.get());
        protocol->startLoading();
        return;
    }
    if (auto file = webViewBundleFile(*url)) {
        picture->loading = true;
        pictures_[key] = picture;
        // Read on a later loop turn, because this runs inside pageLayout, and an arriving picture
        // changes the version that the layout is being matched to.
        RunLoop::main().perform([weak, page, key, path = *file] {
            std::ifstream in(path, std::ios::binary);
            Data bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (auto self = std::static_pointer_cast<WebView>(weak.lock())) self->pictureArrived(page, key, &bytes);
        });
        return;
    }
    refusedResources_.push_back(key);
}

void WebView::pictureArrived(std::uint64_t page, const std::string& key, const Data* bytes) const {
    if (page != pageGeneration_) return;
    auto it = pictures_.find(key);
    // The first answer wins: after a timeout the late bytes are ignored, and after the bytes a
    // second answer is.
    if (it == pictures_.end() || !it->second->loading) return;
    auto picture = it->second;
    picture->loading = false;
    RunLoop::main().cancelPerforms(picture.get());
    if (!bytes && picture->protocol) picture->protocol->stopLoading();  // failed or timed out
    picture->protocol.reset();
    picture->image = bytes ? webViewDecodePicture(*bytes) : nullptr;
    // Bytes that are no picture leave the page as it was, so no new layout is made. The entry
    // stays, and only reloadPictures or a new page lets the address be tried again.
    if (!picture->image) return;
    ++picturesVersion_;
    const_cast<WebView*>(this)->schedulePageRefresh();
}

void WebView::reloadPictures() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // Pictures already shown are kept; failed ones and those still loading are dropped and
        // started afresh.
        if (it->second->image) {
            ++it;
            continue;
        }
        RunLoop::main().cancelPerforms(it->second.get());
        if (it->second->protocol) it->second->protocol->stopLoading();
        it = pictures_.erase(it);
    }
    refusedResources_.clear();
    ++pageGeneration_;  // answers to the fetches given up are not taken for the new ones
    ++picturesVersion_;  // the next layout gathers the page's pictures again, and starts them
    schedulePageRefresh();
}

std::vector<std::string> WebView::loadingResources() const {
    std::vector<std::string> loading;
    for (const auto& [key, picture] : pictures_) {
        if (picture->loading) loading.push_back(key);
    }
    return loading;
}

std::vector<std::string> WebView::visibleLines() const {
    const double top = scrollView_->contentOffset().y;
    std::vector<std::string> lines;
    for (const auto& line : pageLayout().linesBetween(top, top + bounds().height())) lines.push_back(line.text);
    return lines;
}

std::vector<std::string> WebView::visibleLinks() const {
    const double top = scrollView_->contentOffset().y;
    std::vector<std::string> links;
    for (const auto& link : pageLayout().linksBetween(top, top + bounds().height())) links.push_back(link.text + " \xE2\x86\x92 " + link.href);
    return links;
}

std::vector<AccessibilityElement> WebView::accessibilityElements() const {
    std::vector<AccessibilityElement> elements;
    if (isHidden()) return elements;
    const double top = scrollView_->contentOffset().y;
    Point windowOrigin;
    if (auto w = window()) windowOrigin = w->frame().origin;
    for (const auto& link : pageLayout().linksBetween(top, top + bounds().height())) {
        // Converting to no view gives window coordinates, and adding the window's origin makes
        // them screen ones: y 30 in a window placed at y 20 becomes 50.
        Rect frame = contentView_->convertRect(link.frame, nullptr);
        frame.origin.x += windowOrigin.x;
        frame.origin.y += windowOrigin.y;
        elements.push_back({link.text, frame, accessibility_trait::kLink, {}});
    }
    if (handler_ && handler_->drawsPage(const_cast<WebView&>(*this))) {
        // Holds the handler while it lists its elements, in case it is replaced during the call.
        auto keep = handler_;
        for (auto element : keep->pageElements(const_cast<WebView&>(*this))) {
            element.frame = contentView_->convertRect(element.frame, nullptr);
            element.frame.origin.x += windowOrigin.x;
            element.frame.origin.y += windowOrigin.y;
            elements.push_back(std::move(element));
        }
    }
    return elements;
}

Rect WebView::pageArea() const {
    // In page coordinates. The origin may lie above the page: with a top inset of 44, a new page
    // starts at y -44.
    const Point offset = scrollView_->contentOffset();
    return {offset, bounds().size};
}

void WebView::setNeedsPageDisplay() {
    pageLayout();
    contentView_->setNeedsDisplay();
}

void WebView::layoutSubviews() {
    scrollView()->setFrame(bounds());
    // A new width makes pageLayout build a new layout; doing it on the next loop turn joins
    // several size changes into one.
    schedulePageRefresh();
}

void WebView::describeProperties(std::vector<std::string>& items) const {
    View::describeProperties(items);
    if (url_) items.push_back("url = " + url_->string());
    if (pending_) items.push_back("loading = YES");
    // Reading the visible lines goes through pageLayout, so describing a view may lay out its page
    // and start picture loads.
    for (const auto& line : visibleLines()) items.push_back("line \"" + line + "\"");
    for (const auto& link : visibleLinks()) items.push_back("link " + link);
    if (const auto* e = isFirstResponder() ? editor() : nullptr; e && e->hasSelection())
        items.push_back("selection \"" + e->selectedText() + "\"");
}

std::vector<AccessibilityElement> WebPageHandler::pageElements(WebView& webView) {
    (void)webView;
    // The default for handlers that have no elements of their own to report.
    return {};
}

}  // namespace platform::ui
