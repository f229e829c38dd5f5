/*
 * Holds a text entry that grows with what is typed, from one line up to a set number of lines, and
 * the bar that seats it beside the send button. Each text change reaches didChange, which measures
 * the text in a hidden twin of the input, keeps the result within the two limits and stores it as
 * the wanted height. The superview is then laid out, and the bar's layout reads that height
 * through sizeThatFits and sets the frames. Measuring works only after initializeWithDelegate,
 * which in turn needs the text input made by create.
 */
#include "src/chat/ui/chatroom/F2GrowingTextView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimation.h"
#include "src/shell/core/Commands/F2CommandUtils.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::EdgeInsets;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;

// --- Stable insets.

std::shared_ptr<F2CustomTextView> F2CustomTextView::create(const Rect& frame) { return std::make_shared<F2CustomTextView>(frame); }

// A top inset is dropped and a bottom one above 8 becomes 0, so 20 turns into 0 while 8 stays.
// Code here that must set insets past this filter calls the ScrollView version by name.
void F2CustomTextView::setContentInset(EdgeInsets insets) {
    insets.top = 0;
    if (insets.bottom > 8) insets.bottom = 0;
    platform::ui::ScrollView::setContentInset(insets);
}

// While the user drags or the text glides on, the insets are cleared. Otherwise a move that stops
// short of the end puts the 8 inset back: with content 200, frame 100 and no bottom inset the end
// is at 100, so an offset of 60 sets it and 100 leaves the insets alone.
void F2CustomTextView::willSetContentOffset(Point offset) {
    if (isDragging() || isDecelerating()) {
        platform::ui::ScrollView::setContentInset({0, 0, 0, 0});
    } else if (isScrollEnabled() && offset.y < (contentSize().height - frame().height()) + contentInset().bottom) {
        platform::ui::ScrollView::setContentInset({0, 0, 8, 0});
    }
}

// --- The growing entry.

std::shared_ptr<F2GrowingTextView> F2GrowingTextView::create(const Rect& frame, const Rect& textInputFrame) {
    auto view = std::make_shared<F2GrowingTextView>(frame);
    view->textInput_ = F2CustomTextView::create(textInputFrame);
    // The text area keeps its distances to the control's edges as the control grows and shrinks.
    view->textInput_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                          platform::ui::AutoresizingMask::FlexibleHeight);
    view->addSubview(view->textInput_);
    return view;
}

// The wanted height starts as the given frame's height, so sizeThatFits has an answer before
// anything is measured.
F2GrowingTextView::F2GrowingTextView(const Rect& frame) : platform::ui::View(frame), desiredHeight_(frame.height()) {}

