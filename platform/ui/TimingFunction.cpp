/*
 * Maps the elapsed share of an animation to its progress along a cubic curve. Named curves and
 * free control points end in the same four numbers, and evaluate solves the curve's x for the time
 * before reading its y.
 */
#include "platform/ui/TimingFunction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::ui {

namespace {

// One coordinate of the curve at parameter s; the start point is 0, so its term drops out, and the
// end point is 1.
double timingBezier(double p1, double p2, double s) {
    double u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

}  // namespace

TimingFunction TimingFunction::named(Name name) {
    switch (name) {
        case Name::Linear: return {0, 0, 1, 1, true, name};
        case Name::EaseIn: return {0.42, 0, 1, 1, true, name};
        case Name::EaseOut: return {0, 0, 0.58, 1, true, name};
        case Name::EaseInEaseOut: return {0.42, 0, 0.58, 1, true, name};
        case Name::Default: break;
    }
    return {0.25, 0.1, 0.25, 1, true, Name::Default};
}

// Not equal to a named curve with the same numbers, because the comparison includes named_.
TimingFunction TimingFunction::controlPoints(double c1x, double c1y, double c2x, double c2y) {
    return {c1x, c1y, c2x, c2y, false, Name::Default};
}

double TimingFunction::evaluate(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    // x(s) is monotonic for control x in [0, 1]: bisection finds s with x(s) = t.
    double lo = 0, hi = 1, s = t;
    for (int i = 0; i < 60; ++i) {
        // For easeIn at t = 0.5, the first s of 0.5 gives x = 0.6575, which is too far, so hi
        // becomes 0.5.
        s = (lo + hi) / 2;
        double x = timingBezier(c1x_, c2x_, s);
        if (std::fabs(x - t) < 1e-9) break;
        (x < t ? lo : hi) = s;
    }
    return timingBezier(c1y_, c2y_, s);
}

std::string TimingFunction::description() const {
    if (named_) {
        switch (name_) {
            case Name::Linear: return "linear";
            case Name::EaseIn: return "easeIn";
            case Name::EaseOut: return "easeOut";
            case Name::EaseInEaseOut: return "easeInEaseOut";
            case Name::Default: return "default";
        }
    }
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%g, %g, %g, %g)", c1x_, c1y_, c2x_, c2y_);
    return buffer;
}

}  // namespace platform::ui
