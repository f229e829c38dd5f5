/*
 * Carries a mail message between native code and the script of a bundled HTML page in a web view.
 * A message, zoom, header height or MSG9 line given before the page is ready is held and sent once
 * the page reports RTE_EVENT_ON_READY. Calls into the page go through executeJavaScript; the page
 * reports back by navigations, which shouldStartLoad stops and turns into handler or delegate
 * calls. webPageState_ decides which way content takes: not loaded, loading, ready, then message
 * set. Queued blocks and callbacks hold the adapter weakly, so each checks that it still exists.
 */
#include "src/mail/ui/reader/F2MessageWebViewAdapter.h"

#include <algorithm>
#include <cstdio>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/reader/F2MessageRteCodec.h"
#include "src/mail/ui/reader/F2MessageDisplayViewProtocol.h"

using platform::ui::WebView;
using platform::ui::WebViewNavigationType;

namespace {

// Counts bytes: a script of 20 is logged whole, one of 21 becomes its first 20 and "...".
std::string shortened(const std::string& script) { return script.size() <= 20 ? script : script.substr(0, 20) + "..."; }

// Builds the argument list for a page function. Starting from arrayValue keeps it an array even
// for an empty list, where a plain Json::Value would be null.
Json::Value arrayOf(std::initializer_list<Json::Value> items) {
    Json::Value array(Json::arrayValue);
    for (const auto& item : items) array.append(item);
    return array;
}

}  // namespace

std::shared_ptr<F2MessageWebViewAdapter> F2MessageWebViewAdapter::initWithWebView(std::shared_ptr<WebView> webView, bool isEditable) {
    // The delegate and the scroll observer both need a pointer to the finished adapter, so they
    // are set here and not in the constructor, where no shared_ptr owns it yet.
    auto made = std::make_shared<F2MessageWebViewAdapter>(std::move(webView), isEditable);
    if (made->webView_) {
        made->webView_->setDelegate(made);
        std::weak_ptr<F2MessageWebViewAdapter> weak = made;
        made->offsetObservation_ = made->webView_->scrollView()->keyValueObservable().observe(
            platform::ui::ScrollView::kContentOffsetKey, [weak](const platform::KeyValueChange&) {
                auto self = weak.lock();
                if (!self) return;
                const double x = self->webView_->scrollView()->contentOffset().x;
                // Offsets left of the content's edge, as when it is pulled past its start, are not
                // reported; zero is.
                if (x >= 0) {
                    if (auto d = self->delegate()) d->handleOnScroll(x);
                }
            });
    }
    return made;
}

F2MessageWebViewAdapter::F2MessageWebViewAdapter(std::shared_ptr<WebView> webView, bool isEditable)
    : webView_(std::move(webView)), webPageUrl_(isEditable ? msgEditHtmlUrl() : msgViewHtmlUrl()) {}

F2MessageWebViewAdapter::~F2MessageWebViewAdapter() {
    // The timer's block holds the adapter only weakly, so the timer would do no harm later, but it
    // would stay scheduled for nothing.
    if (htmlLoadingTimer_) htmlLoadingTimer_->invalidate();
    offsetObservation_.reset();
}

std::string F2MessageWebViewAdapter::description() const {
    return "F2MessageWebViewAdapter webPageState=" + std::to_string(webPageState_) + ", msg9=" + msg9_.value_or("(null)");
}

std::optional<platform::Url> F2MessageWebViewAdapter::msgHtmlUrl(const std::string& name) {
    // When the bundle has no such page the result is empty: startLoadingHtmlForRte then requests
    // nothing, and the state stays at loading until the timeout puts it back to not loaded.
    const auto path = platform::Bundle::main().pathForResource(name, "html", "msgweb/mobile_rich_text");
    if (!path) return std::nullopt;
    return platform::Url::fileUrl(*path);
}

// ---- loading the page

