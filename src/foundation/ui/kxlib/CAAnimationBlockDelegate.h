#pragma once

#include <functional>
#include <memory>

#include "platform/ui/AnimationDelegate.h"

// An animation delegate made of two blocks: `start` runs when the animation starts, `completion`
// when it stops, with the platform's finished flag. A block not set is skipped. The animation
// holds its delegate, so the blocks live as long as the animation.
class CAAnimationBlockDelegate : public platform::ui::AnimationDelegate {
public:
    using StartBlock = std::function<void()>;
    using CompletionBlock = std::function<void(bool finished)>;

    static std::shared_ptr<CAAnimationBlockDelegate> create();

    const StartBlock& start() const { return start_; }
    void setStart(StartBlock block) { start_ = std::move(block); }
    const CompletionBlock& completion() const { return completion_; }
    void setCompletion(CompletionBlock block) { completion_ = std::move(block); }

    void animationDidStart(platform::ui::Animation& animation) override;
    void animationDidStop(platform::ui::Animation& animation, bool finished) override;

private:
    StartBlock start_;
    CompletionBlock completion_;
};
