#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Highlightable.h"
#include "platform/ui/View.h"

namespace platform::ui {

class Event;
class Touch;

// Control events (bit flags, with the platform's values: touch-up-inside is 64).
enum class ControlEvents : std::uint32_t {
    None = 0,
    TouchDown = 1u << 0,
    TouchDownRepeat = 1u << 1,
    TouchDragInside = 1u << 2,
    TouchDragOutside = 1u << 3,
    TouchDragEnter = 1u << 4,
    TouchDragExit = 1u << 5,
    TouchUpInside = 1u << 6,
    TouchUpOutside = 1u << 7,
    TouchCancel = 1u << 8,
    ValueChanged = 1u << 12,
    PrimaryActionTriggered = 1u << 13,
    EditingDidBegin = 1u << 16,
    EditingChanged = 1u << 17,
    EditingDidEnd = 1u << 18,
    EditingDidEndOnExit = 1u << 19,
    AllTouchEvents = 0x00000FFFu,
    AllEditingEvents = 0x000F0000u,
    AllEvents = 0xFFFFFFFFu,
};
constexpr ControlEvents operator|(ControlEvents a, ControlEvents b) {
    return static_cast<ControlEvents>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr ControlEvents operator&(ControlEvents a, ControlEvents b) {
    return static_cast<ControlEvents>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool hasAnyEvent(ControlEvents set, ControlEvents events) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(events)) != 0;
}

// Control states (bit flags, the platform's values). Normal is the empty set.
enum class ControlState : std::uint32_t { Normal = 0, Highlighted = 1u << 0, Disabled = 1u << 1, Selected = 1u << 2 };
constexpr ControlState operator|(ControlState a, ControlState b) {
    return static_cast<ControlState>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool hasState(ControlState set, ControlState state) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(state)) != 0;
}

enum class ControlContentHorizontalAlignment { Center = 0, Left = 1, Right = 2, Fill = 3 };
enum class ControlContentVerticalAlignment { Center = 0, Top = 1, Bottom = 2, Fill = 3 };

// A view that turns touches into control events and runs the actions registered for them
// (target/action: an action is a callback; bind it weakly to its target). States: enabled,
// selected, highlighted (while a finger is down on it and inside).
//
// Touch tracking: a touch that begins on an enabled control starts tracking (TouchDown,
// TouchDownRepeat for a second tap, `beginTracking`); moves send TouchDragInside/Outside and
// TouchDragEnter/Exit as the finger crosses the bounds grown by kTouchInsideMargin (the
// highlight follows); the end sends TouchUpInside or TouchUpOutside, a cancel TouchCancel.
// A disabled control hands its touches to the next responder. Main thread only.
class Control : public View, public Highlightable {
public:
    using Action = std::function<void(Control& sender, const Event* event)>;
    using ActionId = std::uint64_t;

    // How far outside its bounds a finger still counts as inside while tracking.
    static constexpr double kTouchInsideMargin = 70;

    static std::shared_ptr<Control> create(const Rect& frame = {});
    explicit Control(const Rect& frame = {});
    ~Control() override;

    // Registers `action` for every event in `events`; the id removes it. Actions run in the
    // order they were added.
    ActionId addAction(ControlEvents events, Action action);
    // Whom an action is for: a target (held weakly, for whoever copies a control's actions) or,
    // with `responderChain`, whatever responder takes it (an action no copy may carry over).
    struct ActionTarget {
        std::weak_ptr<const void> target;
        bool responderChain = false;
    };
    ActionId addAction(ControlEvents events, Action action, ActionTarget target);
    struct RegisteredAction {
        ActionId id;
        ControlEvents events;
        Action action;
        ActionTarget target;
    };
    // The actions registered for any of `events`, in the order they were added.
    std::vector<RegisteredAction> actions(ControlEvents events) const;
    void removeAction(ActionId id);
    // Removes every action registered for any of `events` (AllEvents: every action).
    void removeActions(ControlEvents events);
    // The union of the events that have actions.
    ControlEvents allControlEvents() const;
    std::size_t actionCount(ControlEvents events) const;
    // Runs the actions of every event in `events` (each action at most once per call), on
    // this thread, now. An action removed by an earlier one does not run.
    void sendActionsForControlEvents(ControlEvents events, const Event* event = nullptr);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const override { return highlighted_; }
    void setHighlighted(bool highlighted) override;
    ControlState state() const;

    ControlContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    void setContentHorizontalAlignment(ControlContentHorizontalAlignment a);
    ControlContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(ControlContentVerticalAlignment a);

    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    // Tracking hooks for subclasses. `beginTracking` and `continueTracking` answer whether
    // tracking goes on; the defaults answer true.
    virtual bool beginTracking(const Touch& touch, const Event* event);
    virtual bool continueTracking(const Touch& touch, const Event* event);
    virtual void endTracking(const Touch* touch, const Event* event);
    virtual void cancelTracking(const Event* event);

    void touchesBegan(const TouchSet& touches, const Event* event) override;
    void touchesMoved(const TouchSet& touches, const Event* event) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    void touchesCancelled(const TouchSet& touches, const Event* event) override;

    bool isAccessibilityElementByDefault() const override { return true; }
    AccessibilityTraits accessibilityTraits() const override;
    void describeProperties(std::vector<std::string>& items) const override;

protected:
    // Called after enabled, selected or highlighted changed; the default redraws.
    virtual void stateDidChange();
    // Whether a point (own coordinates) counts as inside for tracking.
    bool trackingPointInside(Point point) const;

private:
    struct Entry {
        ActionId id;
        ControlEvents events;
        Action action;
        ActionTarget target;
    };
    std::vector<Entry> actions_;
    ActionId nextActionId_ = 1;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    std::shared_ptr<Touch> trackedTouch_;
    ControlContentHorizontalAlignment horizontalAlignment_ = ControlContentHorizontalAlignment::Center;
    ControlContentVerticalAlignment verticalAlignment_ = ControlContentVerticalAlignment::Center;
};

}  // namespace platform::ui
