/*
 * Keeps the app's visible windows in order, tracks which one is key, and carries touch and motion
 * events to recognisers and views. All windows share one registry, which also holds the touches
 * waiting for delivery and the last tap. A touch event passes through sendEvent in fixed stages:
 * new touches get a view and recognisers, recognisers hear the event, views hear it, and finished
 * touches are dropped. Recognisers come before views so that they can hold back or cancel what a
 * view would hear; cancelTouchesForViews and releaseHeldTouches settle those touches.
 */
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ThreadChecker.h"
#include "platform/ui/Event.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "platform/ui/Screen.h"

namespace platform::ui {

namespace {

struct WindowRegistry {
    // Strong references: a shown window stays alive until it is hidden, even if nobody else holds
    // it. The key window below is held weakly.
    std::vector<std::shared_ptr<Window>> visible;  // in the order shown
    std::weak_ptr<Window> key;
    Window::RootViewControllerHook rootHook;
    std::weak_ptr<Responder> applicationResponder;
    // Borrowed, not owned: it points at the caller's event and is set only while a touch event is
    // being sent.
    const Event* currentEvent = nullptr;
    // Touches whose delivery to their views waits for recognisers that delay touches.
    TouchSet heldTouches;
    // The last tap, to count taps in a row.
    Point lastTapLocation;
    // Far in the past, so that the first touch is not taken for a second tap: at time 0 the gap is
    // 1e9 seconds, well over the 0.35 allowed.
    double lastTapTime = -1e9;
    std::size_t lastTapCount = 0;
};

WindowRegistry& windowRegistry() {
    static WindowRegistry registry;
    return registry;
}

// Sorts a copy from lowest to highest, leaving the order shown untouched. The sort is stable, so
// among equal levels the window shown last is on top: A (level 0), B (level 1), C (level 0) give
// A, C, B. Callers that want the topmost first walk it backwards.
std::vector<std::shared_ptr<Window>> windowsByLevel() {
    auto windows = windowRegistry().visible;
    std::stable_sort(windows.begin(), windows.end(),
                     [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
    return windows;
}

bool windowTouchIsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }

// Keeps the event being delivered visible to recognisers, and lets recognisers reset once the
// event is over.
class WindowDispatchScope {
public:
    // The earlier event is remembered, so an event sent from within another's delivery gives the
    // outer one back when it is done.
    explicit WindowDispatchScope(const Event& event) : previous_(windowRegistry().currentEvent) {
        windowRegistry().currentEvent = &event;
    }
    ~WindowDispatchScope() { windowRegistry().currentEvent = previous_; }
    WindowDispatchScope(const WindowDispatchScope&) = delete;
    WindowDispatchScope& operator=(const WindowDispatchScope&) = delete;

private:
    const Event* previous_;
};

}  // namespace

std::shared_ptr<Window> Window::create(const Rect& frame) { return std::make_shared<Window>(frame); }
std::shared_ptr<Window> Window::create() { return create(Screen::main().bounds()); }

// Goes to the layer because setHidden() asks for a shared pointer to this window, and none exists
// during construction.
Window::Window(const Rect& frame) : View(frame) {
    // Windows start hidden, as on the device.
    layer()->setHidden(true);
}

Window::~Window() = default;

// A window is its own window. The answer is null while no shared_ptr owns it, as in its
// constructor and destructor.
std::shared_ptr<Window> Window::window() const {
    auto self = weak_from_this().lock();
    return self ? std::static_pointer_cast<Window>(std::const_pointer_cast<Object>(self)) : nullptr;
}

void Window::makeKeyAndVisible() {
    platform::assertMainThread("Window::makeKeyAndVisible");
    setHidden(false);
    makeKeyWindow();
}

// Only records the key; showing the window is left to setHidden().
void Window::makeKeyWindow() { windowRegistry().key = sharedAs<Window>(); }

bool Window::isKeyWindow() const { return windowRegistry().key.lock().get() == this; }

void Window::setHidden(bool hidden) {
    View::setHidden(hidden);
    auto& registry = windowRegistry();
    // Also keeps the window alive below, where erasing it from the registry may drop the last
    // other reference.
    auto self = sharedAs<Window>();
    auto it = std::find(registry.visible.begin(), registry.visible.end(), self);
    if (!hidden) {
        // Showing a window that is already visible keeps its place. Hiding it and showing it again
        // puts it last, on top of its level.
        if (it == registry.visible.end()) {
            registry.visible.push_back(self);
            scheduleLayoutPass();
        }
        return;
    }
    if (it != registry.visible.end()) registry.visible.erase(it);
    // Reached after the window has left the visible list, so it cannot be chosen as its own
    // successor. Hiding a window that is not key leaves the key where it is.
    if (registry.key.lock() == self) {
        // The key passes to the topmost window of the normal level, else to the topmost.
        registry.key.reset();
        auto windows = windowsByLevel();
        for (auto w = windows.rbegin(); w != windows.rend(); ++w) {
            if ((*w)->windowLevel() == kLevelNormal) {
                registry.key = *w;
                break;
            }
        }
        // Only when no window of the normal level is visible. If none is visible at all, there is
        // no key window.
        if (registry.key.expired() && !windows.empty()) registry.key = windows.back();
    }
}

// Nothing needs sorting here, since windowsByLevel() reads the levels each time it is called.
void Window::setWindowLevel(double level) { windowLevel_ = level; }

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    platform::assertMainThread("Window::setRootViewController");
    // Keeps the old controller alive until the hook has seen it. The new one is already in place
    // when the hook runs.
    auto previous = std::move(rootViewController_);
    rootViewController_ = std::move(controller);
    // Called through a copy, so the hook may install another hook while it runs without destroying
    // itself.
    auto hook = windowRegistry().rootHook;
    if (hook) hook(*this, previous);
}

void Window::setRootViewControllerHook(RootViewControllerHook hook) { windowRegistry().rootHook = std::move(hook); }

// The chain goes on to the view's delegate if it has one, else to the application's responder,
// which may be null.
std::shared_ptr<Responder> Window::nextResponder() const {
    if (auto delegate = viewDelegate()) return delegate;
    return windowRegistry().applicationResponder.lock();
}

void Window::setApplicationResponder(std::weak_ptr<Responder> responder) {
    windowRegistry().applicationResponder = std::move(responder);
}

void Window::setFirstResponder(const std::shared_ptr<Responder>& responder) { firstResponder_ = responder; }

std::vector<std::shared_ptr<Window>> Window::visibleWindows() { return windowsByLevel(); }

std::shared_ptr<Window> Window::keyWindow() { return windowRegistry().key.lock(); }

std::shared_ptr<Window> Window::windowAt(Point screenPoint) {
    auto windows = windowsByLevel();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        Point local = (*it)->layer()->convertPointFrom(screenPoint, nullptr);
        // A window whose hitTest finds nothing lets the point through to the one below it.
        if ((*it)->hitTest(local, nullptr)) return *it;
    }
    return nullptr;
}

