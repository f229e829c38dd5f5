/*
 * Checks the geometry value types with small numbers worked out by hand, so each expectation can
 * be recomputed on paper. Affine and 3D transforms are both built with concat, where the receiver
 * acts first and the argument second.
 */
#include <gtest/gtest.h>

#include "platform/ui/Geometry.h"

using namespace platform::ui;

TEST(Geometry, RectIntersectionAndUnion) {
    Rect a{0, 0, 100, 50}, b{50, 25, 100, 100}, far{200, 200, 10, 10};
    EXPECT_EQ(a.intersection(b), (Rect{50, 25, 50, 25}));
    EXPECT_TRUE(a.intersection(far).isEmpty());
    EXPECT_FALSE(a.intersects(far));
    EXPECT_EQ(a.united(b), (Rect{0, 0, 150, 125}));
    EXPECT_EQ(Rect{}.united(b), b);
    // Half-open: the far edges belong to the neighbour.
    EXPECT_TRUE(a.contains({0, 0}));
    EXPECT_FALSE(a.contains({100, 10}));
}

TEST(Geometry, AffineConcatAppliesInOrderAndInverts) {
    // Scale first, then move: (1, 1) becomes (2, 3), then (12, 23). In the other order x would be
    // (1 + 10) * 2 = 22.
    auto t = AffineTransform::scale(2, 3).concat(AffineTransform::translation(10, 20));
    Point p = t.apply(Point{1, 1});
    EXPECT_DOUBLE_EQ(p.x, 12);
    EXPECT_DOUBLE_EQ(p.y, 23);
    Point back = t.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-12);
    EXPECT_NEAR(back.y, 1, 1e-12);
    Rect r = AffineTransform::rotation(M_PI / 2).apply(Rect{0, 0, 10, 20});
    EXPECT_NEAR(r.width(), 20, 1e-9);
    EXPECT_NEAR(r.height(), 10, 1e-9);
}

TEST(Geometry, Transform3DKeepsItsAffinePart) {
    auto a = AffineTransform::scale(2, 2).concat(AffineTransform::translation(5, 7));
    auto t = Transform3D::fromAffine(a);
    EXPECT_TRUE(t.isAffine());
    EXPECT_EQ(t.affine(), a);
    auto withPerspective = t;
    withPerspective.m[2][3] = -1.0 / 500;
    EXPECT_FALSE(withPerspective.isAffine());
    // The move comes first and is scaled too: (0, 0) goes to (1, 2), then (3, 6).
    auto combined = Transform3D::translation(1, 2, 0).concat(Transform3D::scale(3, 3, 1));
    EXPECT_EQ(combined.affine().apply(Point{0, 0}), (Point{3, 6}));
}
