/*
 * Runs the state machine common to gesture recognisers and settles which of those following the
 * same touches may recognise. `setState` asks the delegate, the recognisers already running and
 * the failure requirements; `applyState` then commits the state, sends actions and fails or
 * cancels rivals. A start that must wait is parked in `pendingState_` until `didFail` of another
 * recogniser applies it or fails it. `trackTouch` enters a recogniser in the shared `Arena`, and
 * `resetNow` takes it out, normally once it is in a final state and holds no touches.
 */
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Event.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

// From these states `setState` accepts only a return to Possible.
bool gestureIsFinal(GestureState state) {
    return state == GestureState::Ended || state == GestureState::Cancelled || state == GestureState::Failed;
}

// Averages the touch locations, so (10, 20) and (30, 40) give (20, 30). `fallback` covers the case
// where no touch counts, which would otherwise divide by zero.
Point gestureCentroid(const TouchSet& touches, bool liveOnly, Point fallback) {
    double x = 0, y = 0;
    std::size_t n = 0;
    for (const auto& touch : touches) {
        if (liveOnly && (touch->phase() == TouchPhase::Ended || touch->phase() == TouchPhase::Cancelled)) continue;
        x += touch->locationInWindow().x;
        y += touch->locationInWindow().y;
        ++n;
    }
    return n == 0 ? fallback : Point{x / double(n), y / double(n)};
}

// The answer of `Arena::waitFor`: Free when no required recogniser stands in the way, Wait while
// one is still Possible, Fail once one has left Possible other than by failing.
enum class GestureWait { Free, Wait, Fail };

}  // namespace

// The recognisers that have seen a touch since their last reset: those that take part in
// arbitration. Main thread only.
struct GestureRecognizer::Arena {
    // Held weakly, so taking part in arbitration does not keep a recogniser alive.
    static std::vector<std::weak_ptr<GestureRecognizer>>& members() {
        static std::vector<std::weak_ptr<GestureRecognizer>> list;
        return list;
    }
    // Returns strong references in a separate list. The walks below run actions and delegates,
    // which may add, reset or release recognisers, and that must not disturb the loop. Entries
    // whose recogniser is gone are dropped on the way.
    static std::vector<std::shared_ptr<GestureRecognizer>> snapshot() {
        auto& list = members();
        std::vector<std::shared_ptr<GestureRecognizer>> result;
        result.reserve(list.size());
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const auto& weak) {
                                      auto r = weak.lock();
                                      if (r) result.push_back(r);
                                      return !r;
                                  }),
                   list.end());
        return result;
    }
    static void remove(const GestureRecognizer* recognizer) {
        auto& list = members();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const auto& weak) {
                                      auto r = weak.lock();
                                      return !r || r.get() == recognizer;
                                  }),
                   list.end());
    }
    static bool& flushScheduled() {
        static bool scheduled = false;
        return scheduled;
    }
    // Readiness is checked at each step, since an earlier `reset()` may have changed a later
    // recogniser.
    static void flushResets() {
        for (const auto& recognizer : snapshot()) {
            if (recognizer->readyForReset()) recognizer->resetNow();
        }
    }
    // Resets wait for the end of the event being delivered, or for the next turn of the loop.
    static void scheduleFlush() {
        if (Window::currentEvent() || flushScheduled()) return;
        flushScheduled() = true;
        RunLoop::main().perform([] {
            // Cleared before the resets run, so that a state reaching its end during one of them
            // can schedule another flush.
            flushScheduled() = false;
            flushResets();
        });
    }
    // One recognised requirement decides at once, while a Possible one only makes the answer Wait.
    // With one requirement Failed and another Possible the result is Wait; if the second then goes
    // to Ended it is Fail. Only arena members are asked, so a requirement that has seen no touch
    // since its last reset holds nobody back.
    static GestureWait waitFor(GestureRecognizer& recognizer) {
        bool wait = false;
        for (const auto& other : snapshot()) {
            if (other.get() == &recognizer || !recognizer.requiresFailureOf(*other)) continue;
            if (other->state_ == GestureState::Failed) continue;
            if (other->state_ == GestureState::Possible) {
                wait = true;
            } else {
                return GestureWait::Fail;  // it recognised
            }
        }
        return wait ? GestureWait::Wait : GestureWait::Free;
    }
};

const char* gestureStateName(GestureState state) {
    switch (state) {
        case GestureState::Possible: return "Possible";
        case GestureState::Began: return "Began";
        case GestureState::Changed: return "Changed";
        case GestureState::Ended: return "Ended";
        case GestureState::Cancelled: return "Cancelled";
        case GestureState::Failed: return "Failed";
    }
    return "Possible";
}

