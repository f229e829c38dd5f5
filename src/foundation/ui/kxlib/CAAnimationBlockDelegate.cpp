/*
 * Forwards an animation's start and stop callbacks to stored blocks, calling each through a local
 * copy that outlives a replacement made during the call.
 */
#include "src/foundation/ui/kxlib/CAAnimationBlockDelegate.h"

std::shared_ptr<CAAnimationBlockDelegate> CAAnimationBlockDelegate::create() {
    return std::make_shared<CAAnimationBlockDelegate>();
}

void CAAnimationBlockDelegate::animationDidStart(platform::ui::Animation&) {
    // A copy: the block may replace itself.
    if (auto block = start_) block();
}

void CAAnimationBlockDelegate::animationDidStop(platform::ui::Animation&, bool finished) {
    if (auto block = completion_) block(finished);
}
