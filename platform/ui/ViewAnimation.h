#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Animation.h"

namespace platform::ui {

class Layer;
class View;

// Options of View::animate and View::transition (bit flags; one curve, one transition).
enum class ViewAnimationOptions : unsigned {
    None = 0,
    LayoutSubviews = 1u << 0,
    AllowUserInteraction = 1u << 1,
    BeginFromCurrentState = 1u << 2,
    Repeat = 1u << 3,
    Autoreverse = 1u << 4,
    OverrideInheritedDuration = 1u << 5,
    OverrideInheritedCurve = 1u << 6,
    AllowAnimatedContent = 1u << 7,
    ShowHideTransitionViews = 1u << 8,
    OverrideInheritedOptions = 1u << 9,

    CurveEaseInOut = 0u << 16,
    CurveEaseIn = 1u << 16,
    CurveEaseOut = 2u << 16,
    CurveLinear = 3u << 16,

    TransitionNone = 0u << 20,
    TransitionFlipFromLeft = 1u << 20,
    TransitionFlipFromRight = 2u << 20,
    TransitionCurlUp = 3u << 20,
    TransitionCurlDown = 4u << 20,
    TransitionCrossDissolve = 5u << 20,
    TransitionFlipFromTop = 6u << 20,
    TransitionFlipFromBottom = 7u << 20,
};
constexpr ViewAnimationOptions operator|(ViewAnimationOptions a, ViewAnimationOptions b) {
    return static_cast<ViewAnimationOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr ViewAnimationOptions operator&(ViewAnimationOptions a, ViewAnimationOptions b) {
    return static_cast<ViewAnimationOptions>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr ViewAnimationOptions operator~(ViewAnimationOptions a) {
    return static_cast<ViewAnimationOptions>(~static_cast<unsigned>(a));
}
constexpr bool hasOption(ViewAnimationOptions set, ViewAnimationOptions option) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(option)) == static_cast<unsigned>(option);
}
// The curve of a set of options, as a timing function.
TimingFunction viewAnimationCurve(ViewAnimationOptions options);
// The transition type of a set of options ("fade", "flipFromLeft", ...; empty for none).
std::string viewAnimationTransitionType(ViewAnimationOptions options);

// The recording behind View::animate: while an animation block runs, every change of an
// animatable property of a view's layer (position, bounds, transform, opacity, backgroundColor,
// and whatever a view class records for itself) is noted with its former and new value; when
// the block returns, each changed property gets a BasicAnimation (from → to, the block's
// duration, delay and curve) on its layer under the property's key path, replacing a running one
// under that key. The block's completion runs once all of them have stopped (finished = whether
// all finished), or, when the block changed nothing, on the next turn of the main run loop.
// Main thread only.
class ViewAnimation {
public:
    ViewAnimation() = delete;

    // Whether a change made now is recorded (inside a block, animations enabled).
    static bool isRecording();
    // Notes a change of an animatable property of `layer` (a view's). Views with animatable
    // properties of their own (a label's text colour) call it with their own key path.
    static void recordChange(Layer& layer, const std::string& keyPath, AnimationValue from, AnimationValue to);

    // The machinery of View::animate, View::transition and the animation switches.
    static void animate(double duration, double delay, ViewAnimationOptions options,
                        const std::function<void()>& animations, std::function<void(bool)> completion);
    static void transition(const std::shared_ptr<View>& view, double duration, ViewAnimationOptions options,
                           const std::function<void()>& animations, std::function<void(bool)> completion);
    static void transition(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to, double duration,
                           ViewAnimationOptions options, std::function<void(bool)> completion);
    static void performWithoutAnimation(const std::function<void()>& actions);
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();

    // The key under which transitions are added to a layer.
    static constexpr const char* kTransitionKey = "transition";
};

}  // namespace platform::ui
