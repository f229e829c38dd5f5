#pragma once

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "src/mail/ui/reader/F2MessageRichTextPageHandler.h"

// The editor form of the rich-text page ("msgweb/mobile_rich_text/mobile_rich_text_edit"): an
// editable block (the writer's own body or the signature), then for replies and forwards the
// separator, the From, To, Cc and At lines (unless the sender details are omitted) and the
// original body. The caret starts at the top of the editable block; what the writer types goes in
// there, before the own body. Every key raises "RTE_EVENT_ON_KEY_UP" and then
// "RTE_NOTIFY_CURSOR_POSITION" with the caret's bottom and left edge on the page; taking the focus
// raises "RTE_EVENT_ON_FOCUS". "RTE_FUNC_GET_MESSAGE_BODY" answers the whole message as HTML.
//
// Everything shown is rebuilt as the read form rebuilds a message (nothing runs, links keep only
// the allowed addresses); the answered body carries the links' own addresses again. Main thread.
class F2MessageRichTextEditPageHandler : public F2MessageRichTextPageHandler {
public:
    static std::shared_ptr<F2MessageRichTextEditPageHandler> create();
    F2MessageRichTextEditPageHandler();

    bool hasEditableContent(platform::ui::WebView& webView) override;
    void focusChanged(platform::ui::WebView& webView, bool focused) override;
    bool insertText(platform::ui::WebView& webView, const std::string& text) override;
    bool deleteBackward(platform::ui::WebView& webView) override;
    bool hasText(platform::ui::WebView& webView) override;
    void pageLoaded(platform::ui::WebView& webView, const std::string& html, const std::optional<platform::Url>& url) override;
    // The page's own file from the bundle; nothing else is read.
    Page fetch(platform::ui::WebView& webView, const platform::Url& url) override;

    bool editable() const { return editable_; }
    bool focused() const { return focused_; }
    // The lines typed so far (the last one holds the caret).
    const std::vector<std::string>& typedLines() const { return typed_; }
    // The message as "RTE_FUNC_GET_MESSAGE_BODY" answers it.
    std::string messageBody() const;
    double headerHeight() const { return headerHeight_; }

private:
    void registerEditFunctions();
    void setMessage(platform::ui::WebView& webView, const Json::Value& settings);
    void setHeaderHeight(platform::ui::WebView& webView, double height);
    void showTyped(platform::ui::WebView& webView);
    void reportCaret(platform::ui::WebView& webView);
    void focus(platform::ui::WebView& webView);
    // A fragment rebuilt for the page: the shown form and the form the body answers.
    struct Fragment {
        std::string shown;
        std::string body;
    };
    Fragment rebuild(const std::string& html) const;

    bool editable_ = false;
    bool focused_ = false;
    bool loaded_ = false;
    double headerHeight_ = 0;
    std::vector<std::string> typed_;
    Fragment own_, quote_;
};
