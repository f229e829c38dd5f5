#pragma once

namespace platform::ui {

class Animation;

// Told when an animation starts and stops. `finished` is false when the animation was removed
// (or replaced under its key) before its end. Both are called from the main run loop, never
// inside the call that added or removed the animation. An animation holds its delegate strongly.
class AnimationDelegate {
public:
    virtual ~AnimationDelegate() = default;
    virtual void animationDidStart(Animation& animation) { (void)animation; }
    virtual void animationDidStop(Animation& animation, bool finished) {
        (void)animation;
        (void)finished;
    }
};

}  // namespace platform::ui
