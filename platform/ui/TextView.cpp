#include "platform/ui/TextView.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/Utf16.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextInputHandOver.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/Touch.h"

namespace platform::ui {

std::shared_ptr<TextView> TextView::create(const Rect& frame) { return std::make_shared<TextView>(frame); }

TextView::TextView(const Rect& frame) : ScrollView(frame) {
    setBackgroundColor(Color::whiteColor());
    setContentMode(ContentMode::Redraw);
}

TextView::~TextView() = default;

const std::string& TextView::text() const { return attributedText_ ? attributedText_->text : text_; }

void TextView::textChanged() {
    setNeedsLayout();
    setNeedsDisplay();
}

void TextView::setText(std::string text) {
    attributedText_.reset();
    text_ = std::move(text);
    selectedRange_ = {text::utf16Length(text_), 0};
    textChanged();
}

void TextView::setAttributedText(std::optional<AttributedString> text) {
    attributedText_ = std::move(text);
    text_ = attributedText_ ? attributedText_->text : std::string();
    selectedRange_ = {text::utf16Length(text_), 0};
    textChanged();
}

void TextView::setFont(Font font) {
    font_ = std::move(font);
    textChanged();
}

void TextView::setTextColor(Color color) {
    textColor_ = color;
    setNeedsDisplay();
}

void TextView::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

void TextView::setTextContainerInset(EdgeInsets insets) {
    textContainerInset_ = insets;
    textChanged();
}

void TextView::setEditable(bool editable) {
    editable_ = editable;
    if (!editable && editing_) resignFirstResponder();
}

void TextView::setDataDetectorTypes(DataDetectorTypes types) {
    dataDetectorTypes_ = types;
    setNeedsDisplay();
}

void TextView::setSelectedRange(text::Range range) {
    std::size_t length = text::utf16Length(text());
    std::size_t location = std::min(range.location, length);
    text::Range next{location, std::min(range.length, length - location)};
    if (next == selectedRange_) return;
    selectedRange_ = next;
    if (auto d = delegate()) d->didChangeSelection(*this);
}

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> delegate) {
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate));
    textDelegate_ = std::move(delegate);
}

double TextView::textWidth(double boundsWidth) const {
    return std::max(0.0, boundsWidth - textContainerInset_.left - textContainerInset_.right - 2 * kLineFragmentPadding);
}

Point TextView::textOrigin() const { return {textContainerInset_.left + kLineFragmentPadding, textContainerInset_.top}; }

TextLayout TextView::makeTextLayout() const {
    TextLayout layout(text(), font_, textColor_);
    if (attributedText_) layout.setRuns(attributedText_->runs);
    layout.setAlignment(alignment_);
    layout.setLineBreakMode(LineBreakMode::WordWrap);
    double width = textWidth(bounds().width());
    if (width > 0) layout.setMaxWidth(width);
    return layout;
}

void TextView::layoutSubviews() {
    ScrollView::layoutSubviews();
    double height = text().empty() ? font_.lineHeight() : makeTextLayout().size().height;
    Size size{bounds().width(), std::ceil(height + textContainerInset_.top + textContainerInset_.bottom)};
    if (size != contentSize()) setContentSize(size);
}

Size TextView::sizeThatFits(Size size) const {
    double width = size.width > 0 ? size.width : bounds().width();
    TextLayout layout = makeTextLayout();
    double textWide = textWidth(width);
    if (textWide > 0) layout.setMaxWidth(textWide);
    double height = text().empty() ? font_.lineHeight() : layout.size().height;
    return {width, std::ceil(height + textContainerInset_.top + textContainerInset_.bottom)};
}

void TextView::draw(GraphicsContext& context, const Rect&) {
    if (text().empty()) return;
    TextLayout layout = makeTextLayout();
    if (hasDetectorType(dataDetectorTypes_, DataDetectorTypes::Link) && !editable_) {
        // Detected links show as links.
        for (const auto& match : detectedLinks()) {
            TextAttributes attributes;
            attributes.color = tintColor();
            attributes.underline = true;
            attributes.link = match.url ? match.url->string() : match.text;
            layout.addRun({match.range, attributes});
        }
    }
    layout.draw(context, textOrigin());
}

std::vector<DataDetectorMatch> TextView::detectedLinks() const {
    if (dataDetectorTypes_ == DataDetectorTypes::None || text().empty()) return {};
    return DataDetector(dataDetectorTypes_).matches(text());
}

void TextView::scrollRangeToVisible(text::Range range) {
    layoutIfNeeded();
    TextLayout layout = makeTextLayout();
    Rect r = layout.characterRect(std::min(range.location, text::utf16Length(text())));
    if (range.length > 0) r = r.united(layout.characterRect(range.end() - 1));
    Point o = textOrigin();
    scrollRectToVisible(r.offsetBy(o.x, o.y), false);
}

// Editing.

bool TextView::canBecomeFirstResponder() const { return editable_ && window() != nullptr; }

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto self = sharedAs<TextView>();
    if (auto d = delegate(); d && !d->shouldBeginEditing(*this)) return false;
    {
        TextInputHandOver handOver;
        if (!ScrollView::becomeFirstResponder()) return false;
    }
    editing_ = true;
    selectedRange_ = {text::utf16Length(text()), 0};
    if (auto d = delegate()) d->didBeginEditing(*this);
    NotificationCenter::defaultCenter().post(kTextDidBeginEditingNotification, self);
    if (editing_) Keyboard::show(self);
    return true;
}

