/*
 * Builds a text view with a clear button beside it and judges each proposed edit against a set of
 * forbidden characters and a length limit. Both rules come from a settings dictionary or the
 * setters, and shouldChangeText applies them before the text view takes an edit. The clear button
 * is brought in line with the text when the screen is about to appear, on each proposed edit and
 * after a clear. While the screen is shown, a keyboard notification resizes the content view, and
 * the text view inside it follows through its autoresizing mask.
 */
#include "src/settings/screens/Entry/F2SettingsTextEntryViewController.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/foundation/Value.h"
#include "platform/text/TextDetail.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextView.h"
#include "src/theme/F2Bundle/F2Bundle.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/theme/Utility/KXKeyboard.h"

using namespace platform::ui;

namespace {

// Decodes UTF-8 into whole code points, so that a character of several bytes is compared as one
// unit: "é" takes two bytes in the string but gives one element here. Searching the raw bytes
// instead could match part of another character.
std::u32string codePoints(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        auto step = platform::text::detail::decodeUtf8(text, i);
        out.push_back(step.codePoint);
        i += step.bytes;
    }
    return out;
}

}  // namespace

std::shared_ptr<F2SettingsTextEntryViewController> F2SettingsTextEntryViewController::create() {
    return std::make_shared<F2SettingsTextEntryViewController>();
}

std::shared_ptr<F2SettingsTextEntryViewController> F2SettingsTextEntryViewController::initWithSettingsDictionary(
    const platform::Value& settings) {
    auto screen = create();
    // A missing or non-numeric limit leaves the default of no limit in place.
    if (const auto* limit = settings.find(kCharacterLimitKey); limit && limit->isNumber()) {
        auto value = limit->intValue();
        // Clamped as a 64-bit number before the cast, because the cast alone would wrap:
        // 4294967296 would turn into 0, which blocks all lengthening. With the clamp, -5 becomes 0
        // and 4294967296 becomes kNoCharacterLimit.
        screen->setCharacterLimit(static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, kNoCharacterLimit)));
    }
    if (const auto* filter = settings.find(kFilterCharacterKey); filter && filter->string()) {
        screen->setFilterCharacters(*filter->string());
    }
    return screen;
}

F2SettingsTextEntryViewController::F2SettingsTextEntryViewController() = default;

F2SettingsTextEntryViewController::~F2SettingsTextEntryViewController() = default;

void F2SettingsTextEntryViewController::setFilterCharacters(const std::string& characters) {
    filterCharacters_ = codePoints(characters);
}

const std::shared_ptr<TextView>& F2SettingsTextEntryViewController::textView() {
    // loadView creates the text view, so asking for it earlier without this call would give null.
    loadViewIfNeeded();
    return textView_;
}

void F2SettingsTextEntryViewController::loadView() {
    auto root = View::create(Rect{0, 0, 320, 480});
    root->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    contentView_ = View::create(root->bounds());
    // Only the width is flexible: the height belongs to keyboardStatusDidChange, and a flexible
    // height would let a resize of the root view change it as well.
    contentView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    // At the starting width of 320 the text view ends at 280 and the button covers 285 to 310, so
    // the two don't overlap. When the root widens, the text view grows and the button's flexible
    // left margin keeps it at the right edge.
    textView_ = TextView::create(Rect{0, 0, root->bounds().width() - 40, root->bounds().height()});
    textView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    clearButton_ = Button::create(ButtonType::Custom, Rect{root->bounds().width() - 35, 5, 25, 25});
    clearButton_->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin);
    if (auto bundle = F2Bundle::create("R2Ezo.bundle")) {
        clearButton_->setImage(bundle->imageNamed("login_input_btn_clear.png"), ControlState::Normal);
    }
    contentView_->addSubview(textView_);
    contentView_->addSubview(clearButton_);
    root->addSubview(contentView_);
    setView(root);
}

void F2SettingsTextEntryViewController::viewDidLoad() {
    F2SettingsModalEntryViewController::viewDidLoad();
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) textView_->setFont(*font);
    textView_->setDelegate(sharedAs<F2SettingsTextEntryViewController>());
    if (auto theme = KXTheme::theme()) textView_->setKeyboardAppearance(theme->keyboardAppearance());
    // The button is a member of this screen, so its action holds the screen weakly to avoid a
    // cycle of ownership.
    std::weak_ptr<F2SettingsTextEntryViewController> weak = sharedAs<F2SettingsTextEntryViewController>();
    clearButton_->addAction(ControlEvents::TouchDown, [weak](Control&, const Event*) {
        if (auto self = weak.lock()) self->clearPressed();
    });
}

void F2SettingsTextEntryViewController::viewDidUnload() {
    contentView_.reset();
    textView_.reset();
    F2SettingsModalEntryViewController::viewDidUnload();
}

