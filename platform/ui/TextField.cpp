#include "platform/ui/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/NotificationCenter.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Event.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextInputHandOver.h"
#include "platform/ui/Touch.h"

namespace platform::ui {

namespace {

constexpr double kTextFieldClearButtonSize = 19;

// One bullet per character, so that the length shows and nothing else does.
std::string textFieldBullets(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) out += "\u2022";
    }
    return out;
}

double textFieldPadding(TextBorderStyle style) {
    switch (style) {
        case TextBorderStyle::None: return 0;
        case TextBorderStyle::Line:
        case TextBorderStyle::Bezel: return 2;
        case TextBorderStyle::RoundedRect: return 7;
    }
    return 0;
}

}  // namespace

std::shared_ptr<TextField> TextField::create(const Rect& frame) { return std::make_shared<TextField>(frame); }

TextField::TextField(const Rect& frame) : Control(frame) {
    setContentVerticalAlignment(ControlContentVerticalAlignment::Center);
    setOpaque(false);
}

TextField::~TextField() = default;

void TextField::setText(std::string text) {
    text_ = std::move(text);
    selectedRange_ = {text::utf16Length(text_), 0};
    updateSideViews();
    setNeedsDisplay();
}

void TextField::setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    setNeedsDisplay();
}

void TextField::setPlaceholderColor(Color color) {
    placeholderColor_ = color;
    setNeedsDisplay();
}

void TextField::setFont(Font font) {
    font_ = std::move(font);
    setNeedsDisplay();
}

void TextField::setTextColor(Color color) {
    textColor_ = color;
    setNeedsDisplay();
}

void TextField::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style) {
    borderStyle_ = style;
    setNeedsLayout();
    setNeedsDisplay();
}

void TextField::setBackground(std::shared_ptr<Image> image) {
    background_ = std::move(image);
    setNeedsDisplay();
}

void TextField::setDisabledBackground(std::shared_ptr<Image> image) {
    disabledBackground_ = std::move(image);
    setNeedsDisplay();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
    clearButtonMode_ = mode;
    updateSideViews();
}

void TextField::setLeftView(std::shared_ptr<View> view) {
    if (leftView_ && leftView_ != view) leftView_->removeFromSuperview();
    leftView_ = std::move(view);
    updateSideViews();
}

void TextField::setLeftViewMode(TextFieldViewMode mode) {
    leftViewMode_ = mode;
    updateSideViews();
}

void TextField::setRightView(std::shared_ptr<View> view) {
    if (rightView_ && rightView_ != view) rightView_->removeFromSuperview();
    rightView_ = std::move(view);
    updateSideViews();
}

void TextField::setRightViewMode(TextFieldViewMode mode) {
    rightViewMode_ = mode;
    updateSideViews();
}

void TextField::setSecureTextEntry(bool secure) {
    traits_.secureTextEntry = secure;
    setNeedsDisplay();
}

void TextField::setSelectedRange(text::Range range) {
    std::size_t length = text::utf16Length(text_);
    std::size_t location = std::min(range.location, length);
    selectedRange_ = {location, std::min(range.length, length - location)};
}

bool TextField::viewModeShows(TextFieldViewMode mode) const {
    switch (mode) {
        case TextFieldViewMode::Never: return false;
        case TextFieldViewMode::WhileEditing: return editing_;
        case TextFieldViewMode::UnlessEditing: return !editing_;
        case TextFieldViewMode::Always: return true;
    }
    return false;
}

bool TextField::isClearButtonShown() const { return !text_.empty() && viewModeShows(clearButtonMode_); }

void TextField::updateSideViews() {
    setNeedsLayout();
    setNeedsDisplay();
    if (weak_from_this().expired()) return;
    for (auto [view, mode] : {std::pair{&leftView_, leftViewMode_}, std::pair{&rightView_, rightViewMode_}}) {
        if (!*view) continue;
        bool shown = viewModeShows(mode);
        if (shown && (*view)->superview().get() != this) addSubview(*view);
        if (!shown && (*view)->superview().get() == this) (*view)->removeFromSuperview();
    }
}

// Editing.

