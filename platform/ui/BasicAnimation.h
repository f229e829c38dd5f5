/*
 * Holds the settings of a property animation: the key path, up to three values and two flags.
 * Nothing here runs the animation or checks that the path and values fit together; the setters
 * simply store what they get.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Animation.h"

namespace platform::ui {

// An animation of one layer property named by a key path ("opacity", "position", "bounds",
// "transform", "backgroundColor", "sublayerTransform.rotation.y", ...) from, to or by a value.
class BasicAnimation : public Animation {
public:
    static std::shared_ptr<BasicAnimation> create(std::string keyPath = {});
    std::shared_ptr<Animation> copy() const override;

    const std::string& keyPath() const { return keyPath_; }
    void setKeyPath(std::string keyPath) { keyPath_ = std::move(keyPath); }
    // Refers to the member, so a later setFromValue() changes what the caller sees; copy the value
    // to keep it.
    const AnimationValue& fromValue() const { return fromValue_; }
    void setFromValue(AnimationValue v) { fromValue_ = std::move(v); }
    const AnimationValue& toValue() const { return toValue_; }
    void setToValue(AnimationValue v) { toValue_ = std::move(v); }
    const AnimationValue& byValue() const { return byValue_; }
    void setByValue(AnimationValue v) { byValue_ = std::move(v); }
    bool isAdditive() const { return additive_; }
    void setAdditive(bool a) { additive_ = a; }
    bool isCumulative() const { return cumulative_; }
    void setCumulative(bool c) { cumulative_ = c; }

    std::string description() const override;

    // Public because create() builds through std::make_shared, which needs an accessible
    // constructor; copy() needs the one below for the same reason.
    explicit BasicAnimation(std::string keyPath);
    BasicAnimation(const BasicAnimation& other) = default;

private:
    std::string keyPath_;
    AnimationValue fromValue_, toValue_, byValue_;
    bool additive_ = false;
    bool cumulative_ = false;
};

}  // namespace platform::ui
