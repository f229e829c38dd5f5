/*
 * Shows one view at a time between two arrow buttons, with a clear button over the middle, and
 * passes taps on the three to a delegate. A tap does not change the content by itself: the owner
 * hands in the next view, either at once or through a slide or a fade. The appearance setters
 * store values and request layout, and layoutSubviews applies them together. create() is required,
 * because the subviews are built after construction.
 */
#include "src/theme/F2Stepper/F2Stepper.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2Stepper/F2StepperDelegate.h"

using platform::ui::Button;
using platform::ui::ControlEvents;

std::shared_ptr<F2Stepper> F2Stepper::create(const platform::ui::Rect& frame) {
    auto stepper = std::make_shared<F2Stepper>(frame);
    stepper->build();
    return stepper;
}

F2Stepper::F2Stepper(const platform::ui::Rect& frame) : View(frame) {}

void F2Stepper::build() {
    // The arrows start out square: a 320 × 44 frame gives buttons 44 wide and leaves 232 for the
    // middle.
    setButtonWidth(bounds().height());
    // shared_from_this() needs a shared_ptr owner, so this cannot move into the constructor. The
    // stepper owns the buttons, hence the weak reference in their actions.
    std::weak_ptr<F2Stepper> weakSelf = std::static_pointer_cast<F2Stepper>(shared_from_this());
    auto makeButton = [&](void (F2Stepper::*action)()) {
        auto button = Button::create(platform::ui::ButtonType::Custom);
        button->setOpaque(false);
        button->addAction(ControlEvents::TouchUpInside, [weakSelf, action](platform::ui::Control&, const platform::ui::Event*) {
            if (auto self = weakSelf.lock()) ((*self).*action)();
        });
        return button;
    };
    m_leftButton = makeButton(&F2Stepper::goLeft);
    m_leftButton->setAccessibilityLabel("Previous");
    addSubview(m_leftButton);
    m_rightButton = makeButton(&F2Stepper::goRight);
    m_rightButton->setAccessibilityLabel("Next");
    addSubview(m_rightButton);
    double width = bounds().width(), height = bounds().height();
    m_view = platform::ui::View::create({m_buttonWidth, 0, width - 2 * m_buttonWidth, height});
    // Views outside the middle during a slide must not show over the arrows.
    m_view->setClipsToBounds(true);
    addSubview(m_view);
    // Added after m_view so that it lies above the shown view and takes the taps there.
    m_centerButton = makeButton(&F2Stepper::centerPressed);
    addSubview(m_centerButton);
    auto bundle = R2Ezo::bundle();
    m_leftButtonBackground = bundle ? bundle->imageNamed("stepper_arrow_left.png") : nullptr;
    m_rightButtonBackground = bundle ? bundle->imageNamed("stepper_arrow_right.png") : nullptr;
    setNeedsLayout();
}

void F2Stepper::setLeftButtonEnabled(bool enabled) {
    m_leftButtonEnabled = enabled;
    setNeedsLayout();
}
void F2Stepper::setRightButtonEnabled(bool enabled) {
    m_rightButtonEnabled = enabled;
    setNeedsLayout();
}
void F2Stepper::setCenterButtonEnabled(bool enabled) {
    m_centerButtonEnabled = enabled;
    setNeedsLayout();
}
void F2Stepper::setLeftButtonBackground(std::shared_ptr<platform::ui::Image> image) {
    m_leftButtonBackground = std::move(image);
    setNeedsLayout();
}
void F2Stepper::setRightButtonBackground(std::shared_ptr<platform::ui::Image> image) {
    m_rightButtonBackground = std::move(image);
    setNeedsLayout();
}
void F2Stepper::setBackgroundColor(std::optional<platform::ui::Color> color) {
    m_backgroundColor = color.value_or(platform::ui::Color::clear());
    setNeedsLayout();
}
void F2Stepper::setBackgroundImage(std::shared_ptr<platform::ui::Image> image) {
    m_backgroundImage = std::move(image);
    setNeedsLayout();
}
void F2Stepper::setButtonWidth(double width) {
    m_buttonWidth = width;
    setNeedsLayout();
}

