#pragma once

#include <string>

namespace platform::ui {

// The pace of an animation: a cubic Bézier from (0, 0) to (1, 1) with two control points.
class TimingFunction {
public:
    enum class Name { Linear, EaseIn, EaseOut, EaseInEaseOut, Default };

    static TimingFunction named(Name name);
    static TimingFunction linear() { return named(Name::Linear); }
    static TimingFunction easeIn() { return named(Name::EaseIn); }
    static TimingFunction easeOut() { return named(Name::EaseOut); }
    static TimingFunction easeInEaseOut() { return named(Name::EaseInEaseOut); }
    static TimingFunction controlPoints(double c1x, double c1y, double c2x, double c2y);

    TimingFunction() : TimingFunction(named(Name::Default)) {}

    // The curve's progress at `t` (0...1, clamped).
    double evaluate(double t) const;
    // "linear", "easeIn", "easeOut", "easeInEaseOut", "default", or "(c1x, c1y, c2x, c2y)".
    std::string description() const;

    double c1x() const { return c1x_; }
    double c1y() const { return c1y_; }
    double c2x() const { return c2x_; }
    double c2y() const { return c2y_; }
    bool isNamed(Name name) const { return named_ && name_ == name; }

    bool operator==(const TimingFunction&) const = default;

private:
    TimingFunction(double c1x, double c1y, double c2x, double c2y, bool named, Name name)
        : c1x_(c1x), c1y_(c1y), c2x_(c2x), c2y_(c2y), named_(named), name_(name) {}

    double c1x_, c1y_, c2x_, c2y_;
    bool named_;
    Name name_;
};

}  // namespace platform::ui
