/*
 * Scrolls content by moving the origin of the view's own bounds. A finger's pan runs through
 * handlePan to beginDrag, continueDrag and endDrag, which may pass on to startMotion; animated
 * scrolls go to startMotion directly. Drags, timer steps and plain offset changes meet in
 * moveContentTo and then setBounds, which tells observers and the delegate. Delegate callbacks can
 * change the scroll state while a method is still running, so motion_, dragging_ and decelerating_
 * are checked again after several of them.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

std::string scrollViewNumber(double v) {
    // Turns negative zero into plain zero, which would otherwise print as "-0".
    if (v == 0) v = 0;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

constexpr double kScrollViewFrameInterval = 1.0 / 60;
// Below this offset speed (points per second) a released page stays where it is nearest.
constexpr double kScrollViewFlickSpeed = 250;

}  // namespace

// Lets the drag begin only when the content can move, and, when it moves along one axis only,
// when the finger set out along that axis: a drag mostly up or down over a row that scrolls
// sideways is left to the column around it, and a sideways drag over a list that scrolls up and
// down to its rows, which may slide (or to a pager around the list).
class ScrollView::PanDelegate : public GestureRecognizerDelegate {
public:
    explicit PanDelegate(ScrollView* owner) : owner_(owner) {}
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override {
        if (!owner_ || !owner_->scrollEnabled_) return false;
        bool horizontal = owner_->canScrollHorizontally();
        bool vertical = owner_->canScrollVertically();
        if (!horizontal && !vertical) return false;
        // With both axes free, any direction may begin. With one, a translation of (3, 10) is
        // refused by a view that only scrolls sideways; equal distances count as vertical.
        if (horizontal != vertical) {
            Point t = static_cast<PanGestureRecognizer&>(recognizer).translationIn(owner_);
            bool sideways = std::abs(t.x) > std::abs(t.y);
            if (sideways ? !horizontal : !vertical) return false;
        }
        return true;
    }
    // Not owned. The scroll view's destructor sets it to null, since a recognizer held elsewhere
    // could outlive the view and still ask this delegate.
    ScrollView* owner_;
};

// One scroll in progress, with start in seconds since 1970 and duration in seconds. It exists only
// while the motion runs, so a null motion_ means nothing is moving by itself. The timer stays null
// in Immediate mode.
struct ScrollView::Motion {
    Point from;
    Point to;
    double start = 0;
    double duration = 0;
    bool deceleration = false;
    bool toTop = false;
    std::shared_ptr<Timer> timer;
};

std::shared_ptr<ScrollView> ScrollView::create(const Rect& frame) { return std::make_shared<ScrollView>(frame); }

ScrollView::ScrollView(const Rect& frame) : View(frame) {
    setClipsToBounds(true);
    pan_ = std::make_shared<PanGestureRecognizer>();
    panDelegate_ = std::make_shared<PanDelegate>(this);
    pan_->setDelegate(panDelegate_);
}

ScrollView::~ScrollView() {
    panDelegate_->owner_ = nullptr;
    if (motion_ && motion_->timer) motion_->timer->invalidate();
}

// Hooks the pan up late, because the constructor has no shared pointer to itself yet. The getter,
// hitTest and didMoveToWindow all call this; once the pan has a view, further calls do nothing.
void ScrollView::attachPan() {
    if (pan_->view() || weak_from_this().expired()) return;
    // The view owns the pan, so a strong pointer in the pan's target would keep both alive
    // forever.
    std::weak_ptr<ScrollView> weak = sharedAs<ScrollView>();
    pan_->addTarget([weak](GestureRecognizer& recognizer) {
        if (auto self = weak.lock()) self->handlePan(recognizer);
    });
    addGestureRecognizer(pan_);
}

std::shared_ptr<PanGestureRecognizer> ScrollView::panGestureRecognizer() {
    attachPan();
    return pan_;
}

std::shared_ptr<View> ScrollView::hitTest(Point point, const Event* event) {
    attachPan();
    return View::hitTest(point, event);
}

void ScrollView::didMoveToWindow() { attachPan(); }

void ScrollView::setContentSize(Size size) { contentSize_ = size; }

void ScrollView::setBounds(const Rect& bounds) {
    Point old = View::bounds().origin;
    View::setBounds(bounds);
    // A change of size alone ends here: only a moved origin counts as scrolling.
    if (bounds.origin == old) return;
    setNeedsLayout();
    // An observer or the delegate may release the last outside reference; this keeps the view
    // alive until both have been told.
    auto keep = weak_from_this().lock();
    keyValueObservable().didChangeValueForKey(kContentOffsetKey, pointValue(old), pointValue(bounds.origin));
    if (auto d = delegate()) d->didScroll(*this);
}

void ScrollView::setContentOffset(Point offset) {
    // A new offset ends an animated scroll, but not a deceleration: delegates pin the offset
    // from didScroll while the content decelerates.
    if (motion_ && !motion_->deceleration) stopScrolling();
    moveContentTo(offset);
}

// Called by moveContentTo before it compares offsets, so it also receives requests that turn out
// to move nothing.
void ScrollView::willSetContentOffset(Point) {}

void ScrollView::moveContentTo(Point offset) {
    willSetContentOffset(offset);
    Rect b = bounds();
    if (b.origin != offset) setBounds({offset, b.size});
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    // Unlike the plain setter, this ends a deceleration too. The motion that is cut short sends no
    // end callback.
    stopScrolling();
    // Already there: no motion starts, so no didEndScrollingAnimation follows.
    if (offset == contentOffset()) return;
    startMotion(offset, kAnimationDuration, false);
}

void ScrollView::setContentInset(EdgeInsets insets) {
    const EdgeInsets old = contentInset_;
    contentInset_ = insets;
    // The offset is not clamped to the new range here; it stays where it was until something moves
    // it.
    setNeedsLayout();
    if (old != insets) {
        auto keep = weak_from_this().lock();
        keyValueObservable().didChangeValueForKey(kContentInsetKey, edgeInsetsValue(old), edgeInsetsValue(insets));
    }
}

platform::Value ScrollView::pointValue(Point point) {
    return platform::Value::dictionary({{"x", point.x}, {"y", point.y}});
}

platform::Value ScrollView::edgeInsetsValue(EdgeInsets insets) {
    return platform::Value::dictionary(
        {{"top", insets.top}, {"left", insets.left}, {"bottom", insets.bottom}, {"right", insets.right}});
}

Point ScrollView::pointFromValue(const platform::Value& value) {
    return {value["x"].doubleValue(), value["y"].doubleValue()};
}

EdgeInsets ScrollView::edgeInsetsFromValue(const platform::Value& value) {
    return {value["top"].doubleValue(), value["left"].doubleValue(), value["bottom"].doubleValue(),
            value["right"].doubleValue()};
}

// Insets extend the range beyond the content: a top inset of 64 puts the topmost resting offset at
// y = -64.
Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

// Content 1000 high with a bottom inset of 50 in a 480-point view gives 570. Content that is too
// short falls back to the minimum, so the maximum is never below it, as std::clamp requires.
Point ScrollView::maximumContentOffset() const {
    Size size = bounds().size;
    Point min = minimumContentOffset();
    return {std::max(min.x, contentSize_.width + contentInset_.right - size.width),
            std::max(min.y, contentSize_.height + contentInset_.bottom - size.height)};
}

bool ScrollView::canScrollHorizontally() const {
    // The tiny allowance keeps rounding errors from making content that just fits scrollable.
    return alwaysBounceHorizontal_ ||
           contentSize_.width + contentInset_.left + contentInset_.right > bounds().width() + 1e-9;
}

bool ScrollView::canScrollVertically() const {
    return alwaysBounceVertical_ ||
           contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().height() + 1e-9;
}

void ScrollView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    pan_->setEnabled(enabled);
}

void ScrollView::setCanCancelContentTouches(bool c) {
    canCancelContentTouches_ = c;
    pan_->setCancelsTouchesInView(c);
}

bool ScrollView::isScrollAnimating() const { return motion_ && !motion_->deceleration; }

Point ScrollView::clampedOffset(Point offset) const {
    Point min = minimumContentOffset();
    Point max = maximumContentOffset();
    return {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

// Dragging.

void ScrollView::handlePan(GestureRecognizer& recognizer) {
    switch (recognizer.state()) {
        case GestureState::Began: beginDrag(); break;
        case GestureState::Changed: continueDrag(); break;
        case GestureState::Ended: endDrag(false); break;
        case GestureState::Cancelled: endDrag(true); break;
        default: break;
    }
}

void ScrollView::beginDrag() {
    // Keeps the view alive through the delegate calls below.
    auto self = sharedAs<ScrollView>();
    stopScrolling();
    tracking_ = true;
    dragging_ = true;
    // The whole drag is measured from this offset and the pan's total translation, so errors don't
    // add up from one move to the next.
    dragStartOffset_ = contentOffset();
    dragLock_ = 0;
    if (keyboardDismissMode_ != ScrollViewKeyboardDismissMode::None) {
        if (auto w = window()) w->endEditing(true);
    }
    if (auto d = delegate()) d->willBeginDragging(*this);
    // The drag may have been ended from within willBeginDragging. Otherwise the distance the
    // finger covered before the pan began is applied at once.
    if (dragging_) continueDrag();
}

void ScrollView::continueDrag() {
    if (!dragging_) return;
    Point t = pan_->translationIn(this);
    bool horizontal = canScrollHorizontally();
    bool vertical = canScrollVertically();
    // The lock is 0 while undecided, 1 for sideways and 2 for up and down. The first movement
    // decides it, and it holds until the next drag begins.
    if (directionalLockEnabled_ && horizontal && vertical && dragLock_ == 0 && (t.x != 0 || t.y != 0)) {
        dragLock_ = std::abs(t.x) > std::abs(t.y) ? 1 : 2;
    }
    // Content follows the finger, so a finger moving down lowers the offset.
    Point raw{dragStartOffset_.x - t.x, dragStartOffset_.y - t.y};
    if (!horizontal || dragLock_ == 2) raw.x = dragStartOffset_.x;
    if (!vertical || dragLock_ == 1) raw.y = dragStartOffset_.y;
    Point min = minimumContentOffset();
    Point max = maximumContentOffset();
    // Beyond an edge the content follows at half the finger's distance: with a lower limit of 0,
    // -40 becomes -20, or 0 when bouncing is off.
    auto band = [this](double v, double lo, double hi) {
        if (v < lo) return bounces_ ? lo - (lo - v) / 2 : lo;
        if (v > hi) return bounces_ ? hi + (v - hi) / 2 : hi;
        return v;
    };
    // An axis that hasn't moved skips the band. If a drag starts at -20, beyond a limit of 0, the
    // band would otherwise make it jump to -10 with no movement.
    Point offset{raw.x == dragStartOffset_.x ? raw.x : band(raw.x, min.x, max.x),
                 raw.y == dragStartOffset_.y ? raw.y : band(raw.y, min.y, max.y)};
    if (bounds().origin != offset) moveContentTo(offset);
}

Point ScrollView::pagingTarget(Point offset, Point velocity) const {
    Size page = bounds().size;
    // With 320-point pages, a drag from 320 to 400 is at position 1.25. Released slowly it rounds
    // back to page 1; at 300 points per second forward it goes to page 2, offset 640; at the same
    // speed backward, ceil(1.25) - 1 gives page 1.
    auto axis = [](double o, double start, double v, double size, double lo, double hi) {
        if (size <= 0) return o;
        double position = o / size;
        double startPage = std::round(start / size);
        double target;
        if (v > kScrollViewFlickSpeed) {
            target = std::floor(position) + 1;
        } else if (v < -kScrollViewFlickSpeed) {
            target = std::ceil(position) - 1;
        } else {
            target = std::round(position);
        }
        // However far or fast the drag went, it ends at most one page from where it started. The
        // range then has the last word, so a short last page stops at the content's end.
        target = std::clamp(target, startPage - 1, startPage + 1);
        return std::clamp(target * size, lo, hi);
    };
    Point min = minimumContentOffset();
    Point max = maximumContentOffset();
    return {canScrollHorizontally() ? axis(offset.x, dragStartOffset_.x, velocity.x, page.width, min.x, max.x) : offset.x,
            canScrollVertically() ? axis(offset.y, dragStartOffset_.y, velocity.y, page.height, min.y, max.y) : offset.y};
}

void ScrollView::endDrag(bool cancelled) {
    if (!dragging_) return;
    auto self = sharedAs<ScrollView>();
    Point velocity;
    if (!cancelled) {
        Point v = pan_->velocityIn(this);
        // The offset moves against the finger, so the sign is turned. A cancelled drag keeps zero
        // velocity and gets no throw.
        velocity = {-v.x, -v.y};
    }
    // Without this, slight movement across the locked or fixed axis would still carry the content
    // along it.
    if (!canScrollHorizontally() || dragLock_ == 2) velocity.x = 0;
    if (!canScrollVertically() || dragLock_ == 1) velocity.y = 0;
    Point offset = contentOffset();
    Point target;
    if (pagingEnabled_) {
        target = pagingTarget(offset, velocity);
    } else {
        // Sums the distance covered when the speed is multiplied by the rate every millisecond,
        // which needs a rate below 1. A rate of 0.998 gives 0.499, so 1000 points per second
        // travels 499 points.
        double factor = decelerationRate_ / (1 - decelerationRate_) / 1000;
        target = clampedOffset({offset.x + velocity.x * factor, offset.y + velocity.y * factor});
    }
    Point perMillisecond{velocity.x / 1000, velocity.y / 1000};
    target = targetContentOffsetForEndOfDrag(target, perMillisecond);
    if (auto d = delegate()) d->willEndDragging(*this, perMillisecond, target);
    // Clamped again because the hook above may return an offset out of range. A drag released
    // beyond an edge gets that edge as its target, which is what makes it spring back.
    target = clampedOffset(target);
    dragging_ = false;
    tracking_ = false;
    // Read again, since the delegate may have moved the content in willEndDragging.
    offset = contentOffset();
    bool decelerate = std::abs(target.x - offset.x) > 1e-6 || std::abs(target.y - offset.y) > 1e-6;
    // Set before the callbacks so that they can cancel the deceleration. An animated scroll
    // started from one of them clears it in startMotion, and the checks below then leave that
    // scroll running.
    if (decelerate) decelerating_ = true;
    if (auto d = delegate()) d->didEndDragging(*this, decelerate);
    if (!decelerate || !decelerating_) return;
    if (auto d = delegate()) d->willBeginDecelerating(*this);
    if (!decelerating_) return;
    double duration = kAnimationDuration;
    if (!pagingEnabled_) {
        double distance = std::max(std::abs(target.x - offset.x), std::abs(target.y - offset.y));
        double speed = std::max(std::abs(velocity.x), std::abs(velocity.y));
        // The ease-out in stepMotion sets off at 2 × distance ÷ duration, so this duration carries
        // on at the finger's speed: 499 points at 1000 per second takes 0.998 seconds. The limits
        // keep very short and very long throws reasonable.
        duration = speed > 0 ? std::clamp(2 * distance / speed, 0.2, 2.0) : kAnimationDuration;
    }
    startMotion(target, duration, true);
}

Point ScrollView::targetContentOffsetForEndOfDrag(Point proposed, Point) { return proposed; }

// Motion after the finger: deceleration and animated scrolls.

void ScrollView::startMotion(Point target, double duration, bool deceleration) {
    // A motion that is replaced ends without a callback to the delegate.
    if (motion_ && motion_->timer) motion_->timer->invalidate();
    motion_ = std::make_unique<Motion>();
    motion_->from = contentOffset();
    motion_->to = target;
    motion_->start = Date::now().secondsSince1970;
    motion_->duration = duration;
    motion_->deceleration = deceleration;
    decelerating_ = deceleration;
    // Each motion gets its own number, so a callback left over from an earlier one can tell that
    // it is out of date.
    std::uint64_t generation = ++motionGeneration_;
    std::weak_ptr<ScrollView> weak = std::static_pointer_cast<ScrollView>(weak_from_this().lock());
    if (Animation::mode() == Animation::Mode::Immediate) {
        if (bounds().origin != target) moveContentTo(target);
        // The content has already moved, but the end is reported from the run loop, after the
        // caller has returned, as it would be with a timer.
        RunLoop::main().perform([weak, generation] {
            auto self = weak.lock();
            if (self && self->motion_ && self->motionGeneration_ == generation) self->finishMotion(true);
        });
        return;
    }
    motion_->timer = RunLoop::main().scheduleTimer(kScrollViewFrameInterval, true, [weak, generation](Timer& timer) {
        auto self = weak.lock();
        if (!self || !self->motion_ || self->motionGeneration_ != generation) {
            timer.invalidate();
            return;
        }
        self->stepMotion();
    });
}

void ScrollView::stepMotion() {
    // A duration of zero counts as finished, which also avoids dividing by zero.
    double t = motion_->duration > 0 ? (Date::now().secondsSince1970 - motion_->start) / motion_->duration : 1;
    if (t >= 1) {
        if (bounds().origin != motion_->to) moveContentTo(motion_->to);
        // The move above calls didScroll, where the delegate may have stopped the motion.
        if (motion_) finishMotion(true);
        return;
    }
    // Deceleration slows evenly (ease-out); an animated scroll eases in and out.
    double p = motion_->deceleration ? 1 - (1 - t) * (1 - t) : t * t * (3 - 2 * t);
    // Halfway through its time, a deceleration has covered 0.75 of the way and an animated scroll
    // 0.5. The move comes last because didScroll may reset motion_.
    Point from = motion_->from, to = motion_->to;
    Point offset{from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p};
    if (bounds().origin != offset) moveContentTo(offset);
}

void ScrollView::finishMotion(bool) {
    auto self = sharedAs<ScrollView>();
    // Copied out because the motion is discarded before the delegate hears of its end; the
    // delegate can then start a new scroll from the callback without it being cleared here.
    bool deceleration = motion_->deceleration;
    bool toTop = motion_->toTop;
    if (motion_->timer) motion_->timer->invalidate();
    motion_.reset();
    ++motionGeneration_;
    if (deceleration) decelerating_ = false;
    auto d = delegate();
    if (!d) return;
    if (deceleration) {
        d->didEndDecelerating(*this);
    } else if (toTop) {
        d->didScrollToTop(*this);
    } else {
        d->didEndScrollingAnimation(*this);
    }
}

// Ends a motion where it stands, without telling the delegate. Raising the generation makes
// callbacks still waiting do nothing.
void ScrollView::stopScrolling() {
    if (!motion_) return;
    if (motion_->timer) motion_->timer->invalidate();
    motion_.reset();
    ++motionGeneration_;
    decelerating_ = false;
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    Rect visible = bounds();
    Point offset = visible.origin;
    // Moves as little as needed: with 100 to 580 visible, a rect from 600 to 650 shifts the offset
    // by 70 to 170. A rect larger than the visible part is lined up at its start instead.
    auto axis = [](double lo, double hi, double vLo, double vHi, double current) {
        if (hi - lo > vHi - vLo || lo < vLo) return current + (lo - vLo);
        if (hi > vHi) return current + (hi - vHi);
        return current;
    };
    offset.x = axis(rect.minX(), rect.maxX(), visible.minX(), visible.maxX(), offset.x);
    offset.y = axis(rect.minY(), rect.maxY(), visible.minY(), visible.maxY(), offset.y);
    setContentOffset(clampedOffset(offset), animated);
}

void ScrollView::scrollToTop() {
    if (!scrollsToTop_) return;
    // Without a delegate the scroll is allowed.
    if (auto d = delegate(); d && !d->shouldScrollToTop(*this)) return;
    Point target{contentOffset().x, minimumContentOffset().y};
    stopScrolling();
    // Already at the top, so no motion will run to report the end; the delegate is told directly.
    if (target == contentOffset()) {
        if (auto d = delegate()) d->didScrollToTop(*this);
        return;
    }
    startMotion(target, kAnimationDuration, false);
    // Marked after startMotion, which creates a fresh Motion. That is in time, as finishing waits
    // for the timer or run loop. In Immediate mode the delegate may already have stopped the
    // motion from didScroll, hence the check.
    if (motion_) motion_->toTop = true;
}

// Zooming.

void ScrollView::setZoomScale(double scale, bool animated) {
    (void)animated;
    // The upper limit is raised to the minimum when it is below it, since std::clamp needs ordered
    // limits.
    double s = std::clamp(scale, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
    if (s == zoomScale_) return;
    auto d = delegate();
    auto view = d ? d->viewForZooming(*this) : nullptr;
    zoomScale_ = s;
    if (view) {
        view->setTransform(AffineTransform::scale(s, s));
        // Read after the transform, so it has the scaled size: a 100 × 200 view at scale 2 gives
        // 200 × 400. Centring it at (100, 200) puts its corner at the content's origin, and the
        // content size matches it.
        Rect f = view->frame();
        view->setCenter({f.width() / 2, f.height() / 2});
        setContentSize(f.size);
    }
    if (d) d->didZoom(*this);
}

void ScrollView::zoomToRect(const Rect& rect, bool animated) {
    // `rect` is in the zoomed view's own (unscaled) coordinates.
    if (rect.width() <= 0 || rect.height() <= 0) return;
    Size size = bounds().size;
    // The smaller ratio lets the whole rect fit: 100 × 100 in a 320 × 480 view asks for 3.2.
    setZoomScale(std::min(size.width / rect.width(), size.height / rect.height()), animated);
    // Uses the scale actually reached, not the one asked for: if 3.2 was limited to 2, an x of 50
    // lies at 100.
    setContentOffset(clampedOffset({rect.x() * zoomScale_, rect.y() * zoomScale_}), animated);
}

void ScrollView::describeProperties(std::vector<std::string>& items) const {
    View::describeProperties(items);
    Point o = contentOffset();
    if (o.x != 0 || o.y != 0) items.push_back("contentOffset = {" + scrollViewNumber(o.x) + ", " + scrollViewNumber(o.y) + "}");
    items.push_back("contentSize = {" + scrollViewNumber(contentSize_.width) + ", " + scrollViewNumber(contentSize_.height) + "}");
}

}  // namespace platform::ui
