/*
 * Turns a legacy news article into HTML for a web view, with a queue shared by the whole process
 * deciding when each view may load. displayNewsArticle stores the article and queues a request;
 * when its turn comes, the request's block calls doDisplay, which rewrites the HTML, collects the
 * link commands and starts the load. The web view then reports back through didFinishLoad or
 * didFailLoad, and both end the request so that the next view's load can start. The web view stays
 * hidden until its first page has loaded and its links are marked. The queue has no lock, so calls
 * belong on the main thread.
 */
#include "src/news/ui/story/Legacy/F2NewsArticleView.h"

#include <algorithm>
#include <deque>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebPageLayout.h"
#include "platform/ui/WebView.h"
#include "src/foundation/Utility/NewsHTMLUtils.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/OldNews/F2NewsOldArticleCommand.h"
#include "src/news/news/NewsArticleRequest.h"
#include "src/news/ui/story/Component/F2NewsStoryPageHandler.h"
#include "src/news/ui/story/Component/F2NewsStoryPageScript.h"
#include "src/news/ui/story/WebPage/F2NewsWebViewController.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/User/F2UserContext.h"

namespace {

// The requests not yet done, the running one first. Main thread.
std::deque<std::shared_ptr<F2NewsArticleViewRequest>>& articleViewQueue() {
    static std::deque<std::shared_ptr<F2NewsArticleViewRequest>> queue;
    return queue;
}

// Matches by address and does nothing when the request is already gone, which lets complete() run
// twice on one request.
void articleViewQueueRemove(const F2NewsArticleViewRequest* request) {
    auto& queue = articleViewQueue();
    queue.erase(std::remove_if(queue.begin(), queue.end(), [request](const auto& r) { return r.get() == request; }), queue.end());
}

}  // namespace

// With an empty queue the block runs before this returns, so the caller does not hold the request
// yet while its block executes. Otherwise the block waits until the requests ahead have ended.
std::shared_ptr<F2NewsArticleViewRequest> F2NewsArticleViewRequest::queueRequestWithBlock(std::function<void()> block) {
    auto request = std::make_shared<F2NewsArticleViewRequest>(std::move(block));
    articleViewQueue().push_back(request);
    startNextFromQueue();
    return request;
}

// Only a Waiting front is started. A Running front means a load is in progress, so calling this at
// any time does not start a second one.
void F2NewsArticleViewRequest::startNextFromQueue() {
    auto& queue = articleViewQueue();
    if (!queue.empty() && queue.front()->state_ == Waiting) queue.front()->start();
}

std::size_t F2NewsArticleViewRequest::queuedCount() { return articleViewQueue().size(); }

F2NewsArticleViewRequest::F2NewsArticleViewRequest(std::function<void()> block) : loadBlock_(std::move(block)) {}

F2NewsArticleViewRequest::~F2NewsArticleViewRequest() { platform::RunLoop::main().cancelPerforms(this); }

void F2NewsArticleViewRequest::start() {
    if (state_ != Waiting) return;
    state_ = Running;
    // The timer holds the request weakly, so a pending timeout does not keep a finished request
    // alive.
    std::weak_ptr<F2NewsArticleViewRequest> weak = weak_from_this();
    platform::RunLoop::main().performAfter(
        kTimeout,
        [weak] {
            auto self = weak.lock();
            if (!self || self->state_ != Running) return;
            KXLOG_WARN(KXConsoleCategory::NEWS, "F2NewsArticleViewRequest: a page load did not end in time; the next one starts");
            self->complete();
        },
        this);
    // The block is moved out before it is called, so it runs at most once and its captures are
    // freed when start() returns. It comes last because it may end the request itself, and
    // complete() expects the Running state and the timer to be in place.
    auto block = std::move(loadBlock_);
    loadBlock_ = nullptr;
    if (block) block();
}