// Takes effect once: a later call changes nothing, not even the delegate. The second argument is
// not used. The control must already be owned by a shared_ptr, because it hands itself to the
// input as delegate.
void F2GrowingTextView::initializeWithDelegate(const std::shared_ptr<F2GrowingTextViewDelegate>& delegate, int, int maxLines) {
    if (initialized_ || !textInput_) return;
    initialized_ = true;
    const Rect input = textInput_->frame();
    const Rect own = bounds();
    // A placeholder text set before this call is lost here, so setPlaceholderText has to come
    // afterwards.
    placeholderText_.clear();
    placeholderTextColor_ = UIColorF2Theme::F2textColorForSearchPlaceholder();
    textColor_ = textInput_->textColor();
    // The four distances from the input to the control's edges. The top and bottom ones are added
    // to each measured text height to get the height of the whole control.
    topOffset_ = input.minY();
    bottomOffset_ = own.height() - (input.minY() + input.height());
    leftOffset_ = input.minX();
    rightOffset_ = own.width() - (input.minX() + input.width());
    textInput_->setScrollEnabled(false);
    textInput_->platform::ui::ScrollView::setContentInset({0, 0, 0, 0});
    textInput_->setShowsHorizontalScrollIndicator(false);
    textInput_->setKeyboardAppearance(platform::ui::KeyboardAppearance::Dark);
    textInput_->setDelegate(std::static_pointer_cast<platform::ui::TextViewDelegate>(
        std::static_pointer_cast<F2GrowingTextView>(shared_from_this())));
    // The twin is measured in place of the live input, whose text, selection and scroll position
    // stay untouched.
    sizeDummy_ = F2ThemeTextView::create(Rect(0, 0, 0, 0));
    sizeDummy_->setScrollEnabled(false);
    sizeDummy_->setShowsHorizontalScrollIndicator(false);
    sizeDummy_->setHidden(true);
    sizeDummy_->setKeyboardAppearance(platform::ui::KeyboardAppearance::Dark);
    addSubview(sizeDummy_);
    const std::string one = "A";
    // One line is measured twice because the margin comes from the first result. With margin 0,
    // offsets 5 and 5 and a line of 20, the first height is 30; an input 30 high then gives a
    // margin of 30 - 20 = 10, and the second height is 40.
    minHeight_ = heightForContent(&one);
    margin_ = std::max(0, static_cast<int>(input.height() - (minHeight_ - topOffset_ - bottomOffset_)));
    minHeight_ = heightForContent(&one);
    // For maxLines 4 this is three "A" lines with feeds and a last "A" without one, since a
    // closing feed would add a fifth line. A maxLines of 1 or less gives a single "A", so both
    // limits are equal.
    const std::string lines = F2CommandUtils::repeatedString("A\n", std::max(0, maxLines - 1)) + "A";
    maxHeight_ = heightForContent(&lines);
    setClipsToBounds(true);
    textInput_->setReturnKeyType(platform::ui::ReturnKeyType::Default);
    delegate_ = delegate;
    placeholder_ = platform::ui::Label::create(placeholderText_);
    placeholder_->setFrame(Rect(input.minX() + 8, 5, own.width(), input.height()));
    placeholder_->setBackgroundColor(platform::ui::Color::clear());
    placeholder_->setOpaque(false);
    placeholder_->setTextColor(UIColorF2Theme::F2textColorForSearchPlaceholder());
    placeholder_->setFont(textInput_->font());
    // The label lies over the input, so it must not take the taps meant for it.
    placeholder_->setUserInteractionEnabled(false);
    addSubview(placeholder_);
    // Only the wanted height is stored; the frame follows when the superview next lays out.
    if (minHeight_ > frame().height()) changeHeight(minHeight_);
}

// The result is a reference, so the empty answer has to be a static that outlives the call.
const std::string& F2GrowingTextView::text() const {
    static const std::string none;
    return textInput_ ? textInput_->text() : none;
}

// Runs didChange itself, so a text set by code resizes the control and tells the delegate just as
// typing does.
void F2GrowingTextView::setText(const std::string& text) {
    if (!textInput_) return;
    textInput_->setText(text);
    if (text.empty()) showPlaceHolder();
    didChange(*textInput_);
}

void F2GrowingTextView::setFont(const platform::ui::Font& font) {
    if (textInput_) textInput_->setFont(font);
    if (placeholder_) placeholder_->setFont(font);
}

// Needs the text input to exist, as there is no fallback font to refer to.
const platform::ui::Font& F2GrowingTextView::font() const { return textInput_->font(); }

void F2GrowingTextView::setTextColor(platform::ui::Color color) {
    textColor_ = color;
    if (textInput_) textInput_->setTextColor(color);
}

void F2GrowingTextView::setEditable(bool editable) {
    if (textInput_) textInput_->setEditable(editable);
}

bool F2GrowingTextView::isEditable() const { return textInput_ && textInput_->isEditable(); }
bool F2GrowingTextView::hasText() const { return textInput_ && textInput_->hasText(); }

platform::ui::TextAlignment F2GrowingTextView::textAlignment() const {
    return textInput_ ? textInput_->textAlignment() : platform::ui::TextAlignment::Left;
}

void F2GrowingTextView::setTextAlignment(platform::ui::TextAlignment alignment) {
    if (textInput_) textInput_->setTextAlignment(alignment);
}

platform::text::Range F2GrowingTextView::selectedRange() const { return textInput_ ? textInput_->selectedRange() : platform::text::Range{0, 0}; }

void F2GrowingTextView::setSelectedRange(platform::text::Range range) {
    if (textInput_) textInput_->setSelectedRange(range);
}

platform::ui::ReturnKeyType F2GrowingTextView::returnKeyType() const {
    return textInput_ ? textInput_->returnKeyType() : platform::ui::ReturnKeyType::Default;
}

void F2GrowingTextView::setReturnKeyType(platform::ui::ReturnKeyType type) {
    if (textInput_) textInput_->setReturnKeyType(type);
}