std::shared_ptr<GestureRecognizer> GestureRecognizer::create(Action action) {
    auto recognizer = std::make_shared<GestureRecognizer>();
    if (action) recognizer->addTarget(std::move(action));
    return recognizer;
}

GestureRecognizer::GestureRecognizer() = default;

// The timers are queued with this pointer as their key, so they are removed before the address
// stops being valid.
GestureRecognizer::~GestureRecognizer() { RunLoop::main().cancelPerforms(this); }

GestureRecognizer::TargetId GestureRecognizer::addTarget(Action action) {
    TargetId id = nextTargetId_++;
    targets_.emplace_back(id, std::move(action));
    return id;
}

void GestureRecognizer::removeTarget(TargetId id) {
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [&](const auto& t) { return t.first == id; }),
                   targets_.end());
}

void GestureRecognizer::removeAllTargets() { targets_.clear(); }

// A gesture under way is cancelled, so its targets hear of the end. One that is only following
// touches fails, which lets those waiting for it go on; its parked start is dropped first.
void GestureRecognizer::setEnabled(bool enabled) {
    if (!enabled && enabled_) {
        if (state_ == GestureState::Began || state_ == GestureState::Changed) {
            applyState(GestureState::Cancelled);
        } else if (state_ == GestureState::Possible && active_) {
            pendingState_ = GestureState::Possible;
            applyState(GestureState::Failed);
        }
    }
    enabled_ = enabled;
}

// The reference is weak, so two recognisers that name each other do not keep each other alive.
void GestureRecognizer::requireToFail(const std::shared_ptr<GestureRecognizer>& other) {
    if (!other || other.get() == this) return;
    // Asking again for one already waited for changes nothing (callers may ask on every touch);
    // recognisers that are gone leave the list on the way.
    std::erase_if(requiredToFail_, [](const std::weak_ptr<GestureRecognizer>& weak) { return weak.expired(); });
    for (const auto& weak : requiredToFail_) {
        if (weak.lock() == other) return;
    }
    requiredToFail_.push_back(other);
}

std::vector<std::shared_ptr<GestureRecognizer>> GestureRecognizer::requiredToFail() const {
    std::vector<std::shared_ptr<GestureRecognizer>> live;
    for (const auto& weak : requiredToFail_) {
        if (auto other = weak.lock()) live.push_back(std::move(other));
    }
    return live;
}

// State.

void GestureRecognizer::setState(GestureState state) {
    // An action or delegate called below may drop the last outside reference; this one keeps the
    // object alive until the method returns.
    auto keep = std::static_pointer_cast<GestureRecognizer>(shared_from_this());
    // A repeated Changed goes through because each one is reported to the targets; any other
    // repeat is ignored.
    if (state == state_ && state != GestureState::Changed) return;
    if (gestureIsFinal(state_)) {
        if (state == GestureState::Possible) resetNow();
        return;
    }
    // Only this step is arbitrated. A recogniser may leave through Began, to report changes later,
    // or go straight to Ended.
    bool leavingPossible = state_ == GestureState::Possible && (state == GestureState::Began || state == GestureState::Ended);
    if (leavingPossible) {
        // Already parked: the newer state replaces the old one and nobody is asked again. If Began
        // is parked and Ended follows, the targets later get a single Ended.
        if (pendingState_ != GestureState::Possible) {
            pendingState_ = state;
            return;
        }
        if (auto delegate = this->delegate(); delegate && !delegate->gestureRecognizerShouldBegin(*this)) {
            applyState(GestureState::Failed);
            return;
        }
        // A recogniser already running on a shared touch keeps it, unless a prevention hook on
        // either side declines or a delegate lets both run. `preventOthers` handles the opposite
        // direction, where the newcomer stops the rest.
        for (const auto& other : Arena::snapshot()) {
            if (other.get() == this) continue;
            bool recognizing = other->state_ == GestureState::Began || other->state_ == GestureState::Changed;
            if (recognizing && sharesTouchesWith(*other) && other->canPrevent(*this) && canBePreventedBy(*other) &&
                !mayRecognizeSimultaneouslyWith(*other)) {
                applyState(GestureState::Failed);
                return;
            }
        }
        switch (Arena::waitFor(*this)) {
            case GestureWait::Fail: applyState(GestureState::Failed); return;
            // The state stays Possible, so targets hear nothing until `didFail` takes up the
            // parked state.
            case GestureWait::Wait: pendingState_ = state; return;
            case GestureWait::Free: break;
        }
        applyState(state);
        return;
    }
    if (state_ == GestureState::Possible && state == GestureState::Changed) return;  // nothing began
    // Without this, a later failure elsewhere would find a parked start for a gesture that is
    // already over.
    if (state == GestureState::Failed || state == GestureState::Cancelled) pendingState_ = GestureState::Possible;
    applyState(state);
}