bool TextField::canBecomeFirstResponder() const { return isEnabled() && window() != nullptr; }

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    auto self = sharedAs<TextField>();
    if (auto d = delegate(); d && !d->shouldBeginEditing(*this)) return false;
    {
        TextInputHandOver handOver;
        if (!Control::becomeFirstResponder()) return false;
    }
    editing_ = true;
    if (clearsOnBeginEditing_) text_.clear();
    selectedRange_ = {text::utf16Length(text_), 0};
    updateSideViews();
    if (auto d = delegate()) d->didBeginEditing(*this);
    sendActionsForControlEvents(ControlEvents::EditingDidBegin);
    NotificationCenter::defaultCenter().post(kTextDidBeginEditingNotification, self);
    if (editing_) Keyboard::show(self);
    return true;
}

bool TextField::resignFirstResponder() {
    if (!editing_ || endingEditing_) return Control::resignFirstResponder();
    auto self = sharedAs<TextField>();
    if (auto d = delegate(); d && !resigningByForce() && !d->shouldEndEditing(*this)) return false;
    endingEditing_ = true;
    bool resigned = Control::resignFirstResponder();
    if (!resigned) {
        endingEditing_ = false;
        return false;
    }
    editing_ = false;
    if (!TextInputHandOver::active()) Keyboard::hide(this);
    updateSideViews();
    if (auto d = delegate()) d->didEndEditing(*this);
    sendActionsForControlEvents(ControlEvents::EditingDidEnd);
    NotificationCenter::defaultCenter().post(kTextDidEndEditingNotification, self);
    endingEditing_ = false;
    return true;
}

void TextField::setEnabled(bool enabled) {
    if (!enabled && editing_) resignFirstResponder();
    Control::setEnabled(enabled);
}

bool TextField::replace(text::Range range, const std::string& replacement) {
    std::size_t length = text::utf16Length(text_);
    range.location = std::min(range.location, length);
    range.length = std::min(range.length, length - range.location);
    auto self = sharedAs<TextField>();
    if (auto d = delegate(); d && !d->shouldChangeCharacters(*this, range, replacement)) return false;
    // The delegate may have changed the text itself; work on what is there now.
    length = text::utf16Length(text_);
    range.location = std::min(range.location, length);
    range.length = std::min(range.length, length - range.location);
    text_ = text::substringTo(text_, range.location) + replacement + text::substringFrom(text_, range.end());
    selectedRange_ = {range.location + text::utf16Length(replacement), 0};
    updateSideViews();
    sendActionsForControlEvents(ControlEvents::EditingChanged);
    NotificationCenter::defaultCenter().post(kTextDidChangeNotification, self);
    return true;
}

bool TextField::insertText(const std::string& text) {
    if (!editing_) return false;
    return replace(selectedRange_, text);
}

bool TextField::deleteBackward() {
    if (!editing_) return false;
    if (selectedRange_.length > 0) return replace(selectedRange_, "");
    std::size_t caret = selectedRange_.location;
    if (caret == 0) {
        // The platform still asks about an empty deletion at the start (screens detect a
        // backspace in an empty field that way).
        if (auto d = delegate()) d->shouldChangeCharacters(*this, {0, 0}, "");
        return false;
    }
    std::size_t n = 1;
    if (caret >= 2) {
        char16_t low = text::characterAt(text_, caret - 1);
        char16_t high = text::characterAt(text_, caret - 2);
        if (low >= 0xDC00 && low <= 0xDFFF && high >= 0xD800 && high <= 0xDBFF) n = 2;
    }
    return replace({caret - n, n}, "");
}

bool TextField::pressReturn() {
    if (!editing_) return false;
    auto self = sharedAs<TextField>();
    if (auto d = delegate(); d && !d->shouldReturn(*this)) return false;
    bool endsOnExit = actionCount(ControlEvents::EditingDidEndOnExit) > 0;
    sendActionsForControlEvents(ControlEvents::EditingDidEndOnExit | ControlEvents::PrimaryActionTriggered);
    if (endsOnExit && editing_) resignFirstResponder();
    return true;
}

bool TextField::clearButtonTapped() {
    auto self = sharedAs<TextField>();
    if (auto d = delegate(); d && !d->shouldClear(*this)) return false;
    if (!editing_) becomeFirstResponder();
    bool changed = !text_.empty();
    text_.clear();
    selectedRange_ = {0, 0};
    updateSideViews();
    if (changed) {
        sendActionsForControlEvents(ControlEvents::EditingChanged);
        NotificationCenter::defaultCenter().post(kTextDidChangeNotification, self);
    }
    return true;
}

void TextField::selectAll() { selectedRange_ = {0, text::utf16Length(text_)}; }

void TextField::copy() {
    if (traits_.secureTextEntry || selectedRange_.length == 0) return;
    Pasteboard::general()->setString(text::substring(text_, selectedRange_));
}