void Window::layoutVisibleWindows() {
    // Walks a copy of the list, so a layout that shows or hides windows does not disturb the loop.
    for (const auto& window : windowsByLevel()) window->layoutIfNeeded();
}

void Window::resetForTesting() {
    auto& registry = windowRegistry();
    auto windows = registry.visible;
    registry.visible.clear();
    // Calls the base version, since the window's own setHidden() would search the registry and
    // hand the key on. The copy keeps the windows alive after the list is cleared.
    for (const auto& window : windows) window->View::setHidden(true);
    registry.key.reset();
    registry.applicationResponder.reset();
    registry.heldTouches.clear();
    registry.lastTapTime = -1e9;
    registry.lastTapCount = 0;
}

// Null outside the delivery of touches, and not set for motion events, which sendEvent handles
// before it sets the event.
const Event* Window::currentEvent() { return windowRegistry().currentEvent; }

void Window::describeProperties(std::vector<std::string>& items) const {
    View::describeProperties(items);
    if (windowLevel_ != kLevelNormal) items.push_back("level = " + std::to_string(static_cast<long long>(windowLevel_)));
    if (isKeyWindow()) items.push_back("key = YES");
}

// Events.

void Window::sendEvent(const Event& event) {
    platform::assertMainThread("Window::sendEvent");
    auto self = sharedAs<Window>();
    if (event.type() == EventType::Motion) {
        std::shared_ptr<Responder> target = firstResponder();
        // Without a first responder the window itself takes the motion. Its beginning and end are
        // reported back to back from the one event.
        if (!target) target = self;
        target->motionBegan(event.subtype(), &event);
        target->motionEnded(event.subtype(), &event);
        return;
    }
    if (event.type() != EventType::Touches) return;

    WindowDispatchScope scope(event);
    auto& registry = windowRegistry();
    TouchSet touches = event.touchesForWindow(this);

    // Posted once per event, even when several fingers land together.
    if (std::any_of(touches.begin(), touches.end(), [](const auto& touch) { return touch->phase_ == TouchPhase::Began; }))
        NotificationCenter::defaultCenter().post(Application::kUserEventNotification, self);

    // Touches that begin: find their view and the recognisers that will see them.
    for (const auto& touch : touches) {
        // A touch that already has a window was set up by an earlier event and is not set up
        // twice.
        if (touch->phase_ != TouchPhase::Began || !touch->window_.expired()) continue;
        touch->window_ = self;
        auto hit = hitTest(touch->location_, &event);
        if (hit) {
            for (const auto& other : activeTouches_) {
                auto otherView = other->view();
                // Either side can be the exclusive one. With a finger on exclusive view A, a
                // second finger on B gets no view; a second finger on A passes this check.
                if (otherView && otherView != hit && (otherView->isExclusiveTouch() || hit->isExclusiveTouch())) {
                    hit = nullptr;  // an exclusive view keeps the screen to itself
                    break;
                }
            }
        }
        touch->view_ = hit;
        // A count that is already set is kept. Otherwise a touch within 45 points and 0.35 seconds
        // of the last tap's end continues the row: after a single tap at (100, 100), a touch at
        // (120, 120) 0.2 seconds later is about 28 away and counts 2, while one at (130, 140) is
        // 50 away and counts 1.
        if (touch->tapCount_ == 0) {
            double dx = touch->location_.x - registry.lastTapLocation.x;
            double dy = touch->location_.y - registry.lastTapLocation.y;
            bool near = std::hypot(dx, dy) <= 45 && touch->timestamp_ - registry.lastTapTime <= 0.35;
            touch->tapCount_ = near ? registry.lastTapCount + 1 : 1;
        }
        // A touch without a view is still listed as active until it is over, but no recogniser or
        // view hears of it.
        activeTouches_.push_back(touch);
        if (!hit) continue;
        // Climbs from the touched view to this window, so recognisers of inner views are attached
        // first. The window's own are included, because the loop stops only after visiting it.
        for (View* view = hit.get(); view;) {
            for (const auto& recognizer : view->gestureRecognizers()) {
                if (!recognizer->acceptsNewTouches()) continue;
                // A refusal holds for the whole touch: the recogniser is not attached and hears
                // none of its later phases.
                if (auto delegate = recognizer->delegate(); delegate && !delegate->shouldReceiveTouch(*recognizer, *touch)) {
                    continue;
                }
                recognizer->trackTouch(touch);
                touch->recognizers_.push_back(recognizer);
            }
            if (view == this) break;
            auto super = view->superview();
            view = super.get();
        }
    }

    // Recognisers first, each with its touches of each phase.
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    for (const auto& touch : touches) {
        for (const auto& recognizer : touch->gestureRecognizers()) {
            // A recogniser following several fingers is listed once, so it gets them together in
            // one call per phase.
            if (std::find(recognizers.begin(), recognizers.end(), recognizer) == recognizers.end()) {
                recognizers.push_back(recognizer);
            }
        }
    }
    for (const auto& recognizer : recognizers) {
        for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Cancelled}) {
            // Read again for each phase, because handling the one before may have changed it. A
            // recogniser that has finished, failed or is waiting to be recognised gets nothing
            // more from this event. Stationary touches are not reported to recognisers, though
            // views do hear them.
            GestureState state = recognizer->state();
            bool receives = recognizer->isEnabled() &&
                            ((state == GestureState::Possible && !recognizer->isPendingRecognition()) ||
                             state == GestureState::Began || state == GestureState::Changed);
            if (!receives) break;
            TouchSet subset;
            for (const auto& touch : touches) {
                if (touch->phase_ != phase) continue;
                const auto& tracked = recognizer->trackedTouches();
                if (std::find(tracked.begin(), tracked.end(), touch) != tracked.end()) subset.push_back(touch);
            }
            if (subset.empty()) continue;
            switch (phase) {
                case TouchPhase::Began: recognizer->touchesBegan(subset, event); break;
                case TouchPhase::Moved: recognizer->touchesMoved(subset, event); break;
                case TouchPhase::Ended: recognizer->touchesEnded(subset, event); break;
                default: recognizer->touchesCancelled(subset, event); break;
            }
        }
    }

    // Then the views.
    deliverTouchesToViews(event, touches);

    // Touches that are over leave their recognisers and the window.
    for (const auto& touch : touches) {
        if (!windowTouchIsOver(touch->phase_)) continue;
        // A cancelled touch does not count as a tap, so the row continues from the last one that
        // ended.
        if (touch->phase_ == TouchPhase::Ended) {
            registry.lastTapLocation = touch->location_;
            registry.lastTapTime = touch->timestamp_;
            registry.lastTapCount = touch->tapCount_;
        }
        // Done last: the delivery above looks touches up in the recogniser's tracked list, so
        // forgetting them sooner would lose their Ended or Cancelled phase.
        for (const auto& recognizer : touch->gestureRecognizers()) recognizer->forgetTouch(touch.get());
        activeTouches_.erase(std::remove(activeTouches_.begin(), activeTouches_.end(), touch), activeTouches_.end());
    }
    // The flag tells the recognisers whether this window's last finger has been lifted. The
    // current event is still set at this point.
    GestureRecognizer::endOfEvent(activeTouches_.empty());
}