// Commits a state without asking anyone; callers have settled arbitration already. `state_` is set
// first because the walks below, and the nested calls they cause, judge this recogniser by it.
void GestureRecognizer::applyState(GestureState state) {
    auto keep = std::static_pointer_cast<GestureRecognizer>(shared_from_this());
    GestureState old = state_;
    state_ = state;
    bool recognizedNow = old == GestureState::Possible && (state == GestureState::Began || state == GestureState::Ended);
    // Rivals are failed or cancelled before this recogniser's own targets hear that it has begun.
    if (recognizedNow) didRecognize();
    // A cancellation is reported only if something had begun; failing is silent.
    bool sends = state == GestureState::Began || state == GestureState::Changed || state == GestureState::Ended ||
                 (state == GestureState::Cancelled && old != GestureState::Possible);
    if (sends) sendActions();
    // From here on the decisions use `state` and `old`, since an action may have moved `state_`
    // on.
    if (recognizedNow && cancelsTouchesInView_) Window::cancelTouchesForViews(touches_, Window::currentEvent());
    if (state == GestureState::Failed || (state == GestureState::Cancelled && old == GestureState::Possible)) didFail();
    if (gestureIsFinal(state)) Arena::scheduleFlush();
}

void GestureRecognizer::sendActions() {
    // Works on a copy, so an action may add or remove targets. One removed during the round is
    // still called in that round.
    auto targets = targets_;
    for (const auto& [id, action] : targets) {
        if (action) action(*this);
    }
}

// A requirement can come from the explicit list, from the overridable hooks of either recogniser
// or from either delegate; one yes is enough. The answer is worked out on each call, so a delegate
// may answer differently as the gesture goes on.
bool GestureRecognizer::requiresFailureOf(GestureRecognizer& other) {
    for (const auto& weak : requiredToFail_) {
        if (weak.lock().get() == &other) return true;
    }
    if (shouldRequireFailureOf(other) || other.shouldBeRequiredToFailBy(*this)) return true;
    if (auto d = delegate(); d && d->shouldRequireFailureOf(*this, other)) return true;
    if (auto d = other.delegate(); d && d->shouldBeRequiredToFailBy(other, *this)) return true;
    return false;
}

bool GestureRecognizer::isWaitingForFailures() { return Arena::waitFor(*this) == GestureWait::Wait; }

// Compares touches by identity and only among those still tracked, so a touch that either side has
// forgotten no longer links them.
bool GestureRecognizer::sharesTouchesWith(const GestureRecognizer& other) const {
    for (const auto& touch : touches_) {
        if (std::find(other.touches_.begin(), other.touches_.end(), touch) != other.touches_.end()) return true;
    }
    return false;
}

bool GestureRecognizer::mayRecognizeSimultaneouslyWith(GestureRecognizer& other) {
    if (auto d = delegate(); d && d->shouldRecognizeSimultaneously(*this, other)) return true;
    if (auto d = other.delegate(); d && d->shouldRecognizeSimultaneously(other, *this)) return true;
    return false;
}

// Each state is read when its turn comes, since stopping one recogniser can change others in the
// snapshot.
void GestureRecognizer::preventOthers() {
    for (const auto& other : Arena::snapshot()) {
        if (other.get() == this || gestureIsFinal(other->state_) || !sharesTouchesWith(*other)) continue;
        if (!canPrevent(*other) || !other->canBePreventedBy(*this) || mayRecognizeSimultaneouslyWith(*other)) continue;
        other->pendingState_ = GestureState::Possible;
        // One that never began fails silently; one in Began or Changed is cancelled, so its
        // targets learn that it stopped.
        other->applyState(other->state_ == GestureState::Possible ? GestureState::Failed : GestureState::Cancelled);
    }
}

// Failing a waiting recogniser runs its own `didFail`, so the outcome spreads along a chain: if C
// waits for B and B waits for this one, B fails here and C may then start.
void GestureRecognizer::didRecognize() {
    preventOthers();
    // Those that wait for this one to fail never will.
    for (const auto& other : Arena::snapshot()) {
        if (other.get() == this || other->state_ != GestureState::Possible || !other->requiresFailureOf(*this)) continue;
        other->pendingState_ = GestureState::Possible;
        other->applyState(GestureState::Failed);
    }
}

