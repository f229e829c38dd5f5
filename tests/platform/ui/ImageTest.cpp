/*
 * Checks images drawn, encoded and loaded again, using one small red and blue sample whose pixels
 * are known in advance. The sample is drawn into a bitmap context at a chosen scale, so its size
 * in points stays 4×3 while its pixel count changes. Tests that need files write it as PNG into a
 * temporary directory. Lookup by name also depends on the current device's screen scale, which is
 * shared state and has to be reset after each such test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "testing/support/TempDir.h"

using namespace platform::ui;

namespace {

// A 4×3-point image at `scale`: red left half, half-transparent blue right half.
std::shared_ptr<Image> imageTestSample(double scale) {
    auto ctx = GraphicsContext::createBitmap({4, 3}, scale);
    ctx->setFillColor(Color::rgb(1, 0, 0));
    ctx->fillRect({0, 0, 2, 3});
    ctx->setFillColor(Color::rgb(0, 0, 1, 0.5));
    ctx->fillRect({2, 0, 2, 3});
    return ctx->makeImage();
}

// ASSERT_TRUE compiles only in a function returning void, and a failed write ends this helper, not
// the test that called it.
void imageTestWrite(const std::filesystem::path& path, double scale) {
    ASSERT_TRUE(imageTestSample(scale)->writePng(path));
}

class ImageNamedTest : public ::testing::Test {
protected:
    // The tests set the screen scale on the one current device, so without this reset a later test
    // would start with the scale left here.
    void TearDown() override { platform::Device::resetForTesting(); }
    testing_support::TempDir dir;
};

}  // namespace

TEST(Image, PngRoundTripKeepsPixelsAndSize) {
    auto image = imageTestSample(2);
    ASSERT_EQ(image->pixelWidth(), 8);
    std::vector<std::uint8_t> png = image->pngData();
    ASSERT_FALSE(png.empty());
    auto back = Image::fromPng(png, 2);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelWidth(), 8);
    EXPECT_EQ(back->pixelHeight(), 6);
    EXPECT_EQ(back->size(), (Size{4, 3}));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(back->rawPixel(x, y), image->rawPixel(x, y)) << x << "," << y;

    // At scale 2 the blue half starts at pixel 4, so pixel 6 lies well inside it.
    Color half = back->pixel(6, 1);
    EXPECT_NEAR(half.alpha, 0.5, 0.01);
    EXPECT_NEAR(half.blue, 1, 0.01) << "pixels are answered un-premultiplied";
    // Coordinates just outside either edge answer clear rather than failing.
    EXPECT_EQ(back->pixel(-1, 0), Color::clear());
    EXPECT_EQ(back->pixel(8, 0), Color::clear());
}

TEST(Image, FileNameGivesTheScale) {
    testing_support::TempDir dir;
    imageTestWrite(dir.path() / "badge@2x.png", 2);
    imageTestWrite(dir.path() / "badge.png", 1);
    auto doubled = Image::fromFile(dir.path() / "badge@2x.png");
    ASSERT_TRUE(doubled);
    EXPECT_DOUBLE_EQ(doubled->scale(), 2);
    EXPECT_EQ(doubled->size(), (Size{4, 3}));
    auto single = Image::fromFile(dir.path() / "badge.png");
    ASSERT_TRUE(single);
    EXPECT_DOUBLE_EQ(single->scale(), 1);
    EXPECT_EQ(single->size(), (Size{4, 3}));
}

TEST(Image, RejectsWhatIsNotAPng) {
    testing_support::TempDir dir;
    EXPECT_EQ(Image::fromFile(dir.path() / "missing.png"), nullptr);
    std::vector<std::uint8_t> text{'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(Image::fromPng(text), nullptr);
    std::vector<std::uint8_t> png = imageTestSample(1)->pngData();
    // Half the bytes still hold the PNG signature, so the decoder has to notice the missing data
    // itself.
    png.resize(png.size() / 2);
    EXPECT_EQ(Image::fromPng(png), nullptr) << "a cut-off PNG";
    EXPECT_EQ(Image::fromPng(nullptr, 0), nullptr);
}

TEST(Image, BlankDetectionAndVariantsSharePixels) {
    auto empty = Image::create(5, 5);
    EXPECT_TRUE(empty->isBlank());
    auto image = imageTestSample(1);
    EXPECT_FALSE(image->isBlank());
    // Blank means one uniform colour, not transparent: the solid red half counts as blank, while a
    // rectangle from x 1 to 3 crosses the colour edge at 2 and does not.
    EXPECT_TRUE(image->isBlank(Rect{0, 0, 2, 3}));
    EXPECT_FALSE(image->isBlank(Rect{1, 0, 2, 3}));
    // Of the 12 pixels at scale 1, six are red and six blue.
    EXPECT_EQ(image->countDifferentPixels(Rect{0, 0, 4, 3}), 6u);

    auto stretch = image->stretchable({1, 1, 1, 1});
    EXPECT_TRUE(stretch->isStretchable());
    EXPECT_FALSE(image->isStretchable());
    EXPECT_EQ(stretch->capInsets(), (EdgeInsets{1, 1, 1, 1}));
    // Comparing surface pointers shows that the variant shares the pixels instead of copying them.
    EXPECT_EQ(stretch->cairoSurface(), image->cairoSurface());
    auto templ = stretch->withRenderingMode(Image::RenderingMode::Template);
    EXPECT_EQ(templ->renderingMode(), Image::RenderingMode::Template);
    EXPECT_TRUE(templ->isStretchable()) << "variants keep what they do not change";
    EXPECT_EQ(image->renderingMode(), Image::RenderingMode::Automatic);
}

TEST_F(ImageNamedTest, PrefersTheScreensScaleAndLooksInTheImagesFolder) {
    imageTestWrite(dir.path() / "toolbar.png", 1);
    imageTestWrite(dir.path() / "toolbar@2x.png", 2);
    std::filesystem::create_directories(dir.path() / "images");
    imageTestWrite(dir.path() / "images" / "only-single.png", 1);
    platform::Bundle bundle(dir.path());

    platform::Device::current().setScreenScale(2);
    auto retina = Image::named("toolbar", bundle);
    ASSERT_TRUE(retina);
    EXPECT_DOUBLE_EQ(retina->scale(), 2);
    EXPECT_EQ(retina->size(), (Size{4, 3}));
    // Equality here is of pointers: the name with its extension must lead to the very object found
    // without it.
    EXPECT_EQ(Image::named("toolbar.png", bundle), retina) << "named images are cached";
    auto fallback = Image::named("only-single", bundle);
    ASSERT_TRUE(fallback);
    EXPECT_DOUBLE_EQ(fallback->scale(), 1);

    // The 2x image is already cached under this name, so a cache that ignored the screen's scale
    // would fail here.
    platform::Device::current().setScreenScale(1);
    auto plain = Image::named("toolbar", bundle);
    ASSERT_TRUE(plain);
    EXPECT_DOUBLE_EQ(plain->scale(), 1);

    EXPECT_EQ(Image::named("nothing-here", bundle), nullptr);
    EXPECT_EQ(Image::named("../outside", bundle), nullptr);
    EXPECT_EQ(Image::named("", bundle), nullptr);
}