bool TextView::resignFirstResponder() {
    if (!editing_ || endingEditing_) return ScrollView::resignFirstResponder();
    auto self = sharedAs<TextView>();
    if (auto d = delegate(); d && !resigningByForce() && !d->shouldEndEditing(*this)) return false;
    endingEditing_ = true;
    if (!ScrollView::resignFirstResponder()) {
        endingEditing_ = false;
        return false;
    }
    editing_ = false;
    if (!TextInputHandOver::active()) Keyboard::hide(this);
    if (auto d = delegate()) d->didEndEditing(*this);
    NotificationCenter::defaultCenter().post(kTextDidEndEditingNotification, self);
    endingEditing_ = false;
    return true;
}

bool TextView::replace(text::Range range, const std::string& replacement) {
    std::size_t length = text::utf16Length(text());
    range.location = std::min(range.location, length);
    range.length = std::min(range.length, length - range.location);
    auto self = sharedAs<TextView>();
    if (auto d = delegate(); d && !d->shouldChangeText(*this, range, replacement)) return false;
    std::string current = text();
    length = text::utf16Length(current);
    range.location = std::min(range.location, length);
    range.length = std::min(range.length, length - range.location);
    text_ = text::substringTo(current, range.location) + replacement + text::substringFrom(current, range.end());
    attributedText_.reset();
    selectedRange_ = {range.location + text::utf16Length(replacement), 0};
    textChanged();
    if (auto d = delegate()) d->didChange(*this);
    NotificationCenter::defaultCenter().post(kTextDidChangeNotification, self);
    return true;
}

bool TextView::insertText(const std::string& text) {
    if (!editing_) return false;
    return replace(selectedRange_, text);
}

bool TextView::deleteBackward() {
    if (!editing_) return false;
    if (selectedRange_.length > 0) return replace(selectedRange_, "");
    std::size_t caret = selectedRange_.location;
    if (caret == 0) return false;
    std::size_t n = 1;
    const std::string& current = text();
    if (caret >= 2) {
        char16_t low = text::characterAt(current, caret - 1);
        char16_t high = text::characterAt(current, caret - 2);
        if (low >= 0xDC00 && low <= 0xDFFF && high >= 0xD800 && high <= 0xDBFF) n = 2;
    }
    return replace({caret - n, n}, "");
}

bool TextView::pressReturn() { return insertText("\n"); }

void TextView::selectAll() { setSelectedRange({0, text::utf16Length(text())}); }

void TextView::copy() {
    if (selectedRange_.length == 0) return;
    Pasteboard::general()->setString(text::substring(text(), selectedRange_));
}

void TextView::cut() {
    if (selectedRange_.length == 0 || !editing_) return;
    std::string cut = text::substring(text(), selectedRange_);
    if (replace(selectedRange_, "")) Pasteboard::general()->setString(cut);
}

bool TextView::paste() {
    if (!editing_) return false;
    auto text = Pasteboard::general()->string();
    return text && replace(selectedRange_, *text);
}

bool TextView::canPerformEditAction(EditAction action) const {
    bool hasSelection = selectedRange_.length > 0;
    switch (action) {
        case EditAction::Copy: return hasSelection;
        case EditAction::Cut: return editing_ && hasSelection;
        case EditAction::Paste: return editing_ && Pasteboard::general()->string().has_value();
        case EditAction::Select: return editing_ && !hasSelection && selectedRange_.location > 0;
        case EditAction::SelectAll: return editing_ && !text().empty() && selectedRange_.length < text::utf16Length(text());
        case EditAction::Delete: return editing_ && hasSelection;
    }
    return false;
}

void TextView::performEditAction(EditAction action) {
    if (!canPerformEditAction(action)) return;
    switch (action) {
        case EditAction::Copy: copy(); break;
        case EditAction::Cut: cut(); break;
        case EditAction::Paste: paste(); break;
        case EditAction::SelectAll: selectAll(); break;
        case EditAction::Delete: replace(selectedRange_, ""); break;
        case EditAction::Select: {
            std::u16string units = text::toUtf16(text());
            std::size_t end = selectedRange_.location, start = end;
            while (start > 0 && units[start - 1] != u' ' && units[start - 1] != u'\n') --start;
            setSelectedRange({start, end - start});
            break;
        }
    }
}

bool TextView::tapLinkAt(Point contentPoint) {
    auto links = detectedLinks();
    if (links.empty()) return false;
    TextLayout layout = makeTextLayout();
    Point o = textOrigin();
    Point p{contentPoint.x - o.x, contentPoint.y - o.y};
    std::size_t index = layout.characterIndexAt(p);
    if (index == text::Range::notFound || !layout.characterRect(index).insetBy(-2, -2).contains(p)) return false;
    for (const auto& link : links) {
        if (!link.url || !link.range.contains(index)) continue;
        auto self = sharedAs<TextView>();
        if (auto d = delegate(); d && !d->shouldInteractWithUrl(*this, *link.url, link.range)) return true;
        Application::shared().openUrl(*link.url);
        return true;
    }
    return false;
}

void TextView::touchesBegan(const TouchSet& touches, const Event* event) {
    (void)event;
    // The application's text views scroll once touched when taller than one line; the touch goes
    // no further.
    if (bounds().height() > kScrollsWhenTouchedAboveHeight) setScrollEnabled(true);
    if (!tapTouch_ && !touches.empty()) tapTouch_ = touches.front();
}

void TextView::touchesEnded(const TouchSet& touches, const Event* event) {
    (void)event;
    if (!tapTouch_ || std::find(touches.begin(), touches.end(), tapTouch_) == touches.end()) return;
    auto touch = std::move(tapTouch_);
    tapTouch_.reset();
    Point at = touch->locationIn(this);
    if (!bounds().contains(at)) return;
    if (!editable_ && tapLinkAt(at)) return;
    if (editable_ && !editing_) becomeFirstResponder();
}

void TextView::touchesCancelled(const TouchSet&, const Event*) { tapTouch_.reset(); }

}  // namespace platform::ui