void GestureRecognizer::didFail() {
    // Those that waited for this one may now recognise.
    for (const auto& other : Arena::snapshot()) {
        if (other.get() == this || other->state_ != GestureState::Possible ||
            other->pendingState_ == GestureState::Possible) {
            continue;
        }
        // Another requirement may still be open. If C waits for A and B, the failure of A still
        // gives Wait; when B fails too, the answer is Free and C's parked state is applied.
        switch (Arena::waitFor(*other)) {
            case GestureWait::Free: {
                // The parked state is taken out before it is applied, because `applyState` runs
                // actions and further walks that must not find it still waiting.
                GestureState pending = other->pendingState_;
                other->pendingState_ = GestureState::Possible;
                other->applyState(pending);
                break;
            }
            case GestureWait::Fail:
                other->pendingState_ = GestureState::Possible;
                other->applyState(GestureState::Failed);
                break;
            case GestureWait::Wait: break;
        }
    }
    // Comes last, after the waiting recognisers have had their chance to start.
    Window::releaseHeldTouches(Window::currentEvent());
}

// Touches.

bool GestureRecognizer::acceptsNewTouches() const {
    // A parked start already stands for a finished decision, so no further touch may join it. A
    // gesture in Began or Changed can still take more fingers.
    return enabled_ && pendingState_ == GestureState::Possible &&
           (state_ == GestureState::Possible || state_ == GestureState::Began || state_ == GestureState::Changed);
}

// `seen_` keeps the plain pointer after the touch itself is forgotten, until the reset. `active_`
// makes sure the recogniser enters the arena once per gesture, however many touches it follows.
void GestureRecognizer::trackTouch(const std::shared_ptr<Touch>& touch) {
    touches_.push_back(touch);
    seen_.push_back(touch.get());
    if (!active_) {
        active_ = true;
        Arena::members().push_back(std::static_pointer_cast<GestureRecognizer>(shared_from_this()));
    }
}

void GestureRecognizer::forgetTouch(const Touch* touch) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const auto& t) { return t.get() == touch; });
    if (it == touches_.end()) return;
    // Taken while the leaving touch still counts, so that once the last one is gone `locationIn`
    // can still tell where the gesture ended.
    lastLocationInWindow_ = gestureCentroid(touches_, false, lastLocationInWindow_);
    touches_.erase(it);
}

// Cuts the link on both sides: the touch leaves this recogniser, and this recogniser leaves the
// touch's list along with any that are gone.
void GestureRecognizer::ignoreTouch(const std::shared_ptr<Touch>& touch) {
    if (!touch) return;
    forgetTouch(touch.get());
    auto& list = touch->recognizers_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& weak) {
                                  auto r = weak.lock();
                                  return !r || r.get() == this;
                              }),
               list.end());
}

// The pointer is only compared, not followed, so it may belong to a touch that has since been
// released.
bool GestureRecognizer::hasSeenTouch(const Touch* touch) const {
    return std::find(seen_.begin(), seen_.end(), touch) != seen_.end();
}

// The centroid is in window coordinates, and is returned as such when `view` is null.
Point GestureRecognizer::locationIn(const View* view) const {
    Point p = gestureCentroid(touches_, false, lastLocationInWindow_);
    return view ? view->convertPointFrom(p, nullptr) : p;
}

Point GestureRecognizer::locationOfTouch(std::size_t index, const View* view) const {
    // An index past the end falls back to the centroid rather than reading outside the list.
    if (index >= touches_.size()) return locationIn(view);
    return touches_[index]->locationIn(view);
}

std::size_t GestureRecognizer::numberOfTouches() const { return touches_.size(); }

// A lifted touch stays in `touches_` until it is forgotten, so this can be lower than
// `numberOfTouches()`.
std::size_t GestureRecognizer::liveTouchCount() const {
    return static_cast<std::size_t>(std::count_if(touches_.begin(), touches_.end(), [](const auto& t) {
        return t->phase() != TouchPhase::Ended && t->phase() != TouchPhase::Cancelled;
    }));
}

// Falls back in two steps: the touches still down, then all tracked touches, then the last
// recorded location.
Point GestureRecognizer::liveCentroidInWindow() const {
    Point all = gestureCentroid(touches_, false, lastLocationInWindow_);
    return gestureCentroid(touches_, true, all);
}

