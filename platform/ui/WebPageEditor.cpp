/*
 * Keeps an editable rich text in memory and writes it into one element of the page, so the page is
 * the output and the text is the source. Content edits pass through replaceSelection, or through
 * toggle when only a selection's style changes, and end in changed, which renders before it tells
 * the view and the handler. Points and carets are resolved through block, which finds a
 * paragraph's layout by its id; offsets are then converted between the text's UTF-8 bytes and the
 * layout's UTF-16 units. The anchor, focus, pending style and goal x are the state these steps
 * share.
 */
#include "platform/ui/WebPageEditor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "platform/text/Utf16.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebPageLayout.h"
#include "platform/ui/WebView.h"

namespace platform::ui {

namespace {

// An empty paragraph still takes a line on the page (its caret shows there).
constexpr const char* kWebEditorEmptyLine = "\xE2\x80\x8B";
// How far right of a paragraph's end a selection that goes on past it shows.
constexpr double kWebEditorBreakWidth = 4;

// Positions in a paragraph's bytes and in the layout's UTF-16 units; a position past the end
// stands at the end.
std::size_t webEditorUtf16(std::string_view text, std::size_t bytes) {
    // In "éa" the end is byte 3 but unit 2, so an offset handed to the layout unconverted would
    // land too far right after any non-ASCII character.
    return platform::text::utf8ToUtf16Offset(text, std::min(bytes, text.size()));
}

// The clamp also covers an empty paragraph: the page shows a zero-width space there that the text
// does not have, so a layout index of 1 comes back as byte 0.
std::size_t webEditorBytes(std::string_view text, std::size_t units) {
    return platform::text::utf16ToUtf8Offset(text, std::min(units, platform::text::utf16Length(text)));
}

}  // namespace

// One paragraph as the page laid it out. The layout pointer is borrowed from the page's layout, so
// a Block is fetched afresh for each query and must not be kept across a render. The text is the
// editor's own paragraph, without the zero-width filler, and is what offsets are converted
// against.
struct WebPageEditor::Block {
    const TextLayout* layout = nullptr;
    Rect frame;
    std::string text;
};

WebPageEditor::WebPageEditor(std::string elementId) : elementId_(std::move(elementId)) {}

// Both render and block build ids here, so the two must agree. Ids are positional: once a
// paragraph is joined to the one before, its old id names whatever now follows.
std::string WebPageEditor::paragraphId(std::size_t paragraph) const { return elementId_ + "_p" + std::to_string(paragraph); }

// The new text is stored first because the caret is clamped against it. This path bypasses
// changed, so the handler is not called and edited_ ends up false.
void WebPageEditor::setText(WebView& webView, RichText text, RichTextPosition caret) {
    text_ = std::move(text);
    anchor_ = focus_ = text_.clamp(caret);
    pendingStyle_.reset();
    goalX_.reset();
    edited_ = false;
    render(webView);
    webView.editingChanged();
}

std::string WebPageEditor::selectedText() const { return text_.slice(selectionStart(), selectionEnd()).plainText(); }

void WebPageEditor::select(WebView& webView, RichTextPosition anchor, RichTextPosition focus) {
    anchor_ = text_.clamp(anchor);
    focus_ = text_.clamp(focus);
    pendingStyle_.reset();
    goalX_.reset();
    changed(webView, false);
}

// A style chosen at a caret wins until the caret moves or text is replaced. Otherwise the style
// comes from the text, with the link dropped so that typing after a link does not extend it.
RichTextStyle WebPageEditor::typingStyle() const {
    if (pendingStyle_) return *pendingStyle_;
    RichTextStyle style = text_.styleAt(selectionStart());
    style.link.clear();
    return style;
}

// Rewrites the whole element, so nodes and layouts obtained for the earlier paragraphs must not be
// used afterwards. Const because only the page changes, not the text.
void WebPageEditor::render(WebView& webView) const {
    std::string html;
    for (std::size_t p = 0; p < text_.paragraphCount(); ++p) {
        const std::string inner = text_.paragraphHtml(p);
        html += "<div id=\"" + paragraphId(p) + "\">" + (inner.empty() ? std::string(kWebEditorEmptyLine) : inner) + "</div>";
    }
    webView.document().setInnerHtml(elementId_, html);
}

// The page is written only for a text change; a caret move leaves the document alone and just
// notifies. Rendering comes first so that the view and the handler find the page already matching
// the text.
void WebPageEditor::changed(WebView& webView, bool textChanged) {
    if (textChanged) {
        edited_ = true;
        render(webView);
    }
    webView.editingChanged();
    if (onChange_) onChange_(webView, textChanged);
}

// Leaves goalX_ alone and notifies nobody; callers decide on the goal and then call changed.
void WebPageEditor::moveTo(RichTextPosition position, bool extend) {
    focus_ = text_.clamp(position);
    if (!extend) anchor_ = focus_;
    pendingStyle_.reset();
}

// The start is copied before the erase, after which the old anchor and focus may lie beyond the
// remaining text; both are then set to the position insert returns. With an empty selection this
// is a plain insertion, and with an empty RichText a plain deletion.
void WebPageEditor::replaceSelection(WebView& webView, const RichText& with) {
    const RichTextPosition start = selectionStart();
    text_.erase(start, selectionEnd());
    anchor_ = focus_ = text_.insert(start, with);
    pendingStyle_.reset();
    goalX_.reset();
    changed(webView, true);
}

bool WebPageEditor::insertText(WebView& webView, std::string_view text) {
    if (text.empty()) return false;
    // The typing style is read while building the argument, before the selection is erased and the
    // pending style is cleared.
    replaceSelection(webView, RichText::fromPlainText(text, typingStyle()));
    return true;
}

bool WebPageEditor::deleteBackward(WebView& webView) {
    if (!hasSelection()) {
        const RichTextPosition before = text_.previous(focus_);
        if (before == focus_) return false;
        // Selecting back to the previous position turns a backspace at a caret into an ordinary
        // selection removal. At the start of the text previous returns the same position, so
        // nothing is removed and nobody is notified.
        anchor_ = before;
    }
    replaceSelection(webView, RichText());
    return true;
}

bool WebPageEditor::toggle(WebView& webView, RichText::Attribute attribute) {
    if (!hasSelection()) {
        // Starting from the typing style lets choices add up: Bold and then Italic at one caret
        // leaves both pending, and Bold again takes only bold away.
        RichTextStyle style = typingStyle();
        bool& field = attribute == RichText::Attribute::Bold     ? style.bold
                      : attribute == RichText::Attribute::Italic ? style.italic
                                                                 : style.underline;
        field = !field;
        pendingStyle_ = style;
        changed(webView, false);
        return true;
    }
    // A partly bold selection becomes bold throughout; only one that is bold all over loses it.
    // The anchor and focus stay as they are, so the same text remains selected.
    const bool on = !text_.hasAttribute(selectionStart(), selectionEnd(), attribute);
    text_.setAttribute(selectionStart(), selectionEnd(), attribute, on);
    changed(webView, true);
    return true;
}

// Nothing when the paragraph has no node in the page or no text layout; callers each choose their
// own fallback.
std::optional<WebPageEditor::Block> WebPageEditor::block(WebView& webView, std::size_t paragraph) const {
    const auto* node = webView.document().anchor(paragraphId(paragraph));
    if (!node) return std::nullopt;
    const auto found = webView.pageLayout().textBlockOf(node);
    if (!found || !found->layout) return std::nullopt;
    return Block{found->layout, found->frame, text_.paragraphText(paragraph)};
}

RichTextPosition WebPageEditor::positionIn(WebView& webView, std::size_t paragraph, Point point) const {
    const auto b = block(webView, paragraph);
    if (!b) return {paragraph, 0};
    // The layout measures from its own origin, so the paragraph's page position is subtracted
    // first, and the answer is turned back into a byte offset and clamped.
    const std::size_t index = b->layout->caretIndexAt({point.x - b->frame.x(), point.y - b->frame.y()});
    if (index == std::string::npos || index == static_cast<std::size_t>(-1)) return {paragraph, 0};
    return text_.clamp({paragraph, webEditorBytes(b->text, index)});
}

std::optional<RichTextPosition> WebPageEditor::positionAt(WebView& webView, Point point) const {
    const auto frame = contentFrame(webView);
    if (!frame || point.y < frame->y() || point.y > frame->maxY()) return std::nullopt;
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t p = 0; p < text_.paragraphCount(); ++p) {
        const auto b = block(webView, p);
        if (!b) continue;
        // Zero inside the paragraph, else the vertical gap to it. For a point at y 104 between
        // paragraphs ending at 100 and starting at 110, the distances are 4 and 6, so the upper
        // one is taken; a tie also keeps the upper one.
        const double distance = point.y < b->frame.y() ? b->frame.y() - point.y : std::max(0.0, point.y - b->frame.maxY());
        if (distance < bestDistance) {
            best = p;
            bestDistance = distance;
        }
        // Paragraphs run from top to bottom, so once one contains the point or starts below it,
        // later ones can't be nearer.
        if (distance == 0 || b->frame.y() > point.y) break;
    }
    return positionIn(webView, best, point);
}

