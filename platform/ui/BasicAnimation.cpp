/*
 * Builds, copies and describes animations of one key path; the values stay unset until their
 * setters are called.
 */
#include "platform/ui/BasicAnimation.h"

namespace platform::ui {

BasicAnimation::BasicAnimation(std::string keyPath) : keyPath_(std::move(keyPath)) {}

std::shared_ptr<BasicAnimation> BasicAnimation::create(std::string keyPath) {
    return std::make_shared<BasicAnimation>(std::move(keyPath));
}

// Copies through the copy constructor, so the base class's settings come along too.
std::shared_ptr<Animation> BasicAnimation::copy() const { return std::make_shared<BasicAnimation>(*this); }

std::string BasicAnimation::description() const {
    std::string out = "<BasicAnimation: keyPath = " + keyPath_;
    // Values holding std::monostate count as unset and are skipped, so one with only a target
    // prints just "; to = ".
    if (!std::holds_alternative<std::monostate>(fromValue_)) out += "; from = " + animationValueDescription(fromValue_);
    if (!std::holds_alternative<std::monostate>(toValue_)) out += "; to = " + animationValueDescription(toValue_);
    if (!std::holds_alternative<std::monostate>(byValue_)) out += "; by = " + animationValueDescription(byValue_);
    return out + ">";
}

}  // namespace platform::ui