// The hooks do nothing by default, so a subclass overrides only those it needs.
void GestureRecognizer::touchesBegan(const TouchSet&, const Event&) {}
void GestureRecognizer::touchesMoved(const TouchSet&, const Event&) {}
void GestureRecognizer::touchesEnded(const TouchSet&, const Event&) {}
void GestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {}
void GestureRecognizer::reset() {}

// By default a recogniser prevents every other and can be prevented by any, and no failure
// requirement arises from its class.
bool GestureRecognizer::canPrevent(const GestureRecognizer&) const { return true; }
bool GestureRecognizer::canBePreventedBy(const GestureRecognizer&) const { return true; }
bool GestureRecognizer::shouldRequireFailureOf(const GestureRecognizer&) const { return false; }
bool GestureRecognizer::shouldBeRequiredToFailBy(const GestureRecognizer&) const { return false; }

// Life cycle.

bool GestureRecognizer::readyForReset() const { return gestureIsFinal(state_) && touches_.empty(); }

// Sends no actions, so a running gesture must be cancelled first if its targets are to know.
// Clearing `active_` together with the arena entry lets the next `trackTouch` enter it again. The
// subclass hook `reset()` runs last and finds the shared state already cleared.
void GestureRecognizer::resetNow() {
    auto keep = std::static_pointer_cast<GestureRecognizer>(shared_from_this());
    state_ = GestureState::Possible;
    pendingState_ = GestureState::Possible;
    touches_.clear();
    seen_.clear();
    active_ = false;
    cancelDelayedWork();
    Arena::remove(this);
    reset();
}

// Once all touches are up, a recogniser that is still Possible, with nothing parked and no delayed
// work, has nothing left to recognise from. Failing it releases those waiting for it. One with
// delayed work is left alone, as its timer may still decide.
void GestureRecognizer::endOfEvent(bool allTouchesUp) {
    if (allTouchesUp) {
        for (const auto& recognizer : Arena::snapshot()) {
            if (recognizer->state_ == GestureState::Possible && recognizer->pendingState_ == GestureState::Possible &&
                recognizer->touches_.empty() && !recognizer->hasDelayedWork()) {
                recognizer->applyState(GestureState::Failed);
            }
        }
    }
    // Runs after the failures above, so those recognisers are reset in the same pass.
    Arena::flushResets();
}

// Ends the gesture at once, whatever its state. Unlike a flush, it resets even while touches are
// still tracked.
void GestureRecognizer::abandon() {
    if (!active_ && state_ == GestureState::Possible) return;
    auto keep = std::static_pointer_cast<GestureRecognizer>(shared_from_this());
    if (state_ == GestureState::Began || state_ == GestureState::Changed) {
        applyState(GestureState::Cancelled);
    } else if (state_ == GestureState::Possible) {
        pendingState_ = GestureState::Possible;
        applyState(GestureState::Failed);
    }
    resetNow();
}

void GestureRecognizer::attachToView(const std::shared_ptr<View>& view) { view_ = view; }

void GestureRecognizer::detachFromView() {
    // Must precede clearing `view_`, so that actions sent by the cancellation still find the view.
    abandon();
    view_.reset();
}

// Needs a recogniser owned by a `shared_ptr`, so it cannot be called from a constructor. The
// queued call holds only a weak reference and does not prolong the recogniser's life.
void GestureRecognizer::performAfter(double seconds, std::function<void()> work) {
    ++pendingWork_;
    std::weak_ptr<GestureRecognizer> weak = std::static_pointer_cast<GestureRecognizer>(shared_from_this());
    std::uint64_t generation = workGeneration_;
    RunLoop::main().performAfter(
        seconds,
        [weak, generation, work = std::move(work)] {
            auto self = weak.lock();
            // Work from an earlier gesture does nothing: if it was queued at generation 3 and a
            // reset has moved the counter to 4, it returns here.
            if (!self || self->workGeneration_ != generation) return;
            // Counted down before the work runs, so the work no longer counts itself as pending if
            // it queues more or resets the recogniser.
            if (self->pendingWork_ > 0) --self->pendingWork_;
            work();
        },
        this);
}

// The new generation disables any callback that still gets to run, and `cancelPerforms` takes the
// queued ones off the loop.
void GestureRecognizer::cancelDelayedWork() {
    ++workGeneration_;
    if (pendingWork_ > 0) RunLoop::main().cancelPerforms(this);
    pendingWork_ = 0;
}

}  // namespace platform::ui