// Joins only the first and last paragraphs' frames, which relies on the text having at least one
// paragraph and on paragraphs being stacked in order. If either has no layout there is no extent,
// and taps, presses and drags do nothing.
std::optional<Rect> WebPageEditor::contentFrame(WebView& webView) const {
    const auto first = block(webView, 0);
    const auto last = block(webView, text_.paragraphCount() - 1);
    if (!first || !last) return std::nullopt;
    return first->frame.united(last->frame);
}

std::optional<Rect> WebPageEditor::caretRect(WebView& webView) const {
    const auto b = block(webView, focus_.paragraph);
    if (!b) return std::nullopt;
    const Rect box = b->layout->characterRect(webEditorUtf16(b->text, focus_.offset));
    // A character box without height would make the caret invisible, so the paragraph's height
    // stands in.
    const double height = box.height() > 0 ? box.height() : b->frame.height();
    return Rect{b->frame.x() + box.x(), b->frame.y() + box.y(), 2, height};
}

std::vector<Rect> WebPageEditor::selectionRects(WebView& webView) const {
    std::vector<Rect> rects;
    if (!hasSelection()) return rects;
    const RichTextPosition start = selectionStart(), end = selectionEnd();
    for (std::size_t p = start.paragraph; p <= end.paragraph; ++p) {
        const auto b = block(webView, p);
        if (!b) continue;
        const std::size_t length = webEditorUtf16(b->text, b->text.size());
        const std::size_t from = p == start.paragraph ? webEditorUtf16(b->text, start.offset) : 0;
        const std::size_t to = p == end.paragraph ? webEditorUtf16(b->text, end.offset) : length;
        // The selection includes this paragraph's break, which has no character to measure. It is
        // shown as a strip 4 wide after the last line, so a selected empty paragraph is visible
        // too.
        const bool throughBreak = p < end.paragraph;
        const auto lines = b->layout->lines();
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const auto& line = lines[l];
            const bool lastLine = l + 1 == lines.size();
            const std::size_t lineStart = line.range.location;
            const std::size_t lineEnd = lastLine ? length : lines[l + 1].range.location;
            // Clips the selection to the line. With lines starting at 0 and 6 in 11 units, a
            // selection from 3 to 8 gives 3 to 6 on the first line and 6 to 8 on the second.
            const std::size_t a = std::max(from, lineStart), z = std::min(to, lineEnd);
            // Nothing of this line, unless the selection goes on through the paragraph's break.
            if (a > z || (a == z && !(lastLine && throughBreak))) continue;
            const double x0 = b->layout->characterRect(a).x();
            // At a wrap, unit z is already the first character of the next line, whose x is at
            // that line's start, so the line's own right edge is used instead.
            double x1 = z == lineEnd && !lastLine ? line.rect.maxX() : b->layout->characterRect(z).x();
            if (lastLine && throughBreak) x1 += kWebEditorBreakWidth;
            rects.push_back({b->frame.x() + x0, b->frame.y() + line.rect.y(), std::max(0.0, x1 - x0), line.rect.height()});
        }
    }
    return rects;
}

