#include "src/foundation/ui/kxlib/BlocksAdditionAnimation.h"

#include "platform/ui/Animation.h"

namespace BlocksAddition {

namespace {

std::shared_ptr<CAAnimationBlockDelegate> blocksAdditionEnsureDelegate(platform::ui::Animation& animation) {
    auto delegate = blockDelegate(animation);
    if (!delegate) {
        delegate = CAAnimationBlockDelegate::create();
        animation.setDelegate(delegate);
    }
    return delegate;
}

}  // namespace

void setStart(platform::ui::Animation& animation, CAAnimationBlockDelegate::StartBlock block) {
    blocksAdditionEnsureDelegate(animation)->setStart(std::move(block));
}

void setCompletion(platform::ui::Animation& animation, CAAnimationBlockDelegate::CompletionBlock block) {
    blocksAdditionEnsureDelegate(animation)->setCompletion(std::move(block));
}

CAAnimationBlockDelegate::StartBlock start(const platform::ui::Animation& animation) {
    auto delegate = blockDelegate(animation);
    return delegate ? delegate->start() : CAAnimationBlockDelegate::StartBlock{};
}

CAAnimationBlockDelegate::CompletionBlock completion(const platform::ui::Animation& animation) {
    auto delegate = blockDelegate(animation);
    return delegate ? delegate->completion() : CAAnimationBlockDelegate::CompletionBlock{};
}

std::shared_ptr<CAAnimationBlockDelegate> blockDelegate(const platform::ui::Animation& animation) {
    return std::dynamic_pointer_cast<CAAnimationBlockDelegate>(animation.delegate());
}

}  // namespace BlocksAddition