void Window::deliverTouchesToViews(const Event& event, const TouchSet& touches) {
    auto& registry = windowRegistry();
    // Each view is listed once and held strongly, so it survives callbacks that take it out of the
    // window. Touches without a view drop out here.
    std::vector<std::shared_ptr<View>> views;
    for (const auto& touch : touches) {
        auto view = touch->view();
        if (view && std::find(views.begin(), views.end(), view) == views.end()) views.push_back(view);
    }
    for (const auto& view : views) {
        for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended,
                                 TouchPhase::Cancelled}) {
            TouchSet subset;
            for (const auto& touch : touches) {
                // The cancelled mark is read for each phase, so a cancellation made by an earlier
                // callback takes effect within the same event.
                if (touch->phase_ != phase || touch->view() != view || touch->cancelledForView_) continue;
                if (phase == TouchPhase::Began) {
                    if (!view->isMultipleTouchEnabled()) {
                        bool another = std::any_of(activeTouches_.begin(), activeTouches_.end(), [&](const auto& t) {
                            return t != touch && t->view() == view && t->viewSawBegan_ && !t->cancelledForView_;
                        });
                        // If two fingers land together on a single-touch view, the first is
                        // already in the subset and the second is refused. The mark stays on the
                        // touch, so its later phases are skipped too.
                        if (another || !subset.empty()) {
                            touch->cancelledForView_ = true;  // the view follows one finger only
                            continue;
                        }
                    }
                    bool delayed = false;
                    for (const auto& recognizer : touch->gestureRecognizers()) {
                        // One recogniser that delays touches and is still undecided is enough to
                        // hold the touch back.
                        if (recognizer->delaysTouchesBegan() && recognizer->state() == GestureState::Possible) delayed = true;
                    }
                    if (delayed) {
                        touch->deliveryHeld_ = true;
                        registry.heldTouches.push_back(touch);
                    }
                }
                if (touch->deliveryHeld_) {
                    // While the touch is held its phases queue up in order, say Began, Moved,
                    // Ended, for releaseHeldTouches() to replay. Only the phase is stored, not
                    // where the touch was.
                    touch->heldPhases_.push_back(phase);
                    continue;
                }
                if (phase == TouchPhase::Began) touch->viewSawBegan_ = true;
                // A view that was not told of a touch's beginning is not told of its later phases
                // either.
                if (phase != TouchPhase::Began && !touch->viewSawBegan_) continue;
                subset.push_back(touch);
            }
            if (!subset.empty()) deliverToView(*view, phase, subset, &event);
        }
    }
}

