/*
 * Shows the status row of a message list: a text, with a spinner while the cell is busy. setState
 * drives it, choosing the text, whether the row takes taps, the text colour and the spinner, and
 * then asking for a layout. layoutSubviews looks at whether the spinner is animating to decide
 * where the text starts, so the spinner has to be switched before the layout runs.
 */
#include "src/mail/ui/lists/F2MessageHeaderListLoadingCell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/app/Device.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Highlightable.h"
#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

std::shared_ptr<F2MessageHeaderListLoadingCell> F2MessageHeaderListLoadingCell::create(const std::string& reuseIdentifier) {
    return make<F2MessageHeaderListLoadingCell>(TableViewCellStyle::Default, reuseIdentifier);
}

// Starts as a row that takes no taps, with the matching text colour; setState turns taps on for
// the one state that offers an action.
void F2MessageHeaderListLoadingCell::initialize() {
    F2TableViewCell::initialize();
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    setSelectionStyle(TableViewCellSelectionStyle::None);
    normalBackgroundColor = pad ? UIColorF2Theme::F2tableViewCellBackgroundColorPad() : UIColorF2Theme::F2tableViewCellBackgroundColor();
    highlightedBackgroundColor = UIColorF2Theme::F2blue4();
    textColorUserInteractionEnabled = UIColorF2Theme::F2blue();
    textColorUserInteractionDisabled = Color::white(0.56, 1);
    spinnerView_ = ActivityIndicatorView::create(ActivityIndicatorViewStyle::White);
    spinnerView_->setHidesWhenStopped(true);
    contentView()->addSubview(spinnerView_);
    auto label = textLabel();
    if (auto font = UIFontF2Theme::F2avenirHeavy(13)) label->setFont(*font);
    label->setNumberOfLines(1);
    label->setLineBreakMode(LineBreakMode::TruncateTail);
    label->setBackgroundColor(Color::clear());
    label->setHighlightedTextColor(Color::black());
    label->setTextColor(textColorUserInteractionDisabled);
    setUserInteractionEnabled(false);
    setCellBackgroundColor(normalBackgroundColor);
}

// Plain and grouped lists share one setup, so a change to setupGrouped shows in both.
void F2MessageHeaderListLoadingCell::setupPlain() { setupGrouped(); }

// Swaps the spinner and brings the new one in line with the current state. Null is accepted and
// leaves the cell without a spinner, which the other methods check for.
void F2MessageHeaderListLoadingCell::setSpinnerView(std::shared_ptr<ActivityIndicatorView> spinner) {
    if (spinner == spinnerView_) return;
    if (spinnerView_) spinnerView_->removeFromSuperview();
    spinnerView_ = std::move(spinner);
    if (!spinnerView_) return;
    contentView()->addSubview(spinnerView_);
    runSpinner();
    setNeedsLayout();
}

void F2MessageHeaderListLoadingCell::runSpinner() {
    if (!spinnerView_) return;
    if (isBusy()) {
        spinnerView_->startAnimating();
    } else {
        spinnerView_->stopAnimating();
    }
}

// Setting the current state again does nothing. State 0 and values of 5 or more have no text of
// their own, so the former text stays; state 1, for example, gives "Loading messages...".
void F2MessageHeaderListLoadingCell::setState(unsigned state) {
    if (state == state_) return;
    state_ = state;
    static const char* const kTexts[] = {nullptr, "Loading messages...", "Searching messages...", "Continue Search on Server...",
                                         "Cancel edit mode to load more messages."};
    if (state < 5 && kTexts[state]) textLabel()->setText(kTexts[state]);
    const bool taps = state == F2MessageHeaderListLoadingCellStateContinueSearchOnServer;
    setUserInteractionEnabled(taps);
    runSpinner();
    textLabel()->setTextColor(taps ? textColorUserInteractionEnabled : textColorUserInteractionDisabled);
    setNeedsLayout();
}

// The base class is told first, then the row colour and the content subviews that can be
// highlighted follow, either at once or over 0.3 seconds.
void F2MessageHeaderListLoadingCell::setHighlighted(bool highlighted, bool animated) {
    F2TableViewCell::setHighlighted(highlighted, animated);
    auto apply = [this, highlighted] {
        setCellBackgroundColor(highlighted ? highlightedBackgroundColor : normalBackgroundColor);
        for (const auto& view : contentView()->subviews()) {
            if (auto h = std::dynamic_pointer_cast<Highlightable>(view)) h->setHighlighted(highlighted);
        }
    };
    if (animated) {
        View::animate(0.3, apply);
    } else {
        apply();
    }
}

void F2MessageHeaderListLoadingCell::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    // The state survives reuse, and setState returns early when given the same value, so it
    // wouldn't restart a stopped spinner; a busy row does that here.
    if (isBusy() && spinnerView_) spinnerView_->startAnimating();
}

void F2MessageHeaderListLoadingCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const Rect bounds = contentView()->bounds();
    double x = 26;
    // With a 20 point spinner, the text starts at 26 + 20 + 8 = 54 and, in a 320 point row, is 256
    // wide. Without one it starts at 26 and is 284 wide. Rounding keeps the vertical positions on
    // whole points.
    if (spinnerView_ && spinnerView_->isAnimating()) {
        Rect s = spinnerView_->frame();
        s.origin = {26, std::round((bounds.size.height - s.size.height) / 2)};
        spinnerView_->setFrame(s);
        x = s.origin.x + s.size.width + 8;
    }
    textLabel()->setFrame({x, std::round((bounds.size.height - 20) / 2), std::max(0.0, bounds.size.width - x - 10), 20});
}

std::string F2MessageHeaderListLoadingCell::description() const {
    char text[64];
    // The size limit cuts an overlong text at 63 characters instead of writing past the buffer.
    std::snprintf(text, sizeof text, "F2MessageHeaderListLoadingCell %p state:%u", static_cast<const void*>(this), state_);
    return text;
}