platform::ui::DataDetectorTypes F2GrowingTextView::dataDetectorTypes() const {
    return textInput_ ? textInput_->dataDetectorTypes() : platform::ui::DataDetectorTypes::None;
}

void F2GrowingTextView::setDataDetectorTypes(platform::ui::DataDetectorTypes types) {
    if (textInput_) textInput_->setDataDetectorTypes(types);
}

void F2GrowingTextView::scrollRangeToVisible(platform::text::Range range) {
    if (textInput_) textInput_->scrollRangeToVisible(range);
}

void F2GrowingTextView::setPlaceholderText(const std::string& text) {
    placeholderText_ = text;
    if (placeholder_) placeholder_->setText(text);
}

void F2GrowingTextView::showPlaceHolder() {
    if (placeholder_) placeholder_->setHidden(false);
}

void F2GrowingTextView::hidePlaceholder() {
    if (placeholder_) placeholder_->setHidden(true);
}

// The inner input is what takes the typing, so its answer is the one returned; the control's own
// is ignored.
bool F2GrowingTextView::becomeFirstResponder() {
    platform::ui::View::becomeFirstResponder();
    return textInput_ && textInput_->becomeFirstResponder();
}

bool F2GrowingTextView::resignFirstResponder() {
    platform::ui::View::resignFirstResponder();
    return textInput_ && textInput_->resignFirstResponder();
}

bool F2GrowingTextView::inputIsFirstResponder() const { return textInput_ && textInput_->isFirstResponder(); }

// The offered size is ignored: the width stays as it is and the height is the last one
// changeHeight stored.
Size F2GrowingTextView::sizeThatFits(Size) const { return Size{bounds().width(), desiredHeight_}; }

// Null measures the present text, anything else the given sample; before the twin exists the
// answer is 0. Font, insets and content mode are copied on every call so that lines wrap as in the
// input. A fitted 33.4 with margin 4 and offsets 5 and 5 gives 34 + 4 + 10 = 48.
int F2GrowingTextView::heightForContent(const std::string* text) {
    if (!sizeDummy_ || !textInput_) return 0;
    sizeDummy_->setText(text ? *text : textInput_->text());
    sizeDummy_->setContentMode(textInput_->contentMode());
    sizeDummy_->setTextContainerInset(textInput_->textContainerInset());
    sizeDummy_->setFont(textInput_->font());
    // The width is the input's own, which decides the wrapping; the huge height keeps the text
    // from being cut off.
    const double fitted = sizeDummy_->sizeThatFits(Size{textInput_->bounds().width(), 1e9}).height;
    const int content = static_cast<int>(std::ceil(fitted) + margin_);
    return static_cast<int>(content + topOffset_ + bottomOffset_);
}

// True only when the height differs from the last one wanted, which spares a layout and a delegate
// call on keystrokes that stay on the same line.
bool F2GrowingTextView::changeHeight(double height) {
    if (height == desiredHeight_) return false;
    desiredHeight_ = height;
    return true;
}

// The superview is laid out at once, so the frame height passed to the delegate is read after that
// layout and not before it.
void F2GrowingTextView::growDidStop() {
    if (const auto parent = superview()) {
        parent->setNeedsLayout();
        parent->layoutIfNeeded();
    }
    if (const auto d = delegate()) d->growingTextViewDidChangeHeight(*this, frame().height());
}

void F2GrowingTextView::scrollToBottomDefered() {
    if (!textInput_) return;
    // Content of 180 in bounds of 100 scrolls to 80; content shorter than the bounds stays at 0.
    textInput_->setContentOffset(Point{0, std::max(0.0, textInput_->contentSize().height - textInput_->bounds().height())}, true);
}

// Without a delegate the answer is yes; shouldEndEditing follows the same rule.
bool F2GrowingTextView::shouldBeginEditing(platform::ui::TextView&) {
    const auto d = delegate();
    return !d || d->growingTextViewShouldBeginEditing(*this);
}

void F2GrowingTextView::didBeginEditing(platform::ui::TextView&) {
    // An empty entry is given a blank and back, so the caret takes the entry's font at once.
    if (textInput_ && textInput_->text().empty()) {
        // Goes straight to the inner input, because this class's setText would run didChange and
        // report a change to the delegate.
        textInput_->setText(" ");
        textInput_->setText("");
    }
    if (const auto d = delegate()) d->growingTextViewDidBeginEditing(*this);
}

