#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Animation.h"

namespace platform::ui {

// Animations that run together on one layer; each member's begin time is relative to the
// group's start and is cut at the group's duration. Only the group's delegate is told of start
// and stop; members' delegates are not.
class AnimationGroup : public Animation {
public:
    static std::shared_ptr<AnimationGroup> create(std::vector<std::shared_ptr<Animation>> animations = {});
    std::shared_ptr<Animation> copy() const override;  // copies the members too

    const std::vector<std::shared_ptr<Animation>>& animations() const { return animations_; }
    void setAnimations(std::vector<std::shared_ptr<Animation>> animations) { animations_ = std::move(animations); }

    std::string description() const override;

    AnimationGroup() = default;
    AnimationGroup(const AnimationGroup& other);

private:
    std::vector<std::shared_ptr<Animation>> animations_;
};

}  // namespace platform::ui
