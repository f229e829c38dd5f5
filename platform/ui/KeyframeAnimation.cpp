/*
 * Works out what an animated property shows at a given fraction of the duration. A non-empty path
 * is first broken into straight and curved segments, otherwise the value list is used; either way
 * keyTimeAt gives the times of the key frames on both sides of the fraction, and the position
 * between them is turned into a local fraction for interpolation. Nothing is cached, so each call
 * works from the current settings.
 */
#include "platform/ui/KeyframeAnimation.h"

#include <algorithm>

namespace platform::ui {

namespace {

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Weights the four control points by the Bernstein polynomials, which add up to 1. At t = 0.5 the
// weights are 0.125, 0.375, 0.375 and 0.125.
Point cubic(Point p0, Point c1, Point c2, Point p1, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * c1.x + c * c2.x + d * p1.x, a * p0.y + b * c1.y + c * c2.y + d * p1.y};
}

AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t) {
    if (const auto* a = std::get_if<double>(&from)) {
        if (const auto* b = std::get_if<double>(&to)) return *a + (*b - *a) * t;
    }
    if (const auto* a = std::get_if<Point>(&from)) {
        if (const auto* b = std::get_if<Point>(&to)) return lerp(*a, *b, t);
    }
    // Reached for other value types and for pairs of different types, which can't be blended: the
    // earlier value holds until the step is complete.
    return t < 1 ? from : to;
}

}  // namespace

KeyframeAnimation::KeyframeAnimation(std::string keyPath) : keyPath_(std::move(keyPath)) {}

std::shared_ptr<KeyframeAnimation> KeyframeAnimation::create(std::string keyPath) {
    return std::make_shared<KeyframeAnimation>(std::move(keyPath));
}

std::shared_ptr<Animation> KeyframeAnimation::copy() const { return std::make_shared<KeyframeAnimation>(*this); }

double KeyframeAnimation::keyTimeAt(std::size_t index, std::size_t count) const {
    // Key times count only when there is exactly one per key frame; otherwise the frames are
    // spread evenly. Index 1 of 5 then falls at 1 / 4 = 0.25.
    if (keyTimes_.size() == count) return std::clamp(keyTimes_[index], 0.0, 1.0);
    return count < 2 ? 0.0 : static_cast<double>(index) / static_cast<double>(count - 1);
}

AnimationValue KeyframeAnimation::valueAtFraction(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    if (path_ && !path_->isEmpty()) {
        // Segments between the ends of the path's elements, each taking an equal share of time
        // unless key times are given (one per end point).
        struct Segment {
            Path::ElementType type;
            Point from, c1, c2, to;
        };
        std::vector<Segment> segments;
        std::optional<Point> current, start;
        for (const auto& e : path_->elements()) {
            switch (e.type) {
                case Path::ElementType::MoveTo:
                    current = start = e.points[0];
                    break;
                case Path::ElementType::LineTo:
                    if (current) segments.push_back({e.type, *current, {}, {}, e.points[0]});
                    current = e.points[0];
                    break;
                case Path::ElementType::CurveTo:
                    if (current) segments.push_back({e.type, *current, e.points[0], e.points[1], e.points[2]});
                    current = e.points[2];
                    break;
                case Path::ElementType::Close:
                    // Closing adds a straight segment back to where the subpath began, and drawing
                    // goes on from that point.
                    if (current && start) segments.push_back({Path::ElementType::LineTo, *current, {}, {}, *start});
                    current = start;
                    break;
            }
        }
        // A path made only of moves has no segments, so the result is the last point moved to.
        if (segments.empty()) return current ? AnimationValue(*current) : AnimationValue();
        const std::size_t points = segments.size() + 1;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const double t0 = keyTimeAt(i, points), t1 = keyTimeAt(i + 1, points);
            // The last segment is never skipped, so a fraction beyond the final key time ends up
            // there and is clamped to its end.
            if (t > t1 && i + 1 < segments.size()) continue;
            // With three segments and no key times, t = 0.5 falls in the second, which runs from
            // 1/3 to 2/3, giving a local fraction of 0.5. Two equal key times count as already
            // finished, which also avoids dividing by zero.
            const double local = t1 > t0 ? std::clamp((t - t0) / (t1 - t0), 0.0, 1.0) : 1.0;
            const auto& s = segments[i];
            if (calculationMode_ == KeyframeCalculationMode::Discrete) return local < 1 ? s.from : s.to;
            if (s.type == Path::ElementType::CurveTo) return cubic(s.from, s.c1, s.c2, s.to, local);
            return lerp(s.from, s.to, local);
        }
        return segments.back().to;
    }
    if (values_.empty()) return {};
    const std::size_t n = values_.size();
    // Before the first key time the first value holds; a single value holds throughout.
    if (n == 1 || t <= keyTimeAt(0, n)) return values_.front();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double t0 = keyTimeAt(i, n), t1 = keyTimeAt(i + 1, n);
        if (t > t1 && i + 2 < n) continue;
        // A step happens exactly at the key time: with times 0, 0.5 and 1, t = 0.49 gives the
        // first value and t = 0.5 the second.
        if (calculationMode_ == KeyframeCalculationMode::Discrete) return t < t1 ? values_[i] : values_[i + 1];
        const double local = t1 > t0 ? std::clamp((t - t0) / (t1 - t0), 0.0, 1.0) : 1.0;
        return interpolate(values_[i], values_[i + 1], local);
    }
    return values_.back();
}

std::string KeyframeAnimation::description() const {
    std::string out = "<KeyframeAnimation: keyPath = " + keyPath_;
    if (path_) {
        out += "; path";
    } else {
        out += "; values = " + std::to_string(values_.size());
    }
    return out + ">";
}

}  // namespace platform::ui
