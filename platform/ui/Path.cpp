/*
 * Records outlines as move, line, cubic and close elements and answers questions about them. The
 * shape methods build on moveTo, lineTo, curveTo and closePath, which append elements and keep two
 * states in step: the current point, where the next segment starts, and the start of the subpath,
 * to which closing returns. Points that are not finite are turned away before they are recorded.
 * contains replays the elements into cairo, so the current point has to follow the same rules as
 * cairo's.
 */
#include "platform/ui/Path.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace platform::ui {

namespace {

bool pathFinite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool pathFinite(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

// The magic length of cubic control points that approximate a quarter circle.
constexpr double kPathKappa = 0.5522847498307936;

}  // namespace

Path Path::rect(const Rect& r) {
    Path p;
    p.addRect(r);
    return p;
}

Path Path::roundedRect(const Rect& r, double radius) {
    Path p;
    p.addRoundedRect(r, radius);
    return p;
}

Path Path::ellipse(const Rect& r) {
    Path p;
    p.addEllipse(r);
    return p;
}

void Path::moveTo(Point p) {
    if (!pathFinite(p)) return;
    elements_.push_back({ElementType::MoveTo, {p, {}, {}}});
    current_ = p;
    subpathStart_ = p;
}

void Path::lineTo(Point p) {
    if (!pathFinite(p)) return;
    if (!current_) {
        moveTo(p);
        return;
    }
    elements_.push_back({ElementType::LineTo, {p, {}, {}}});
    current_ = p;
}

void Path::curveTo(Point control1, Point control2, Point end) {
    if (!pathFinite(control1) || !pathFinite(control2) || !pathFinite(end)) return;
    if (!current_) moveTo(end);
    elements_.push_back({ElementType::CurveTo, {control1, control2, end}});
    current_ = end;
}

void Path::quadCurveTo(Point control, Point end) {
    if (!pathFinite(control) || !pathFinite(end)) return;
    if (!current_) {
        moveTo(end);
        return;
    }
    // A quadratic curve equals the cubic whose controls lie two thirds of the way from either end
    // to its control point. From (0, 0) over (30, 60) to (60, 0) the controls become (20, 40) and
    // (40, 40).
    Point start = *current_;
    Point c1{start.x + 2.0 / 3.0 * (control.x - start.x), start.y + 2.0 / 3.0 * (control.y - start.y)};
    Point c2{end.x + 2.0 / 3.0 * (control.x - end.x), end.y + 2.0 / 3.0 * (control.y - end.y)};
    curveTo(c1, c2, end);
}

void Path::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
    if (!pathFinite(center) || !std::isfinite(radius) || !std::isfinite(startAngle) || !std::isfinite(endAngle))
        return;
    if (radius <= 0) {
        lineTo(center);
        return;
    }
    constexpr double twoPi = 2 * std::numbers::pi;
    double sweep = endAngle - startAngle;
    // Like the platform: a clockwise arc runs forwards from start to end, wrapping at most once.
    if (clockwise) {
        // fmod leaves a value above −2π and up to 0, and adding a turn makes it run forwards: 0 to
        // −π/2 becomes a sweep of 3π/2, and exactly −2π a full circle.
        if (sweep < 0) sweep = std::fmod(sweep, twoPi) + twoPi;
        if (sweep > twoPi) sweep = twoPi;
    } else {
        if (sweep > 0) sweep = std::fmod(sweep, twoPi) - twoPi;
        if (sweep < -twoPi) sweep = -twoPi;
    }
    Point start{center.x + radius * std::cos(startAngle), center.y + radius * std::sin(startAngle)};
    if (current_)
        lineTo(start);
    else
        moveTo(start);
    // A cubic follows a quarter circle closely but drifts on longer arcs, so the sweep is cut into
    // pieces of about π/2 at most: 3π/2 gives three. The 1e-9 keeps a rounding error just above a
    // whole number from adding a piece, and max keeps one piece for a sweep of 0.
    int segments = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) - 1e-9)));
    double step = sweep / segments;
    // The distance of the controls from the piece's ends, as a share of the radius; a quarter turn
    // gives about 0.5523, the same as kPathKappa. A negative step makes it negative, which points
    // the controls backwards along the circle, so both directions share the formulas below.
    double k = 4.0 / 3.0 * std::tan(step / 4);
    double angle = startAngle;
    for (int i = 0; i < segments; ++i) {
        double a0 = angle, a1 = angle + step;
        Point p0{center.x + radius * std::cos(a0), center.y + radius * std::sin(a0)};
        Point p1{center.x + radius * std::cos(a1), center.y + radius * std::sin(a1)};
        Point c1{p0.x - k * radius * std::sin(a0), p0.y + k * radius * std::cos(a0)};
        Point c2{p1.x + k * radius * std::sin(a1), p1.y - k * radius * std::cos(a1)};
        curveTo(c1, c2, p1);
        angle = a1;
    }
}

