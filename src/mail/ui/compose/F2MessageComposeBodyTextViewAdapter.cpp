/*
 * Puts a native text view behind the compose screen's body interface. A factory builds the object
 * and then makes it the text view's delegate and a keyboard listener, while the constructor styles
 * the view and lays it out. Edits come in through the text view's callbacks and go on to the
 * compose delegate, which is held weakly. Keyboard notifications change the text view's height
 * within its superview. System versions before 7 take a different path for the margins, in the
 * constructor as well as in setHeaderView, and the two have to agree.
 */
#include "src/mail/ui/compose/F2MessageComposeBodyTextViewAdapter.h"

#include "platform/ui/Window.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/mail/ui/compose/F2MessageComposeBodyDelegate.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/theme/Utility/KXKeyboard.h"
#include "src/uihelpers/TextViews/F2TextView.h"

namespace ui = platform::ui;

// Creation takes two steps because no shared pointer to the object exists while its constructor
// runs. An object made straight from the constructor gets neither text callbacks nor keyboard
// events.
std::shared_ptr<F2MessageComposeBodyTextViewAdapter> F2MessageComposeBodyTextViewAdapter::init(
    const ui::Rect& frame, float fontSize, std::weak_ptr<F2MessageComposeBodyDelegate> delegate) {
    auto adapter = std::make_shared<F2MessageComposeBodyTextViewAdapter>(frame, fontSize, std::move(delegate));
    adapter->textView_->setDelegate(adapter);
    KXKeyboard::subscribe(adapter);
    // Set after the subscription, so that the destructor desubscribes only an object that was
    // subscribed.
    adapter->subscribed_ = true;
    return adapter;
}

F2MessageComposeBodyTextViewAdapter::F2MessageComposeBodyTextViewAdapter(const ui::Rect& frame, float fontSize,
                                                                         std::weak_ptr<F2MessageComposeBodyDelegate> delegate)
    : delegate_(std::move(delegate)), textView_(F2TextView::create(frame)) {
    textView_->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    textView_->setIndicatorStyle(ui::ScrollViewIndicatorStyle::White);
    textView_->setAlwaysBounceVertical(true);
    textView_->setShowsVerticalScrollIndicator(true);
    textView_->setBackgroundColor(KXTheme::theme() ? KXTheme::theme()->generalBackgroundColor() : platform::ui::Color::black());
    // Without a theme font the text view keeps the font it already has.
    if (const auto font = UIFontF2Theme::F2kestrolanUnicodeI(fontSize)) textView_->setFont(*font);
    textView_->setTextColor(UIColorF2Theme::F2white());
    // A frame of 320 by 480 at the origin becomes 306 by 466 at (7, 7) here, leaving 7 points free
    // on each side.
    if (F2DeviceSystemMajorVersion() < 7) {
        // Older systems draw the text at the view's edge: the view itself steps in, and its
        // indicators stay at the edge of the screen.
        textView_->setFrame({frame.origin.x + 7, frame.origin.y + 7, frame.size.width - 14, frame.size.height - 14});
        // The header is moved 7 points left of this view in setHeaderView; clipping would cut that
        // strip off.
        textView_->setClipsToBounds(false);
        textView_->setScrollIndicatorInsets({-7, -7, 0, -7});
    } else {
        textView_->setTextContainerInset({10, 10, 10, 10});
    }
}

F2MessageComposeBodyTextViewAdapter::~F2MessageComposeBodyTextViewAdapter() {
    // The raw pointer has to do here: weak pointers to this object have already expired when its
    // destructor runs.
    if (subscribed_) KXKeyboard::desubscribe(this);
}