RichTextPosition WebPageEditor::verticalMove(WebView& webView, bool up) {
    const auto caret = caretRect(webView);
    const auto b = block(webView, focus_.paragraph);
    if (!caret || !b) return up ? RichTextPosition{} : text_.end();
    // Remembered on the first vertical move only. From x 200 through a line ending at 80, the
    // caret shows at 80, yet the next move aims for 200 again.
    if (!goalX_) goalX_ = caret->x();
    // Probes one unit beyond the caret. A caret 16 high at y 20 in a frame from 0 to 60 probes 37
    // going down, still inside, so it moves to another wrapped line of the same paragraph.
    const double y = up ? caret->y() - 1 : caret->maxY() + 1;
    if (y >= b->frame.y() && y <= b->frame.maxY()) return positionIn(webView, focus_.paragraph, {*goalX_, y});
    if (up) {
        if (focus_.paragraph == 0) return {};
        const auto above = block(webView, focus_.paragraph - 1);
        // Aims just inside the neighbour's bottom edge, so its last line is hit whatever gap
        // separates the two paragraphs.
        return positionIn(webView, focus_.paragraph - 1, {*goalX_, above ? above->frame.maxY() - 1 : 0});
    }
    if (focus_.paragraph + 1 >= text_.paragraphCount()) return text_.end();
    const auto below = block(webView, focus_.paragraph + 1);
    return positionIn(webView, focus_.paragraph + 1, {*goalX_, below ? below->frame.y() + 1 : 0});
}