void TextField::cut() {
    if (traits_.secureTextEntry || selectedRange_.length == 0 || !editing_) return;
    std::string cut = text::substring(text_, selectedRange_);
    if (replace(selectedRange_, "")) Pasteboard::general()->setString(cut);
}

bool TextField::paste() {
    if (!editing_) return false;
    auto text = Pasteboard::general()->string();
    if (!text) return false;
    return replace(selectedRange_, *text);
}

bool TextField::canPerformEditAction(EditAction action) const {
    bool hasSelection = selectedRange_.length > 0;
    switch (action) {
        case EditAction::Copy: return hasSelection && !traits_.secureTextEntry;
        case EditAction::Cut: return editing_ && hasSelection && !traits_.secureTextEntry;
        case EditAction::Paste: return editing_ && Pasteboard::general()->string().has_value();
        case EditAction::Select: return editing_ && !hasSelection && selectedRange_.location > 0;
        case EditAction::SelectAll: return editing_ && !text_.empty() && selectedRange_.length < text::utf16Length(text_);
        case EditAction::Delete: return editing_ && hasSelection;
    }
    return false;
}

void TextField::performEditAction(EditAction action) {
    if (!canPerformEditAction(action)) return;
    switch (action) {
        case EditAction::Copy: copy(); break;
        case EditAction::Cut: cut(); break;
        case EditAction::Paste: paste(); break;
        case EditAction::SelectAll: selectAll(); break;
        case EditAction::Delete: replace(selectedRange_, ""); break;
        case EditAction::Select: {
            std::u16string units = text::toUtf16(text_);
            std::size_t end = selectedRange_.location, start = end;
            while (start > 0 && units[start - 1] != u' ' && units[start - 1] != u'\n') --start;
            selectedRange_ = {start, end - start};
            break;
        }
    }
}

void TextField::touchesEnded(const TouchSet& touches, const Event* event) {
    bool tracked = isTracking();
    Point at = touches.empty() ? Point{} : touches.front()->locationIn(this);
    bool inside = bounds().contains(at);
    auto self = sharedAs<TextField>();
    Control::touchesEnded(touches, event);
    if (!tracked || !isEnabled() || !inside) return;
    if (isClearButtonShown() && clearButtonRect(bounds()).contains(at)) {
        clearButtonTapped();
        return;
    }
    if (!editing_) becomeFirstResponder();
}

// Geometry and drawing.

Rect TextField::borderRect(const Rect& bounds) const { return bounds; }

Rect TextField::leftViewRect(const Rect& bounds) const {
    if (!leftView_) return {};
    Size s = leftView_->frame().size;
    return {bounds.x(), bounds.y() + (bounds.height() - s.height) / 2, s.width, s.height};
}

Rect TextField::rightViewRect(const Rect& bounds) const {
    if (!rightView_) return {};
    Size s = rightView_->frame().size;
    return {bounds.maxX() - s.width, bounds.y() + (bounds.height() - s.height) / 2, s.width, s.height};
}

Rect TextField::clearButtonRect(const Rect& bounds) const {
    double inset = borderStyle_ == TextBorderStyle::RoundedRect ? 5 : 0;
    return {bounds.maxX() - inset - kTextFieldClearButtonSize, bounds.y() + (bounds.height() - kTextFieldClearButtonSize) / 2,
            kTextFieldClearButtonSize, kTextFieldClearButtonSize};
}

Rect TextField::textRect(const Rect& bounds) const {
    double pad = textFieldPadding(borderStyle_);
    double left = bounds.x() + pad, right = bounds.maxX() - pad;
    if (leftView_ && viewModeShows(leftViewMode_)) left = std::max(left, leftViewRect(bounds).maxX());
    if (rightView_ && viewModeShows(rightViewMode_)) {
        right = std::min(right, rightViewRect(bounds).minX());
    } else if (isClearButtonShown()) {
        right = std::min(right, clearButtonRect(bounds).minX());
    }
    return {left, bounds.y(), std::max(0.0, right - left), bounds.height()};
}

Rect TextField::placeholderRect(const Rect& bounds) const { return textRect(bounds); }
Rect TextField::editingRect(const Rect& bounds) const { return textRect(bounds); }

std::string TextField::shownText() const { return traits_.secureTextEntry ? textFieldBullets(text_) : text_; }