void F2MessageComposeBodyTextViewAdapter::setHeaderSize(ui::Size size) { textView_->setHeaderSize(size); }
void F2MessageComposeBodyTextViewAdapter::setSelectedRange(platform::text::Range range) { textView_->setSelectedRange(range); }
std::shared_ptr<ui::View> F2MessageComposeBodyTextViewAdapter::uiResponder() const { return textView_; }
void F2MessageComposeBodyTextViewAdapter::becomeFirstResponder() { textView_->becomeFirstResponder(); }
std::shared_ptr<ui::View> F2MessageComposeBodyTextViewAdapter::view() const { return textView_; }
std::optional<std::string> F2MessageComposeBodyTextViewAdapter::text() const { return textView_->text(); }
void F2MessageComposeBodyTextViewAdapter::setText(const std::string& text) { textView_->setText(text); }
std::shared_ptr<ui::View> F2MessageComposeBodyTextViewAdapter::headerView() const { return textView_->headerView(); }
void F2MessageComposeBodyTextViewAdapter::setHeaderView(const std::shared_ptr<ui::View>& header) {
    textView_->setHeaderView(header);
    // Before 7 the text view is inset (see the constructor); the header keeps to its edge.
    if (header && F2DeviceSystemMajorVersion() <= 6) {
        // The shift starts from the header's present x, so it adds up if the same header is set
        // again. An x of 0 becomes -7, which is the outer edge for a view that itself stands at 7.
        auto f = header->frame();
        f.origin.x -= 7;
        header->setFrame(f);
    }
}
platform::text::Range F2MessageComposeBodyTextViewAdapter::selectedRange() const { return textView_->selectedRange(); }
double F2MessageComposeBodyTextViewAdapter::height() const { return textView_->frame().size.height; }
// Origin and width stay. The keyboard handlers write the same height, so the next keyboard event
// replaces a value set here.
void F2MessageComposeBodyTextViewAdapter::setHeight(double height) {
    auto f = textView_->frame();
    f.size.height = height;
    textView_->setFrame(f);
}
double F2MessageComposeBodyTextViewAdapter::top() const { return textView_->frame().origin.y; }

void F2MessageComposeBodyTextViewAdapter::didBeginEditing(ui::TextView& textView) {
    if (&textView != textView_.get()) return;
    if (const auto d = delegate()) d->messageBodyDidBeginEditing();
}

void F2MessageComposeBodyTextViewAdapter::didChange(ui::TextView& textView) {
    if (&textView != textView_.get()) return;
    if (const auto d = delegate()) d->messageBodyDidChange();
    // Older systems keep the caret in sight themselves.
    if (F2DeviceSystemMajorVersion() >= 7) textView_->scrollCaretIntoView();
}

// Makes the text view end where the keyboard begins. With a superview 480 high, a keyboard of 216
// and a top of 7, the new height is 480 - 216 - 7 = 257.
void F2MessageComposeBodyTextViewAdapter::keyboardWillShow(const platform::Notification& notification) {
    const auto superview = textView_->superview();
    if (!superview) return;
    auto keyboard = KXKeyboard::keyboardBoundsFromNotification(notification);
    // Where the window does not turn with the interface, a landscape keyboard comes with width and
    // height swapped; the conversion puts them right before the height is used.
    if (textView_->window()) keyboard = textView_->convertRectFrom(keyboard, nullptr);
    const double height = superview->bounds().size.height - keyboard.size.height - top();
    // Held weakly, so that a pending animation does not keep the view of a closed screen alive.
    std::weak_ptr<F2TextView> weak = textView_;
    ui::View::animate(KXKeyboard::keyboardAnimationDurationFromNotification(notification), 0,
                      KXKeyboard::keyboardAnimationOptionsFromNotification(notification) |
                          ui::ViewAnimationOptions::BeginFromCurrentState,
                      [weak, height] {
                          if (auto view = weak.lock()) {
                              auto f = view->frame();
                              f.size.height = height;
                              view->setFrame(f);
                          }
                      });
}

// Counterpart of keyboardWillShow: with the same numbers the view grows back to 480 - 7 = 473.
void F2MessageComposeBodyTextViewAdapter::keyboardWillHide(const platform::Notification& notification) {
    const auto superview = textView_->superview();
    if (!superview) return;
    const double height = superview->bounds().size.height - top();
    std::weak_ptr<F2TextView> weak = textView_;
    ui::View::animate(KXKeyboard::keyboardAnimationDurationFromNotification(notification), 0,
                      KXKeyboard::keyboardAnimationOptionsFromNotification(notification) |
                          ui::ViewAnimationOptions::BeginFromCurrentState,
                      [weak, height] {
                          if (auto view = weak.lock()) {
                              auto f = view->frame();
                              f.size.height = height;
                              view->setFrame(f);
                          }
                      });
}
