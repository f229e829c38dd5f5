#pragma once

#include <memory>

#include "src/foundation/ui/kxlib/CAAnimationBlockDelegate.h"

namespace platform::ui {
class Animation;
}

// Blocks on animations: setting one puts it into the animation's block delegate, made and set as
// the animation's delegate when the animation has no delegate of that class (a delegate of another
// class is replaced). Main thread only, like the animations.
namespace BlocksAddition {

void setStart(platform::ui::Animation& animation, CAAnimationBlockDelegate::StartBlock block);
void setCompletion(platform::ui::Animation& animation, CAAnimationBlockDelegate::CompletionBlock block);
// The blocks set (empty without a block delegate).
CAAnimationBlockDelegate::StartBlock start(const platform::ui::Animation& animation);
CAAnimationBlockDelegate::CompletionBlock completion(const platform::ui::Animation& animation);
// The animation's delegate when it is a block delegate, else null.
std::shared_ptr<CAAnimationBlockDelegate> blockDelegate(const platform::ui::Animation& animation);

}  // namespace BlocksAddition
