/*
 * Builds the chart's overlay bars, slides them in and out, and passes button taps to a delegate.
 * Create it through initWithFrame(), since build() makes the containers and buttons that layout
 * and animation dereference. The top bar's frame is the shared state: moveBars() moves it,
 * isShown() reads it for touch tests and for the end of a hide, and layoutSubviews() keeps the
 * bars on or off screen as it finds them. Showing can start a timer whose callback runs hide(),
 * and hiding cancels that timer first.
 */
#include "src/chart/ui/ChartToolbarView.h"

#include "src/chart/ui/ChartScreenDrawing.h"

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewAnimation.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/Categories/UIImageF2Utils.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::ControlEvents;
using platform::ui::ControlState;
using platform::ui::EdgeInsets;
using platform::ui::Rect;
using platform::ui::View;

namespace {

// Falls back to the bold system font of the same size when the theme returns no font, so callers
// always get a usable value.
platform::ui::Font toolbarHeavyFont(double size) {
    auto font = UIFontF2Theme::F2avenirHeavy(size);
    return font ? *font : platform::ui::Font::boldSystemFont(size);
}

}  // namespace

std::shared_ptr<ChartToolbarView> ChartToolbarView::initWithFrame(const Rect& frame,
                                                                 std::weak_ptr<ChartToolbarViewDelegate> delegate) {
    auto toolbar = std::make_shared<ChartToolbarView>(frame);
    toolbar->delegate_ = std::move(delegate);
    // Cannot move into the constructor: the button helpers call shared_from_this(), which needs
    // the toolbar to be owned by a shared_ptr already.
    toolbar->build();
    return toolbar;
}

ChartToolbarView::ChartToolbarView(const Rect& frame) : View(frame) { setBackgroundColor(Color::clear()); }

ChartToolbarView::~ChartToolbarView() {
    // Ends the countdown with the toolbar. A callback that still ran would find its weak pointer
    // expired and do nothing.
    if (hideTimer_) hideTimer_->invalidate();
}

// Adds the button to bottomContainer_, which must exist by then. A null title skips the text
// styling; build() uses that for the calendar button and sets its image itself.
std::shared_ptr<Button> ChartToolbarView::rangeButton(const char* title) {
    auto button = Button::create(platform::ui::ButtonType::Custom, Rect{});
    const EdgeInsets caps{2, 0, 0, 2};
    if (auto normal = platform::ui::Image::named("chart_range_normal.png"))
        button->setBackgroundImage(normal->stretchable(caps), ControlState::Normal);
    if (auto selected = platform::ui::Image::named("chart_range_selected.png"))
        for (auto state : chart_screens::kPressedStates) button->setBackgroundImage(selected->stretchable(caps), state);
    if (title) {
        button->setTitle(std::string(title));
        button->titleLabel()->setFont(platform::ui::Font::boldSystemFont(12));
        button->setTitleColor(Color::whiteColor());
        for (auto state : chart_screens::kPressedStates) button->setTitleColor(Color::black(), state);
        button->setTitleShadowColor(Color::white(0, 0.2));
        button->titleLabel()->setShadowOffset({1, 1});
    }
    // The toolbar owns the button and the button owns this action, so a strong pointer here would
    // form a cycle and keep both alive.
    std::weak_ptr<ChartToolbarView> weak = std::static_pointer_cast<ChartToolbarView>(shared_from_this());
    button->addAction(ControlEvents::TouchUpInside, [weak](platform::ui::Control& sender, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->buttonPressed(static_cast<Button&>(sender));
    });
    bottomContainer_->addSubview(button);
    return button;
}

// The 35 by 32 frame is a starting size; layoutSubviews() sets the position and the final height.
// An image the bundle lacks is skipped, and the button still works without it.
std::shared_ptr<Button> ChartToolbarView::barButton(const char* imageName) {
    auto button = Button::create(platform::ui::ButtonType::Custom, Rect{0, 0, 35, 32});
    const EdgeInsets caps{8, 8, 8, 8};
    const std::pair<const char*, ControlState> backgrounds[] = {
        {"global_btn_black_8_1_8_normal.png", ControlState::Normal},
        {"global_btn_black_8_1_8_pressed.png", ControlState::Highlighted},
        {"global_btn_black_8_1_8_disabled.png", ControlState::Disabled}};
    for (const auto& [name, state] : backgrounds)
        if (auto image = chart_screens::frameworkImage(name)) button->setBackgroundImage(image->stretchable(caps), state);
    if (auto image = chart_screens::frameworkImage(imageName)) button->setImage(image);
    std::weak_ptr<ChartToolbarView> weak = std::static_pointer_cast<ChartToolbarView>(shared_from_this());
    button->addAction(ControlEvents::TouchUpInside, [weak](platform::ui::Control& sender, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->buttonPressed(static_cast<Button&>(sender));
    });
    topContainer_->addSubview(button);
    return button;
}

