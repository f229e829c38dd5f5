/*
 * Loads one ticket and draws it by running script calls in a bundled HTML page. init starts the
 * page load and the ticket request side by side, and update draws only once m_response is set and
 * m_isLoading is false, so both the reply handler and didFinishLoad try it. m_bottomOnUpdate
 * carries the wish to scroll from refresh to the reply that arrives later. Subscribing runs apart
 * from this, with m_isSubscribing holding off a second request while one is pending.
 */
#include "src/tickets/ui/DuvoView.h"

#include <fstream>
#include <sstream>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/tickets/API/DuvoRequests.h"
#include "src/tickets/ui/DuvoPageHandler.h"
#include "src/tickets/ui/DuvoScript.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionResult.h"

using namespace platform::ui;

namespace {

std::string duvoPageHtml() {
    const auto path = platform::Bundle::main().pathForResource("DuvoView", "html");
    if (!path) {
        KXLOG_ERROR(KXConsoleCategory::FRAMEWORK, "The ticket page DuvoView.html is missing from the bundle");
        // This small page still lets the load finish, so m_isLoading clears and update can run. It
        // holds only the heading and notes elements.
        return "<html><body><h1 id=\"heading\"></h1><div id=\"notes\"></div></body></html>";
    }
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void showError(const std::string& message, F2AlertView::Block dismissed) {
    auto alert = F2AlertView::alertViewWithTitle("Error", message);
    alert->addButtonWithTitle("Close", std::move(dismissed));
    alert->show();
}

std::string format(const char* pattern, std::int32_t number) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, static_cast<int>(number));
    return text;
}

}  // namespace

platform::Url DuvoView::pageUrl() { return platform::Url::fileUrl(platform::Bundle::main().path()); }

std::shared_ptr<DuvoView> DuvoView::create(std::int32_t number, std::int32_t userUuid, std::weak_ptr<DuvoViewDelegate> delegate,
                                           TransactionManager* manager) {
    // The view must already be owned by a shared pointer when init calls sharedAs, so init cannot
    // be part of the constructor.
    auto view = std::make_shared<DuvoView>(number, userUuid, std::move(delegate), manager);
    view->init();
    return view;
}

DuvoView::DuvoView(std::int32_t number, std::int32_t userUuid, std::weak_ptr<DuvoViewDelegate> delegate, TransactionManager* manager)
    : View(Rect{{0, 0}, {320, 400}}), m_number(number), m_userUuid(userUuid), m_manager(manager), m_delegate(std::move(delegate)) {}

DuvoView::~DuvoView() {
    if (m_callback) m_callback->deRegisterTarget();
    if (m_subscribeCallback) m_subscribeCallback->deRegisterTarget();
    // Removes the delayed refresh and scroll, which were queued with this view's address as their
    // target.
    platform::RunLoop::main().cancelPerforms(this);
    // webView() shares m_content with callers, so it may outlive this view and must not keep it as
    // its delegate.
    if (m_content) m_content->setDelegate({});
}

void DuvoView::init() {
    const auto self = sharedAs<DuvoView>();
    Rect frame = bounds();
    frame.size.height -= 20;
    m_content = WebView::create(frame);
    m_content->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_content->setScalesPageToFit(false);
    m_content->setOpaque(false);
    m_content->setBackgroundColor(Color::black());
    m_content->setUserInteractionEnabled(true);
    // Note texts hold ticket and log numbers that must not turn into phone links.
    m_content->setDataDetectorTypes(DataDetectorTypes::None);
    m_content->setKeepsHistory(false);
    if (const auto scroll = m_content->scrollView()) scroll->setIndicatorStyle(ScrollViewIndicatorStyle::White);
    // Stays hidden until update has filled in a reply, so the empty page is not seen.
    m_content->setHidden(true);
    m_content->setPageHandler(std::make_shared<DuvoPageHandler>());
    m_content->setDelegate(std::weak_ptr<WebViewDelegate>(self));
    addSubview(m_content);
    // Must be set before the load starts, as shouldStartLoad lets the page's own address through
    // only while this is true.
    m_isLoading = true;
    m_content->loadHTMLString(duvoPageHtml(), pageUrl());

    m_callback = CocoaTransactionCallback::create(self, &DuvoView::onDuvoResponse, true);
    m_subscribeCallback = CocoaTransactionCallback::create(self, &DuvoView::onSubscribeResponse, true);
    m_request = DuvoRequest::create(m_number);
    m_subscribeRequest = DuvoSubscribersRequest::create(m_number, DuvoSubscribersRequest::AddSubscriber, m_userUuid);
    // Comes last because it uses both m_request and m_callback; `false` lets a cached reply
    // answer.
    startRequest(false);
}