bool F2GrowingTextView::shouldEndEditing(platform::ui::TextView&) {
    const auto d = delegate();
    return !d || d->growingTextViewShouldEndEditing(*this);
}

void F2GrowingTextView::didEndEditing(platform::ui::TextView&) {
    if (const auto d = delegate()) d->growingTextViewDidEndEditing(*this);
}

bool F2GrowingTextView::shouldChangeText(platform::ui::TextView&, platform::text::Range range, const std::string& replacement) {
    ++scrollGeneration_;  // a pending scroll to the last line is dropped
    // Deleting in an empty entry changes nothing, so it is refused before the delegate is asked.
    if (!textInput_->hasText() && replacement.empty()) return false;
    const auto d = delegate();
    // Only a lone line feed counts as the return key; pasted text that merely contains one does
    // not. If the delegate accepts the return, the keyboard goes and the feed is not inserted.
    if (replacement == "\n" && d && d->growingTextViewShouldReturn(*this)) {
        textInput_->resignFirstResponder();
        return false;
    }
    if (d && !d->growingTextViewShouldChangeText(*this, range, replacement)) return false;
    // A line feed typed at the very end: the last line comes into view once it is there.
    if (replacement == "\n" && range.length == 0 && range.location >= platform::text::utf16Length(textInput_->text())) {
        // The feed is not in the text yet, so the scroll must wait. The weak pointer keeps the
        // delayed call from holding the control alive.
        std::weak_ptr<F2GrowingTextView> weak = std::static_pointer_cast<F2GrowingTextView>(shared_from_this());
        // If the number is 5 now, the next keystroke makes it 6 and the delayed call, still
        // carrying 5, does nothing.
        const auto generation = scrollGeneration_;
        platform::RunLoop::main().performAfter(kScrollToBottomDelay, [weak, generation] {
            const auto self = weak.lock();
            if (self && self->scrollGeneration_ == generation) self->scrollToBottomDefered();
        });
    }
    return true;
}

// With limits 40 and 100, a measured 36 gives 40, 70 stays 70 and 140 becomes 100 with scrolling
// on. An empty entry takes the lower limit whatever was measured.
void F2GrowingTextView::didChange(platform::ui::TextView&) {
    if (!textInput_) return;
    int height = heightForContent(nullptr);
    if (height < minHeight_ || !textInput_->hasText()) height = minHeight_;
    if (textInput_->frame().height() != height) {
        height = std::min(height, maxHeight_);
        if (changeHeight(height)) growDidStop();
    }
    if (height < maxHeight_) {
        // Below the upper limit the whole text fits, so it goes back to the top before scrolling
        // is turned off; otherwise a text that was scrolled and then shortened could stay shifted.
        textInput_->platform::ui::ScrollView::setContentOffset(Point{0, 0});
        textInput_->setScrollEnabled(false);
    } else if (!textInput_->isScrollEnabled()) {
        textInput_->setScrollEnabled(true);
    }
    if (const auto d = delegate()) d->growingTextViewDidChange(*this);
    // Read after the delegate call, so the placeholder is right even if the delegate has just
    // changed the text.
    if (textInput_->hasText()) {
        hidePlaceholder();
    } else {
        showPlaceHolder();
    }
}

void F2GrowingTextView::didChangeSelection(platform::ui::TextView&) {
    if (const auto d = delegate()) d->growingTextViewDidChangeSelection(*this);
}

// --- The entry bar.