void ChartToolbarView::build() {
    // The containers come first because barButton() and rangeButton() add their buttons to them.
    topContainer_ = View::create(Rect{});
    topContainer_->setBackgroundColor(UIColorF2Theme::colorWithHex(0x2C2C2C, 0.9));
    topLine_ = View::create(Rect{});
    topLine_->setBackgroundColor(Color::black());
    topLine_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleTopMargin);
    topContainer_->addSubview(topLine_);
    bottomContainer_ = View::create(Rect{});
    bottomContainer_->setBackgroundColor(Color::clear());
    addSubview(topContainer_);
    addSubview(bottomContainer_);

    titleLabel = platform::ui::Label::create(Rect{});
    titleLabel->setTextColor(Color::whiteColor());
    titleLabel->setBackgroundColor(Color::clear());
    titleLabel->setTextAlignment(platform::ui::TextAlignment::Center);
    titleLabel->setFont(toolbarHeavyFont(20));
    titleLabel->setAdjustsFontSizeToFitWidth(true);
    titleLabel->setMinimumScaleFactor(0.9);
    titleLabel->setShadowColor(Color::white(0, 0.3));
    titleLabel->setShadowOffset({1, 1});
    topContainer_->addSubview(titleLabel);

    btnDone = barButton("shrink_screen_icon_normal.png");
    btnDone->setAccessibilityLabel("Done");
    btnOptions = barButton("markets_ipad_settings.png");
    btnOptions->setAccessibilityLabel("Options");

    btnDay1 = rangeButton("1d");
    btnDay5 = rangeButton("5d");
    btnMonth1 = rangeButton("1m");
    btnYTD = rangeButton("YTD");
    btnMonth6 = rangeButton("6m");
    // Answered like the others, but the bar has no room for it.
    btnMonth6->removeFromSuperview();
    btnYear1 = rangeButton("1y");
    btnYear5 = rangeButton("5y");
    btnCustom = rangeButton(nullptr);
    btnCustom->setAccessibilityLabel("Custom range");
    if (auto calendar = platform::ui::Image::named("ic_calendar_wht.png")) {
        btnCustom->setImage(calendar);
        // A black copy of the icon matches the black titles the other range buttons take in the
        // same states.
        auto dark = UIImageF2Utils::imageWithOverlayColor(calendar, Color::black());
        for (auto state : chart_screens::kPressedStates) btnCustom->setImage(dark, state);
    }
}

// Can be called with no timer pending, so hide() and hideAnimated() may both call it in one pass.
void ChartToolbarView::cancelPendingHide() {
    if (hideTimer_) hideTimer_->invalidate();
    hideTimer_.reset();
}

// Changes the vertical positions and nothing else, so the heights must come from an earlier
// layout. With bounds 480 high and a 42-point bottom bar, shown puts that bar at 438 and hidden at
// 480, just below the edge.
void ChartToolbarView::moveBars(bool shown) {
    const auto bounds = this->bounds();
    auto top = topContainer_->frame();
    auto bottom = bottomContainer_->frame();
    top.origin.y = shown ? 0 : -top.size.height;
    bottom.origin.y = shown ? bounds.size.height - bottom.size.height : bounds.size.height;
    topContainer_->setFrame(top);
    bottomContainer_->setFrame(bottom);
}

void ChartToolbarView::showAnimated(bool animated, bool autohide) {
    setNeedsLayout();
    // Undoes what the completion of an earlier hide set.
    setHidden(false);
    setUserInteractionEnabled(true);
    if (autohide) {
        // A repeated show replaces the running timer, so the 8 seconds count from the latest call.
        cancelPendingHide();
        std::weak_ptr<ChartToolbarView> weak = std::static_pointer_cast<ChartToolbarView>(shared_from_this());
        hideTimer_ = platform::RunLoop::main().scheduleTimer(kAutoHideSeconds, false, [weak](platform::Timer&) {
            if (auto self = weak.lock()) self->hide();
        });
    }
    // Lays out before the animation so that the bars have their real sizes and start from where
    // they are. Otherwise size changes would be animated along with the slide, or moveBars() would
    // work with empty frames.
    layoutIfNeeded();
    std::weak_ptr<ChartToolbarView> weak = std::static_pointer_cast<ChartToolbarView>(shared_from_this());
    View::animate(animated ? kAnimationSeconds : 0, 0,
                  platform::ui::ViewAnimationOptions::CurveEaseOut | platform::ui::ViewAnimationOptions::BeginFromCurrentState,
                  [weak] {
                      if (auto self = weak.lock()) self->moveBars(true);
                  });
}

void ChartToolbarView::hide() {
    cancelPendingHide();
    hideAnimated(true);
}