void DuvoView::startRequest(bool force) {
    if (!m_manager) return;
    m_manager->startTransaction(m_request, m_callback, !force, true, false, true, 3000);
}

void DuvoView::onRefresh() { startRequest(true); }

void DuvoView::refresh() {
    m_bottomOnUpdate = true;
    std::weak_ptr<DuvoView> weak = sharedAs<DuvoView>();
    platform::RunLoop::main().performAfter(
        kRefreshDelay,
        [weak] {
            if (auto self = weak.lock()) self->onRefresh();
        },
        this);
}

void DuvoView::update() {
    if (!m_response || m_isLoading) return;
    const auto& r = *m_response;
    // The arguments are escaped here because call does not do it. The type is cut before escaping,
    // since a cut made afterwards could fall inside an escape sequence.
    const std::pair<const char*, std::string> header[] = {
        {"setHeading", DuvoScript::escaped(r.heading)},     {"setType", DuvoScript::escaped(DuvoScript::typeText(r.type))},
        {"setStatus", DuvoScript::statusCharacter(r.status)}, {"setFN", DuvoScript::escaped(r.fn)},
        {"setOwner", DuvoScript::escaped(r.owner)},         {"setRequestor", DuvoScript::escaped(r.requestor)},
        {"setCreator", DuvoScript::escaped(r.creator)},     {"setGroup", DuvoScript::escaped(r.group)},
    };
    for (const auto& [function, argument] : header) m_content->stringByEvaluatingJavaScript(DuvoScript::call(function, argument));
    // addNote only appends, so without this a second update would list the notes twice.
    m_content->stringByEvaluatingJavaScript("clearNotes()");
    const auto delegate = m_delegate.lock();
    // Capturing the local delegate by reference is fine only because noteHtml calls the function
    // at once. Without a delegate the note keeps its web links and its braced commands stay plain
    // text.
    const auto links = [&delegate](const std::string& html) { return delegate ? delegate->parseKXLinks(html) : html; };
    for (const auto& note : r.notes) {
        if (!note) continue;
        // The number goes in bare and the text in quotes: note 3 with the text "ok" becomes
        // addNote(3, 'ok').
        m_content->stringByEvaluatingJavaScript("addNote(" + std::to_string(note->number) + ", '" + DuvoScript::noteHtml(note->text, links) +
                                                "')");
    }
    m_content->setHidden(false);
}

void DuvoView::scrollToBottom() {
    if (m_isLoading || !m_content) return;
    const auto scroll = m_content->scrollView();
    if (!scroll) return;
    const Size content = scroll->contentSize();
    // The target is a strip 10 high at the very end of the content: for a height of 900 it starts
    // at 890, so showing it scrolls to the bottom.
    scroll->scrollRectToVisible(Rect{{0, content.height - 10}, {content.width, 10}}, true);
}

