/*
 * Builds small trees of views and layers, draws them to images through ViewRenderer, and checks
 * chosen pixels and regions against colours worked out from the geometry. Most cases put one view
 * in a white root through a shared helper; the window and screen cases go through PNG output or
 * the whole-screen path instead. The text view supplies custom drawing and counts its draws.
 * Windows, the screen and the device are global state, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "platform/app/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "testing/support/TestOutput.h"

using namespace platform::ui;

namespace {

std::filesystem::path rendererTestOutput() { return testing_support::testOutputFolder(); }

::testing::AssertionResult rendererColorIs(const Color& actual, const Color& expected, double tolerance = 0.02) {
    // The comparison allows for rounding: if a channel of 0.5 is stored in eight bits, it reads
    // back as about 0.498 or 0.502, well inside 0.02.
    auto near = [tolerance](double a, double b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.red, expected.red) && near(actual.green, expected.green) && near(actual.blue, expected.blue) &&
        near(actual.alpha, expected.alpha))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.description() << " is not " << expected.description();
}

// A view that draws a line of text, as a label does.
class RendererTextView : public View {
public:
    RendererTextView(const Rect& frame, std::string text) : View(frame), text_(std::move(text)) {}
    bool drawsContent() const override { return true; }
    void draw(GraphicsContext& context, const Rect&) override {
        // Counts draw calls, so a test can tell that one render draws the view exactly once.
        ++draws;
        EXPECT_EQ(GraphicsContext::current().get(), &context) << "the drawing code finds its context";
        TextLayout layout(text_, Font::systemFont(17), Color::black());
        layout.setMaxWidth(bounds().width());
        // Centres the text vertically: in bounds 30 high, a layout 20 high starts at y = 5. The
        // width limit has to be set first, because wrapping changes the measured height.
        layout.draw(context, {0, (bounds().height() - layout.size().height) / 2});
        // Paint past the bounds on purpose: drawing is clipped to them.
        context.setFillColor(Color::rgb(1, 0, 0));
        // The rectangle ends at (-10, -10), wholly outside the bounds. For a label at (20, 40)
        // drawn at scale 2, an unclipped fill would land on pixels (0, 40) to (20, 60), inside the
        // strip above the label that must stay blank.
        context.fillRect({-20, -20, 10, 10});
    }
    int draws = 0;

private:
    std::string text_;
};

const Color kRendererRed = Color::rgb(1, 0, 0);
const Color kRendererBlue = Color::rgb(0, 0, 1);
const Color kRendererWhite = Color::whiteColor();

class ViewRendererTest : public ::testing::Test {
protected:
    // The screen test changes the device's scale and shows windows. Without these resets both
    // would carry over into whichever test runs next in the same process.
    void TearDown() override {
        Window::resetForTesting();
        Screen::main().resetForTesting();
        platform::Device::resetForTesting();
    }

    // A white 100×100 root with `child` in it, drawn at scale 1.
    std::shared_ptr<Image> drawInRoot(const std::shared_ptr<View>& child) {
        // At scale 1 one point is one pixel, so tests can read pixel(x, y) directly in root
        // coordinates. The root lives only until this method returns; the snapshot is taken before
        // that and is what the caller keeps.
        auto root = View::create({0, 0, 100, 100});
        root->setBackgroundColor(kRendererWhite);
        root->addSubview(child);
        return ViewRenderer::snapshot(*root, 1);
    }
};

}  // namespace

TEST_F(ViewRendererTest, WindowPngHasTheScreenScaleAndShowsTheLabel) {
    auto window = Window::create({0, 0, 320, 200});
    window->setBackgroundColor(kRendererWhite);
    auto label = std::make_shared<RendererTextView>(Rect{20, 40, 200, 30}, "Hello, screen");
    window->addSubview(label);

    std::filesystem::path path = rendererTestOutput() / "view-renderer-window.png";
    // An ASSERT, since the following lines read the file back and mean nothing if it was not
    // written. The window is never made visible here: rendering a given window does not depend on
    // that.
    ASSERT_TRUE(ViewRenderer::renderToPng(*window, path, 2));
    auto image = Image::fromFile(path);
    ASSERT_TRUE(image);
    // 320×200 points at scale 2 give 640×400 pixels.
    EXPECT_EQ(image->pixelWidth(), 640);
    EXPECT_EQ(image->pixelHeight(), 400);
    EXPECT_EQ(label->draws, 1);
    // The file does not know its scale; look at it in pixels.
    EXPECT_FALSE(image->isBlank(Rect{40, 80, 400, 60})) << "the label drew its text";
    // The label covers pixels (40, 80) to (440, 140). The strips above and below stop 10 pixels
    // short of it on each side, at 70 and 150. They are filled with white, so blank has to mean
    // uniform here, not transparent.
    EXPECT_TRUE(image->isBlank(Rect{0, 0, 640, 70})) << "nothing above the label";
    EXPECT_TRUE(image->isBlank(Rect{0, 150, 640, 250})) << "nothing below it, not even its stray fill";
    EXPECT_TRUE(rendererColorIs(image->pixel(2, 2), kRendererWhite));
}

TEST_F(ViewRendererTest, ClippingKeepsSubviewsInside) {
    // In root coordinates the parent spans 10 to 60 on both axes, and the child, offset by 30
    // within it, spans 40 to 90. Point 70 is therefore in the child but past the parent, and is
    // the one sample whose colour depends on clipping.
    for (bool clips : {true, false}) {
        auto parent = View::create({10, 10, 50, 50});
        parent->setBackgroundColor(kRendererBlue);
        parent->setClipsToBounds(clips);
        auto child = View::create({30, 30, 50, 50});
        child->setBackgroundColor(kRendererRed);
        parent->addSubview(child);
        auto image = drawInRoot(parent);
        EXPECT_TRUE(rendererColorIs(image->pixel(50, 50), kRendererRed));   // inside both
        EXPECT_TRUE(rendererColorIs(image->pixel(20, 20), kRendererBlue));  // the parent alone
        EXPECT_TRUE(rendererColorIs(image->pixel(70, 70), clips ? kRendererWhite : kRendererRed));
    }
}

TEST_F(ViewRendererTest, AlphaAppliesToTheWholeSubtreeAndHiddenViewsVanish) {
    auto faded = View::create({0, 0, 50, 50});
    faded->setBackgroundColor(kRendererRed);
    faded->setAlpha(0.5);
    auto inner = View::create({0, 0, 20, 20});
    inner->setBackgroundColor(kRendererBlue);
    faded->addSubview(inner);
    auto hidden = View::create({60, 60, 30, 30});
    hidden->setBackgroundColor(kRendererRed);
    hidden->setHidden(true);

    // The root is built here instead of in drawInRoot because the same tree is drawn a second time
    // after the alpha changes.
    auto root = View::create({0, 0, 100, 100});
    root->setBackgroundColor(kRendererWhite);
    root->addSubview(faded);
    root->addSubview(hidden);
    auto image = ViewRenderer::snapshot(*root, 1);
    // Half of red (1, 0, 0) plus half of the white behind it gives (1, 0.5, 0.5).
    EXPECT_TRUE(rendererColorIs(image->pixel(30, 30), Color::rgb(1, 0.5, 0.5)));
    // One picture faded once: the blue does not show the red through it.
    EXPECT_TRUE(rendererColorIs(image->pixel(10, 10), Color::rgb(0.5, 0.5, 1)));
    // The hidden view covers 60 to 90, so this point would be red if it were drawn.
    EXPECT_TRUE(rendererColorIs(image->pixel(75, 75), kRendererWhite));

    // The inner view still has its own alpha of 1, yet it disappears too, because the parent's
    // alpha applies to the subtree as a whole.
    faded->setAlpha(0);
    EXPECT_TRUE(rendererColorIs(ViewRenderer::snapshot(*root, 1)->pixel(10, 10), kRendererWhite));
}

TEST_F(ViewRendererTest, CornerRadiusBorderAndMasking) {
    auto card = View::create({10, 10, 80, 80});
    card->setBackgroundColor(kRendererBlue);
    card->layer()->setCornerRadius(20);
    card->layer()->setBorderWidth(4);
    card->layer()->setBorderColor(kRendererRed);
    // Clipping has to follow the rounded outline, not just the rectangle, because the square
    // filler reaches into all four corners of the card.
    card->setClipsToBounds(true);
    auto filler = View::create({0, 0, 80, 80});
    filler->setBackgroundColor(Color::rgb(0, 1, 0));
    card->addSubview(filler);
    auto image = drawInRoot(card);
    // The corner's arc is centred on (30, 30) with radius 20. The middle of this pixel is about 26
    // away from that centre, so it lies outside the curve.
    EXPECT_TRUE(rendererColorIs(image->pixel(11, 11), kRendererWhite)) << "the rounded corner stays empty";
    // The border takes up y from 10 to 14 here, and the filler covers the same pixels. Red shows
    // only if the border is painted after the subviews.
    EXPECT_TRUE(rendererColorIs(image->pixel(50, 11), kRendererRed)) << "the border is drawn above the subviews";
    EXPECT_TRUE(rendererColorIs(image->pixel(50, 50), Color::rgb(0, 1, 0)));
}

TEST_F(ViewRendererTest, TransformsAndZPositionPlaceLayers) {
    auto turned = View::create({20, 40, 60, 20});  // centre (50, 50)
    turned->setBackgroundColor(kRendererRed);
    // The quarter turn is about the centre, so the area goes from x 20 to 80 and y 40 to 60 to x
    // 40 to 60 and y 20 to 80. The two samples swap between inside and outside.
    turned->setTransform(AffineTransform::rotation(std::numbers::pi / 2));
    auto image = drawInRoot(turned);
    EXPECT_TRUE(rendererColorIs(image->pixel(50, 25), kRendererRed)) << "now tall";
    EXPECT_TRUE(rendererColorIs(image->pixel(25, 50), kRendererWhite)) << "and narrow";

    auto root = View::create({0, 0, 100, 100});
    auto front = View::create({0, 0, 50, 50});
    front->setBackgroundColor(kRendererRed);
    // Both views cover the same square, so the sampled colour tells which was painted last. A z
    // position of 1 beats the other layer's default even though that layer comes later among the
    // siblings.
    front->layer()->setZPosition(1);
    auto back = View::create({0, 0, 50, 50});
    back->setBackgroundColor(kRendererBlue);
    root->addSubview(front);
    root->addSubview(back);  // later in the list, but lower in z
    EXPECT_TRUE(rendererColorIs(ViewRenderer::snapshot(*root, 1)->pixel(25, 25), kRendererRed));
}

TEST_F(ViewRendererTest, ContentsShadowMaskAndStandaloneLayers) {
    // A 10×10 image at scale 1, centred in a 60×60 view, covers 25 to 35. Stretching it to fill
    // the view would turn the sample at (10, 10) red.
    auto source = GraphicsContext::createBitmap({10, 10}, 1);
    source->setFillColor(kRendererRed);
    source->fillRect({0, 0, 10, 10});
    auto picture = View::create({0, 0, 60, 60});
    picture->layer()->setContents(source->makeImage());
    picture->setContentMode(ContentMode::Center);
    auto image = drawInRoot(picture);
    EXPECT_TRUE(rendererColorIs(image->pixel(30, 30), kRendererRed));
    EXPECT_TRUE(rendererColorIs(image->pixel(10, 10), kRendererWhite)) << "centred at its own size";

    auto lifted = View::create({20, 20, 40, 40});
    lifted->setBackgroundColor(kRendererBlue);
    lifted->layer()->setShadowOpacity(1);
    // With no blur the shadow keeps a hard edge, and at full opacity it is plain black. The view
    // covers y from 20 to 60 and the shadow 30 to 70, so y = 65 sees the shadow alone, while y =
    // 40 shows the view painted over it.
    lifted->layer()->setShadowRadius(0);
    lifted->layer()->setShadowOffset({0, 10});
    auto shadowed = drawInRoot(lifted);
    EXPECT_TRUE(rendererColorIs(shadowed->pixel(40, 65), Color::black()));
    EXPECT_TRUE(rendererColorIs(shadowed->pixel(40, 40), kRendererBlue));

    auto masked = View::create({0, 0, 60, 60});
    masked->setBackgroundColor(kRendererRed);
    auto maskLayer = Layer::create();
    maskLayer->setFrame({0, 0, 30, 60});
    // The mask's black does not reach the picture: its coverage decides what remains. The left 30
    // points stay red, and past them the white root shows.
    maskLayer->setBackgroundColor(Color::black());
    masked->layer()->setMask(maskLayer);
    auto half = drawInRoot(masked);
    EXPECT_TRUE(rendererColorIs(half->pixel(10, 30), kRendererRed));
    EXPECT_TRUE(rendererColorIs(half->pixel(45, 30), kRendererWhite)) << "masked out";

    auto host = View::create({0, 0, 60, 60});
    auto drawn = Layer::create();
    drawn->setFrame({10, 10, 20, 20});
    // The callback draws in the layer's own coordinates, so the circle at (0, 0) lands at (10, 10)
    // in the host. Its centre is then (20, 20) with radius 10, and pixel (11, 11) is about 12 away
    // from it.
    drawn->setDrawCallback([](GraphicsContext& context) {
        context.setFillColor(kRendererBlue);
        context.fillEllipse({0, 0, 20, 20});
    });
    host->layer()->addSublayer(drawn);
    auto layered = drawInRoot(host);
    EXPECT_TRUE(rendererColorIs(layered->pixel(20, 20), kRendererBlue));
    EXPECT_TRUE(rendererColorIs(layered->pixel(11, 11), kRendererWhite)) << "outside the circle";
}

TEST_F(ViewRendererTest, ScreenShowsVisibleWindowsWhereTheyAre) {
    // snapshotScreen takes no scale argument and uses the device's, so this must be set before any
    // screen picture is taken.
    platform::Device::current().setScreenScale(2);
    Rect screen = Screen::main().bounds();
    auto window = Window::create({0, 0, screen.width(), screen.height()});
    window->setBackgroundColor(Color::white(0.95));
    auto bar = View::create({0, 0, screen.width(), 64});
    bar->setBackgroundColor(Color::hex(0x1f4f8f));
    window->addSubview(bar);
    auto title = std::make_shared<RendererTextView>(Rect{16, 20, 200, 40}, "Sample screen");
    window->addSubview(title);
    auto card = View::create({16, 90, screen.width() - 32, 120});
    // Leaves a margin of 16 on both sides. The text inside has margins of 12 within the card,
    // hence its width of screen width - 32 - 24.
    card->setBackgroundColor(kRendererWhite);
    card->layer()->setCornerRadius(10);
    card->layer()->setShadowOpacity(0.3);
    card->layer()->setShadowOffset({0, 2});
    card->layer()->setShadowRadius(4);
    card->addSubview(std::make_shared<RendererTextView>(Rect{12, 10, screen.width() - 56, 30}, "A card with text"));
    window->addSubview(card);
    auto popup = Window::create({40, 300, 240, 100});
    popup->setBackgroundColor(kRendererRed);
    popup->setWindowLevel(Window::kLevelAlert);

    // Creating a window does not show it: both exist by now, yet the screen is still black.
    auto blank = ViewRenderer::snapshotScreen();
    EXPECT_TRUE(rendererColorIs(blank->pixel(10, 10), Color::black())) << "no window shown yet";

    window->makeKeyAndVisible();
    popup->setHidden(false);
    auto shot = ViewRenderer::snapshotScreen();
    EXPECT_EQ(shot->pixelWidth(), static_cast<int>(screen.width() * 2));
    EXPECT_EQ(shot->pixelHeight(), static_cast<int>(screen.height() * 2));
    EXPECT_TRUE(rendererColorIs(shot->pixel(10, 10), Color::hex(0x1f4f8f)));
    // Pixels are twice the points: (100, 350) lies within the popup, which spans x 40 to 280 and y
    // 300 to 400.
    EXPECT_TRUE(rendererColorIs(shot->pixel(2 * 100, 2 * 350), kRendererRed)) << "the alert-level window on top";
    // This rectangle is in screen points, unlike the pixel samples above: the card's origin (16,
    // 90) plus the text's offset (12, 10) gives (28, 100).
    EXPECT_FALSE(shot->isBlank(Rect{28, 100, 200, 30})) << "the card's text";
    ASSERT_TRUE(ViewRenderer::renderScreenToPng(rendererTestOutput() / "view-renderer-screen.png"));
}
