/*
 * Builds, copies and describes groups of animations, handing each member's copy and description to
 * the member itself.
 */
#include "platform/ui/AnimationGroup.h"

namespace platform::ui {

// Members are cloned through their own copy(), so later changes to an original member do not reach
// this copy. Null entries are dropped, so the copy can be shorter.
AnimationGroup::AnimationGroup(const AnimationGroup& other) : Animation(other) {
    animations_.reserve(other.animations_.size());
    for (const auto& animation : other.animations_) {
        if (animation) animations_.push_back(animation->copy());
    }
}

std::shared_ptr<AnimationGroup> AnimationGroup::create(std::vector<std::shared_ptr<Animation>> animations) {
    auto group = std::make_shared<AnimationGroup>();
    group->setAnimations(std::move(animations));
    return group;
}

std::shared_ptr<Animation> AnimationGroup::copy() const { return std::make_shared<AnimationGroup>(*this); }

std::string AnimationGroup::description() const {
    std::string out = "<AnimationGroup: " + std::to_string(animations_.size()) + " animations";
    for (const auto& animation : animations_) out += "; " + animation->description();
    return out + ">";
}

}  // namespace platform::ui
