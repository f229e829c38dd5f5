/*
 * Turns touches into control events and runs the actions registered for them. One touch is
 * followed from touchesBegan until it ends, is cancelled or the control is disabled; tracking_
 * says whether the subclass hooks still want it, and touchInside_ where it last was. Both the
 * touch handlers and sendActionsForControlEvents hold a strong reference to the control, since an
 * action may drop the last outside one. Any action may also change this state, so the handlers
 * check it again after sending.
 */
#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/ui/Event.h"
#include "platform/ui/Touch.h"

namespace platform::ui {

std::shared_ptr<Control> Control::create(const Rect& frame) { return std::make_shared<Control>(frame); }

Control::Control(const Rect& frame) : View(frame) {}

Control::~Control() = default;

// Ids count upwards and are not reused after a removal, so a stale id can't hit a newer action.
// Adding the same callable twice makes two entries, and both run.
Control::ActionId Control::addAction(ControlEvents events, Action action) {
    ActionId id = nextActionId_++;
    actions_.push_back({id, events, std::move(action), {}});
    return id;
}

// The target is kept for callers of actions(); sending ignores it.
Control::ActionId Control::addAction(ControlEvents events, Action action, ActionTarget target) {
    ActionId id = nextActionId_++;
    actions_.push_back({id, events, std::move(action), std::move(target)});
    return id;
}

std::vector<Control::RegisteredAction> Control::actions(ControlEvents events) const {
    std::vector<RegisteredAction> found;
    for (const auto& e : actions_)
        if (hasAnyEvent(e.events, events)) found.push_back({e.id, e.events, e.action, e.target});
    return found;
}

void Control::removeAction(ActionId id) {
    std::erase_if(actions_, [id](const Entry& e) { return e.id == id; });
}

// An entry that matches goes as a whole, even if it was registered for further events too.
void Control::removeActions(ControlEvents events) {
    std::erase_if(actions_, [events](const Entry& e) { return hasAnyEvent(e.events, events); });
}

ControlEvents Control::allControlEvents() const {
    ControlEvents all = ControlEvents::None;
    for (const auto& e : actions_) all = all | e.events;
    return all;
}

std::size_t Control::actionCount(ControlEvents events) const {
    return static_cast<std::size_t>(
        std::count_if(actions_.begin(), actions_.end(), [events](const Entry& e) { return hasAnyEvent(e.events, events); }));
}

void Control::sendActionsForControlEvents(ControlEvents events, const Event* event) {
    // Actions may remove actions (their own included) or release the control: work on a list
    // of ids and look each one up again before running it.
    auto self = sharedAs<Control>();
    std::vector<ActionId> ids;
    for (const auto& e : actions_) {
        if (hasAnyEvent(e.events, events)) ids.push_back(e.id);
    }
    for (ActionId id : ids) {
        auto it = std::find_if(actions_.begin(), actions_.end(), [id](const Entry& e) { return e.id == id; });
        // Skips entries removed by an earlier action and those without a callable. Actions added
        // during the loop are not in ids, so they wait for the next send.
        if (it == actions_.end() || !it->action) continue;
        // Runs a copy, because an action that removes itself would otherwise destroy the callable
        // while it is executing.
        Action action = it->action;
        action(*this, event);
    }
}

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Disabling in mid-touch forgets the touch without calling cancelTracking or sending
    // TouchCancel. The fields are set directly so that stateDidChange runs once, below, for the
    // whole change.
    if (!enabled) {
        highlighted_ = false;
        tracking_ = false;
        trackedTouch_.reset();
    }
    stateDidChange();
}

void Control::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    stateDidChange();
}

ControlState Control::state() const {
    ControlState s = ControlState::Normal;
    if (highlighted_) s = s | ControlState::Highlighted;
    if (!enabled_) s = s | ControlState::Disabled;
    if (selected_) s = s | ControlState::Selected;
    return s;
}

void Control::setContentHorizontalAlignment(ControlContentHorizontalAlignment a) {
    horizontalAlignment_ = a;
    setNeedsLayout();
}

void Control::setContentVerticalAlignment(ControlContentVerticalAlignment a) {
    verticalAlignment_ = a;
    setNeedsLayout();
}

void Control::stateDidChange() { setNeedsDisplay(); }

// Negative insets enlarge the bounds, so a finger may stray kTouchInsideMargin past an edge and
// still count as inside.
bool Control::trackingPointInside(Point point) const {
    return bounds().insetBy(-kTouchInsideMargin, -kTouchInsideMargin).contains(point);
}

bool Control::beginTracking(const Touch&, const Event*) { return true; }
bool Control::continueTracking(const Touch&, const Event*) { return true; }
void Control::endTracking(const Touch*, const Event*) {}
void Control::cancelTracking(const Event*) {}

