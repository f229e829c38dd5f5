/*
 * Draws into bitmap contexts and reads pixels back from the images they make. The first tests
 * check points whose colour follows from simple arithmetic, mostly a little inside or outside an
 * edge, with a tolerance for 8-bit rounding. The later comparison tests draw one scene twice, once
 * through the context's own drawing calls and once in a way that leaves the work to cairo, and
 * demand identical pixels without tolerance. Coordinates given to a context are points, while
 * those given to pixel() are pixels, so at scale 2 they differ by a factor of two.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <optional>
#include <random>

#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"
#include "testing/support/TestOutput.h"

using namespace platform::ui;

namespace {

std::filesystem::path graphicsTestOutput() { return testing_support::testOutputFolder(); }

// Colour components compared with the tolerance of 8-bit pixels.
void expectColor(const Color& actual, const Color& expected, double tolerance = 0.02) {
    // The default tolerance of 0.02 is about five of the 255 steps of a component, enough for
    // rounding in blending. The description is printed on failure since one component alone says
    // little about what was drawn.
    EXPECT_NEAR(actual.red, expected.red, tolerance) << actual.description();
    EXPECT_NEAR(actual.green, expected.green, tolerance) << actual.description();
    EXPECT_NEAR(actual.blue, expected.blue, tolerance) << actual.description();
    EXPECT_NEAR(actual.alpha, expected.alpha, tolerance) << actual.description();
}

// How many pixels of two pictures of one size differ in any component.
template <class Picture>
int graphicsTestDifferingPixels(const Picture& a, const Picture& b) {
    // Compares exactly, unlike expectColor, because the tests using it claim equality and not
    // likeness. The loops run over the size of `a` alone, so `b` must be at least as large.
    int differing = 0;
    for (int y = 0; y < a.pixelHeight(); ++y) {
        for (int x = 0; x < a.pixelWidth(); ++x) {
            const Color p = a.pixel(x, y), q = b.pixel(x, y);
            if (p.red != q.red || p.green != q.green || p.blue != q.blue || p.alpha != q.alpha) ++differing;
        }
    }
    return differing;
}

const Color kRed = Color::rgb(1, 0, 0);
const Color kBlue = Color::rgb(0, 0, 1);
const Color kGreen = Color::rgb(0, 1, 0);

}  // namespace

TEST(GraphicsContext, BitmapIsPointsTimesScaleAndFillsInPoints) {
    auto ctx = GraphicsContext::createBitmap({50, 40}, 2);
    EXPECT_EQ(ctx->pixelWidth(), 100);
    EXPECT_EQ(ctx->pixelHeight(), 80);
    ctx->setFillColor(kRed);
    // At scale 2 the square from point 10 to point 30 covers pixels 20 to 59. The checks below
    // take the first and last pixels inside and the nearest ones outside, so an error of one pixel
    // on either side shows.
    ctx->fillRect({10, 10, 20, 20});
    auto image = ctx->makeImage();
    EXPECT_EQ(image->size(), (Size{50, 40}));
    EXPECT_DOUBLE_EQ(image->scale(), 2);
    expectColor(image->pixel(20, 20), kRed);   // point (10, 10): the first pixel inside
    expectColor(image->pixel(59, 59), kRed);   // point (29.5, 29.5)
    expectColor(image->pixel(19, 19), Color::clear());
    expectColor(image->pixel(60, 60), Color::clear());
}

TEST(GraphicsContext, RoundedRectangleLeavesCornersClear) {
    auto ctx = GraphicsContext::createBitmap({40, 40}, 1);
    ctx->setFillColor(kBlue);
    ctx->addRoundedRect({0, 0, 40, 40}, 10);
    ctx->fillPath();
    auto image = ctx->makeImage();
    // Exactly zero can be asked because these pixels lie wholly outside the arc. The nearest point
    // of pixel (0, 0) to the arc's centre (10, 10) is (1, 1), 12.7 away with a radius of 10; for
    // pixel (1, 38) the distance is 11.3.
    EXPECT_EQ(image->pixel(0, 0).alpha, 0);
    EXPECT_EQ(image->pixel(39, 39).alpha, 0);
    EXPECT_EQ(image->pixel(1, 38).alpha, 0);
    expectColor(image->pixel(20, 0), kBlue);  // the straight part of the top edge
    expectColor(image->pixel(20, 20), kBlue);
    EXPECT_TRUE(ctx->isPathEmpty()) << "filling consumes the path";
}

TEST(GraphicsContext, LinearGradientRunsBetweenItsEndsInsideTheClip) {
    auto ctx = GraphicsContext::createBitmap({100, 30}, 1);
    // The gradient call takes no rectangle, so the clip is what bounds it: rows 0 to 9 are
    // painted, and row 20 must stay clear although the gradient runs across the full width.
    ctx->clipToRect({0, 0, 100, 10});
    ctx->drawLinearGradient(Gradient::between(kRed, kBlue), {0, 0}, {100, 0});
    auto image = ctx->makeImage();
    expectColor(image->pixel(0, 5), kRed, 0.03);
    expectColor(image->pixel(99, 5), kBlue, 0.03);
    // The centre of pixel 50 is at 50.5 of 100, so red and blue are each close to one half; the
    // wider tolerance covers that offset and the rounding.
    Color middle = image->pixel(50, 5);
    EXPECT_NEAR(middle.red, 0.5, 0.05);
    EXPECT_NEAR(middle.blue, 0.5, 0.05);
    EXPECT_EQ(image->pixel(50, 20).alpha, 0) << "a gradient paints only the clip";
}

TEST(GraphicsContext, ALinearGradientHoldsItsEndColoursBetweenItsPointsAndItsOuterStops) {
    // Stops at 0.5 and 0.75 of the way: before the first the first colour, after the last the
    // last one, up to the two points; past the points only `extend` paints.
    auto ctx = GraphicsContext::createBitmap({100, 10}, 1);
    Gradient gradient;
    // The points are 80 apart starting at 10, so the stops fall at x = 50 and x = 70. Pixels 12
    // and 45 lie before the first stop, 80 and 88 after the second, and 5 and 95 beyond the two
    // points themselves.
    gradient.stops = {{0.5, kRed}, {0.75, kBlue}};
    ctx->drawLinearGradient(gradient, {10, 0}, {90, 0}, false);
    auto image = ctx->makeImage();
    expectColor(image->pixel(12, 5), kRed, 0.03);
    expectColor(image->pixel(45, 5), kRed, 0.03);
    expectColor(image->pixel(80, 5), kBlue, 0.03);
    expectColor(image->pixel(88, 5), kBlue, 0.03);
    EXPECT_EQ(image->pixel(5, 5).alpha, 0) << "before the start point nothing without extend";
    EXPECT_EQ(image->pixel(95, 5).alpha, 0) << "after the end point nothing without extend";
}

TEST(GraphicsContext, RadialGradientHasStartColourAtCentre) {
    auto ctx = GraphicsContext::createBitmap({40, 40}, 1);
    // The start circle has radius 0, so white exists only at the very centre. Pixel (20, 20) is
    // already 0.7 points off, hence its larger tolerance; (20, 38) is about 18.5 of 20 points out
    // and nearly black. The corner is more than 27 points away, outside the end circle.
    ctx->drawRadialGradient(Gradient::between(Color::whiteColor(), Color::black()), {20, 20}, 0, {20, 20}, 20, false);
    auto image = ctx->makeImage();
    expectColor(image->pixel(20, 20), Color::whiteColor(), 0.06);
    EXPECT_LT(image->pixel(20, 38).red, 0.15);
    EXPECT_EQ(image->pixel(0, 0).alpha, 0) << "without extension nothing is drawn past the end circle";
}

TEST(GraphicsContext, ClipRestrictsDrawingUntilRestore) {
    auto ctx = GraphicsContext::createBitmap({40, 40}, 1);
    ctx->save();
    ctx->clipToRect({10, 10, 10, 10});
    EXPECT_EQ(ctx->clipBoundingBox(), (Rect{10, 10, 10, 10}));
    // Set after save, so restore takes it back along with the clip. The last check then finds
    // black, the colour a new context starts with.
    ctx->setFillColor(kGreen);
    ctx->fillRect({0, 0, 40, 40});
    auto clipped = ctx->makeImage();
    expectColor(clipped->pixel(15, 15), kGreen);
    EXPECT_EQ(clipped->pixel(5, 5).alpha, 0);
    EXPECT_EQ(clipped->pixel(25, 15).alpha, 0);
    ctx->restore();
    EXPECT_EQ(ctx->clipBoundingBox(), (Rect{0, 0, 40, 40}));
    EXPECT_EQ(ctx->fillColor(), Color::black()) << "colours are part of the saved state";
}

TEST(GraphicsContext, TransformsMoveDrawingAndAreReportedInPoints) {
    auto ctx = GraphicsContext::createBitmap({60, 60}, 2);
    ctx->translate(20, 10);
    ctx->scaleBy(2, 2);
    // The later call acts first on a point: (5, 5) is doubled to (10, 10) and then moved to (30,
    // 20). The reported transform leaves out the bitmap's own scale of 2, which would otherwise
    // turn these numbers into 4 and (40, 20).
    EXPECT_EQ(ctx->currentTransform(), (AffineTransform{2, 0, 0, 2, 20, 10}));
    ctx->setFillColor(kRed);
    ctx->fillRect({0, 0, 5, 5});  // points (20, 10) to (30, 20)
    auto image = ctx->makeImage();
    // In pixels the square runs from 40 to 59 across and from 20 to 39 down, so 39 and 61 are just
    // outside it.
    expectColor(image->pixel(41, 21), kRed);
    expectColor(image->pixel(58, 38), kRed);
    EXPECT_EQ(image->pixel(39, 21).alpha, 0);
    EXPECT_EQ(image->pixel(61, 21).alpha, 0);

    auto rotated = GraphicsContext::createBitmap({40, 40}, 1);
    rotated->translate(20, 20);
    rotated->rotate(std::numbers::pi / 2);  // +x now points down the screen
    rotated->setFillColor(kBlue);
    // A bar 15 long and 2 thick, centred on the x axis. Turned by a quarter it covers x 19 to 21
    // and y 20 to 35. Pixel (30, 20) is where it would lie without the rotation.
    rotated->fillRect({0, -1, 15, 2});
    auto r = rotated->makeImage();
    expectColor(r->pixel(20, 30), kBlue);
    EXPECT_EQ(r->pixel(30, 20).alpha, 0);
}

TEST(GraphicsContext, GlobalAlphaAndBlendModes) {
    auto ctx = GraphicsContext::createBitmap({10, 10}, 1);
    ctx->setFillColor(Color::whiteColor());
    ctx->fillRect({0, 0, 10, 10});
    ctx->setAlpha(0.5);
    ctx->setFillColor(kRed);
    ctx->fillRect({0, 0, 10, 10});
    // Half red over opaque white: red stays 0.5 + 0.5 = 1, while green and blue keep half of the
    // white.
    expectColor(ctx->makeImage()->pixel(5, 5), Color::rgb(1, 0.5, 0.5));

    // Alpha goes back to full first, or the multiplication would be only half applied. Each
    // component is then the product of both colours: (1, 0.5, 0.5) times (0, 1, 1) gives (0, 0.5,
    // 0.5).
    ctx->setAlpha(1);
    ctx->setBlendMode(BlendMode::Multiply);
    ctx->setFillColor(Color::rgb(0, 1, 1));
    ctx->fillRect({0, 0, 10, 10});
    expectColor(ctx->makeImage()->pixel(5, 5), Color::rgb(0, 0.5, 0.5));

    // Multiply is still in force here, but clearing has to empty the pixels whatever the blend
    // mode.
    ctx->clearRect({0, 0, 5, 10});
    EXPECT_EQ(ctx->makeImage()->pixel(2, 5).alpha, 0);
}

TEST(GraphicsContext, EvenOddLeavesTheHoleOfNestedOutlines) {
    // Both outlines run the same way round, so a point in the inner square has a winding number of
    // 2: not zero, hence filled under Winding, but even, hence a hole under EvenOdd. Each call
    // uses its own bitmap, so one result cannot cover another.
    auto draw = [](FillRule rule) {
        auto ctx = GraphicsContext::createBitmap({30, 30}, 1);
        ctx->addRect({0, 0, 30, 30});
        ctx->addRect({10, 10, 10, 10});
        ctx->fillPath(rule);
        return ctx->makeImage();
    };
    EXPECT_EQ(draw(FillRule::EvenOdd)->pixel(15, 15).alpha, 0);
    EXPECT_EQ(draw(FillRule::Winding)->pixel(15, 15).alpha, 1);
    EXPECT_EQ(draw(FillRule::EvenOdd)->pixel(5, 5).alpha, 1);
}

TEST(GraphicsContext, StrokesFollowWidthAndDash) {
    auto ctx = GraphicsContext::createBitmap({40, 10}, 1);
    ctx->setStrokeColor(kRed);
    ctx->setLineWidth(4);
    ctx->setLineDash(0, {10, 10});
    // The stroke lies half on each side of y = 5 and covers rows 3 to 6. Its dashes run from 0 to
    // 10 and from 20 to 30, with a gap between them where pixel 15 falls.
    ctx->strokeLine({0, 5}, {40, 5});
    auto image = ctx->makeImage();
    expectColor(image->pixel(5, 3), kRed);
    expectColor(image->pixel(5, 6), kRed);
    EXPECT_EQ(image->pixel(5, 1).alpha, 0) << "the line is 4 points wide";
    EXPECT_EQ(image->pixel(15, 5).alpha, 0) << "the dash's gap";
    expectColor(image->pixel(25, 5), kRed);
}

TEST(GraphicsContext, ShadowIsDrawnOffsetAndBlurred) {
    auto sharp = GraphicsContext::createBitmap({60, 60}, 1);
    sharp->setShadow({5, 5}, 0, Color::black());
    sharp->setFillColor(kRed);
    // The square covers 10 to 30 and its shadow 15 to 35. Pixel 32 is in the shadow only and 36
    // past both; 20 is in both and must be red, as the shadow goes beneath the shape.
    sharp->fillRect({10, 10, 20, 20});
    auto image = sharp->makeImage();
    expectColor(image->pixel(20, 20), kRed);
    expectColor(image->pixel(32, 32), Color::black());  // under the offset, beyond the shape
    EXPECT_EQ(image->pixel(8, 8).alpha, 0);
    EXPECT_EQ(image->pixel(36, 36).alpha, 0);

    auto soft = GraphicsContext::createBitmap({60, 60}, 2);
    soft->setShadow({0, 0}, 6, Color::black());
    soft->setFillColor(kRed);
    soft->fillRect({20, 20, 20, 20});
    auto blurred = soft->makeImage();
    double inside = blurred->pixel(36, 60).alpha;   // 2 points left of the shape's edge
    double farther = blurred->pixel(30, 60).alpha;  // 5 points left
    // The range is wide on purpose: it asks only that the edge is partly transparent, without
    // fixing the exact curve of the blur. Comparing with the farther pixel then checks that it
    // fades outwards.
    EXPECT_GT(inside, 0.05);
    EXPECT_LT(inside, 0.95);
    EXPECT_LT(farther, inside) << "a blurred shadow fades with distance";
    expectColor(blurred->pixel(60, 60), kRed);
}

TEST(GraphicsContext, SingularTransformOrBadDashDrawsNothingAndDoesNotBreakTheContext) {
    auto ctx = GraphicsContext::createBitmap({20, 20}, 1);
    // A scale of zero cannot be inverted, and cairo keeps an error once its context has one,
    // ignoring all later drawing. The save and restore around it, and the green fill at the end,
    // check that the context is still usable afterwards.
    ctx->save();
    ctx->scaleBy(0, 1);
    ctx->setFillColor(kRed);
    ctx->fillRect({0, 0, 20, 20});
    ctx->restore();
    EXPECT_TRUE(ctx->makeImage()->isBlank());

    // Three more inputs that cannot be drawn with: a negative dash length, a negative width and a
    // point that is not a number. The fill after them has to come out as if they had not been
    // given.
    ctx->setLineDash(0, {-1, 2});
    ctx->setLineWidth(-3);
    ctx->moveTo({NAN, 3});
    ctx->setFillColor(kGreen);
    ctx->fillRect({0, 0, 20, 20});
    expectColor(ctx->makeImage()->pixel(10, 10), kGreen);
}

TEST(GraphicsContext, DrawsImagesScaledStretchedAndAsTemplates) {
    // A 3×3 image: red corners, green edges, blue centre.
    auto source = GraphicsContext::createBitmap({3, 3}, 1);
    source->setFillColor(kGreen);
    source->fillRect({0, 0, 3, 3});
    source->setFillColor(kRed);
    for (Point p : {Point{0, 0}, Point{2, 0}, Point{0, 2}, Point{2, 2}}) source->fillRect({p, {1, 1}});
    source->setFillColor(kBlue);
    source->fillRect({1, 1, 1, 1});
    auto tile = source->makeImage();

    auto ctx = GraphicsContext::createBitmap({30, 30}, 1);
    // The insets keep one point on each side at its own size and the middle stretches from 1 to
    // 29. Pixel (5, 5) is therefore blue, while in the plain image further down each source pixel
    // grows to 10 by 10 and (2, 2) is still part of the red corner.
    ctx->drawImage(*tile->stretchable({1, 1, 1, 1}), Rect{0, 0, 30, 30});
    auto sliced = ctx->makeImage();
    expectColor(sliced->pixel(0, 0), kRed);
    expectColor(sliced->pixel(29, 29), kRed);
    expectColor(sliced->pixel(15, 0), kGreen);
    expectColor(sliced->pixel(0, 15), kGreen);
    expectColor(sliced->pixel(15, 15), kBlue);
    expectColor(sliced->pixel(5, 5), kBlue);  // only the caps keep their size

    auto plain = GraphicsContext::createBitmap({30, 30}, 1);
    plain->drawImage(*tile, Rect{0, 0, 30, 30});
    expectColor(plain->makeImage()->pixel(2, 2), kRed);  // a plain image scales as a whole

    auto tinted = GraphicsContext::createBitmap({3, 3}, 1);
    tinted->setFillColor(Color::rgb(1, 1, 0));
    // A template gives only its coverage; the colour is the context's fill colour. The centre
    // pixel is blue in the source and yellow here.
    tinted->drawImage(*tile->withRenderingMode(Image::RenderingMode::Template), Point{0, 0});
    expectColor(tinted->makeImage()->pixel(1, 1), Color::rgb(1, 1, 0));
}

// A stretched image at a fractional place and width (a pill as wide as its text) is whole: its
// slices meet on whole pixels, never leaving a half-covered, see-through column between them.
TEST(GraphicsContext, StretchedSlicesLeaveNoSeam) {
    auto source = GraphicsContext::createBitmap({3, 3}, 2);
    source->setFillColor(kGreen);
    source->fillRect({0, 0, 3, 3});
    const auto tile = source->makeImage()->stretchable({1, 1, 1, 1});
    // The rectangles fall between pixels on purpose. The first spans 0.3 to 20.7 points, which is
    // 0.6 to 41.4 pixels, so columns 1 to 40 lie fully inside and are checked; the second, with
    // its top at 0.25 points, does the same for the rows.
    for (const Rect rect : {Rect{0.3, 0, 20.4, 6}, Rect{7, 0.25, 17.75, 5.5}}) {
        SCOPED_TRACE(rect.origin.x);
        auto ctx = GraphicsContext::createBitmap({30, 8}, 2);
        ctx->drawImage(*tile, rect);
        const auto drawn = ctx->makeImage();
        // Every pixel fully inside the rectangle is opaque green.
        for (int x = static_cast<int>(std::ceil(rect.minX() * 2)); x < static_cast<int>(std::floor(rect.maxX() * 2)); ++x)
            for (int y = static_cast<int>(std::ceil(rect.minY() * 2)); y < static_cast<int>(std::floor(rect.maxY() * 2)); ++y) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                expectColor(drawn->pixel(x, y), kGreen);
            }
    }
}

TEST(GraphicsContext, SnapshotDoesNotChangeWithLaterDrawing) {
    auto ctx = GraphicsContext::createBitmap({10, 10}, 1);
    // Taken before anything is drawn. If the image shared its pixels with the context without
    // copying them in time, the fill below would appear in it.
    auto before = ctx->makeImage();
    ctx->fillRect({0, 0, 10, 10});
    EXPECT_TRUE(before->isBlank());
    EXPECT_EQ(before->pixel(5, 5).alpha, 0);
    EXPECT_EQ(ctx->makeImage()->pixel(5, 5).alpha, 1);
}

TEST(GraphicsContext, ArcContinuesTheCurrentOutline) {
    auto ctx = GraphicsContext::createBitmap({60, 60}, 1);
    ctx->moveTo({10, 10});
    ctx->lineTo({30, 10});
    // Starts at (30, 10), where the line ended, and runs to (50, 30), so it joins the outline
    // without a gap. Had it begun a new one, closePath would go back to (30, 10) only, and pixel
    // (25, 14) would stay empty.
    ctx->arc({30, 30}, 20, -std::numbers::pi / 2, 0, true);
    ctx->closePath();  // back to (10, 10), where the outline began
    EXPECT_NEAR(ctx->pathBoundingBox().maxX(), 50, 0.5);
    ctx->setFillColor(kRed);
    ctx->fillPath();
    expectColor(ctx->makeImage()->pixel(25, 14), kRed);
}

TEST(GraphicsContext, TransparencyLayerCompositesOnceWithItsShadowAndAlpha) {
    auto ctx = GraphicsContext::createBitmap({40, 20}, 1);
    ctx->setFillColor(Color::whiteColor());
    ctx->fillRect({0, 0, 40, 20});
    // Set before the layer begins, so it applies to the finished layer as a whole. Inside, alpha
    // is 1 and blue simply covers red where they overlap.
    ctx->setAlpha(0.5);
    ctx->beginTransparencyLayer();
    EXPECT_EQ(ctx->alpha(), 1) << "inside, drawing starts afresh";
    ctx->setFillColor(kRed);
    ctx->fillRect({0, 0, 20, 20});
    ctx->setFillColor(kBlue);
    ctx->fillRect({10, 0, 20, 20});
    ctx->save();
    ctx->restore();
    // The pair before it is balanced, so this restore would reach past the start of the layer. It
    // has to be ignored, or endTransparencyLayer would no longer find the state it must return to;
    // the alpha and save depth checks confirm that it does.
    ctx->restore();  // unbalanced: ignored inside the layer
    ctx->endTransparencyLayer();
    EXPECT_EQ(ctx->alpha(), 0.5);
    auto image = ctx->makeImage();
    expectColor(image->pixel(5, 10), Color::rgb(1, 0.5, 0.5));
    // Blue at half strength over white gives (0.5, 0.5, 1). Fading each rectangle by itself would
    // let the red show through and give (0.5, 0.25, 0.75).
    expectColor(image->pixel(15, 10), Color::rgb(0.5, 0.5, 1));  // the overlap is not faded twice
    EXPECT_EQ(ctx->saveDepth(), 0u);
}

TEST(GraphicsContext, CurrentContextStackIsPerThread) {
    // Expects an empty stack, so a test running earlier on this thread must have popped whatever
    // it pushed. This one ends in the same condition.
    EXPECT_EQ(GraphicsContext::current(), nullptr);
    auto outer = GraphicsContext::createBitmap({1, 1});
    auto inner = GraphicsContext::createBitmap({1, 1});
    GraphicsContext::pushCurrent(outer);
    GraphicsContext::pushCurrent(inner);
    EXPECT_EQ(GraphicsContext::current(), inner);
    GraphicsContext::popCurrent();
    EXPECT_EQ(GraphicsContext::current(), outer);
    GraphicsContext::popCurrent();
    GraphicsContext::popCurrent();  // one too many is harmless
    EXPECT_EQ(GraphicsContext::current(), nullptr);
}

TEST(Path, RecordsShapesAndAnswersContainment) {
    Path p = Path::roundedRect({0, 0, 40, 20}, 10);
    EXPECT_EQ(p.boundingBox(), (Rect{0, 0, 40, 20}));
    EXPECT_TRUE(p.contains({20, 10}));
    EXPECT_FALSE(p.contains({1, 1})) << "the rounded corner";

    Path arc;
    // The y axis points down, so a growing angle turns clockwise on screen: from (10, 0) by a
    // quarter to (0, 10). The counterclockwise arc further down has the same ends but goes over
    // the top and the left, which its bounding box shows.
    arc.addArc({0, 0}, 10, 0, std::numbers::pi / 2, true);
    ASSERT_TRUE(arc.currentPoint());
    EXPECT_NEAR(arc.currentPoint()->x, 0, 1e-9);
    EXPECT_NEAR(arc.currentPoint()->y, 10, 1e-9) << "clockwise on screen ends below the centre";

    Path counter;
    counter.addArc({0, 0}, 10, 0, std::numbers::pi / 2, false);  // three quarters the other way
    EXPECT_NEAR(counter.boundingBox().minY(), -10, 0.5);
    EXPECT_NEAR(counter.boundingBox().minX(), -10, 0.5);

    Path line;
    line.lineTo({5, 5});  // without a current point: starts there
    line.lineTo({NAN, 1});
    line.lineTo({10, 5});
    // Of three calls two elements remain: the first lineTo became a MoveTo to (5, 5), the point
    // that is not a number was dropped, and the last added a line to (10, 5).
    ASSERT_EQ(line.elements().size(), 2u);
    EXPECT_EQ(line.elements()[0].type, Path::ElementType::MoveTo);

    Path moved = Path::rect({0, 0, 10, 10}).transformed(AffineTransform::translation(100, 0));
    EXPECT_TRUE(moved.contains({105, 5}));
    EXPECT_FALSE(moved.contains({5, 5}));
}

// A fill in a colour every pixel under it already has is left out; drawn again with the
// context unable to leave anything out (cairo touched before every drawing), a random scene of
// nested same-colour fills, other colours, translucent fills, text, lines, clips, half-point
// moves, transparency layers and cleared areas comes out pixel for pixel the same.
TEST(GraphicsContext, LeavingOutFillsOfAColourAlreadyThereChangesNoPixel) {
    // The dark grey is listed twice so that half of the picks repeat it. Fills over their own
    // colour, the ones that can be left out, thus come up often, with the translucent version of
    // that grey mixed in as a near miss.
    const std::vector<Color> colors = {Color::rgb(0.094, 0.094, 0.094), Color::rgb(0.094, 0.094, 0.094),
                                       kBlue, Color::rgb(0.094, 0.094, 0.094, 0.5)};
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        auto kept = GraphicsContext::createBitmap({120, 90}, scale);
        auto plain = GraphicsContext::createBitmap({120, 90}, scale);
        // The fixed seed makes the sequence the same on each run, so a failure can be repeated. It
        // is set anew for each scale.
        std::mt19937 random(42);
        const auto below = [&](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
        const auto rect = [&] {
            const double unit = below(4) == 0 ? 0.5 : 1;  // now and then off the pixel grid
            // Width and height are at least one unit, so no rectangle is empty. They may reach
            // beyond the bitmap: x goes up to 99 and the width up to 60 in a picture 120 wide.
            return Rect{below(100) * unit, below(70) * unit, 1 + below(60) * unit, 1 + below(50) * unit};
        };
        for (int step = 0; step < 600; ++step) {
            // Kinds 8 to 11 share the default branch, so a plain fill is picked a third of the
            // time and the special cases are spread among them.
            const int kind = below(12);
            const Rect r = rect();
            const Color color = colors[static_cast<std::size_t>(below(static_cast<int>(colors.size())))];
            const double dx = below(3) * 0.5;
            for (auto* ctx : {kept.get(), plain.get()}) {
                // Asking for the cairo context means anyone may draw through it, so the context
                // can no longer rely on what it knows of its pixels. It has to be done before each
                // drawing, as the fills in between build up that knowledge again.
                if (ctx == plain.get()) ctx->cairo();
                ctx->setFillColor(color);
                switch (kind) {
                    case 0: ctx->fillRect({0, 0, 120, 90}); break;  // a whole background
                    case 1: ctx->save(); ctx->clipToRect(r); ctx->fillRect(rect()); ctx->restore(); break;
                    case 2: ctx->save(); ctx->translate(dx, dx); ctx->fillRect(r); ctx->restore(); break;
                    case 3: ctx->drawText("12.34", r.origin, Font::systemFont(11), kRed); break;
                    case 4: ctx->setStrokeColor(kGreen); ctx->strokeLine(r.origin, {r.maxX(), r.maxY()}); break;
                    case 5: ctx->beginTransparencyLayer(); ctx->fillRect(r); ctx->endTransparencyLayer(); break;
                    case 6: ctx->clearRect(r); break;
                    case 7: ctx->save(); ctx->setAlpha(0.5); ctx->fillRect(r); ctx->restore(); break;
                    default: ctx->fillRect(r); break;
                }
            }
        }
        const auto a = kept->makeImage();
        const auto b = plain->makeImage();
        EXPECT_EQ(graphicsTestDifferingPixels(*a, *b), 0);
    }
}

// A bitmap painted by drawBitmap (straight into the pixels where it falls one to one inside the
// clip) against cairo painting the same bitmap: the same pixels wherever it lands, whatever clip,
// transform, alpha or group is in force, and a fill of the colour below painted over it after.
TEST(GraphicsContext, DrawBitmapPaintsWhatCairoPaints) {
    struct Case {
        const char* name;
        double scale;
        Point at;
        std::optional<Rect> clip;
        double shift = 0, alpha = 1;
        bool group = false;
    };
    // Each row changes one thing from the first. Half points at scale 2 are still whole pixels,
    // 10.5 becoming 21, whereas a shift of 0.25 at scale 1 is not. At (50, 30) the 23 by 14
    // picture would reach (73, 44), past the 60 by 40 bitmap.
    const std::vector<Case> cases = {
        {"inside the clip", 1, {10, 12}, Rect{0, 0, 60, 40}},
        {"at twice the scale, on half points", 2, {10.5, 12.5}, Rect{0, 0, 60, 40}},
        {"without a clip", 1, {10, 12}, std::nullopt},
        {"partly outside the clip", 1, {10, 12}, Rect{0, 0, 20, 40}},
        {"partly outside the picture", 1, {50, 30}, Rect{0, 0, 60, 40}},
        {"off the pixel grid", 1, {10, 12}, Rect{0, 0, 60, 40}, 0.25},
        {"translucent", 1, {10, 12}, Rect{0, 0, 60, 40}, 0, 0.5},
        {"in a transparency layer", 1, {10, 12}, Rect{0, 0, 60, 40}, 0, 1, true},
    };
    const Color below = Color::rgb(0.094, 0.094, 0.094);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto picture = GraphicsContext::createBitmap({23, 14}, c.scale);
        // Text gives partly covered edge pixels, and the strip below it is half transparent. The
        // bitmap therefore has to be blended with what lies beneath; copying its pixels would give
        // a different result.
        picture->drawText("-12.34%", {1, 0}, Font::systemFont(11), Color::rgb(0.9, 0.6, 0.1));
        picture->setFillColor(Color::rgb(0.2, 0.4, 1, 0.5));
        picture->fillRect({0, 10, 23, 4});
        // The surface still belongs to cairo and the picture, so it is not destroyed here, and the
        // picture has to stay alive while it is used as a source.
        cairo_surface_t* source = cairo_get_target(picture->cairo());
        auto direct = GraphicsContext::createBitmap({60, 40}, c.scale);
        auto painted = GraphicsContext::createBitmap({60, 40}, c.scale);
        // Both contexts go through the same steps in the same order; only the call that paints the
        // picture differs.
        for (const bool straight : {true, false}) {
            GraphicsContext& ctx = straight ? *direct : *painted;
            ctx.setFillColor(below);
            ctx.fillRect({0, 0, 60, 40});
            ctx.save();
            if (c.clip) ctx.clipToRect(*c.clip);
            ctx.translate(c.shift, 0);
            ctx.setAlpha(c.alpha);
            if (c.group) ctx.beginTransparencyLayer();
            if (straight) {
                ctx.drawBitmap(*picture, c.at);
            } else {
                ctx.drawCustom([&](cairo_t* cr) {
                    cairo_translate(cr, c.at.x, c.at.y);
                    // One pixel of the source has to cover one pixel of the target, but cairo
                    // draws in points here. At scale 2 the picture is therefore shrunk by half.
                    cairo_scale(cr, 1 / c.scale, 1 / c.scale);
                    cairo_set_source_surface(cr, source, 0, 0);
                    cairo_paint(cr);
                });
            }
            if (c.group) ctx.endTransparencyLayer();
            ctx.restore();
            const auto before = ctx.makeImage();
            // Looks at a pixel eleven points below the picture's top, in the bluish strip: for the
            // first case (11, 23). It shows that something was painted, since two contexts that
            // both drew nothing would also compare equal.
            EXPECT_NE(before->pixel(static_cast<int>(c.at.x * c.scale) + 1, static_cast<int>((c.at.y + 11) * c.scale)).blue,
                      below.blue);
            // What was painted must be painted over again by a fill of the colour below.
            ctx.setFillColor(below);
            // Stops at x = 30, while the picture of the first case reaches 33. Part of it is
            // covered and the rest remains for the comparison at the end.
            ctx.fillRect({0, 0, 30, 40});
        }
        const auto a = direct->makeImage();
        const auto b = painted->makeImage();
        EXPECT_EQ(graphicsTestDifferingPixels(*a, *b), 0);
    }
}

// Rectangles filled through the context, as a path and as a list (straight into the pixels
// where they are opaque and on whole pixels inside a clip of one whole-pixel rectangle), against
// cairo filling the same path: the same pixels whatever the rectangles, their overlap and way
// round, the rule, the colour, the transform and the clip.
TEST(GraphicsContext, FilledRectanglesArePaintedAsCairoPaintsThem) {
    struct Shape {
        std::vector<Rect> rects;  // each drawn as cairo draws a rectangle
        std::vector<Rect> backwards;  // each drawn the other way round
    };
    const Shape border{{{0, 0, 1, 20}, {0, 19, 30, 1}}, {}};  // a cell's left and bottom lines
    // Four lines one point thick that share their corner pixels, so an opaque fill touches those
    // twice and has to give the same colour.
    const Shape sides{{{0, 0, 1, 20}, {0, 19, 30, 1}, {29, 0, 1, 20}, {0, 0, 30, 1}}, {}};
    const Shape crossing{{{0, 0, 20, 8}, {6, 2, 6, 14}}, {}};
    // The same two rectangles as in `crossing`, but with opposite directions. In the overlap the
    // windings are +1 and -1 and add up to 0, so it stays empty even under the Winding rule.
    const Shape opposite{{{0, 0, 20, 8}}, {{6, 2, 6, 14}}};
    struct Case {
        const char* name;
        Shape shape;
        Color color;
        FillRule rule = FillRule::Winding;
        double scale = 1;
        Point shift{10, 6};
        std::optional<Rect> clip = std::nullopt;
        bool antialias = false;
    };
    const Color grey = Color::rgb(0.2, 0.2, 0.2), odd = Color::rgb(0.3333, 0.701, 0.0049);
    const std::vector<Case> cases = {
        {"a cell's border", border, grey},
        {"four sides at twice the scale", sides, odd, FillRule::Winding, 2},
        {"with antialiasing", sides, odd, FillRule::Winding, 1, {10, 6}, std::nullopt, true},
        {"crossing, winding", crossing, odd},
        {"crossing, even-odd", crossing, odd, FillRule::EvenOdd},
        {"drawn both ways round", opposite, odd},
        {"inside a whole-pixel clip", sides, grey, FillRule::Winding, 1, {10, 6}, Rect{12, 4, 14, 30}},
        {"inside a clip on half points", sides, grey, FillRule::Winding, 1, {10, 6}, Rect{12.5, 4, 14, 30}},
        {"inside a half-point clip at twice the scale", sides, grey, FillRule::Winding, 2, {10, 6}, Rect{12.5, 4, 14, 30}},
        {"off the pixel grid", sides, grey, FillRule::Winding, 1, {10.5, 6}},
        {"past the picture's edges", sides, grey, FillRule::Winding, 1, {-5, 25}},
        {"a colour past one", border, Color::rgb(1.4, -0.2, 0.5)},
        {"translucent", crossing, Color::rgb(0.2, 0.5, 0.9, 0.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto direct = GraphicsContext::createBitmap({48, 36}, c.scale);
        auto listed = GraphicsContext::createBitmap({48, 36}, c.scale);
        auto painted = GraphicsContext::createBitmap({48, 36}, c.scale);
        enum class Way { Path, List, Cairo };
        for (const Way way : {Way::Path, Way::List, Way::Cairo}) {
            // fillRects takes no rule, so the list can be compared only where the rule is Winding.
            // The check at the end leaves it out under the same condition.
            if (way == Way::List && c.rule != FillRule::Winding) continue;
            GraphicsContext& ctx = way == Way::Path ? *direct : way == Way::List ? *listed : *painted;
            ctx.setFillColor(Color::rgb(0.9, 0.9, 0.8));
            // The shapes mostly lie across x = 24, so they are painted partly over this colour and
            // partly over clear pixels.
            ctx.fillRect({0, 0, 24, 36});  // a ground under half of it
            ctx.save();
            if (c.clip) ctx.clipToRect(*c.clip);
            ctx.translate(c.shift.x, c.shift.y);
            ctx.setAntialias(c.antialias);
            ctx.setFillColor(c.color);
            if (way == Way::List) {
                std::vector<Rect> rects = c.shape.rects;
                // The other way round: from the right edge leftwards, as a negative width.
                for (const Rect& r : c.shape.backwards) rects.push_back({r.maxX(), r.minY(), -r.width(), r.height()});
                ctx.fillRects(rects);
            } else if (way == Way::Path) {
                ctx.beginPath();
                for (const Rect& r : c.shape.rects) ctx.addRect(r);
                for (const Rect& r : c.shape.backwards) {
                    // Goes down the left side first, then along the bottom and up the right.
                    // cairo_rectangle begins along the top, so this outline has the opposite
                    // direction, and the cairo branch below repeats the same order of corners.
                    ctx.moveTo(r.origin);
                    ctx.lineTo({r.minX(), r.maxY()});
                    ctx.lineTo({r.maxX(), r.maxY()});
                    ctx.lineTo({r.maxX(), r.minY()});
                    ctx.closePath();
                }
                ctx.fillPath(c.rule);
            } else {
                ctx.drawCustom([&](cairo_t* cr) {
                    for (const Rect& r : c.shape.rects) cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
                    for (const Rect& r : c.shape.backwards) {
                        cairo_move_to(cr, r.minX(), r.minY());
                        cairo_line_to(cr, r.minX(), r.maxY());
                        cairo_line_to(cr, r.maxX(), r.maxY());
                        cairo_line_to(cr, r.maxX(), r.minY());
                        cairo_close_path(cr);
                    }
                    cairo_set_fill_rule(cr, c.rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
                    // Brings the components into the range 0 to 1, so (1.4, -0.2, 0.5) is painted
                    // as (1, 0, 0.5). The context's own fills must come to the same colour.
                    cairo_set_source_rgba(cr, std::clamp(c.color.red, 0.0, 1.0), std::clamp(c.color.green, 0.0, 1.0),
                                          std::clamp(c.color.blue, 0.0, 1.0), c.color.alpha);
                    cairo_fill(cr);
                });
            }
            ctx.restore();
            // What was filled must be left as it is by a later fill of the ground's colour
            // elsewhere, and painted over by one across it.
            ctx.setFillColor(Color::rgb(0.9, 0.9, 0.8));
            ctx.fillRect({0, 30, 48, 6});
        }
        const auto a = direct->makeImage();
        const auto b = painted->makeImage();
        EXPECT_GT(a->countDifferentPixels({0, 0, 48, 30}), 0u);
        EXPECT_EQ(graphicsTestDifferingPixels(*a, *b), 0);
        if (c.rule == FillRule::Winding) {
            // The list is held against cairo's picture and not against the path's, so a fault
            // common to both ways of the context cannot hide.
            EXPECT_EQ(graphicsTestDifferingPixels(*listed->makeImage(), *b), 0) << "as a list";
        }
    }
}

TEST(GraphicsContext, WritesASampleDrawing) {
    auto ctx = GraphicsContext::createBitmap({240, 160}, 2);
    ctx->setFillColor(Color::white(0.97));
    ctx->fillRect({0, 0, 240, 160});
    // The rounded clip covers only y 10 to 70. It has to be gone before the line series and the
    // ellipse, which lie below y = 80 and would otherwise not appear.
    ctx->save();
    ctx->addRoundedRect({10, 10, 220, 60}, 12);
    ctx->clip();
    ctx->drawLinearGradient(Gradient::between(Color::hex(0x2a6fdb), Color::hex(0x0b2a5b)), {0, 10}, {0, 70});
    ctx->restore();
    ctx->drawText("Drawing sample", {24, 28}, Font::boldSystemFont(18), Color::whiteColor());
    Path series;
    double ys[] = {140, 120, 128, 100, 110, 90, 96, 84};
    // The first lineTo has no current point and so begins the path. The x values go from 20 to 216
    // in steps of 28, and the count of 8 has to match the array above.
    for (int i = 0; i < 8; ++i) series.lineTo({20.0 + i * 28, ys[i]});
    ctx->setStrokeColor(Color::hex(0xd23c3c));
    ctx->setLineWidth(2);
    ctx->setLineJoin(LineJoin::Round);
    ctx->stroke(series);
    // Set after the series has been stroked, so only the ellipse casts a shadow.
    ctx->setShadow({2, 2}, 3, Color::black().withAlpha(0.4));
    ctx->setFillColor(Color::hex(0x3cb371));
    ctx->fillEllipse({190, 95, 30, 30});
    auto image = ctx->makeImage();
    std::filesystem::path out = graphicsTestOutput() / "graphics-context-sample.png";
    // Stops the test if writing fails, because reading the file back would then say nothing. The
    // width read is in pixels: 240 points at scale 2 make 480.
    ASSERT_TRUE(image->writePng(out));
    auto back = Image::fromFile(out);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelWidth(), 480);
    EXPECT_FALSE(back->isBlank());
}
