#pragma once

#include <functional>
#include <memory>

namespace platform::ui {
class ViewController;
}

// The pad's swap between two apps: the outgoing app falls down and away while the incoming one
// rises from behind, overshoots upwards and settles (the drawing shows the end state).
namespace F2UserViewControllerAnimations {

// The perspective term the app view's sublayers are seen through during a swap.
inline constexpr float kSwapPerspective = -0.00101957587f;
inline constexpr double kOutgoingDuration = 0.546;
inline constexpr double kIncomingDuration = 0.663;

// Gives the container (the outgoing view's superview) its perspective and, when animated, adds
// the two transform groups under "transform". The completion gets the incoming group's finished
// flag, after which the perspective and both views' animations are reset; without a completion
// nothing is reset. Not animated: the completion runs at once with true.
void animateSwapFrom(const std::shared_ptr<platform::ui::ViewController>& from,
                     const std::shared_ptr<platform::ui::ViewController>& to, bool animated,
                     std::function<void(bool finished)> completion);

}  // namespace F2UserViewControllerAnimations
