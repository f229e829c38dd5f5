#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Animation.h"
#include "platform/ui/Path.h"

namespace platform::ui {

// How a key-frame animation goes between its key frames.
enum class KeyframeCalculationMode { Linear, Discrete, Paced, Cubic };

// An animation of one layer property through a list of values at key times (fractions 0…1 of the
// duration; evenly spread when there are none), or, for a point property, along a path. Headless
// like every animation: `valueAtFraction` says what the property would show at a moment of it.
class KeyframeAnimation : public Animation {
public:
    static std::shared_ptr<KeyframeAnimation> create(std::string keyPath = {});
    std::shared_ptr<Animation> copy() const override;

    const std::string& keyPath() const { return keyPath_; }
    void setKeyPath(std::string keyPath) { keyPath_ = std::move(keyPath); }
    const std::vector<AnimationValue>& values() const { return values_; }
    void setValues(std::vector<AnimationValue> values) { values_ = std::move(values); }
    const std::vector<double>& keyTimes() const { return keyTimes_; }
    void setKeyTimes(std::vector<double> times) { keyTimes_ = std::move(times); }
    // A path wins over the values (its points are the key frames: the ends of its elements).
    const std::optional<Path>& path() const { return path_; }
    void setPath(std::optional<Path> path) { path_ = std::move(path); }
    KeyframeCalculationMode calculationMode() const { return calculationMode_; }
    void setCalculationMode(KeyframeCalculationMode mode) { calculationMode_ = mode; }
    bool isAdditive() const { return additive_; }
    void setAdditive(bool a) { additive_ = a; }
    bool isCumulative() const { return cumulative_; }
    void setCumulative(bool c) { cumulative_ = c; }

    // The value at fraction `t` (clamped to 0…1) of the animation: numbers and points are
    // interpolated (a path's curves followed as curves with the cubic or any other continuous
    // mode), other values step; nothing without values or path.
    AnimationValue valueAtFraction(double t) const;
    std::string description() const override;

    explicit KeyframeAnimation(std::string keyPath);
    KeyframeAnimation(const KeyframeAnimation& other) = default;

private:
    double keyTimeAt(std::size_t index, std::size_t count) const;

    std::string keyPath_;
    std::vector<AnimationValue> values_;
    std::vector<double> keyTimes_;
    std::optional<Path> path_;
    KeyframeCalculationMode calculationMode_ = KeyframeCalculationMode::Linear;
    bool additive_ = false;
    bool cumulative_ = false;
};

}  // namespace platform::ui