void F2MessageWebViewAdapter::startLoadingHtmlForRte() {
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "WebView[%p] mobile_rich_text.html start loading", static_cast<const void*>(this));
    std::weak_ptr<F2MessageWebViewAdapter> weak = shared_from_this();
    // The load itself waits for the main queue, but the state changes before this method returns.
    // A second message given in between therefore finds the page loading and only replaces the
    // held settings, without starting another load.
    platform::dispatch::Queue::main()->async([weak] {
        auto self = weak.lock();
        if (!self || !self->webView_) return;
        if (self->webView_->isLoading()) self->webView_->stopLoading();
        if (self->webPageUrl_) self->webView_->loadRequest(*self->webPageUrl_);
    });
    webPageState_ = F2MessageWebPageStateLoading;
    startWebPageLoadingTimer();
}

void F2MessageWebViewAdapter::startWebPageLoadingTimer() {
    std::weak_ptr<F2MessageWebViewAdapter> weak = shared_from_this();
    platform::dispatch::Queue::main()->async([weak] {
        auto self = weak.lock();
        if (!self) return;
        // Each load starts the clock afresh. If the earlier timer were left running, it would mark
        // the new load as not loaded before its own time was up.
        if (self->htmlLoadingTimer_) self->htmlLoadingTimer_->invalidate();
        self->htmlLoadingTimer_ = platform::RunLoop::main().scheduleTimer(kLoadTimeout, false, [weak](platform::Timer&) {
            if (auto again = weak.lock()) again->timeoutLoadingHtmlPage();
        });
    });
}

void F2MessageWebViewAdapter::stopWebPageLoadingTimer() {
    std::weak_ptr<F2MessageWebViewAdapter> weak = shared_from_this();
    // Queued on the same main queue as the start, so a stop asked for after a start also runs
    // after it and finds the timer to cancel.
    platform::dispatch::Queue::main()->async([weak] {
        auto self = weak.lock();
        if (!self || !self->htmlLoadingTimer_) return;
        self->htmlLoadingTimer_->invalidate();
        self->htmlLoadingTimer_.reset();
    });
}

void F2MessageWebViewAdapter::timeoutLoadingHtmlPage() {
    KXLOG_ERROR(KXConsoleCategory::MESSAGE, "WebView[%p] Timeout loading mobile_rich_text.html!", static_cast<const void*>(this));
    // The held settings are kept. The next message given starts a new load, and a page that still
    // reports ready after this is accepted by handleOnReady as usual.
    webPageState_ = F2MessageWebPageStateNotLoaded;
}

void F2MessageWebViewAdapter::didFailLoad(WebView&, const platform::Error& error) {
    // A load replaced by the next one (the page filling itself in) is no failure of the page.
    if (error.code == -999) return;
    KXLOG_ERROR(KXConsoleCategory::MESSAGE, "WebView[%p] Failed to load webview error [%s %lld]", static_cast<const void*>(this),
                error.domain.c_str(), static_cast<long long>(error.code));
    webPageState_ = F2MessageWebPageStateNotLoaded;
}

// ---- setting content

void F2MessageWebViewAdapter::setMessageSettings(Json::Value settings) {
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "setMessageSettings, webpagestate %u", webPageState_);
    // The newest settings replace any that were waiting, so of two messages given while the page
    // loads only the second is shown.
    msgBodySettingsToLoad_ = std::move(settings);
    msg9ToLoad_ = true;
    // A page that is loading needs nothing more, as handleOnReady sends the held settings. A page
    // that is ready but empty takes the message at once. The default case covers a page that
    // already shows a message: it is loaded anew, so the next message starts on a fresh page.
    switch (webPageState_) {
        case F2MessageWebPageStateNotLoaded: startLoadingHtmlForRte(); break;
        case F2MessageWebPageStateLoading: break;
        case F2MessageWebPageStateReady: setMessageBody(); break;
        default: startLoadingHtmlForRte(); break;
    }
}

void F2MessageWebViewAdapter::setViewMessageHtml(const std::optional<std::string>& html, bool isSelectionAllowed, unsigned msgFlags,
                                                 std::optional<double> headerHeight, bool showPictures, std::optional<double> zoomFactor) {
    // Not part of the settings for the page: it is held here and handed to the delegate together
    // with the content info in setMessageBody.
    showPicturesSet_ = showPictures;
    setMessageSettings(F2MessageRteCodec::viewSettings(html, isSelectionAllowed, msgFlags, headerHeight, zoomFactor));
}

