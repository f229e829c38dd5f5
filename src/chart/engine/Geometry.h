#pragma once

namespace Kestrolan::Mobile::UI {

// A position in the hosting view's points, y growing downwards.
struct Point {
    float x = 0;
    float y = 0;
};

// The inclusive size of an edge pair: 0 when the edges are equal, else b − a + 1.
inline float InclusiveSize(float a, float b) { return a == b ? 0.0f : b - a + 1.0f; }

// A rectangle given by four inclusive edges. A NaN edge makes the null rectangle
// (+inf, +inf, 0, 0), the identity of Union.
struct Rectangle {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    Rectangle() = default;
    Rectangle(float l, float t, float r, float b);

    static const Rectangle EMPTY;
    static Rectangle Null();

    bool IsNull() const;
    void Union(const Rectangle& other);
    float Width() const { return InclusiveSize(left, right); }
    float Height() const { return InclusiveSize(top, bottom); }

    bool operator==(const Rectangle& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const Rectangle& o) const { return !(*this == o); }
};

}  // namespace Kestrolan::Mobile::UI