void F2Stepper::layoutSubviews() {
    View::layoutSubviews();
    if (!m_view) return;
    double width = bounds().width(), height = bounds().height();
    // An image wins over the colour here, while the arrow buttons take the colour alone.
    m_view->setBackgroundColor(m_backgroundImage ? platform::ui::Color::patternWithImage(m_backgroundImage) : m_backgroundColor);
    m_leftButton->setBackgroundColor(m_backgroundColor);
    m_rightButton->setBackgroundColor(m_backgroundColor);
    m_centerButton->setBackgroundColor(platform::ui::Color::clear());
    m_leftButton->setImage(m_leftButtonBackground, platform::ui::ControlState::Normal);
    m_rightButton->setImage(m_rightButtonBackground, platform::ui::ControlState::Normal);
    m_leftButton->setEnabled(m_leftButtonEnabled);
    m_rightButton->setEnabled(m_rightButtonEnabled);
    m_centerButton->setEnabled(m_centerButtonEnabled);
    m_rightButton->setFrame({width - m_buttonWidth, 0, m_buttonWidth, height});
    m_leftButton->setFrame({0, 0, m_buttonWidth, height});
    platform::ui::Rect centre{m_buttonWidth, 0, width - 2 * m_buttonWidth, height};
    m_view->setFrame(centre);
    m_centerButton->setFrame(centre);
    // Centres a separator on a seam and keeps its size: in a stepper 320 wide with arrows 44 wide
    // the seams are at 44 and 276, so a separator 2 wide starts at 43 or 275.
    auto place = [&](const std::shared_ptr<platform::ui::View>& separator, double seamX) {
        if (!separator) return;
        addSubview(separator);  // on top
        platform::ui::Size size = separator->frame().size;
        separator->setFrame({seamX - size.width / 2, (centre.height() - size.height) / 2, size.width, size.height});
    };
    place(m_leftSeparatorView, m_buttonWidth);
    place(m_rightSeparatorView, m_buttonWidth + centre.width());
}

// Removing first and adding second lets the view already shown be passed again. `view` must not be
// null.
void F2Stepper::setCurrentView(const std::shared_ptr<platform::ui::View>& view) {
    if (m_currentDisplayedView) m_currentDisplayedView->removeFromSuperview();
    m_view->addSubview(view);
    m_currentDisplayedView = view;
    view->setFrame({0, 0, m_view->bounds().width(), m_view->bounds().height()});
}

platform::ui::Point F2Stepper::centerCenter() const { return {m_view->bounds().width() / 2, m_view->bounds().height() / 2}; }
// One full width to the right of the centre: for a middle 200 wide the centre is at x 100 and this
// point at 300. rightCenter() mirrors it at -100, beyond the left edge.
platform::ui::Point F2Stepper::leftCenter() const { return {1.5 * m_view->bounds().width(), m_view->bounds().height() / 2}; }
platform::ui::Point F2Stepper::rightCenter() const { return {-0.5 * m_view->bounds().width(), m_view->bounds().height() / 2}; }

// Slides `view` from `from` to the centre while the view before it leaves for `to`. Only centres
// move, so `view` has to come with its size set. It must differ from the view already shown, since
// the completion takes that one out.
void F2Stepper::animateView(const std::shared_ptr<platform::ui::View>& view, platform::ui::Point from, platform::ui::Point to) {
    view->setCenter(from);
    m_view->addSubview(view);
    // Kept in a local, as m_currentDisplayedView already names the new view when the completion
    // runs.
    auto previous = m_currentDisplayedView;
    platform::ui::Point centre = centerCenter();
    platform::ui::View::animate(
        0.3,
        [view, previous, centre, to] {
            view->setCenter(centre);
            if (previous) previous->setCenter(to);
        },
        [previous](bool) {
            if (previous) previous->removeFromSuperview();
        });
    m_currentDisplayedView = view;
}

// The new view comes in over the right edge and the old one leaves over the left;
// animateCurrentViewFromRight runs the other way.
void F2Stepper::animateCurrentViewFromLeft(const std::shared_ptr<platform::ui::View>& view) { animateView(view, leftCenter(), rightCenter()); }
void F2Stepper::animateCurrentViewFromRight(const std::shared_ptr<platform::ui::View>& view) { animateView(view, rightCenter(), leftCenter()); }

void F2Stepper::animateCurrentViewFade(const std::shared_ptr<platform::ui::View>& view) {
    m_view->addSubview(view);
    view->setCenter(centerCenter());
    view->setAlpha(0);
    auto previous = m_currentDisplayedView;
    platform::ui::View::animate(
        0.3,
        [view, previous] {
            // The old view keeps alpha 0 after it is removed; another fade brings it back to 1,
            // while the slides and setCurrentView leave alpha alone.
            if (previous) previous->setAlpha(0);
            view->setAlpha(1);
        },
        [previous](bool) {
            if (previous) previous->removeFromSuperview();
        });
    m_currentDisplayedView = view;
}

void F2Stepper::goLeft() {
    // The delegate is held weakly, so once it has gone a tap does nothing; lock() keeps it alive
    // during the call.
    if (auto delegate = m_delegate.lock()) delegate->didTapLeft(*this);
}
void F2Stepper::goRight() {
    if (auto delegate = m_delegate.lock()) delegate->didTapRight(*this);
}
void F2Stepper::centerPressed() {
    if (auto delegate = m_delegate.lock()) delegate->didTapCenter(*this);
}
