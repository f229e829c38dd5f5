#pragma once

#include <optional>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {

// How the inside of a self-intersecting or nested outline is decided.
enum class FillRule { Winding, EvenOdd };

// A recorded outline (a value): move, line, cubic curve and close elements, made once and then
// filled, stroked, clipped to or hit-tested as often as needed (charts build their series
// outlines this way). Quadratic curves, arcs, ellipses and rounded rectangles are recorded as
// cubic curves. Angles are in radians from the +x axis; with y growing down, a growing angle
// turns clockwise on the screen.
class Path {
public:
    enum class ElementType { MoveTo, LineTo, CurveTo, Close };
    struct Element {
        ElementType type;
        Point points[3];  // MoveTo/LineTo: [0]; CurveTo: control 1, control 2, end
    };

    static Path rect(const Rect& r);
    static Path roundedRect(const Rect& r, double radius);
    static Path ellipse(const Rect& r);

    void moveTo(Point p);
    // Without a current point, a line or curve starts a new outline at its end point.
    void lineTo(Point p);
    void curveTo(Point control1, Point control2, Point end);
    void quadCurveTo(Point control, Point end);
    // A line from the current point (if any) to the arc's start, then the arc.
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise = true);
    void addRect(const Rect& r);
    // The radius is limited to half the shorter side.
    void addRoundedRect(const Rect& r, double radius);
    void addEllipse(const Rect& r);
    void addPath(const Path& other);
    void closePath();

    bool isEmpty() const { return elements_.empty(); }
    std::optional<Point> currentPoint() const { return current_; }
    const std::vector<Element>& elements() const { return elements_; }
    // The smallest rectangle holding every point, control points included.
    Rect boundingBox() const;
    // Whether the point lies inside the filled outline.
    bool contains(Point p, FillRule rule = FillRule::Winding) const;
    Path transformed(const AffineTransform& t) const;

private:
    std::vector<Element> elements_;
    std::optional<Point> current_;
    std::optional<Point> subpathStart_;
};

}  // namespace platform::ui
