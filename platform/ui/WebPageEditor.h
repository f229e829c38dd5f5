#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/EditActionResponder.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/RichText.h"

namespace platform::ui {

class WebView;

// The editing of a page's editable element, as a page engine does it for content a person may
// type into: the element's text (RichText), a caret and a selection, and what keys, touches and
// the edit menu do to them. The page handler that has such content owns one and hands it to its
// web view (WebPageHandler::editor); the view sends it keys and touches, asks it for the edit
// menu and draws its caret and selection over the page.
//
// The element's content is written into the page as one `div` per paragraph (ids `<element>_p0`,
// `<element>_p1` ...), an empty paragraph holding a zero-width space so that its line shows; the
// caret and the selection are measured on the page's own layout of those paragraphs.
//
// Editing: typed text replaces the selection and takes the typing style (that of the character
// before the caret, without its link, or what Bold, Italic and Underline chose at a caret); a line
// feed starts a paragraph; backspace removes the selection, else the character before the caret
// (at a paragraph's start it joins the paragraph to the one before). Left and right collapse a
// selection to its start or end, else move one character; up and down move a line keeping the
// caret's x (from the first line up goes to the start, from the last line down to the end); line
// start and end go to the ends of the caret's line. With `extend` the selection's focus moves and
// its anchor stays. Copy puts the selection on the general pasteboard as plain text and as HTML
// ("public.html"); paste prefers the HTML (read as `RichText::fromHtml` reads it, so nothing of
// it runs) and replaces the selection.
//
// After every change the page is written again and the change handler is told whether the text
// changed or only the caret or selection moved. Main thread.
class WebPageEditor {
public:
    static constexpr const char* kPasteboardTypeHtml = "public.html";
    using ChangeHandler = std::function<void(WebView& webView, bool textChanged)>;

    explicit WebPageEditor(std::string elementId);

    const std::string& elementId() const { return elementId_; }
    std::string paragraphId(std::size_t paragraph) const;
    const RichText& text() const { return text_; }
    // Replaces the content (caret at `caret`, nothing selected, typing style reset) and writes it
    // into the page; tells nobody.
    void setText(WebView& webView, RichText text, RichTextPosition caret = {});
    // Whether keys, touches or the menu changed the text since the last setText.
    bool isEdited() const { return edited_; }
    void setChangeHandler(ChangeHandler handler) { onChange_ = std::move(handler); }

    // The selection: where it was anchored and where its moving end (the caret) is.
    RichTextPosition anchor() const { return anchor_; }
    RichTextPosition focus() const { return focus_; }
    RichTextPosition selectionStart() const { return std::min(anchor_, focus_); }
    RichTextPosition selectionEnd() const { return std::max(anchor_, focus_); }
    bool hasSelection() const { return anchor_ != focus_; }
    std::string selectedText() const;
    void select(WebView& webView, RichTextPosition anchor, RichTextPosition focus);
    // The style typed text gets now.
    RichTextStyle typingStyle() const;

    // Keys.
    bool insertText(WebView& webView, std::string_view text);
    bool deleteBackward(WebView& webView);
    bool moveCaret(WebView& webView, CaretMove move, bool extend);
    // Bold, Italic, Underline: over the selection, on unless every selected character has it
    // already; at a caret, for what is typed next.
    bool toggle(WebView& webView, RichText::Attribute attribute);

    // Touches, at page coordinates. A tap puts the caret at the nearest place; a double tap
    // selects the word there; a held press anchors a selection and its drag moves the focus.
    // The first two answer false (and change nothing) for a point outside the content.
    bool tapAt(WebView& webView, Point point);
    bool selectWordAt(WebView& webView, Point point);
    bool pressAt(WebView& webView, Point point);
    void dragTo(WebView& webView, Point point);

    // The edit menu, while the content is being edited.
    bool canPerformEditAction(EditAction action) const;
    void performEditAction(WebView& webView, EditAction action);
    void selectAll(WebView& webView);
    void copy() const;
    bool cut(WebView& webView);
    bool paste(WebView& webView);

    // Geometry in page coordinates: the caret (at the focus), the selection's rectangles line by
    // line, the place nearest a point (none outside the content's paragraphs), the paragraphs'
    // extent.
    std::optional<Rect> caretRect(WebView& webView) const;
    std::vector<Rect> selectionRects(WebView& webView) const;
    std::optional<RichTextPosition> positionAt(WebView& webView, Point point) const;
    std::optional<Rect> contentFrame(WebView& webView) const;

private:
    struct Block;
    std::optional<Block> block(WebView& webView, std::size_t paragraph) const;
    RichTextPosition positionIn(WebView& webView, std::size_t paragraph, Point point) const;
    RichTextPosition verticalMove(WebView& webView, bool up);
    RichTextPosition lineEdge(WebView& webView, bool end) const;
    void replaceSelection(WebView& webView, const RichText& with);
    void render(WebView& webView) const;
    void changed(WebView& webView, bool textChanged);
    void moveTo(RichTextPosition position, bool extend);

    std::string elementId_;
    RichText text_;
    RichTextPosition anchor_, focus_;
    std::optional<RichTextStyle> pendingStyle_;  // chosen at a caret, for what is typed next
    std::optional<double> goalX_;                // kept through consecutive up and down moves
    bool edited_ = false;
    ChangeHandler onChange_;
};

}  // namespace platform::ui