void TextField::drawText(GraphicsContext& context, const Rect& rect) {
    if (text_.empty() || rect.width() <= 0) return;
    TextLayout layout(shownText(), font_, isEnabled() ? textColor_ : textColor_.withAlpha(textColor_.alpha * 0.45));
    layout.setAlignment(alignment_);
    layout.setLineBreakMode(LineBreakMode::Clip);
    layout.setMaxLines(1);
    layout.setMaxWidth(rect.width());
    Size s = layout.size();
    context.save();
    context.clipToRect(rect);
    layout.draw(context, {rect.x(), rect.y() + (rect.height() - s.height) / 2});
    context.restore();
}

void TextField::drawPlaceholder(GraphicsContext& context, const Rect& rect) {
    if (placeholder_.empty() || rect.width() <= 0) return;
    TextLayout layout(placeholder_, font_, placeholderColor_);
    layout.setAlignment(alignment_);
    layout.setLineBreakMode(LineBreakMode::TruncateTail);
    layout.setMaxLines(1);
    layout.setMaxWidth(rect.width());
    Size s = layout.size();
    layout.draw(context, {rect.x(), rect.y() + (rect.height() - s.height) / 2});
}

void TextField::draw(GraphicsContext& context, const Rect&) {
    Rect b = bounds();
    Rect border = borderRect(b);
    auto image = !isEnabled() && disabledBackground_ ? disabledBackground_ : background_;
    if (image && borderStyle_ != TextBorderStyle::RoundedRect) {
        context.drawImage(*image, b);
    }
    switch (borderStyle_) {
        case TextBorderStyle::None: break;
        case TextBorderStyle::Line:
            context.setStrokeColor(Color::black());
            context.setLineWidth(1);
            context.strokeRect(border.insetBy(0.5, 0.5));
            break;
        case TextBorderStyle::Bezel:
            context.setStrokeColor(Color::white(0.6));
            context.setLineWidth(1);
            context.strokeRect(border.insetBy(0.5, 0.5));
            break;
        case TextBorderStyle::RoundedRect:
            context.setFillColor(Color::whiteColor());
            context.setStrokeColor(Color::white(0.8));
            context.setLineWidth(1);
            context.beginPath();
            context.addRoundedRect(border.insetBy(0.5, 0.5), 5);
            context.fillAndStrokePath();
            break;
    }
    if (text_.empty()) {
        drawPlaceholder(context, placeholderRect(b));
    } else {
        drawText(context, editing_ ? editingRect(b) : textRect(b));
    }
    if (isClearButtonShown()) {
        Rect r = clearButtonRect(b).insetBy(2, 2);
        context.setFillColor(Color::white(0.7));
        context.fillEllipse(r);
        context.setStrokeColor(Color::whiteColor());
        context.setLineWidth(1.5);
        Point c = r.center();
        context.strokeLine({c.x - 3.5, c.y - 3.5}, {c.x + 3.5, c.y + 3.5});
        context.strokeLine({c.x - 3.5, c.y + 3.5}, {c.x + 3.5, c.y - 3.5});
    }
}

void TextField::layoutSubviews() {
    Rect b = bounds();
    if (leftView_ && leftView_->superview().get() == this) leftView_->setFrame(leftViewRect(b));
    if (rightView_ && rightView_->superview().get() == this) rightView_->setFrame(rightViewRect(b));
}

Size TextField::sizeThatFits(Size) const {
    double pad = textFieldPadding(borderStyle_);
    Size text = measureText(text_.empty() ? placeholder_ : shownText(), font_);
    double height = std::ceil(font_.lineHeight()) + 2 * pad;
    if (borderStyle_ == TextBorderStyle::RoundedRect) height = std::max(height, 30.0);
    double width = text.width + 2 * pad;
    if (leftView_ && viewModeShows(leftViewMode_)) width += leftView_->frame().width();
    if (rightView_ && viewModeShows(rightViewMode_)) width += rightView_->frame().width();
    return {std::ceil(width), height};
}

std::string TextField::debugText() const { return shownText(); }

std::string TextField::accessibilityValue() const {
    if (!text_.empty()) return shownText();
    return placeholder_;
}

AccessibilityTraits TextField::accessibilityTraits() const {
    return Control::accessibilityTraits() & ~accessibility_trait::kSelected;
}

void TextField::describeProperties(std::vector<std::string>& items) const {
    Control::describeProperties(items);
    if (!placeholder_.empty()) items.push_back("placeholder = \"" + placeholder_ + "\"");
    if (traits_.secureTextEntry) items.push_back("secure = YES");
    if (editing_) items.push_back("editing = YES");
}

}  // namespace platform::ui
