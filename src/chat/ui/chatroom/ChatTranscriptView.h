#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"
#include "platform/ui/WebViewDelegate.h"

class F2ChatRoomPageHandler;
class F2ModalLoadingView;
class ChatTranscriptView;
namespace platform::ui {
class WebView;
class ScrollView;
}  // namespace platform::ui

// What the transcript's page reports; every method optional.
class ChatTranscriptViewDelegate {
public:
    virtual ~ChatTranscriptViewDelegate() = default;
    virtual void historyLinkTapped() {}
    virtual void refreshLinkTapped() {}
    virtual void acceptedUsersTapped() {}
    virtual void declinedUsersTapped() {}
    virtual void resendLinkTapped(int messageId) { (void)messageId; }
    // The page has loaded: the delegate fills the transcript. A delegate that does not take the
    // page (answers false, without calling the page) leaves the view unready, its calls buffered.
    virtual bool chatTranscriptViewDidFinishLoad(ChatTranscriptView& view) { (void)view; return false; }
    virtual void handleLink(const platform::Url& url) { (void)url; }
    // Marks the command links of a prepared message text; the default leaves it.
    virtual std::string parseKXLinks(const std::string& text) { return text; }
};

// The transcript of one room, drawn in the chat room page ("F2ChatRoom.html" with the pad's or the
// phone's style sheet) through the page's functions. Calls made before the page has loaded wait,
// in order, at most kBufferLimit of them (the oldest dropped: the load's fill rebuilds the room).
// Links: "gethistory" and "resend" started by the page, "refresh", "accepted" and "declined" tapped,
// reach the delegate; any other tapped link goes to `handleLink`; none of them loads. Main thread.
class ChatTranscriptView : public platform::ui::View, public platform::ui::WebViewDelegate {
public:
    static constexpr std::size_t kBufferLimit = 1000;

    static std::shared_ptr<ChatTranscriptView> create(const platform::ui::Rect& frame);
    explicit ChatTranscriptView(const platform::ui::Rect& frame);

    // Loads the page afresh for the next room; buffered calls of the last one are dropped.
    void prepareToReuse();
    void setDelegate(const std::shared_ptr<ChatTranscriptViewDelegate>& delegate) { delegate_ = delegate; }
    bool isReadyToPopulate() const { return ready_; }
    const std::deque<std::string>& jsBuffer() const { return buffer_; }
    const std::shared_ptr<platform::ui::WebView>& messageView() const { return webView_; }
    const std::shared_ptr<F2ChatRoomPageHandler>& pageHandler() const { return handler_; }
    std::shared_ptr<platform::ui::ScrollView> scrollView() const;
    // The view and its page behind the transcript take the colour together.
    void setBackgroundColor(std::optional<platform::ui::Color> color) override;
    // The spinner over the view while its page loads.
    const std::shared_ptr<F2ModalLoadingView>& loadingIndicator() const { return loadingIndicator_; }

    // --- The page's functions.
    void clear();
    void appendDate(long time);
    void appendMessage(int type, long timestamp, const std::string& user, int uuid, const std::string& html, int messageId,
                       int state, int colour, bool isRemoteUser, bool includeHeader);
    void onMessageStateChanged(int messageId, int state);
    void onMessageFailed(int messageId, const std::string& text, bool resendable);
    void removeFailedMessage(int messageId);
    void updateUser(int uuid, int presence);
    void addForward(const std::string& text);
    void removeForward();
    void addHistoryLink();
    void removeHistoryLink();
    void appendAcceptedLink(const std::string& text);
    void appendDeclinedLink(const std::string& text);
    void appendInfo(const std::string& text);
    void appendLink(const std::string& text) { appendInfo(text); }
    void appendWarning(const std::string& text);
    void displayFetchHistoryProgressIndicator();
    void removeFetchHistoryProgressIndicator();
    void scrollToBottom();
    void startHuggingTheBottom();
    void stopHuggingTheBottom();
    void makeNonCopyable();
    void makeCopyable();

    // --- Read back from the page.
    int contentHeight();
    int contentOffset();
    double documentHeight();
    double documentScrollPos();
    void documentScrollTo(double y);
    bool isAtBottom(double height);
    bool isAtBottom();
    platform::ui::Rect generalHotspot();
    platform::ui::Rect messageHotspot(int messageId);
    static platform::ui::Rect hotspotFromScriptResult(const std::string& result, double originY);

    // A single-quoted script literal: quote, backslash and the escape sequences written as such, a
    // carriage return dropped, every other control character and U+2028 / U+2029 as \uXXXX.
    static std::string scriptLiteral(const std::string& text);
    // A message text (already HTML-escaped with "<br/>") as the page's argument: web addresses
    // made links, then the delegate's command links, then blanks and line breaks for HTML.
    std::string prepareMessageText(const std::string& html) const;

    void executeJavaScript(const std::string& script);

    // --- The web view's delegate.
    bool shouldStartLoad(platform::ui::WebView& webView, const platform::Url& url,
                         platform::ui::WebViewNavigationType navigationType) override;
    void didFinishLoad(platform::ui::WebView& webView) override;

private:
    void build();
    std::shared_ptr<ChatTranscriptViewDelegate> delegate() const { return delegate_.lock(); }
    // A value read back from the page, after any call still waiting for it.
    std::string evaluate(const std::string& script);

    std::shared_ptr<platform::ui::WebView> webView_;
    std::shared_ptr<F2ChatRoomPageHandler> handler_;
    std::weak_ptr<ChatTranscriptViewDelegate> delegate_;
    std::deque<std::string> buffer_;
    bool ready_ = false;
    std::shared_ptr<F2ModalLoadingView> loadingIndicator_;
};
