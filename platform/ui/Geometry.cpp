/*
 * Does the arithmetic behind rectangles, 2-D affine transforms and 4x4 layer transforms. Both
 * transform types treat a point as a row vector, so `concat` multiplies this matrix by the
 * argument and the argument takes effect second. `fromAffine` and `affine` carry a transform
 * between the two forms. Nothing here keeps state: each call returns a new value.
 */
#include "platform/ui/Geometry.h"

#include <cstdio>

namespace platform::ui {

// Rectangles that only touch share no area: x ranges 0 to 10 and 10 to 15 give x0 = x1 = 10, hence
// the zero rectangle.
Rect Rect::intersection(const Rect& r) const {
    double x0 = std::max(minX(), r.minX()), y0 = std::max(minY(), r.minY());
    double x1 = std::min(maxX(), r.maxX()), y1 = std::min(maxY(), r.maxY());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// An empty rectangle adds nothing, not even its origin, so a union can be built up from a default
// `Rect`.
Rect Rect::united(const Rect& r) const {
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    double x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
    double x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rounds outwards so the result covers the source: 0.5 to 1.5 becomes 0 to 2.
Rect Rect::integral() const {
    double x0 = std::floor(minX()), y0 = std::floor(minY());
    double x1 = std::ceil(maxX()), y1 = std::ceil(maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

// With y growing down, a positive angle turns clockwise on screen: a quarter turn takes (1, 0) to
// (0, 1).
AffineTransform AffineTransform::rotation(double radians) {
    double c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

// Order matters: translating by 10 and then scaling by 2 gives tx = 20, the reverse gives tx = 10.
AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    return {a * t.a + b * t.c,           a * t.b + b * t.d,
            c * t.a + d * t.c,           c * t.b + d * t.d,
            tx * t.a + ty * t.c + t.tx,  tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::inverted() const {
    double det = a * d - b * c;
    // Only an exact zero counts as singular; a tiny determinant still divides and gives very large
    // values.
    if (det == 0) return {};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

// All four corners are needed, since a rotation can make any of them the extreme one.
Rect AffineTransform::apply(const Rect& r) const {
    Point p[4] = {apply(Point{r.minX(), r.minY()}), apply(Point{r.maxX(), r.minY()}),
                  apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
    double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Point& q : p) {
        x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Transform3D Transform3D::translation(double x, double y, double z) {
    Transform3D t;
    t.m[3][0] = x; t.m[3][1] = y; t.m[3][2] = z;
    return t;
}

Transform3D Transform3D::scale(double x, double y, double z) {
    Transform3D t;
    t.m[0][0] = x; t.m[1][1] = y; t.m[2][2] = z;
    return t;
}

Transform3D Transform3D::rotation(double radians, double x, double y, double z) {
    double len = std::sqrt(x * x + y * y + z * z);
    // A zero axis has no direction and would divide by zero.
    if (len == 0) return {};
    x /= len; y /= len; z /= len;
    double c = std::cos(radians), s = std::sin(radians), k = 1 - c;
    Transform3D t;
    t.m[0][0] = x * x * k + c;     t.m[0][1] = x * y * k + z * s; t.m[0][2] = x * z * k - y * s;
    t.m[1][0] = y * x * k - z * s; t.m[1][1] = y * y * k + c;     t.m[1][2] = y * z * k + x * s;
    t.m[2][0] = z * x * k + y * s; t.m[2][1] = z * y * k - x * s; t.m[2][2] = z * z * k + c;
    return t;
}

Transform3D Transform3D::fromAffine(const AffineTransform& a) {
    Transform3D t;
    t.m[0][0] = a.a; t.m[0][1] = a.b;
    t.m[1][0] = a.c; t.m[1][1] = a.d;
    t.m[3][0] = a.tx; t.m[3][1] = a.ty;
    return t;
}

bool Transform3D::isIdentity() const { return *this == Transform3D{}; }

// The comparison is exact, and z must pass through unchanged: a z scale of 2 is not affine.
bool Transform3D::isAffine() const {
    return m[0][2] == 0 && m[0][3] == 0 && m[1][2] == 0 && m[1][3] == 0 && m[2][0] == 0 && m[2][1] == 0 &&
           m[2][2] == 1 && m[2][3] == 0 && m[3][2] == 0 && m[3][3] == 1;
}

Transform3D Transform3D::concat(const Transform3D& t) const {
    Transform3D r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[i][k] * t.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

// Drops z and perspective without checking `isAffine()`.
AffineTransform Transform3D::affine() const { return {m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1]}; }

}  // namespace platform::ui