void Window::deliverToView(View& view, TouchPhase phase, const TouchSet& touches, const Event* event) {
    // The callback may remove the view from its parent, so a reference is held until it returns.
    auto keep = view.sharedAs<View>();
    switch (phase) {
        case TouchPhase::Began: view.touchesBegan(touches, event); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: view.touchesMoved(touches, event); break;
        case TouchPhase::Ended: view.touchesEnded(touches, event); break;
        case TouchPhase::Cancelled: view.touchesCancelled(touches, event); break;
    }
}

void Window::cancelTouchesForViews(const TouchSet& touches, const Event* event) {
    auto& registry = windowRegistry();
    std::vector<std::pair<std::shared_ptr<View>, TouchSet>> byView;
    for (const auto& touch : touches) {
        // A touch is cancelled once; a repeated call passes over it.
        if (touch->cancelledForView_) continue;
        touch->cancelledForView_ = true;
        if (touch->deliveryHeld_) {
            // The view never heard of it: it hears nothing now either.
            touch->deliveryHeld_ = false;
            touch->heldPhases_.clear();
            registry.heldTouches.erase(std::remove(registry.heldTouches.begin(), registry.heldTouches.end(), touch),
                                       registry.heldTouches.end());
            continue;
        }
        auto view = touch->view();
        if (!view || !touch->viewSawBegan_) continue;
        // Grouped so that each view gets a single call: two touches on A and one on B give A one
        // call with two touches and B one call with one.
        auto it = std::find_if(byView.begin(), byView.end(), [&](const auto& p) { return p.first == view; });
        if (it == byView.end()) {
            byView.push_back({view, {touch}});
        } else {
            it->second.push_back(touch);
        }
    }
    // Runs after all the touches are marked, so a callback that leads back here does not cancel
    // them a second time.
    for (auto& [view, set] : byView) view->touchesCancelled(set, event);
}