// Slides the bars out, then hides the whole view and turns off its interaction in the completion,
// so the slide stays visible. Without a superview it cancels the timer and leaves the frames
// alone.
void ChartToolbarView::hideAnimated(bool animated) {
    cancelPendingHide();
    if (!superview()) return;
    std::weak_ptr<ChartToolbarView> weak = std::static_pointer_cast<ChartToolbarView>(shared_from_this());
    View::animate(
        animated ? kAnimationSeconds : 0, 0,
        platform::ui::ViewAnimationOptions::CurveEaseOut | platform::ui::ViewAnimationOptions::BeginFromCurrentState,
        [weak] {
            if (auto self = weak.lock()) self->moveBars(false);
        },
        [weak](bool) {
            auto self = weak.lock();
            // A show that came during the animation keeps the toolbar.
            if (!self || self->isShown()) return;
            self->setHidden(true);
            self->setUserInteractionEnabled(false);
        });
}

// Judges by position, not by the hidden flag. A 62-point bar at 0 gives 62 and counts as shown; at
// -62 it gives 0 and does not. Before the first layout the height is 0, so the answer is false.
bool ChartToolbarView::isShown() const {
    const auto top = topContainer_->frame();
    return top.origin.y + top.size.height > 0;
}

// The containers are direct subviews, so their frames and the touch location share this view's
// coordinates. Once moveBars(false) has run, isShown() is false and touches are refused even if
// the view is not hidden yet.
bool ChartToolbarView::shouldReceiveTouch(const platform::ui::Touch& touch) const {
    if (!isShown() || isHidden()) return false;
    const auto at = touch.locationIn(this);
    return topContainer_->frame().contains(at) || bottomContainer_->frame().contains(at);
}

void ChartToolbarView::buttonPressed(Button& button) {
    // Clears the highlight before the delegate is told, so any look the delegate then sets is not
    // overwritten. The custom, Done and Options buttons are not in this list.
    for (const auto& b : {btnDay1, btnDay5, btnMonth1, btnYTD, btnMonth6, btnYear1, btnYear5})
        if (b) b->setHighlighted(false);
    if (auto d = delegate()) d->toolbarView(*this, button);
}

// Recomputes every frame from the bounds, so it also handles rotation. On system 7 or later the
// top bar is 62 points high in portrait and 52 in landscape, including 20 for the status bar.
void ChartToolbarView::layoutSubviews() {
    View::layoutSubviews();
    const auto bounds = this->bounds();
    const double statusOffset = F2DeviceSystemMajorVersion() >= 7 ? 20 : 0;
    double topHeight = statusOffset + 42;
    double buttonHeight = 32;
    if (bounds.size.width > bounds.size.height) {
        titleLabel->setFont(toolbarHeavyFont(18));
        titleLabel->setMinimumScaleFactor(0.8889);
        // Landscape leaves little height: the top bar gives up 10 points, as its buttons shrink.
        topHeight -= 10;
        buttonHeight = 26;
    } else {
        titleLabel->setFont(toolbarHeavyFont(20));
        titleLabel->setMinimumScaleFactor(0.9);
    }

    auto top = topContainer_->frame();
    // Tested against the old frame before it is replaced, so hidden bars stay hidden when the
    // height changes: one at -62 moves to -52 on turning to landscape. A height of 0 means no
    // layout has run yet, and the bars start out shown.
    const bool hiddenBars = top.size.height > 0 && top.origin.y + top.size.height <= 0;
    top = Rect{0, hiddenBars ? -topHeight : 0, bounds.size.width, topHeight};
    topContainer_->setFrame(top);
    topLine_->setFrame(Rect{0, topHeight - 1, bounds.size.width, 1});
    Rect bottom{0, hiddenBars ? bounds.size.height : bounds.size.height - kBarHeight, bounds.size.width, kBarHeight};
    bottomContainer_->setFrame(bottom);

    const Rect titleArea{0, statusOffset, bounds.size.width, topHeight - statusOffset};
    titleLabel->setFrame(titleArea);
    // Centres the buttons in the area below the status bar. In portrait with the 20-point offset
    // that is 20 + (42 - 32) / 2 = 25, and in landscape 20 + (32 - 26) / 2 = 23.
    const double buttonTop = chart_screens::pixelRound(titleArea.origin.y + (titleArea.size.height - buttonHeight) / 2);
    btnDone->setFrame(Rect{10, buttonTop, 35, buttonHeight});
    btnOptions->setFrame(Rect{bounds.size.width - 10 - 35, buttonTop, 35, buttonHeight});

    // Seven slots: the six range buttons in the loop and the custom one. btnMonth6 is left out
    // because build() took it off the bar.
    const double width = std::floor(bounds.size.width / 7);
    double x = 0;
    for (const auto& b : {btnDay1, btnDay5, btnMonth1, btnYTD, btnYear1, btnYear5}) {
        b->setFrame(Rect{x, 0, width, kBarHeight});
        x += width;
    }
    // Takes what the rounding down left over, plus one point past the right edge. At width 320 the
    // six buttons are 45 wide and end at 270, so this one is 51.
    btnCustom->setFrame(Rect{x, 0, bounds.size.width - x + 1, kBarHeight});
}