std::shared_ptr<F2ChatEntryAreaView> F2ChatEntryAreaView::create(const Rect& frame, std::shared_ptr<F2GrowingTextView> growingTextView,
                                                                 std::shared_ptr<platform::ui::Button> sendButton) {
    // The entry, its text input and the button must all exist, since their frames are read here.
    // Subviews go in from back to front: the backgrounds, the entry, then the button's holder.
    auto bar = std::make_shared<F2ChatEntryAreaView>(frame);
    bar->inactiveBackgroundView_ = platform::ui::View::create(Rect(0, 0, frame.width(), frame.height()));
    bar->activeBackgroundView_ = platform::ui::View::create(Rect(0, 0, frame.width(), frame.height()));
    for (const auto& view : {bar->inactiveBackgroundView_, bar->activeBackgroundView_}) {
        view->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
        bar->addSubview(view);
    }
    bar->growingTextView_ = std::move(growingTextView);
    bar->addSubview(bar->growingTextView_);
    const Rect entry = bar->growingTextView_->textInput()->frame();
    bar->inactiveOverlayView_ = platform::ui::ImageView::create();
    bar->activeOverlayView_ = platform::ui::ImageView::create();
    for (const auto& view : {bar->inactiveOverlayView_, bar->activeOverlayView_}) {
        // The picture reaches 2 beyond the text on every side: an input at x 10 and 200 wide gets
        // a picture at 8 and 204 wide.
        view->setFrame(Rect(entry.minX() - 2, entry.minY() - 2, entry.width() + 4, entry.height() + 4));
        view->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
        view->setUserInteractionEnabled(false);
        // The field's frame is drawn around the text, under it: the picture is filled, and laid
        // over the text it would hide what is typed.
        bar->growingTextView_->insertSubview(view, 0);
    }
    bar->sendButton_ = std::move(sendButton);
    const Rect button = bar->sendButton_->frame();
    // The holder takes over the button's place in the bar and the button moves to the holder's
    // origin, so layout moves only the holder.
    bar->sendButtonView_ = platform::ui::View::create(button);
    bar->sendButtonView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleLeftMargin);
    bar->sendButton_->setFrame(Rect(0, 0, button.width(), button.height()));
    bar->sendButtonView_->addSubview(bar->sendButton_);
    bar->addSubview(bar->sendButtonView_);
    // Comes last because it styles the parts set above and reads the button's height.
    bar->awakeFromNib();
    return bar;
}

void F2ChatEntryAreaView::awakeFromNib() {
    if (!growingTextView_) return;
    // Keeps the entry's size and changes only the face; if the font cannot be had, the present one
    // stays.
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(growingTextView_->font().size)) growingTextView_->setFont(*font);
    const auto bundle = R2Ezo::bundle();
    if (const auto image = bundle ? bundle->imageNamed(kActiveOverlayImage) : nullptr) {
        activeOverlayView_->setImage(image->stretchable(EdgeInsets{13, 10, 13, 10}));
        inactiveOverlayView_->setImage(image->stretchable(EdgeInsets{13, 10, 13, 10}));
    }
    activeBackgroundView_->setBackgroundColor(platform::ui::Color::hex(0xCDD0D4));
    if (sendButton_) {
        sendButton_->setBackgroundImage(nullptr, platform::ui::ControlState::Normal);
        sendButton_->setBackgroundImage(nullptr, platform::ui::ControlState::Selected);
        // Becomes the least height of the bar, used by sizeThatFits.
        minButtonHeight_ = sendButton_->frame().height();
    }
    // The bar starts in its inactive look, with the active overlay and background fully
    // transparent.
    activeOverlayView_->setAlpha(0);
    inactiveOverlayView_->setAlpha(1);
    activeBackgroundView_->setAlpha(0);
    inactiveBackgroundView_->setAlpha(1);
    growingTextView_->setBackgroundColor(UIColorF2Theme::F2gray1());
}

// The taller of text and button decides: text 30 with button 44 gives 44, text 90 gives 90.
Size F2ChatEntryAreaView::sizeThatFits(Size size) const {
    const double text = growingTextView_ ? growingTextView_->sizeThatFits(size).height : 0;
    return Size{bounds().width(), std::max(text, minButtonHeight_)};
}

void F2ChatEntryAreaView::layoutSubviews() {
    platform::ui::View::layoutSubviews();
    if (!growingTextView_) return;
    const Size fits = growingTextView_->sizeThatFits(bounds().size);
    const Rect textFrame(0, 0, fits.width, fits.height);
    Rect buttonFrame = sendButtonView_ ? sendButtonView_->frame() : Rect();
    // The button stays on the bar's lower edge as the text grows: in a bar 90 high, a button of 44
    // sits at y 46.
    buttonFrame.origin.y = bounds().height() - buttonFrame.height();
    using Options = platform::ui::ViewAnimationOptions;
    // The block captures locals by reference, so it relies on animate running it before returning.
    // Starting from the current state lets a further line typed during the animation carry on
    // without a jump.
    platform::ui::View::animate(kLayoutAnimation, 0, Options::CurveLinear | Options::BeginFromCurrentState, [&] {
        growingTextView_->setFrame(textFrame);
        if (sendButtonView_) sendButtonView_->setFrame(buttonFrame);
    });
}