void F2MessageWebViewAdapter::setEditMessageHtml(const std::optional<std::string>& html, std::optional<double> headerHeight,
                                                 std::optional<double> zoomFactor) {
    setMessageSettings(F2MessageRteCodec::editSettings(html, headerHeight, zoomFactor));
}

void F2MessageWebViewAdapter::setEditOrigMessageHtml(const Json::Value& originalMessage, std::optional<double> headerHeight,
                                                     std::optional<double> zoomFactor) {
    setMessageSettings(F2MessageRteCodec::editOriginalSettings(originalMessage, headerHeight, zoomFactor));
}

void F2MessageWebViewAdapter::setMsg9Html(const std::string& html, double zoomFactor) {
    msg9_ = html;
    msg9ZoomFactor_ = zoomFactor;
    if (isWebPageLoaded()) {
        // Kept with the message too: the message sent again (a new width) sets the page anew, and
        // the line's links are rebuilt with it rather than left pointing at the old page's.
        if (msgBodySettingsToLoad_) (*msgBodySettingsToLoad_)["RTE_DATA_STR_HTML_MSG9"] = html;
        executeJavaScript("RTE_FUNC_SET_MSG9_HTML_SAFE", arrayOf({html, zoomFactor}));
    } else {
        // handleOnReady picks this up: it joins the line to the waiting message, or sends it in a
        // call of its own when there is no message.
        msg9ToLoad_ = true;
    }
}

void F2MessageWebViewAdapter::clearContents() {
    msgBodySettingsToLoad_.reset();
    headerHeightToLoad_.reset();
    zoomFactorToLoad_.reset();
    zoomFactor_.reset();
    msg9_.reset();
    msg9ZoomFactor_.reset();
    validLinkIds_.clear();
    msg9ToLoad_ = false;
    // With everything held now dropped, handleOnReady finds nothing to send after this load and
    // the page stays empty. A page not yet loaded has nothing to clear.
    if (isWebPageLoaded()) startLoadingHtmlForRte();
}

void F2MessageWebViewAdapter::reloadMessage() {
    // In the other states there is no shown message to send again; a message still waiting is sent
    // by handleOnReady.
    if (webPageState_ != F2MessageWebPageStateMessageSet || !msgBodySettingsToLoad_) return;
    // setMessageBody measures the web view again, which is how a new width reaches the page. The
    // valid links follow the message because they apply to the content just set.
    setMessageBody();
    if (!validLinkIds_.empty()) sendValidLinks(validLinkIds_);
}

void F2MessageWebViewAdapter::handleOnReady() {
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "WebView[%p] mobile_rich_text.html JavaScript has completed loaded", static_cast<const void*>(this));
    stopWebPageLoadingTimer();
    // Must come before the sends below, since executeJavaScript refuses to run while the page does
    // not count as loaded.
    webPageState_ = F2MessageWebPageStateReady;
    if (msgBodySettingsToLoad_) {
        auto& settings = *msgBodySettingsToLoad_;
        // A zoom or header height set while the page was loading wins over the one in the
        // message's settings. After setZoom(1.5) during the load, the message goes out with 1.5
        // whatever it carried. Each is used once and then cleared, so it does not override the
        // next message's own values.
        if (zoomFactorToLoad_) settings["RTE_DATA_FLT_SCALING_FACTOR"] = *zoomFactorToLoad_;
        zoomFactorToLoad_.reset();
        if (headerHeightToLoad_) settings["RTE_DATA_INT_HEADER_HEIGHT"] = *headerHeightToLoad_;
        headerHeightToLoad_.reset();
        // Only the line's HTML joins the settings; its own zoom factor is used just in the
        // separate call further down.
        if (msg9_ && msg9ToLoad_) {
            settings["RTE_DATA_STR_HTML_MSG9"] = *msg9_;
            msg9ToLoad_ = false;
        }
        setMessageBody();
        webPageState_ = F2MessageWebPageStateMessageSet;
        // Link ids given before the page was ready would never arrive: they go with the message.
        if (!validLinkIds_.empty()) sendValidLinks(validLinkIds_);
        return;
    }
    // Without a message, the held values go out one by one and the state stays at ready, so the
    // next message can be sent without another load.
    if (msg9_ && msg9ZoomFactor_ && msg9ToLoad_) {
        executeJavaScript("RTE_FUNC_SET_MSG9_HTML_SAFE", arrayOf({*msg9_, *msg9ZoomFactor_}));
        msg9ToLoad_ = false;
    }
    if (zoomFactorToLoad_) {
        executeJavaScript("RTE_FUNC_SET_SCALING_FACTOR", arrayOf({*zoomFactorToLoad_}));
        zoomFactorToLoad_.reset();
    }
    if (headerHeightToLoad_) {
        executeJavaScript("RTE_FUNC_SET_HEADER_HEIGHT", arrayOf({*headerHeightToLoad_}));
        headerHeightToLoad_.reset();
    }
}

