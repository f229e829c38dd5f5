/*
 * Turns animation values and settings into text and works out how long an animation runs. One
 * number formatter serves both the value descriptions and an animation's own description. The mode
 * is one process-wide setting, stored and read back here, and the duration sum does not depend on
 * it. Subclasses build their copies on the copy constructor, which carries the settings and the
 * delegate.
 */
#include "platform/ui/Animation.h"

#include <atomic>
#include <cmath>
#include <cstdio>

#include "platform/foundation/Date.h"
#include "platform/ui/AnimationDelegate.h"

namespace platform::ui {

namespace {

std::atomic<Animation::Mode> animationMode{Animation::Mode::Immediate};

// Keeps six significant digits and drops trailing zeros: 0.25 gives "0.25" and 1234567 gives
// "1.23457e+06".
std::string animationNumber(double v) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

}  // namespace

std::string animationValueDescription(const AnimationValue& value) {
    struct Describe {
        std::string operator()(std::monostate) const { return "nil"; }
        std::string operator()(double v) const { return animationNumber(v); }
        std::string operator()(Point p) const { return "(" + animationNumber(p.x) + " " + animationNumber(p.y) + ")"; }
        std::string operator()(Size s) const {
            return "(" + animationNumber(s.width) + " " + animationNumber(s.height) + ")";
        }
        std::string operator()(const Rect& r) const {
            return "(" + animationNumber(r.x()) + " " + animationNumber(r.y()) + "; " + animationNumber(r.width()) + " " +
                   animationNumber(r.height()) + ")";
        }
        std::string operator()(const Color& c) const { return c.description(); }
        std::string operator()(const AffineTransform& t) const {
            return "[" + animationNumber(t.a) + " " + animationNumber(t.b) + " " + animationNumber(t.c) + " " +
                   animationNumber(t.d) + " " + animationNumber(t.tx) + " " + animationNumber(t.ty) + "]";
        }
        std::string operator()(const Transform3D& t) const {
            std::string out = "[";
            for (int r = 0; r < 4; ++r) {
                for (int c = 0; c < 4; ++c) {
                    if (r || c) out += " ";
                    out += animationNumber(t.m[r][c]);
                }
            }
            return out + "]";
        }
    };
    return std::visit(Describe{}, value);
}

void Animation::setMode(Mode mode) { animationMode = mode; }
Animation::Mode Animation::mode() { return animationMode; }
double Animation::currentMediaTime() { return Date::now().secondsSince1970; }

Animation::Animation() = default;
// The fields are listed by hand, so a new one must be added here or copies lose it. The Object
// base starts fresh, and the delegate is shared with the original, not cloned.
Animation::Animation(const Animation& other)
    : Object(),
      beginTime_(other.beginTime_),
      duration_(other.duration_),
      speed_(other.speed_),
      timeOffset_(other.timeOffset_),
      repeatCount_(other.repeatCount_),
      repeatDuration_(other.repeatDuration_),
      autoreverses_(other.autoreverses_),
      fillMode_(other.fillMode_),
      removedOnCompletion_(other.removedOnCompletion_),
      timingFunction_(other.timingFunction_),
      delegate_(other.delegate_) {}
Animation::~Animation() = default;

// Worked example: duration 0 becomes 0.25, autoreversing makes it 0.5, a repeat count of 3 makes
// 1.5, speed 2 makes 0.75 and a time offset of 0.25 leaves 0.5 seconds.
double Animation::activeDuration() const {
    double single = duration_ > 0 ? duration_ : kDefaultDuration;
    if (autoreverses_) single *= 2;
    double total;
    if (std::isinf(repeatCount_) || std::isinf(repeatDuration_)) {
        return std::numeric_limits<double>::infinity();
    } else if (repeatDuration_ > 0) {
        // A repeat duration wins over the repeat count and is the whole run, so autoreversing does
        // not double it.
        total = repeatDuration_;
    } else {
        total = single * (repeatCount_ > 0 ? repeatCount_ : 1);
    }
    // A speed of zero or less counts as 1, which keeps the division defined.
    double speed = speed_ > 0 ? speed_ : 1;
    return std::max(0.0, total / speed - timeOffset_);
}

std::string Animation::description() const {
    return "<" + className() + ": duration = " + animationNumber(duration_) + ">";
}

}  // namespace platform::ui
