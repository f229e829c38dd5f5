#pragma once

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/WebPageEditor.h"
#include "src/mail/ui/reader/F2MessageRichTextPageHandler.h"

// The editor form of the rich-text page ("msgweb/mobile_rich_text/mobile_rich_text_edit"): an
// editable block, then for replies and forwards the separator, the From, To, Cc and At lines
// (unless the sender details are omitted) and the original body, which are not edited.
//
// The editable block is styled text the web view edits (WebPageEditor: caret, selection, the edit
// menu, the pasteboard). A reply or a new message starts it with an empty line for the caret
// above the signature; a body given as HTML (a draft, an alert) fills it when the block can hold
// it (text, paragraphs, bold, italic, underline, links), else the body is kept as given, shown
// below an empty block. Every change of the text raises "RTE_EVENT_ON_KEY_UP"; every change,
// caret moves too, "RTE_NOTIFY_CURSOR_POSITION" with the caret's bottom and left edge on the page;
// taking the focus raises "RTE_EVENT_ON_FOCUS". "RTE_FUNC_GET_MESSAGE_BODY" answers the whole
// message as HTML: the block as given until it is edited, then as the editor writes it, then the
// kept body and the original inside `<div class="rte_original">`, by which a reopened draft finds
// its original again. "RTE_FUNC_SELECT_ALL" selects the block; "RTE_FUNC_BOLD",
// "RTE_FUNC_ITALIC" and "RTE_FUNC_UNDERLINE" style the selection (at a caret, what is typed next).
//
// Everything shown apart from the block is rebuilt as the read form rebuilds a message (nothing
// runs, links keep only the allowed addresses); the answered body carries the links' own
// addresses again. Main thread.
class F2MessageRichTextEditPageHandler : public F2MessageRichTextPageHandler {
public:
    static std::shared_ptr<F2MessageRichTextEditPageHandler> create();
    F2MessageRichTextEditPageHandler();

    bool hasEditableContent(platform::ui::WebView& webView) override;
    void focusChanged(platform::ui::WebView& webView, bool focused) override;
    bool insertText(platform::ui::WebView& webView, const std::string& text) override;
    bool deleteBackward(platform::ui::WebView& webView) override;
    bool hasText(platform::ui::WebView& webView) override;
    platform::ui::WebPageEditor* editor(platform::ui::WebView& webView) override;
    void pageLoaded(platform::ui::WebView& webView, const std::string& html, const std::optional<platform::Url>& url) override;
    // The page's own file from the bundle; nothing else is read.
    Page fetch(platform::ui::WebView& webView, const platform::Url& url) override;

    bool editable() const { return editable_; }
    bool focused() const { return focused_; }
    // The editable block.
    const platform::ui::WebPageEditor& editorContent() const { return editor_; }
    // The message as "RTE_FUNC_GET_MESSAGE_BODY" answers it.
    std::string messageBody() const;
    double headerHeight() const { return headerHeight_; }

private:
    void registerEditFunctions();
    void setMessage(platform::ui::WebView& webView, const Json::Value& settings);
    void setHeaderHeight(platform::ui::WebView& webView, double height);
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
    platform::ui::WebPageEditor editor_;
    // The block as given (answered until it is edited), a given body the block cannot hold (kept
    // below it), the original.
    Fragment given_, kept_, quote_;
};