// Ends this turn and starts the next request. After a timeout the page may still finish and call
// this again: the request is no longer queued and the new front is already Running, so the second
// call changes nothing in the queue.
void F2NewsArticleViewRequest::complete() {
    if (state_ == Waiting) {
        KXLOG_WARN(KXConsoleCategory::NEWS, "F2NewsArticleViewRequest::complete Calling complete while in waiting state - should not happen.");
    }
    state_ = Done;
    platform::RunLoop::main().cancelPerforms(this);
    // The queue may own the last reference, so one is held here until the method returns. The
    // request leaves the queue before the next start, or the front would still be this Done
    // request and nothing would run.
    auto keep = shared_from_this();
    articleViewQueueRemove(this);
    startNextFromQueue();
}

// A running request gives its turn to the next one, while a waiting one just leaves the line. With
// A running and B and C waiting, cancelling B leaves A running and C next; cancelling A starts B
// at once. The caller must hold its own reference, as dropRequest does through request_, because
// state_ is written after the queue has let go.
void F2NewsArticleViewRequest::cancel() {
    if (state_ == Running) {
        complete();
    } else if (state_ == Waiting) {
        articleViewQueueRemove(this);
    }
    state_ = Done;
}

std::shared_ptr<F2NewsArticleView> F2NewsArticleView::create(const platform::ui::Rect& frame,
                                                             const std::shared_ptr<F2UserContext>& userContext) {
    auto view = std::make_shared<F2NewsArticleView>(frame, userContext);
    // The delegate is set here and not in the constructor because shared_from_this needs an owning
    // shared_ptr to exist first.
    view->webView_->setDelegate(std::static_pointer_cast<F2NewsArticleView>(view->shared_from_this()));
    view->addSubview(view->webView_);
    return view;
}

F2NewsArticleView::F2NewsArticleView(const platform::ui::Rect& frame, const std::shared_ptr<F2UserContext>& userContext)
    : View(frame), userContext_(userContext) {
    webView_ = platform::ui::WebView::create({{0, 0}, frame.size});
    webView_->setPageHandler(F2NewsStoryPageHandler::create());
    webView_->setBackgroundColor(platform::ui::Color::clear());
    webView_->setOpaque(false);
    webView_->setScalesPageToFit(false);
    webView_->setDataDetectorTypes(platform::ui::DataDetectorTypes::Link);
    webView_->scrollView()->setShowsHorizontalScrollIndicator(false);
    webView_->scrollView()->setBounces(true);
    webView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    webView_->setHidden(true);
    setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
}

F2NewsArticleView::~F2NewsArticleView() {
    // The request goes first, so a view destroyed during its load hands its turn on without
    // waiting for the timeout. The delegate is cleared before stopLoading so that stopping cannot
    // call back into a view being destroyed.
    dropRequest();
    webView_->setDelegate({});
    webView_->stopLoading();
}

void F2NewsArticleView::dropRequest() {
    if (request_) request_->cancel();
    request_.reset();
}

// A newer article replaces the earlier request and joins the back of the queue. The block reads
// the article, font size factor and main-content setting when it runs, so changes made while it
// waits still count.
void F2NewsArticleView::displayNewsArticle(std::shared_ptr<F2::News::NewsArticleResponse> article, const std::string& storyID) {
    article_ = std::move(article);
    storyID_ = storyID;
    dropRequest();
    std::weak_ptr<Object> weak = weak_from_this();
    request_ = F2NewsArticleViewRequest::queueRequestWithBlock([weak] {
        if (auto self = std::static_pointer_cast<F2NewsArticleView>(weak.lock())) self->doDisplay();
    });
}