RichTextPosition WebPageEditor::lineEdge(WebView& webView, bool end) const {
    const auto b = block(webView, focus_.paragraph);
    const std::size_t length = text_.paragraphLength(focus_.paragraph);
    if (!b) return {focus_.paragraph, end ? length : 0};
    const std::size_t index = webEditorUtf16(b->text, focus_.offset);
    const auto lines = b->layout->lines();
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::size_t lineStart = lines[l].range.location;
        const bool last = l + 1 == lines.size();
        // The last line has no upper bound, so a caret at the very end of the text still belongs
        // to it. A caret exactly at a wrap counts as on the line that starts there.
        const std::size_t next = last ? std::numeric_limits<std::size_t>::max() : lines[l + 1].range.location;
        if (index < lineStart || index >= next) continue;
        if (!end) return {focus_.paragraph, webEditorBytes(b->text, lineStart)};
        if (last) return {focus_.paragraph, length};
        // A wrapped line ends before the blank it broke at, so the caret stays on that line.
        std::size_t byte = webEditorBytes(b->text, next);
        // For "hello world" wrapped at 6, the end of the first line is byte 5, before the blank;
        // byte 6 would already be the start of the second line.
        if (byte > 0 && b->text[byte - 1] == ' ') --byte;
        return {focus_.paragraph, byte};
    }
    return {focus_.paragraph, end ? length : 0};
}

bool WebPageEditor::moveCaret(WebView& webView, CaretMove move, bool extend) {
    const bool vertical = move == CaretMove::Up || move == CaretMove::Down;
    // Any sideways move ends the vertical run, so the next up or down takes its x from where the
    // caret then stands.
    if (!vertical) goalX_.reset();
    RichTextPosition target = focus_;
    switch (move) {
        // With 2 to 5 selected, Left goes to 2 rather than one step from the focus; when
        // extending, the focus itself steps instead.
        case CaretMove::Left: target = hasSelection() && !extend ? selectionStart() : text_.previous(focus_); break;
        case CaretMove::Right: target = hasSelection() && !extend ? selectionEnd() : text_.next(focus_); break;
        case CaretMove::Up: target = verticalMove(webView, true); break;
        case CaretMove::Down: target = verticalMove(webView, false); break;
        case CaretMove::LineStart: target = lineEdge(webView, false); break;
        case CaretMove::LineEnd: target = lineEdge(webView, true); break;
    }
    const auto keepGoal = goalX_;
    moveTo(target, extend);
    goalX_ = vertical ? keepGoal : std::nullopt;
    changed(webView, false);
    return true;
}

