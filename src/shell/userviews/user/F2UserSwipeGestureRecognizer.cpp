#include "src/shell/userviews/user/F2UserSwipeGestureRecognizer.h"

#include <cmath>

#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

using platform::ui::GestureState;

std::shared_ptr<F2UserSwipeGestureRecognizer> F2UserSwipeGestureRecognizer::create(Action action) {
    auto recognizer = std::make_shared<F2UserSwipeGestureRecognizer>();
    if (action) recognizer->addTarget(std::move(action));
    return recognizer;
}

void F2UserSwipeGestureRecognizer::cancelIfPossible() {
    if (state() == GestureState::Possible) setState(GestureState::Cancelled);
}

void F2UserSwipeGestureRecognizer::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event&) {
    const auto recognizerView = view();
    const auto point = locationIn(recognizerView.get());
    if (state() == GestureState::Possible && !touches.empty() && point.x < kEdgeWidth) {
        m_origin = point;
        cancelDelayedWork();
        const std::weak_ptr<platform::Object> weak = weak_from_this();
        performAfter(kHoldTimeout, [weak] {
            if (auto self = std::static_pointer_cast<F2UserSwipeGestureRecognizer>(weak.lock())) self->cancelIfPossible();
        });
        return;
    }
    setState(GestureState::Failed);
}

void F2UserSwipeGestureRecognizer::touchesMoved(const platform::ui::TouchSet&, const platform::ui::Event&) {
    const auto recognizerView = view();
    const auto point = locationIn(recognizerView.get());
    if (state() == GestureState::Possible) {
        cancelDelayedWork();
        if (std::fabs(point.y - m_origin.y) > kVerticalLimit)
            setState(GestureState::Cancelled);
        else if (std::fabs(point.x - m_origin.x) > kBeginDistance)
            setState(GestureState::Began);
    } else if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Changed);
    }
}

void F2UserSwipeGestureRecognizer::touchesEnded(const platform::ui::TouchSet&, const platform::ui::Event&) {
    setState(GestureState::Ended);
}

void F2UserSwipeGestureRecognizer::touchesCancelled(const platform::ui::TouchSet&, const platform::ui::Event&) {
    setState(GestureState::Cancelled);
}

bool F2UserSwipeGestureRecognizer::canPrevent(const platform::ui::GestureRecognizer& other) const {
    if (auto* swipe = dynamic_cast<const platform::ui::SwipeGestureRecognizer*>(&other))
        const_cast<platform::ui::SwipeGestureRecognizer*>(swipe)->setState(GestureState::Cancelled);
    return true;
}

bool F2UserSwipeGestureRecognizer::canBePreventedBy(const platform::ui::GestureRecognizer&) const { return false; }