void Window::releaseHeldTouches(const Event* event) {
    auto& registry = windowRegistry();
    // A copy, because the loop and the callbacks it makes take touches out of the registry's list.
    auto held = registry.heldTouches;
    for (const auto& touch : held) {
        // An earlier callback in this loop may already have cancelled or released this touch.
        if (!touch->deliveryHeld_) continue;
        bool stillDelayed = false;
        for (const auto& recognizer : touch->gestureRecognizers()) {
            // Stricter than the test that first held the touch: an undecided recogniser that has
            // not seen the touch no longer holds it back.
            if (recognizer->delaysTouchesBegan() && recognizer->state() == GestureState::Possible &&
                recognizer->hasSeenTouch(touch.get())) {
                stillDelayed = true;
            }
        }
        if (stillDelayed) continue;
        // Cleared before the replay, so that a call coming back here from a callback does not
        // replay the touch again.
        touch->deliveryHeld_ = false;
        registry.heldTouches.erase(std::remove(registry.heldTouches.begin(), registry.heldTouches.end(), touch),
                                   registry.heldTouches.end());
        auto phases = std::move(touch->heldPhases_);
        touch->heldPhases_.clear();
        auto view = touch->view();
        if (!view) continue;
        for (TouchPhase phase : phases) {
            // A callback during the replay can cancel the touch, and the phases left are then
            // dropped.
            if (touch->cancelledForView_) break;
            // Set before the call, because cancelTouchesForViews() sends touchesCancelled only to
            // a view that saw the beginning, and the callback itself may cause the cancellation.
            if (phase == TouchPhase::Began) touch->viewSawBegan_ = true;
            TouchSet one{touch};
            switch (phase) {
                case TouchPhase::Began: view->touchesBegan(one, event); break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary: view->touchesMoved(one, event); break;
                case TouchPhase::Ended: view->touchesEnded(one, event); break;
                case TouchPhase::Cancelled: view->touchesCancelled(one, event); break;
            }
        }
    }
}

}  // namespace platform::ui