void F2SettingsTextEntryViewController::viewWillAppear(bool animated) {
    F2SettingsModalEntryViewController::viewWillAppear(animated);
    // Catches text that a caller put in through textView() before the screen was shown.
    clearButton_->setHidden(textView_->text().empty());
    // A presented screen's view is not in its window yet: then the focus is taken once it appeared.
    focusWhenShown_ = !textView_->becomeFirstResponder();
}

void F2SettingsTextEntryViewController::viewDidAppear(bool animated) {
    F2SettingsModalEntryViewController::viewDidAppear(animated);
    std::weak_ptr<F2SettingsTextEntryViewController> weak = sharedAs<F2SettingsTextEntryViewController>();
    // Observed before the focus is taken below, so that a keyboard raised by that call is already
    // reported to this screen. The token is dropped in viewWillDisappear, which ends the resizing.
    keyboardObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        Keyboard::kWillShowNotification, [weak](const platform::Notification& notification) {
            if (auto self = weak.lock()) self->keyboardStatusDidChange(notification);
        });
    if (focusWhenShown_ && textView_) textView_->becomeFirstResponder();
    focusWhenShown_ = false;
}

void F2SettingsTextEntryViewController::viewWillDisappear(bool animated) {
    keyboardObservation_.reset();
    F2SettingsModalEntryViewController::viewWillDisappear(animated);
}

platform::InterfaceOrientationMask F2SettingsTextEntryViewController::supportedInterfaceOrientations() const {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad ? platform::InterfaceOrientationMask::All
                                                                               : platform::InterfaceOrientationMask::AllButUpsideDown;
}

void F2SettingsTextEntryViewController::keyboardStatusDidChange(const platform::Notification& notification) {
    const auto* end = notification.userInfo.find(Keyboard::kFrameEndUserInfoKey);
    // Without an end frame, a content view or a loaded view there is nothing to fit. The view
    // check also matters because view() is used on the next line.
    if (!end || end->isNull() || !contentView_ || !isViewLoaded()) return;
    // Converted into this view's coordinates, so that the keyboard's top and the content view's
    // top can be subtracted.
    Rect keyboard = view()->convertRectFrom(Keyboard::rectFromValue(*end), nullptr);
    double duration = notification.userInfo[Keyboard::kAnimationDurationUserInfoKey].doubleValue(Keyboard::kAnimationDuration);
    Rect frame = contentView_->frame();
    // The content view ends where the keyboard begins: with the keyboard's top at 264 and the
    // frame's top at 0 it becomes 264 high. A keyboard top above the frame would give a negative
    // height, hence the floor of 0.
    double height = std::max(0.0, keyboard.y() - frame.y());
    auto content = contentView_;
    // In step with the keyboard: its duration and its curve.
    View::animate(duration, 0, KXKeyboard::keyboardAnimationOptionsFromNotification(notification),
                  [content, frame, height] { content->setFrame(Rect{frame.x(), frame.y(), frame.width(), height}); });
}

bool F2SettingsTextEntryViewController::shouldChangeText(TextView& textView, platform::text::Range range, const std::string& replacement) {
    // Builds the text as it would be after the edit. The range counts UTF-16 units while the
    // string is UTF-8, so both ends are converted to byte offsets. In "aé😀" location 2 is byte 3,
    // because "é" is one unit but two bytes. Ends beyond the text are pulled back to its length.
    const std::string& current = textView.text();
    std::size_t currentLength = platform::text::utf16Length(current);
    std::size_t from = std::min(range.location, currentLength);
    std::size_t to = std::min(from + range.length, currentLength);
    std::string proposed = current.substr(0, platform::text::utf16ToUtf8Offset(current, from)) + replacement +
                           current.substr(platform::text::utf16ToUtf8Offset(current, to));
    std::size_t proposedLength = platform::text::utf16Length(proposed);
    if (clearButton_) clearButton_->setHidden(proposed.empty());

    // Only the inserted text is checked, so forbidden characters already in the text don't block
    // other edits. One forbidden character refuses the whole replacement, as with a paste, and
    // this holds even if the edit would shorten the text.
    for (char32_t c : codePoints(replacement)) {
        if (filterCharacters_.find(c) != std::u32string::npos) return false;
    }
    // Shortening (or keeping the length) is always allowed; lengthening stops one below the limit.
    if (proposedLength <= currentLength) return true;
    // With a limit of 10, going from 8 to 9 units passes and from 9 to 10 is refused. A text of 12
    // can still go to 11, since that returned above.
    return proposedLength < characterLimit_;
}

void F2SettingsTextEntryViewController::clearPressed() {
    if (textView_) textView_->setText({});
    if (clearButton_) clearButton_->setHidden(true);
}