void F2MessageWebViewAdapter::setMessageBody() {
    // The settings must be present, as they are used unchecked: setMessageSettings has just stored
    // them, and reloadMessage and handleOnReady test for them first.
    auto& settings = *msgBodySettingsToLoad_;
    const auto frame = webView_ ? webView_->frame() : platform::ui::Rect{};
    // Written into the held settings on each send, so a repeated send carries the present size and
    // not the earlier one. Without a web view both are 0.
    settings["RTE_DATA_INITIAL_WEBVIEW_WIDTH"] = frame.size.width;
    settings["RTE_DATA_INITIAL_WEBVIEW_HEIGHT"] = frame.size.height;
    const auto result = executeJavaScript("RTE_FUNC_SET_MESSAGE", arrayOf({settings}));
    // Set whatever the page answered. After a failure too, the next message therefore loads the
    // page anew instead of being sent to the present one.
    webPageState_ = F2MessageWebPageStateMessageSet;
    std::weak_ptr<F2MessageWebViewAdapter> weak = shared_from_this();
    if (!result) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "Failed to set message!");
        // Put off to a later turn of the main queue, so the display view is not called in the
        // middle of handleOnReady or reloadMessage, which still have work to do after this method
        // returns.
        platform::dispatch::Queue::main()->async([weak] {
            auto self = weak.lock();
            const auto view = self ? self->displayViewDelegate_.lock() : nullptr;
            if (!view) return;
            view->setNoMessagesAvailableText("Unable to display message");
            view->clear();
            view->showMessageContentError();
        });
        return;
    }
    // An answer of another kind is only logged: no error is shown to the reader, and the delegate
    // gets no content info.
    if (!result->isObject()) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "Expected dictionary, response was [%s]", result->toStyledString().c_str());
        return;
    }
    const auto info = F2MessageRteCodec::contentInfo(*result);
    // The block takes its own copy of the info, because the local one is gone by the time it runs.
    // showPicturesSet_ is read only then, so it has the value of that moment.
    platform::dispatch::Queue::main()->async([weak, info] {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate()) d->handleMsgContentInfo(info.hasExternalImages, info.internalImages, info.body, self->showPicturesSet_);
    });
}

// ---- page functions

std::optional<Json::Value> F2MessageWebViewAdapter::executeJavaScript(const std::string& function, const Json::Value& arguments) {
    // Callers see one kind of failure: an empty result may mean the page is not loaded, the
    // arguments could not be written as a script, the page gave no answer, or it reported an
    // error. The log tells which.
    if (!isWebPageLoaded() || !webView_) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "attempting to call JavaScript when web pages hasn't completed loading!");
        return std::nullopt;
    }
    const auto script = F2MessageRteCodec::scriptForFunction(function, arguments);
    if (!script) {
        KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "Failed to serialize the given arguments [%s], for javascript function [%s]",
                    arguments.toStyledString().c_str(), function.c_str());
        return std::nullopt;
    }
    const auto answer = webView_->stringByEvaluatingJavaScript(*script);
    // Script and answer carry the user's mail (the message, its links): only their start goes
    // to the log, which diagnostics collect.
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "WebView[%p] executed [%s], result [%s]", static_cast<const void*>(webView_.get()),
                shortened(*script).c_str(), shortened(answer).c_str());
    // An empty string is handed to decodeReply as no reply at all, not as text to be decoded.
    std::optional<std::string> reply = answer;
    if (answer.empty()) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "Failed to run javascript, page is not loaded! js=[%s]", shortened(*script).c_str());
        reply.reset();
    }
    const auto decoded = F2MessageRteCodec::decodeReply(reply);
    if (decoded.error) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "Error executing [%s], errormsg [%s %ld: %s]", function.c_str(),
                    decoded.error->domain.c_str(), decoded.error->code, decoded.error->description.c_str());
        return std::nullopt;
    }
    return decoded.result;
}