void F2NewsArticleView::doDisplay() {
    if (!article_) return;
    std::string html = article_->articleAsHtml();
    if (showMainContentOnly_) html = NewsHTMLUtils::stringByRemovingPeripheralArticleText(html);
    const std::string sheet = "\"kx_news_story.css\"";
    // The quotes are part of the search, so only the complete quoted name matches, and only its
    // first occurrence is replaced. HTML without it passes through unchanged.
    if (auto at = html.find(sheet); at != std::string::npos) html.replace(at, sheet.size(), "\"kx_qj_news_story_iPad.css\"");
    html = NewsHTMLUtils::stringByUpdatingFontSizesWithHTMLString(html, fontSizeFactor_);
    html = NewsHTMLUtils::stringByUpdateingTimeStampWithHTMLString(html, platform::Date{static_cast<double>(article_->timestamp)});
    html = NewsHTMLUtils::stringByRemovingPipeDelimitedTextFromHTMLString(html);
    html = NewsHTMLUtils::stringByRemovingQJCodesFromHTMLString(html);
    // Commands are rebuilt for each article and kept until didFinishLoad, since their tags can be
    // marked only once the page exists. Links the command manager cannot parse are left out, and
    // without a user context there are none.
    commands_.clear();
    auto context = userContext();
    auto manager = context ? context->commandSystem() : nullptr;
    for (const auto& link : article_->links) {
        if (manager && manager->canParseCommandString(link.text)) {
            commands_.push_back(F2NewsOldArticleCommand::newsArticleCommandWithId(link.id, link.text, link.tagId));
        }
    }
    webView_->stopLoading();
    // The bundle folder is the base URL, so the relative style sheet name put in above resolves to
    // a bundled file.
    webView_->loadHTMLString(html, platform::Url::fileUrl(platform::Bundle::main().path() / ""));
}

void F2NewsArticleView::updateLinks(const std::vector<std::shared_ptr<F2NewsOldArticleCommand>>& commands, platform::ui::WebView& webView) {
    for (const auto& command : commands) webView.stringByEvaluatingJavaScript(F2NewsStoryPageScript::makeLink(command->tagId, command->text));
}

// Stops the load, gives up the queue turn and hides the page. The article and its commands are
// kept.
void F2NewsArticleView::reset() {
    webView_->stopLoading();
    dropRequest();
    webView_->setHidden(true);
}

void F2NewsArticleView::setScrollEnabled(bool enabled) {
    // The setting is remembered as well as applied, because didFinishLoad applies it again to each
    // loaded page.
    scrollEnabled_ = enabled;
    webView_->scrollView()->setScrollEnabled(enabled);
}

bool F2NewsArticleView::shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url, platform::ui::WebViewNavigationType type) {
    // Loads that do not come from a user action, such as the one doDisplay starts, arrive as
    // Other. Tapped links have another type and go on to the fragment test.
    if (type == platform::ui::WebViewNavigationType::Other) return true;
    // Server HTML may name any address: only a place in the page itself loads in the view.
    if (F2NewsWebViewController::isSameDocumentFragment(url, webView.request())) return true;
    KXLOG_INFO(KXConsoleCategory::NEWS, "Refused navigation to %@", url.string());
    return false;
}

void F2NewsArticleView::didFinishLoad(platform::ui::WebView& webView) {
    updateLinks(commands_, webView);
    webView.scrollView()->setScrollEnabled(scrollEnabled_);
    webView.scrollView()->setIndicatorStyle(platform::ui::ScrollViewIndicatorStyle::White);
    // A page bounces only when it is taller than the view: in a view 500 high, a page of 900
    // bounces and one of 300 stays still.
    webView.scrollView()->setBounces(webView.pageLayout().height() > bounds().height());
    webView.setHidden(false);
    if (request_) request_->complete();
    request_.reset();
    // The delegate is told last, after request_ is cleared. If it calls displayNewsArticle from
    // here, the new request is kept and not completed in place of the old one.
    if (auto delegate = delegate_.lock()) delegate->didFinishLoad(webView);
}

void F2NewsArticleView::didFailLoad(platform::ui::WebView& webView, const platform::Error& error) {
    // A failed load also frees the turn. The web view's hidden state is left alone, so a view that
    // has shown no page yet stays hidden.
    dropRequest();
    if (auto delegate = delegate_.lock()) delegate->didFailLoad(webView, error);
}