void Path::addRect(const Rect& r) {
    if (!pathFinite(r)) return;
    moveTo(r.origin);
    lineTo({r.origin.x + r.size.width, r.origin.y});
    lineTo({r.origin.x + r.size.width, r.origin.y + r.size.height});
    lineTo({r.origin.x, r.origin.y + r.size.height});
    closePath();
}

void Path::addRoundedRect(const Rect& r, double radius) {
    if (!pathFinite(r) || !std::isfinite(radius)) return;
    double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    // A 100 × 40 rectangle asked for radius 30 gets 20, so the corners meet on the short sides and
    // do not overlap.
    double rad = std::clamp(radius, 0.0, std::min(x1 - x0, y1 - y0) / 2);
    if (rad <= 0) {
        addRect(r);
        return;
    }
    double k = rad * kPathKappa;
    moveTo({x0 + rad, y0});
    lineTo({x1 - rad, y0});
    curveTo({x1 - rad + k, y0}, {x1, y0 + rad - k}, {x1, y0 + rad});
    lineTo({x1, y1 - rad});
    curveTo({x1, y1 - rad + k}, {x1 - rad + k, y1}, {x1 - rad, y1});
    lineTo({x0 + rad, y1});
    curveTo({x0 + rad - k, y1}, {x0, y1 - rad + k}, {x0, y1 - rad});
    lineTo({x0, y0 + rad});
    curveTo({x0, y0 + rad - k}, {x0 + rad - k, y0}, {x0 + rad, y0});
    closePath();
}

void Path::addEllipse(const Rect& r) {
    if (!pathFinite(r)) return;
    double cx = r.midX(), cy = r.midY(), rx = std::abs(r.size.width) / 2, ry = std::abs(r.size.height) / 2;
    double kx = rx * kPathKappa, ky = ry * kPathKappa;
    // Starts at the rightmost point and goes through the bottom, as a clockwise arc from angle 0
    // does with y growing down.
    moveTo({cx + rx, cy});
    curveTo({cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
    curveTo({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
    curveTo({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
    curveTo({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
    closePath();
}

void Path::addPath(const Path& other) {
    elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
    // An empty path leaves the current point alone; otherwise drawing goes on from where the other
    // path stopped. The appended part opens with its own move, so no line joins the two.
    if (other.current_) {
        current_ = other.current_;
        subpathStart_ = other.subpathStart_;
    }
}

void Path::closePath() {
    if (!current_) return;
    elements_.push_back({ElementType::Close, {}});
    // A line added after closing starts from the subpath's start, as in cairo.
    current_ = subpathStart_;
}

Rect Path::boundingBox() const {
    // Starting from an inverted, infinite box lets the first point set all four edges; without any
    // points the box stays inverted and an empty rectangle comes back.
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Element& e : elements_) {
        int n = e.type == ElementType::CurveTo ? 3 : e.type == ElementType::Close ? 0 : 1;
        for (int i = 0; i < n; ++i) {
            x0 = std::min(x0, e.points[i].x);
            y0 = std::min(y0, e.points[i].y);
            x1 = std::max(x1, e.points[i].x);
            y1 = std::max(y1, e.points[i].y);
        }
    }
    if (x0 > x1) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Path::contains(Point p, FillRule rule) const {
    if (elements_.empty() || !pathFinite(p)) return false;
    // cairo answers the question exactly on a context of any surface; a 1×1 one costs nothing.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    for (const Element& e : elements_) {
        switch (e.type) {
        case ElementType::MoveTo: cairo_move_to(cr, e.points[0].x, e.points[0].y); break;
        case ElementType::LineTo: cairo_line_to(cr, e.points[0].x, e.points[0].y); break;
        case ElementType::CurveTo:
            cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                           e.points[2].y);
            break;
        case ElementType::Close: cairo_close_path(cr); break;
        }
    }
    cairo_set_fill_rule(cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    bool inside = cairo_in_fill(cr, p.x, p.y);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return inside;
}

Path Path::transformed(const AffineTransform& t) const {
    Path out;
    out.elements_.reserve(elements_.size());
    // An affine map carries a cubic's controls to the controls of the mapped curve, so mapping the
    // points is enough. Unused slots are mapped as well, which changes nothing for boundingBox and
    // contains, as they pick points by element type.
    for (Element e : elements_) {
        for (Point& p : e.points) p = t.apply(p);
        out.elements_.push_back(e);
    }
    if (current_) out.current_ = t.apply(*current_);
    if (subpathStart_) out.subpathStart_ = t.apply(*subpathStart_);
    return out;
}

}  // namespace platform::ui
