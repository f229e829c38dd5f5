#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ui/WebPageHandler.h"

namespace platform::ui {
class WebPageDocument;
struct WebScriptCall;
}  // namespace platform::ui

// The chat room page's script, played natively on the page document: the transcript's functions
// (messages, date lines, sender headers, states and the "resend" link, the forward banner, the
// history link and its progress, the accepted and declined sentences, information and warning
// lines, presence) and the values the transcript reads back. The message argument is HTML made
// from another user's text: only its text, line breaks and links to http, https and kxacmd
// addresses reach the page; every other argument is plain text. Anything else the page is asked
// does nothing (WARN). Main thread only.
class F2ChatRoomPageHandler : public platform::ui::WebPageHandler {
public:
    static constexpr const char* kTranscriptId = "transcript";
    static constexpr const char* kHistoryId = "history";
    static constexpr const char* kForwardId = "forward";
    static constexpr const char* kHistoryLinkText = "Load earlier messages";
    static constexpr const char* kHistoryProgressText = "Loading earlier messages...";
    static constexpr const char* kResendText = "resend";

    std::string evaluate(platform::ui::WebView& webView, const std::string& script) override;
    bool linkTapped(platform::ui::WebView& webView, const platform::Url& url) override;
    void pageLoaded(platform::ui::WebView& webView, const std::string& html, const std::optional<platform::Url>& url) override;

    bool hugsTheBottom() const { return hugging_; }
    bool copyable() const { return copyable_; }
    // The last presence the page was told of each user.
    const std::map<int, int>& presence() const { return presence_; }

    // The page's part of a message text: text runs, "<br/>" and links (http, https, kxacmd),
    // inserted under `parentId`; entities are read, any other markup is dropped.
    static void insertMessageHtml(platform::ui::WebPageDocument& document, const std::string& parentId, const std::string& html);

private:
    bool perform(platform::ui::WebView& webView, const platform::ui::WebScriptCall& call);
    void scrollToBottom(platform::ui::WebView& webView);
    void scheduleHug(platform::ui::WebView& webView);
    void flushHug(platform::ui::WebView& webView);
    // Sent by the handler to itself: the deferred move to the bottom.
    static constexpr const char* kFlushScript = "/* hug */";
    std::string nextId(const char* prefix);

    bool hugging_ = false;
    bool hugPending_ = false;
    bool historyLink_ = false;
    // Where the page last put its bottom: a reader scrolled elsewhere is left in place.
    double bottomOffset_ = 0;
    bool copyable_ = true;
    std::map<int, int> presence_;
    unsigned long counter_ = 0;
};
