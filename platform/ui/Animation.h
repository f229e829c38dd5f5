#pragma once

#include <limits>
#include <memory>
#include <string>
#include <variant>

#include "platform/foundation/Object.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TimingFunction.h"

namespace platform::ui {

class AnimationDelegate;

// What a property animation goes from, to or by.
using AnimationValue = std::variant<std::monostate, double, Point, Size, Rect, Color, AffineTransform, Transform3D>;
std::string animationValueDescription(const AnimationValue& value);

// How an animation acts outside its active time.
enum class FillMode { Removed, Forwards, Backwards, Both };

// The base of layer animations (BasicAnimation, AnimationGroup, Transition). An animation is
// added to a layer under a key (`Layer::addAnimation`), which keeps a copy of it; the layer's model
// values never change because of it: whoever animates sets the end value too.
//
// The screen is headless, so an animation only takes time; nothing is interpolated on screen. Two
// modes, for the whole process (main thread only):
//  - Immediate (the default): an added animation starts and finishes on the next turn of the main
//    run loop (RunLoop::main()).
//  - Timed: it starts at its begin time and finishes when the platform clock passes its end (a
//    timer of the main run loop, so `RunLoop::main().advance(dt)` completes animations in order).
// Removing an animation (or replacing it under its key) stops it with finished = false, also on
// the main run loop. An animation that repeats for ever never finishes by itself.
class Animation : public Object {
public:
    enum class Mode { Immediate, Timed };
    static void setMode(Mode mode);
    static Mode mode();
    // The clock animations are timed on, in seconds: the platform clock (virtual under tests).
    static double currentMediaTime();
    // The duration an animation of duration 0 takes.
    static constexpr double kDefaultDuration = 0.25;

    ~Animation() override;

    // A copy with the same settings and delegate (what a layer keeps when the animation is added).
    virtual std::shared_ptr<Animation> copy() const = 0;

    // 0: added-at time (the begin time is then the moment it was added); otherwise an absolute
    // time on currentMediaTime(). Inside a group: relative to the group's start.
    double beginTime() const { return beginTime_; }
    void setBeginTime(double t) { beginTime_ = t; }
    double duration() const { return duration_; }  // 0: kDefaultDuration (within a group: the group's)
    void setDuration(double d) { duration_ = d; }
    double speed() const { return speed_; }
    void setSpeed(double s) { speed_ = s; }
    double timeOffset() const { return timeOffset_; }
    void setTimeOffset(double t) { timeOffset_ = t; }
    double repeatCount() const { return repeatCount_; }  // infinity: for ever
    void setRepeatCount(double n) { repeatCount_ = n; }
    double repeatDuration() const { return repeatDuration_; }
    void setRepeatDuration(double d) { repeatDuration_ = d; }
    bool autoreverses() const { return autoreverses_; }
    void setAutoreverses(bool a) { autoreverses_ = a; }
    FillMode fillMode() const { return fillMode_; }
    void setFillMode(FillMode m) { fillMode_ = m; }
    // Whether the layer drops the animation when it finishes (true by default).
    bool isRemovedOnCompletion() const { return removedOnCompletion_; }
    void setRemovedOnCompletion(bool r) { removedOnCompletion_ = r; }
    const TimingFunction& timingFunction() const { return timingFunction_; }
    void setTimingFunction(TimingFunction f) { timingFunction_ = f; }
    std::shared_ptr<AnimationDelegate> delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<AnimationDelegate> delegate) { delegate_ = std::move(delegate); }

    // From start to end, in seconds of the clock: duration (or the default) × repeats (× 2 when
    // it autoreverses) ÷ speed, less timeOffset; infinity when it repeats for ever.
    double activeDuration() const;

    std::string description() const override;

protected:
    Animation();
    Animation(const Animation& other);

private:
    double beginTime_ = 0;
    double duration_ = 0;
    double speed_ = 1;
    double timeOffset_ = 0;
    double repeatCount_ = 0;
    double repeatDuration_ = 0;
    bool autoreverses_ = false;
    FillMode fillMode_ = FillMode::Removed;
    bool removedOnCompletion_ = true;
    TimingFunction timingFunction_;
    std::shared_ptr<AnimationDelegate> delegate_;
};

}  // namespace platform::ui
