/*
 * Draws a chat room by calling script functions in an HTML page held by a web view. The drawing
 * calls go through executeJavaScript, which runs them once the page is ready and queues them
 * before that; reads go through evaluate, which drains the queue first so that the answers reflect
 * earlier calls. prepareToReuse empties the queue and starts a load, and didFinishLoad marks the
 * page ready if the delegate takes it. Taps and navigations started by the page come back through
 * shouldStartLoad and are handed to the delegate, which is held weakly.
 */
#include "src/chat/ui/chatroom/ChatTranscriptView.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Url.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/WebView.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/ui/chatroom/F2ChatRoomPageHandler.h"
#include "src/foundation/kxlib/KXLocaleDateText.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/shell/Text/KXNSString.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2ThemedInput/F2ThemeWebView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::Rect;

namespace {

std::string chatTranscriptPage() {
    const auto path = platform::Bundle::main().pathForResource("F2ChatRoom", "html");
    std::string page;
    if (path) {
        std::ifstream in(*path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        page = text.str();
    }
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    // The style sheet's name is swapped in the page's text before loading. If the page resource is
    // not found, the text is empty and there is nothing to swap.
    ChatMessage::replaceAll(page, "F2ChatRoom.css", pad ? "F2ChatRoomPad.css" : "F2ChatRoomPhone.css");
    return page;
}

std::string quoted(const std::string& text) { return "'" + ChatTranscriptView::scriptLiteral(text) + "'"; }

}  // namespace

std::shared_ptr<ChatTranscriptView> ChatTranscriptView::create(const Rect& frame) {
    auto view = std::make_shared<ChatTranscriptView>(frame);
    // build calls shared_from_this, which works only once a shared_ptr owns the view, so this step
    // cannot move into the constructor.
    view->build();
    return view;
}

ChatTranscriptView::ChatTranscriptView(const Rect& frame) : View(frame) {}

void ChatTranscriptView::build() {
    webView_ = F2ThemeWebView::create(bounds());
    handler_ = std::make_shared<F2ChatRoomPageHandler>();
    webView_->setPageHandler(handler_);
    webView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    webView_->setScalesPageToFit(false);
    // The page's style sheets draw light text (their body's #1F1F1F is the view's, as the page
    // layout draws no backgrounds of its own).
    setBackgroundColor(UIColorF2Theme::F2gray11());
    webView_->setDelegate(std::static_pointer_cast<platform::ui::WebViewDelegate>(
        std::static_pointer_cast<ChatTranscriptView>(shared_from_this())));
    webView_->setDataDetectorTypes({});
    webView_->setHidden(true);
    webView_->setOpaque(false);
    if (const auto scroll = webView_->scrollView()) {
        scroll->setKeyboardDismissMode(platform::ui::ScrollViewKeyboardDismissMode::OnDrag);
        scroll->setIndicatorStyle(platform::ui::ScrollViewIndicatorStyle::White);
        scroll->setDecelerationRate(platform::ui::ScrollView::kDecelerationRateNormal);
    }
    addSubview(webView_);
    loadingIndicator_ = F2ModalLoadingView::modalLoadingViewFromNib();
    // Comes last because the load may finish at once and call didFinishLoad, which uses the web
    // view and the spinner set up above.
    prepareToReuse();
}

std::shared_ptr<platform::ui::ScrollView> ChatTranscriptView::scrollView() const { return webView_ ? webView_->scrollView() : nullptr; }

void ChatTranscriptView::setBackgroundColor(std::optional<platform::ui::Color> color) {
    View::setBackgroundColor(color);
    if (webView_) webView_->setBackgroundColor(color);
}

void ChatTranscriptView::prepareToReuse() {
    buffer_.clear();
    const auto page = chatTranscriptPage();
    KXLOG_DEBUG(KXConsoleCategory::ZQ, "ChatTranscriptView - loading Html String into <F2ThemeWebView: %p>",
                static_cast<const void*>(webView_.get()));
    // Reset before the load starts: from here on calls are queued, and a load that finishes at
    // once can set the flag without having it overwritten.
    ready_ = false;
    webView_->setHidden(true);
    // Blanks the last room's document without waiting for the new page. It goes to the web view
    // directly, as executeJavaScript would queue it now.
    webView_->stringByEvaluatingJavaScript("document.open();document.close()");
    // Over the view until the page has loaded (a page that loads at once hides it again).
    if (loadingIndicator_) {
        loadingIndicator_->hideLoadingAnimated(false);
        loadingIndicator_->showLoadingInView(std::static_pointer_cast<platform::ui::View>(shared_from_this()), "", 0, true, {});
    }
    const auto folder = platform::Bundle::main().path();
    // The empty last component gives the folder a trailing separator, so relative names in the
    // page resolve inside the bundle folder instead of beside it.
    webView_->loadHTMLString(page, platform::Url::fileUrl(folder / ""));
}

void ChatTranscriptView::executeJavaScript(const std::string& script) {
    if (ready_) {
        // Waiting calls run oldest first and ahead of the new one, so the page sees them in the
        // order they were made. Each leaves the queue before it runs, so a nested call during the
        // evaluation cannot run it twice. An empty script is a plain flush.
        while (!buffer_.empty()) {
            const auto next = std::move(buffer_.front());
            buffer_.pop_front();
            webView_->stringByEvaluatingJavaScript(next);
        }
        if (!script.empty()) webView_->stringByEvaluatingJavaScript(script);
        return;
    }
    if (script.empty()) return;
    buffer_.push_back(script);
    // Beyond the bound the oldest call goes: the page's fill rebuilds the room from the model.
    if (buffer_.size() > kBufferLimit) buffer_.pop_front();
}

std::string ChatTranscriptView::scriptLiteral(const std::string& text) {
    // Most texts hold nothing the escapes change (a rebuild writes thousands of them).
    static constexpr char kEscaped[] = "\\\a\b\f\n\r\t\v?'";
    const std::string escaped =
        text.find_first_of(kEscaped, 0, sizeof kEscaped - 1) == std::string::npos ? text : KXNSString::stringByEscapingEscapeSequences(text);
    std::string out;
    out.reserve(escaped.size());
    char unit[8];
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        const auto c = static_cast<unsigned char>(escaped[i]);
        if (c < 0x20 || c == 0x7F) {
            std::snprintf(unit, sizeof unit, "\\u%04X", c);
            out += unit;
        } else if (c == 0xE2 && i + 2 < escaped.size() && static_cast<unsigned char>(escaped[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(escaped[i + 2]) == 0xA8 || static_cast<unsigned char>(escaped[i + 2]) == 0xA9)) {
            // E2 80 A8 and E2 80 A9 are U+2028 and U+2029 in UTF-8, which older script engines
            // take for line ends that break a literal. Adding 2 to `i`, with the loop's own step,
            // passes all three bytes.
            out += static_cast<unsigned char>(escaped[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            out += escaped[i];
        }
    }
    return out;
}

std::string ChatTranscriptView::prepareMessageText(const std::string& html) const {
    std::string text = KXNSString::parseHttpLinks(html);
    // Without a delegate the text keeps just its web links. Nothing in this method escapes HTML,
    // so the text must arrive escaped.
    if (const auto d = delegate()) text = d->parseKXLinks(text);
    return KXNSString::formatSpacesAndNewLinesForHTML(text);
}

void ChatTranscriptView::clear() { executeJavaScript("clear();"); }

void ChatTranscriptView::appendDate(long time) {
    // The page receives finished text, so the locale is read when the call is made, even if the
    // script then waits in the queue.
    executeJavaScript("appendDate(" +
                      quoted(dateTextInCurrentLocale(static_cast<double>(time), platform::text::DateFormatter::Style::Long)) + ");");
}

void ChatTranscriptView::appendMessage(int type, long timestamp, const std::string& user, int uuid, const std::string& html,
                                       int messageId, int state, int colour, bool isRemoteUser, bool includeHeader) {
    // The arguments are positional. The uuid goes as a quoted string here but as a bare number in
    // updateUser, and the two flags go as 1 or 0.
    executeJavaScript("appendMessage(" + std::to_string(type) + ", " + std::to_string(timestamp) + ", " + quoted(user) + ", '" +
                      std::to_string(uuid) + "', " + quoted(prepareMessageText(html)) + ", " + std::to_string(messageId) + ", " +
                      std::to_string(state) + ", " + std::to_string(colour) + ", " + (isRemoteUser ? "1" : "0") + ", " +
                      (includeHeader ? "1" : "0") + ");");
}

void ChatTranscriptView::onMessageStateChanged(int messageId, int state) {
    executeJavaScript("replaceMessage(" + std::to_string(messageId) + ", " + std::to_string(state) + ");");
}

void ChatTranscriptView::onMessageFailed(int messageId, const std::string& text, bool resendable) {
    executeJavaScript("onMessageFailed(" + std::to_string(messageId) + ", " + quoted(text) + ", " + (resendable ? "1" : "0") + ");");
}

void ChatTranscriptView::removeFailedMessage(int messageId) {
    executeJavaScript("removeMessageContainer(" + std::to_string(messageId) + ");");
}

void ChatTranscriptView::updateUser(int uuid, int presence) {
    executeJavaScript("updatePresence(" + std::to_string(uuid) + ", " + std::to_string(presence) + ");");
}

void ChatTranscriptView::addForward(const std::string& text) {
    // Read before the call, because the added block can make the page taller. A reader at the
    // bottom is taken along, while one who has scrolled up stays in place.
    const bool bottom = isAtBottom();
    executeJavaScript("addForward(" + quoted(text) + ");");
    if (bottom) scrollToBottom();
}

void ChatTranscriptView::removeForward() { executeJavaScript("removeForward();"); }

void ChatTranscriptView::addHistoryLink() {
    const bool bottom = isAtBottom();
    executeJavaScript("addHistoryLink();");
    if (bottom) scrollToBottom();
}

void ChatTranscriptView::removeHistoryLink() { executeJavaScript("removeHistoryLink();"); }
void ChatTranscriptView::appendAcceptedLink(const std::string& text) { executeJavaScript("appendAcceptedLink(" + quoted(text) + ");"); }
void ChatTranscriptView::appendDeclinedLink(const std::string& text) { executeJavaScript("appendDeclinedLink(" + quoted(text) + ");"); }
void ChatTranscriptView::appendInfo(const std::string& text) { executeJavaScript("appendGeneralInfo(" + quoted(text) + ");"); }
void ChatTranscriptView::appendWarning(const std::string& text) { executeJavaScript("appendGeneralWarning(" + quoted(text) + ");"); }
void ChatTranscriptView::displayFetchHistoryProgressIndicator() { executeJavaScript("displayFetchHistoryProgressIndicator();"); }
void ChatTranscriptView::removeFetchHistoryProgressIndicator() { executeJavaScript("hideFetchHistoryProgressIndicator();"); }
void ChatTranscriptView::scrollToBottom() { executeJavaScript("scrollToBottom();"); }
void ChatTranscriptView::startHuggingTheBottom() { executeJavaScript("startHuggingTheBottom();"); }
void ChatTranscriptView::stopHuggingTheBottom() { executeJavaScript("stopHuggingTheBottom();"); }
void ChatTranscriptView::makeNonCopyable() { executeJavaScript("makeNonCopyable();"); }
void ChatTranscriptView::makeCopyable() { executeJavaScript("makeCopyable();"); }

std::string ChatTranscriptView::evaluate(const std::string& script) {
    // While the page is not ready this flush does nothing: the queued calls stay, and the script
    // runs against whatever the web view holds. The script itself is not queued, because the
    // caller needs its result now.
    executeJavaScript({});
    return webView_->stringByEvaluatingJavaScript(script);
}

int ChatTranscriptView::contentHeight() {
    // A result without a leading number reads as 0, and the cast drops a fraction: "812.6" gives
    // 812.
    return static_cast<int>(std::strtod(evaluate("document.body.scrollHeight;").c_str(), nullptr));
}

int ChatTranscriptView::contentOffset() {
    return static_cast<int>(std::strtod(evaluate("window.pageYOffset;").c_str(), nullptr));
}

double ChatTranscriptView::documentHeight() {
    return std::strtod(evaluate("document.height;").c_str(), nullptr);
}

double ChatTranscriptView::documentScrollPos() {
    return std::strtod(evaluate("document.documentElement.scrollTop;").c_str(), nullptr);
}

void ChatTranscriptView::documentScrollTo(double y) {
    char script[64];
    std::snprintf(script, sizeof script, "window.scrollTo(0,%f);", y);
    evaluate(script);
}

bool ChatTranscriptView::isAtBottom(double height) {
    // With a height of 400 and a page of 1200, an offset of 800 counts as the bottom and 799 does
    // not. A page shorter than the view counts at offset 0.
    return static_cast<double>(contentOffset()) + height >= static_cast<double>(contentHeight());
}

bool ChatTranscriptView::isAtBottom() { return isAtBottom(webView_->frame().height()); }

Rect ChatTranscriptView::hotspotFromScriptResult(const std::string& result, double originY) {
    std::vector<double> parts;
    std::size_t start = 0;
    for (;;) {
        // "10,20,300,40" with an originY of 64 gives x 10, y 84, width 300 and height 40. For the
        // last part `comma` is npos, and substr cuts the length to what is left. An empty result
        // still yields one part, so it ends as the empty Rect below.
        const auto comma = result.find(',', start);
        parts.push_back(std::strtod(result.substr(start, comma - start).c_str(), nullptr));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (parts.size() != 4) return Rect{};
    return Rect(parts[0], parts[1] + originY, parts[2], parts[3]);
}

Rect ChatTranscriptView::generalHotspot() {
    return hotspotFromScriptResult(evaluate("getGeneralHotspot();"), frame().minY());
}

Rect ChatTranscriptView::messageHotspot(int messageId) {
    return hotspotFromScriptResult(evaluate("getMessageHotspot(" + std::to_string(messageId) + ");"),
                                   frame().minY());
}

bool ChatTranscriptView::shouldStartLoad(platform::ui::WebView&, const platform::Url& url, platform::ui::WebViewNavigationType type) {
    const auto d = delegate();
    const auto& scheme = url.scheme();
    // Answering false keeps the web view from leaving the room's page. A navigation of this type
    // with any other scheme goes ahead, whereas a tapped link never loads, even with no delegate
    // to take it.
    if (type == platform::ui::WebViewNavigationType::Other) {
        if (scheme == "gethistory") {
            if (d) d->historyLinkTapped();
            return false;
        }
        if (scheme == "resend") {
            // The host part carries the message id: "42" gives 42, and a host without a leading
            // number gives 0.
            if (d) d->resendLinkTapped(static_cast<int>(std::strtol(url.host().c_str(), nullptr, 10)));
            return false;
        }
        return true;
    }
    if (type == platform::ui::WebViewNavigationType::LinkClicked) {
        if (scheme == "refresh") {
            if (d) d->refreshLinkTapped();
        } else if (scheme == "accepted") {
            if (d) d->acceptedUsersTapped();
        } else if (scheme == "declined") {
            if (d) d->declinedUsersTapped();
        } else if (d) {
            d->handleLink(url);
        }
        return false;
    }
    return true;
}

void ChatTranscriptView::didFinishLoad(platform::ui::WebView&) {
    KXLOG_DEBUG(KXConsoleCategory::ZQ, "ChatTranscriptView - finished loading <F2ThemeWebView: %p>", static_cast<const void*>(webView_.get()));
    const auto d = delegate();
    if (d) {
        // Ready for the delegate's fill: the waiting calls run first, with its first call to the
        // page (or after it, when it fills nothing). A delegate that does not take the page has
        // called nothing, so they wait on with the view.
        ready_ = true;
        // With two calls waiting and a fill that begins with clear, the page runs those two, then
        // the clear, then the rest of the fill.
        if (d->chatTranscriptViewDidFinishLoad(*this)) {
            executeJavaScript({});
        } else {
            ready_ = false;
        }
    }
    if (loadingIndicator_) loadingIndicator_->hideLoadingAnimated(true);
    // The page fades in over the spinner's place.
    webView_->setAlpha(0);
    webView_->setHidden(false);
    // The animation holds its own reference to the web view and none to this view, so its block
    // stays valid if the view goes away first.
    const auto web = webView_;
    platform::ui::View::animate(0.5, 0, platform::ui::ViewAnimationOptions::CurveEaseOut, [web] { web->setAlpha(1); });
}
