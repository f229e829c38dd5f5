/*
 * Implements the rectangle's null value and its union, which grows a rectangle to cover another.
 */
#include "src/chart/engine/Geometry.h"

#include <cmath>
#include <limits>

namespace Kestrolan::Mobile::UI {

const Rectangle Rectangle::EMPTY{0, 0, 0, 0};

Rectangle::Rectangle(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {
    // No endless recursion here: Null starts from the default constructor.
    if (std::isnan(l) || std::isnan(t) || std::isnan(r) || std::isnan(b)) *this = Null();
}

Rectangle Rectangle::Null() {
    Rectangle r;
    r.left = r.top = std::numeric_limits<float>::infinity();
    r.right = r.bottom = 0;
    return r;
}

bool Rectangle::IsNull() const {
    return std::isinf(left) && left > 0 && std::isinf(top) && top > 0 && right == 0 && bottom == 0;
}

void Rectangle::Union(const Rectangle& other) {
    if (other.IsNull()) return;
    // Null has right and bottom 0, so plain comparison would be wrong for negative edges: adding
    // (-10, -10, -5, -5) would leave right and bottom at 0.
    if (IsNull()) {
        *this = other;
        return;
    }
    if (other.left < left) left = other.left;
    if (other.top < top) top = other.top;
    if (other.right > right) right = other.right;
    if (other.bottom > bottom) bottom = other.bottom;
}

}  // namespace Kestrolan::Mobile::UI