std::optional<std::string> F2MessageWebViewAdapter::messageHtml() {
    const auto result = executeJavaScript("RTE_FUNC_GET_MESSAGE_BODY");
    if (!result) return std::nullopt;
    // The type is tested first because asString throws on an object or array and would turn a
    // number into text.
    if (!result->isString()) {
        KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "Unexpected response %s", result->toStyledString().c_str());
        return std::nullopt;
    }
    return result->asString();
}

bool F2MessageWebViewAdapter::selectAll() {
    const auto result = executeJavaScript("RTE_FUNC_SELECT_ALL");
    // Only a JSON true counts; a missing answer, a number or a string gives false.
    return result && result->isBool() && result->asBool();
}

void F2MessageWebViewAdapter::setZoom(double zoom) {
    // The zoom is remembered in either case, while zoomFactorToLoad_ is only for a page that is
    // not loaded. Of several values set before then, the last one is sent.
    zoomFactor_ = zoom;
    if (!isWebPageLoaded()) {
        zoomFactorToLoad_ = zoom;
        return;
    }
    if (!executeJavaScript("RTE_FUNC_SET_SCALING_FACTOR", arrayOf({zoom})))
        KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "Failed to set the zoom! response [(null)]");
}

void F2MessageWebViewAdapter::setHeaderHeight(double height) {
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "Set the header height to %f", height);
    if (isWebPageLoaded()) {
        // Goes to the page at once and is not stored, unlike the height held below for
        // handleOnReady.
        executeJavaScript("RTE_FUNC_SET_HEADER_HEIGHT", arrayOf({height}));
    } else {
        headerHeightToLoad_ = height;
    }
}

void F2MessageWebViewAdapter::setValidLinks(const std::vector<std::string>& ids) {
    // The body and the MSG9 line each validate their own links: every list given for the message
    // is kept, so that the message sent again (a new width) gets the links of both.
    for (const auto& id : ids)
        if (std::find(validLinkIds_.begin(), validLinkIds_.end(), id) == validLinkIds_.end()) validLinkIds_.push_back(id);
    sendValidLinks(ids);
}

void F2MessageWebViewAdapter::sendValidLinks(const std::vector<std::string>& ids) {
    Json::Value list(Json::arrayValue);
    for (const auto& id : ids) list.append(id);
    // The list is wrapped once more because it is a single argument: ids "a" and "b" are passed as
    // [["a","b"]], not as two arguments.
    if (!executeJavaScript("RTE_FUNC_SET_VALID_LINKS", arrayOf({list}))) KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "Failed to set valid links!");
}

void F2MessageWebViewAdapter::setImageDescriptor(const std::string& descriptor, const std::string& filePath, const std::string& imageContentId) {
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "Set Image File Path, descriptor=[%s], filepath=[%s], imageContentId=[%s]", descriptor.c_str(),
                filePath.c_str(), imageContentId.c_str());
    // Needs a loaded page: the picture is not held for later, so a call made earlier has no effect
    // on the page.
    Json::Value image(Json::objectValue);
    image["RTE_DATA_STR_DESCRIPTOR"] = descriptor;
    image["RTE_DATA_STR_FILEPATH"] = filePath;
    image["RTE_DATA_STR_IMAGE_CONTENT_ID"] = imageContentId;
    executeJavaScript("RTE_FUNC_SET_IMAGE_FILE_PATH", arrayOf({image}));
}

void F2MessageWebViewAdapter::showPictures() { executeJavaScript("RTE_FUNC_LOAD_EXTERNAL_WEB_IMAGES"); }

void F2MessageWebViewAdapter::becomeFirstResponderAndFocus() {
    if (webView_) webView_->becomeFirstResponder();
    executeJavaScript("RTE_FUNC_GRAB_FOCUS");
}

void F2MessageWebViewAdapter::scrollToTop() {
    if (!webView_) return;
    const auto scroll = webView_->scrollView();
    // Only the vertical offset changes; a reader who has scrolled sideways stays at the same
    // column.
    scroll->setContentOffset({scroll->contentOffset().x, 0});
}