void Control::touchesBegan(const TouchSet& touches, const Event* event) {
    if (!enabled_ || touches.empty()) {
        View::touchesBegan(touches, event);
        return;
    }
    if (trackedTouch_) return;  // one finger tracks at a time
    auto self = sharedAs<Control>();
    trackedTouch_ = touches.front();
    tracking_ = true;
    touchInside_ = true;
    setHighlighted(true);
    ControlEvents events = ControlEvents::TouchDown;
    // A second tap sends TouchDown and TouchDownRepeat in one call, so an action registered for
    // both runs once.
    if (trackedTouch_->tapCount() > 1) events = events | ControlEvents::TouchDownRepeat;
    sendActionsForControlEvents(events, event);
    // tracking_ must be tested first: an action that has just disabled the control leaves
    // trackedTouch_ null. If beginTracking refuses, the touch stays recorded, so it still blocks
    // other fingers, but its moves and its end send no actions.
    if (tracking_ && !beginTracking(*trackedTouch_, event)) {
        tracking_ = false;
        setHighlighted(false);
    }
}

void Control::touchesMoved(const TouchSet& touches, const Event* event) {
    if (!trackedTouch_) {
        // A disabled control passes the touch on to View; an enabled one that follows no touch
        // drops it.
        if (!enabled_) View::touchesMoved(touches, event);
        return;
    }
    if (std::find(touches.begin(), touches.end(), trackedTouch_) == touches.end()) return;
    auto self = sharedAs<Control>();
    bool wasInside = touchInside_;
    touchInside_ = trackingPointInside(trackedTouch_->locationIn(this));
    if (!tracking_) return;
    setHighlighted(touchInside_);
    ControlEvents events = touchInside_ ? ControlEvents::TouchDragInside : ControlEvents::TouchDragOutside;
    // Crossing the edge adds to the drag event: leaving sends TouchDragOutside with TouchDragExit,
    // and coming back sends TouchDragInside with TouchDragEnter.
    if (wasInside != touchInside_) {
        events = events | (touchInside_ ? ControlEvents::TouchDragEnter : ControlEvents::TouchDragExit);
    }
    sendActionsForControlEvents(events, event);
    // The actions may have disabled the control, so both fields are checked again before the touch
    // is dereferenced.
    if (tracking_ && trackedTouch_ && !continueTracking(*trackedTouch_, event)) {
        tracking_ = false;
        setHighlighted(false);
    }
}

void Control::touchesEnded(const TouchSet& touches, const Event* event) {
    if (!trackedTouch_) {
        if (!enabled_) View::touchesEnded(touches, event);
        return;
    }
    if (std::find(touches.begin(), touches.end(), trackedTouch_) == touches.end()) return;
    auto self = sharedAs<Control>();
    // The touch moves to a local and the tracking state is cleared before any callback, so
    // endTracking and the actions find the control free for a new touch.
    auto touch = std::move(trackedTouch_);
    trackedTouch_.reset();
    touchInside_ = trackingPointInside(touch->locationIn(this));
    bool wasTracking = tracking_;
    tracking_ = false;
    // The hook runs before the highlight drops and before the TouchUp actions, so what a subclass
    // settles here is in place when they run.
    if (wasTracking) endTracking(touch.get(), event);
    setHighlighted(false);
    if (wasTracking) {
        sendActionsForControlEvents(touchInside_ ? ControlEvents::TouchUpInside : ControlEvents::TouchUpOutside, event);
    }
}

void Control::touchesCancelled(const TouchSet& touches, const Event* event) {
    if (!trackedTouch_) {
        if (!enabled_) View::touchesCancelled(touches, event);
        return;
    }
    auto self = sharedAs<Control>();
    trackedTouch_.reset();
    bool wasTracking = tracking_;
    tracking_ = false;
    touchInside_ = false;
    if (wasTracking) cancelTracking(event);
    setHighlighted(false);
    // Sent even when tracking had been refused earlier, unlike the TouchUp events.
    sendActionsForControlEvents(ControlEvents::TouchCancel, event);
}

AccessibilityTraits Control::accessibilityTraits() const {
    AccessibilityTraits traits = View::accessibilityTraits();
    if (!enabled_) traits |= accessibility_trait::kNotEnabled;
    if (selected_) traits |= accessibility_trait::kSelected;
    return traits;
}

// Adds just the flags that differ from an enabled, unselected, unhighlighted control, after View's
// own items.
void Control::describeProperties(std::vector<std::string>& items) const {
    View::describeProperties(items);
    if (!enabled_) items.push_back("enabled = NO");
    if (selected_) items.push_back("selected = YES");
    if (highlighted_) items.push_back("highlighted = YES");
}

}  // namespace platform::ui