void DuvoView::subscribe() {
    // startSubscribe checks this again, since two alerts could be open before either button is
    // tapped.
    if (m_isSubscribing) return;
    std::weak_ptr<DuvoView> weak = sharedAs<DuvoView>();
    auto alert = F2AlertView::alertViewWithTitle("Subscribe", "Would like to add yourself as a subscriber to this DUVO?");
    alert->addButtonWithTitle("Subscribe", [weak] {
        if (auto self = weak.lock()) self->startSubscribe();
    });
    alert->addButtonWithTitle("Cancel", {});
    alert->show();
}

void DuvoView::startSubscribe() {
    if (m_isSubscribing) return;
    m_isSubscribing = true;
    if (m_manager) m_manager->startTransaction(m_subscribeRequest, m_subscribeCallback, false, true, false, true, 3000);
}

void DuvoView::onDuvoResponse(const std::shared_ptr<CocoaTransactionResult>& result) {
    if (result) handleTicketResult(result->getTransactionResult());
}

void DuvoView::onSubscribeResponse(const std::shared_ptr<CocoaTransactionResult>& result) {
    if (result) handleSubscribeResult(result->getTransactionResult());
}

void DuvoView::handleTicketResult(const std::shared_ptr<TransactionResult>& result) {
    // Every load of this view reuses m_request, so the reply to any of them passes, and results of
    // other requests are dropped.
    if (!result || result->getRequest() != m_request) return;
    if (result->getErrorCode() != 0) {
        const auto message = getDuvoErrorMessage(result);
        // The block holds the delegate weakly and not the view, so the dismissal still reaches the
        // screen if this view is gone by then.
        std::weak_ptr<DuvoViewDelegate> delegate = m_delegate;
        showError(message ? *message : format("Could not retrieve DUVO %d", m_number), [delegate] {
            if (auto d = delegate.lock()) d->onDuvoErrorDialogDismissed();
        });
        return;
    }
    // A reply of another type leaves the previous ticket stored, and update then draws that one
    // again.
    if (auto response = std::dynamic_pointer_cast<DuvoResponse>(result->getResponse())) m_response = std::move(response);
    if (m_isLoading) return;
    update();
    if (m_bottomOnUpdate) {
        m_bottomOnUpdate = false;
        scrollToBottom();
        std::weak_ptr<DuvoView> weak = sharedAs<DuvoView>();
        // The second scroll reads the content height afresh, which catches a page whose layout has
        // grown since the notes were added.
        platform::RunLoop::main().performAfter(
            kSecondScrollDelay,
            [weak] {
                if (auto self = weak.lock()) self->scrollToBottom();
            },
            this);
    }
}

void DuvoView::handleSubscribeResult(const std::shared_ptr<TransactionResult>& result) {
    if (!result) return;
    // Cleared before the error check, so the user can try again after a failure.
    m_isSubscribing = false;
    if (result->getErrorCode() != 0) {
        const auto message = getDuvoErrorMessage(result);
        showError(message ? "Could not subscribe: " + *message : format("Could not subscribe to DUVO %d", m_number), {});
        return;
    }
    if (result->getRequest() != m_subscribeRequest) return;
    auto alert = F2AlertView::alertViewWithTitle("Subscribed", format("Successfully subscribed to DUVO %d", m_number));
    alert->addButtonWithTitle("Close", {});
    alert->show();
}

bool DuvoView::shouldStartLoad(WebView&, const platform::Url& url, WebViewNavigationType type) {
    // Tested before the page's address, so a tapped link is never loaded in this view, even when
    // there is no delegate to take it.
    if (type == WebViewNavigationType::LinkClicked) {
        if (auto delegate = m_delegate.lock()) delegate->onLinkSelected(url);
        return false;
    }
    // Only the page itself loads here.
    if (m_isLoading && url.string() == pageUrl().string()) return true;
    KXLOG_INFO(KXConsoleCategory::FRAMEWORK, "Refused navigation to %s", url.string().c_str());
    return false;
}

void DuvoView::didFinishLoad(WebView&) {
    // This has to come before update, which returns at once while the flag is set.
    m_isLoading = false;
    if (m_response) update();
}