bool WebPageEditor::tapAt(WebView& webView, Point point) {
    const auto at = positionAt(webView, point);
    if (!at) return false;
    moveTo(*at, false);
    goalX_.reset();
    changed(webView, false);
    return true;
}

bool WebPageEditor::selectWordAt(WebView& webView, Point point) {
    const auto at = positionAt(webView, point);
    if (!at) return false;
    const auto [from, to] = text_.wordAt(*at);
    select(webView, from, to);
    return true;
}

// Sets the anchor that a following dragTo leaves in place while it moves the focus.
bool WebPageEditor::pressAt(WebView& webView, Point point) {
    const auto at = positionAt(webView, point);
    if (!at) return false;
    select(webView, *at, *at);
    return true;
}

void WebPageEditor::dragTo(WebView& webView, Point point) {
    const auto frame = contentFrame(webView);
    if (!frame) return;
    // Past the content's top or bottom the selection runs to its start or end.
    const RichTextPosition at = point.y < frame->y()    ? RichTextPosition{}
                                : point.y > frame->maxY() ? text_.end()
                                                          : positionAt(webView, point).value_or(focus_);
    // Drag points that resolve to the same position cause no notification.
    if (at == focus_) return;
    focus_ = at;
    changed(webView, false);
}

// Also the guard of performEditAction, so an action refused here has no effect when performed from
// the menu.
bool WebPageEditor::canPerformEditAction(EditAction action) const {
    const auto pasteboard = Pasteboard::general();
    switch (action) {
        case EditAction::Copy: return hasSelection();
        case EditAction::Cut:
        case EditAction::Delete: return hasSelection();
        case EditAction::Paste:
            return pasteboard->string().has_value() || pasteboard->valueForPasteboardType(kPasteboardTypeHtml).has_value();
        case EditAction::Select: return !hasSelection() && !text_.empty();
        case EditAction::SelectAll: return !text_.empty() && !(selectionStart() == RichTextPosition{} && selectionEnd() == text_.end());
    }
    return false;
}

void WebPageEditor::performEditAction(WebView& webView, EditAction action) {
    if (!canPerformEditAction(action)) return;
    switch (action) {
        case EditAction::Copy: copy(); break;
        case EditAction::Cut: cut(webView); break;
        case EditAction::Paste: paste(webView); break;
        case EditAction::Delete: replaceSelection(webView, RichText()); break;
        case EditAction::SelectAll: selectAll(webView); break;
        case EditAction::Select: {
            // The word at the caret, else the one before it.
            auto [from, to] = text_.wordAt(focus_);
            if (from == to) std::tie(from, to) = text_.wordAt(text_.previous(focus_));
            select(webView, from, to);
            break;
        }
    }
}

void WebPageEditor::selectAll(WebView& webView) { select(webView, {}, text_.end()); }

void WebPageEditor::copy() const {
    if (!hasSelection()) return;
    const RichText part = text_.slice(selectionStart(), selectionEnd());
    // One item carries both forms, so a reader of plain text and a reader of HTML each find the
    // same selection.
    Pasteboard::general()->setItems({Pasteboard::Item{{Pasteboard::kTypePlainText, Value(part.plainText())},
                                                      {kPasteboardTypeHtml, Value(part.html())}}});
}

bool WebPageEditor::cut(WebView& webView) {
    if (!hasSelection()) return false;
    // Must come before the replacement, which erases the text being copied.
    copy();
    replaceSelection(webView, RichText());
    return true;
}

bool WebPageEditor::paste(WebView& webView) {
    const auto pasteboard = Pasteboard::general();
    // HTML brings its own styles, while plain text below takes the typing style. An HTML value
    // that is not a string falls through to the plain text.
    if (const auto html = pasteboard->valueForPasteboardType(kPasteboardTypeHtml); html && html->isString()) {
        replaceSelection(webView, RichText::fromHtml(html->stringValue()));
        return true;
    }
    if (const auto text = pasteboard->string()) {
        replaceSelection(webView, RichText::fromPlainText(*text, typingStyle()));
        return true;
    }
    return false;
}

}  // namespace platform::ui
