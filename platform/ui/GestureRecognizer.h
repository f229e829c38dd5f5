#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Touch.h"

namespace platform::ui {

class Event;
class GestureRecognizerDelegate;
class View;

// Recognized is the discrete recognisers' end state; it is Ended.
enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed, Recognized = Ended };
const char* gestureStateName(GestureState state);

// Turns touches into a gesture. A recogniser attached to a view (View::addGestureRecognizer) sees
// every touch that begins on that view or its descendants, before the views do. Subclasses
// override the touch methods and move the state with setState:
//   discrete:   Possible → Recognized (Ended) | Failed
//   continuous: Possible → Began → Changed* → Ended | Cancelled, or Possible → Failed
// The targets run on Began, Changed, Ended (Recognized) and Cancelled. Once every touch the
// recogniser saw has ended and it is in a final state (Ended, Cancelled, Failed), it is reset to
// Possible (after the event, or on the next turn of the main run loop for a change made by a
// timer), and `reset()` runs.
//
// Recognition is arbitrated: a recogniser that must wait for others to fail (requireToFail, and the
// dynamic relations of subclasses and delegates) stays Possible with its recognition pending until
// they fail (it then recognises) or recognise (it then fails); the delegate may refuse to begin;
// a recogniser that recognises fails (or cancels) the others that share its touches, unless one
// of them may recognise simultaneously or the prevention rules (canPrevent, canBePreventedBy) say
// no; with cancelsTouchesInView (the default) it takes its touches from the views, which get
// touchesCancelled. With delaysTouchesBegan the views get nothing of the touches until the
// recogniser fails. Main thread only.
class GestureRecognizer : public Object {
public:
    using Action = std::function<void(GestureRecognizer&)>;
    using TargetId = std::uint64_t;

    // A plain recogniser (it never changes state by itself; subclasses do the recognising).
    static std::shared_ptr<GestureRecognizer> create(Action action = {});
    GestureRecognizer();
    ~GestureRecognizer() override;

    // Targets run in the order added. The id removes one.
    TargetId addTarget(Action action);
    void removeTarget(TargetId id);
    void removeAllTargets();

    GestureState state() const { return state_; }
    // Moves the state (subclasses, or a recogniser that cancels another). See above for the
    // arbitration a move out of Possible goes through.
    void setState(GestureState state);

    std::shared_ptr<View> view() const { return view_.lock(); }
    bool isEnabled() const { return enabled_; }
    // Disabling cancels a gesture under way (a Possible one fails).
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool c) { cancelsTouchesInView_ = c; }
    bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
    void setDelaysTouchesBegan(bool d) { delaysTouchesBegan_ = d; }
    // Recorded; ends of touches are not held back.
    bool delaysTouchesEnded() const { return delaysTouchesEnded_; }
    void setDelaysTouchesEnded(bool d) { delaysTouchesEnded_ = d; }

    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) { delegate_ = std::move(delegate); }

    // This recogniser recognises only once `other` has failed. Once per `other`: asking again
    // changes nothing.
    void requireToFail(const std::shared_ptr<GestureRecognizer>& other);
    // The live recognisers this one waits for through requireToFail, in the order asked.
    std::vector<std::shared_ptr<GestureRecognizer>> requiredToFail() const;

    // Where the gesture is: the centroid of its touches (the last one known once they ended), in
    // `view`'s coordinates (null: the window's).
    virtual Point locationIn(const View* view) const;
    Point locationOfTouch(std::size_t index, const View* view) const;
    // Touches the recogniser follows (those that end in the event being delivered included).
    std::size_t numberOfTouches() const;

    // Touch handling for subclasses; the defaults do nothing.
    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);
    // Back to the start; subclasses clear their state (call the base).
    virtual void reset();
    // Stops following `touch` (it is never delivered again).
    void ignoreTouch(const std::shared_ptr<Touch>& touch);

    // Prevention rules between this and another recogniser sharing touches.
    virtual bool canPrevent(const GestureRecognizer& other) const;
    virtual bool canBePreventedBy(const GestureRecognizer& other) const;
    virtual bool shouldRequireFailureOf(const GestureRecognizer& other) const;
    virtual bool shouldBeRequiredToFailBy(const GestureRecognizer& other) const;

    // Whether recognition is waiting for other recognisers to fail.
    bool isPendingRecognition() const { return pendingState_ != GestureState::Possible; }

    // Tracked touches (for subclasses): every touch the recogniser follows, ended ones until the
    // event that ended them is over.
    const TouchSet& trackedTouches() const { return touches_; }

protected:
    // Runs delayed work on the main run loop after `seconds` of the platform clock, unless the
    // recogniser is reset or gone first.
    void performAfter(double seconds, std::function<void()> work);
    void cancelDelayedWork();
    bool hasDelayedWork() const { return pendingWork_ > 0; }
    // Followed touches that have not ended, and their centroid in window coordinates (the last
    // known location when none is left).
    std::size_t liveTouchCount() const;
    Point liveCentroidInWindow() const;

private:
    friend class View;
    friend class Window;
    struct Arena;

    void attachToView(const std::shared_ptr<View>& view);
    void detachFromView();
    bool acceptsNewTouches() const;
    void trackTouch(const std::shared_ptr<Touch>& touch);
    void forgetTouch(const Touch* touch);
    void applyState(GestureState state);
    void sendActions();
    bool isWaitingForFailures();
    bool requiresFailureOf(GestureRecognizer& other);
    bool sharesTouchesWith(const GestureRecognizer& other) const;
    bool mayRecognizeSimultaneouslyWith(GestureRecognizer& other);
    void preventOthers();
    void didFail();
    void didRecognize();
    void resetNow();
    bool readyForReset() const;
    // The view left its window or the recogniser left its view: a gesture under way is cancelled
    // (a possible one fails) and the recogniser is reset.
    void abandon();
    bool hasSeenTouch(const Touch* touch) const;
    // After each event: recognisers still possible with nothing left to wait for once every
    // finger is up fail; those in a final state with no touches left are reset.
    static void endOfEvent(bool allTouchesUp);

    std::weak_ptr<View> view_;
    std::vector<std::pair<TargetId, Action>> targets_;
    TargetId nextTargetId_ = 1;
    GestureState state_ = GestureState::Possible;
    GestureState pendingState_ = GestureState::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool delaysTouchesBegan_ = false;
    bool delaysTouchesEnded_ = true;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    std::vector<std::weak_ptr<GestureRecognizer>> requiredToFail_;
    TouchSet touches_;
    std::vector<const Touch*> seen_;  // every touch since the last reset
    Point lastLocationInWindow_;
    std::uint64_t workGeneration_ = 0;
    std::size_t pendingWork_ = 0;
    bool active_ = false;  // has seen a touch since its last reset
};

}  // namespace platform::ui
