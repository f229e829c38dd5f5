#include "src/shell/navigation/F2NavigationSwipeGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

using platform::ui::GestureState;

std::shared_ptr<F2NavigationSwipeGestureRecognizer> F2NavigationSwipeGestureRecognizer::create() {
    return std::make_shared<F2NavigationSwipeGestureRecognizer>();
}

void F2NavigationSwipeGestureRecognizer::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) {
    GestureRecognizer::touchesBegan(touches, event);
    auto view = this->view();
    if (state() == GestureState::Possible && !tracking_ && touches.size() == 1 && view) {
        const auto location = touches.front()->locationIn(view.get());
        const double width = view->bounds().width();
        if (location.x < kEdgeWidth || location.x > width - kEdgeWidth) {
            direction_ = location.x < kEdgeWidth ? 0 : 1;
            origin_ = location;
            tracking_ = true;
            cancelDelayedWork();
            std::weak_ptr<F2NavigationSwipeGestureRecognizer> weakSelf =
                std::static_pointer_cast<F2NavigationSwipeGestureRecognizer>(shared_from_this());
            performAfter(kGiveUpDelay, [weakSelf] {
                if (auto self = weakSelf.lock()) {
                    self->cancelIfPossible();
                }
            });
            return;
        }
    }
    // A touch away from the edges, or a second finger while a swipe is under way.
    const GestureState before = state();
    setState(GestureState::Failed);
    if ((before == GestureState::Began || before == GestureState::Changed) && failureAction_) {
        auto keep = shared_from_this();
        failureAction_(*this);
    }
}

void F2NavigationSwipeGestureRecognizer::touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event& event) {
    GestureRecognizer::touchesMoved(touches, event);
    auto view = this->view();
    if (!view || touches.empty()) {
        return;
    }
    const auto location = touches.front()->locationIn(view.get());
    switch (state()) {
        case GestureState::Possible:
            cancelDelayedWork();
            if (std::fabs(location.y - origin_.y) > kVerticalLimit) {
                setState(GestureState::Cancelled);
            } else if (direction_ == 0 && location.x - origin_.x > kBeginDistance) {
                setState(GestureState::Began);
            } else if (direction_ == 1 && origin_.x - location.x > kBeginDistance) {
                setState(GestureState::Began);
            }
            break;
        case GestureState::Began:
        case GestureState::Changed: setState(GestureState::Changed); break;
        default: break;
    }
}

void F2NavigationSwipeGestureRecognizer::touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) {
    GestureRecognizer::touchesEnded(touches, event);
    // A finger lifted before it moved the begin distance was a tap near the edge, not a swipe:
    // ending from Possible would count as recognising and take the tap from the views under it.
    setState(state() == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
}

void F2NavigationSwipeGestureRecognizer::touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event& event) {
    GestureRecognizer::touchesCancelled(touches, event);
    setState(GestureState::Cancelled);
}

void F2NavigationSwipeGestureRecognizer::reset() {
    GestureRecognizer::reset();
    tracking_ = false;
    origin_ = {};
}

bool F2NavigationSwipeGestureRecognizer::canBePreventedBy(const platform::ui::GestureRecognizer& other) const {
    (void)other;
    return false;
}

bool F2NavigationSwipeGestureRecognizer::canPrevent(const platform::ui::GestureRecognizer& other) const {
    // Every other recogniser sharing the touches, platform swipes included, is stopped by the
    // arbitration that asks this; changing the other's state here as well would tell its targets
    // twice.
    (void)other;
    return true;
}

void F2NavigationSwipeGestureRecognizer::cancelIfPossible() {
    if (state() == GestureState::Possible) {
        setState(GestureState::Cancelled);
    }
}