void F2MessageWebViewAdapter::setWebPageHeight(double height) {
    if (!webView_) return;
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "WebView[%p] Set the web page height to width %f height %f", static_cast<const void*>(this),
                webView_->frame().size.width, height);
    // The width is the web view's own at this moment, so the content size set here leaves nothing
    // to scroll sideways.
    webView_->scrollView()->setContentSize({webView_->frame().size.width, height});
}

// ---- what the page reports

bool F2MessageWebViewAdapter::shouldStartLoad(WebView&, const platform::Url& url, WebViewNavigationType type) {
    const auto text = url.string();
    // Tested before the callback scheme on purpose of order: a tapped link that itself begins with
    // that scheme goes to the delegate as a link and is not run as an event of the page.
    if (type == WebViewNavigationType::LinkClicked) {
        // A person tapped a link the page did not take: a link whatever it points at, with no
        // text that could vouch for it (so an outside address is confirmed before it opens).
        if (auto d = delegate()) d->handleWebCommandLinkSelected(text, "");
        return false;
    }
    // The address only carries an event's name and data. It is never loaded, so the page stays as
    // it is while the event is handled.
    if (text.rfind(F2MessageRteCodec::kCallbackScheme, 0) == 0) {
        const auto callback = F2MessageRteCodec::decodeCallbackUrl(text);
        if (!callback || !callback->ok()) {
            KXLOG_ERROR(KXConsoleCategory::MESSAGE, "%s", callback ? callback->error.c_str() : "Failed to decode url to json value!");
        } else {
            evaluateMsgRteCallBack(callback->name, callback->data);
        }
        return false;
    }
    // The page's own file is matched by path, which lets startLoadingHtmlForRte through. When no
    // page address was found, this test fails for every address.
    if (webPageUrl_ && url.isFileUrl() && url.path() == webPageUrl_->path()) return true;
    // Nothing else loads in the message's web view: what the content would fetch itself stays out.
    KXLOG_INFO(KXConsoleCategory::MESSAGE, "Refused load %s", text.c_str());
    return false;
}

void F2MessageWebViewAdapter::evaluateMsgRteCallBack(const std::string& name, const Json::Value& data) {
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "Processing callback name=[%s], data=[%s]", name.c_str(), data.toStyledString().c_str());
    // Fetched once for the events passed straight on, which are dropped when the delegate is gone.
    // The ready event does not depend on it, so a held message is still sent.
    const auto d = delegate();
    if (name == "RTE_EVENT_ON_READY") {
        handleOnReady();
    } else if (name == "RTE_EVENT_ON_USER_SELECT_LINK") {
        handleOnUserSelectLink(data);
    } else if (name == "RTE_EVENT_ON_KEY_UP") {
        if (d) d->handleKeyUp();
    } else if (name == "RTE_EVENT_ON_FOCUS") {
        if (d) d->handleFocusGained();
    } else if (name == "RTE_NOTIFY_CURSOR_POSITION") {
        if (d) d->notifyWebviewOfCursorPosition(data);
    } else if (name == "RTE_EVENT_ON_DEBUG") {
        KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "Debug Data [%s]", data.toStyledString().c_str());
    } else {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "Unexpected call back! [%s]", name.c_str());
    }
}

void F2MessageWebViewAdapter::handleOnUserSelectLink(const Json::Value& data) {
    const auto link = F2MessageRteCodec::linkFromData(data);
    if (!link) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "handleOnUserSelectLink failed: Unexpected value [%s]", data.toStyledString().c_str());
        return;
    }
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "handle link clicked by user type=[%s], value=[%s], text=[%s]", link->type.c_str(),
                link->value.c_str(), link->text.c_str());
    const auto d = delegate();
    if (!d) return;
    // Just the exact type "COMMAND" takes the command path; every other type is handled as a web
    // link, now with the link's text, which a tap caught in shouldStartLoad does not have.
    if (link->type == "COMMAND") {
        d->handleKxaCommandLinkSelected(link->value, link->text);
    } else {
        d->handleWebCommandLinkSelected(link->value, link->text);
    }
}
