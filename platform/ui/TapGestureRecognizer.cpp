#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Event.h"

namespace platform::ui {

namespace {
double tapDistance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

std::shared_ptr<TapGestureRecognizer> TapGestureRecognizer::create(Action action) {
    auto recognizer = std::make_shared<TapGestureRecognizer>();
    if (action) recognizer->addTarget(std::move(action));
    return recognizer;
}

void TapGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) {
    cancelDelayedWork();  // the next tap came in time
    fingersDown_ += touches.size();
    if (fingersDown_ > touchesRequired_) {
        setState(GestureState::Failed);
        return;
    }
    for (const auto& touch : touches) starts_.emplace_back(touch.get(), touch->locationInWindow());
    if (fingersThisTap_ == 0) {
        Point where = touches.front()->locationInWindow();
        if (tapsDone_ == 0) {
            firstTapLocation_ = where;
        } else if (tapDistance(where, firstTapLocation_) > kMaximumTapDistance) {
            setState(GestureState::Failed);
            return;
        }
    }
    fingersThisTap_ = std::max(fingersThisTap_, fingersDown_);
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&) {
    for (const auto& touch : touches) {
        for (const auto& [t, start] : starts_) {
            if (t == touch.get() && tapDistance(touch->locationInWindow(), start) > kAllowableMovement) {
                setState(GestureState::Failed);
                return;
            }
        }
    }
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event) {
    touchesMoved(touches, event);
    if (state() != GestureState::Possible) return;
    fingersDown_ -= std::min(fingersDown_, touches.size());
    if (fingersDown_ > 0) return;
    if (fingersThisTap_ != touchesRequired_) {
        setState(GestureState::Failed);
        return;
    }
    ++tapsDone_;
    fingersThisTap_ = 0;
    starts_.clear();
    if (tapsDone_ >= tapsRequired_) {
        setState(GestureState::Recognized);
        return;
    }
    performAfter(kMaximumTapInterval, [this] {
        if (state() == GestureState::Possible) setState(GestureState::Failed);
    });
}

void TapGestureRecognizer::touchesCancelled(const TouchSet&, const Event&) { setState(GestureState::Failed); }

void TapGestureRecognizer::reset() {
    GestureRecognizer::reset();
    tapsDone_ = 0;
    fingersDown_ = 0;
    fingersThisTap_ = 0;
    starts_.clear();
}

}  // namespace platform::ui
