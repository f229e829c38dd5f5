// The cairo back end: line snapping, text, rectangles, gradients, decimation against full
// drawing, and pictures of built charts for people to look at (one compared with a golden one).
#include <cstdlib>

#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "src/chart/charts/Plots.h"
#include "src/chart/plots/Line.h"
#include "src/chart/ui/CoreGraphicsFontMetrics.h"
#include "src/chart/ui/CoreGraphicsPath.h"
#include "src/chart/ui/Utf8.h"
#include "src/chart/ui/ImageGradientFill.h"
#include "tests/chart/ui/ChartPictureSupport.h"

namespace chart_test {
namespace {

using platform::ui::GraphicsContext;

// The time zone, locale and device idiom are process-wide, so what a test sets would leak into the
// next one. SetUp pins UTC to keep dates the same on machines in different zones, and TearDown
// puts back all three, which lets the tests below change them without cleaning up.
class ChartDrawingTest : public ::testing::Test {
protected:
    void SetUp() override { platform::text::TimeZone::setLocal(platform::text::TimeZone::utc()); }
    void TearDown() override {
        platform::text::Locale::setCurrent(std::nullopt);
        platform::text::TimeZone::setLocal(std::nullopt);
        platform::Device::resetForTesting();
    }
};

// Whether the pixel at (x, y) of a 1x bitmap is lit (not black).
bool Lit(const platform::ui::Image& image, int x, int y) { return (image.rawPixel(x, y) & 0x00ffffff) != 0; }

TEST_F(ChartDrawingTest, LinesSnapToPixelCentresAndBadInputDrawsNothing) {
    // At scale 1 a point is a pixel, so the coordinates given to the renderer can be checked
    // directly as pixel columns and rows.
    auto context = GraphicsContext::createBitmap({60, 60}, 1);
    CoreGraphicsRenderer r(ChartFont(10), context);
    r.SetColour(-1);
    r.DrawLine(10.3f, 0, 10.3f, 50);  // stroked at x = 10.5: exactly pixel column 10
    r.DrawLine(0, 7.9f, 40, 7.9f);    // at y = 7.5: pixel row 7
    auto image = context->makeImage();
    // A one-pixel stroke centred on 10.5 covers 10 to 11, which is column 10 exactly. Unsnapped,
    // at 10.3, it would spread from 9.8 to 10.8 and light column 9 as well, so the dark neighbours
    // are what prove the snapping.
    EXPECT_TRUE(Lit(*image, 10, 30));
    EXPECT_FALSE(Lit(*image, 9, 30));
    EXPECT_FALSE(Lit(*image, 11, 30));
    EXPECT_TRUE(Lit(*image, 30, 7));
    EXPECT_FALSE(Lit(*image, 30, 8));
    // A path's horizontal and vertical segments snap as lines do (level lines one pixel wide);
    // the slanted one between them is drawn as it comes.
    auto level = r.BeginPath(5, 30.4f);
    level->LineTo(30, 30.4f);
    level->LineTo(50.2f, 5);
    level->LineTo(50.2f, 25);
    r.DrawPath(level);
    image = context->makeImage();
    EXPECT_TRUE(Lit(*image, 15, 30));
    EXPECT_FALSE(Lit(*image, 15, 29));
    EXPECT_FALSE(Lit(*image, 15, 31));
    EXPECT_TRUE(Lit(*image, 50, 15));
    EXPECT_FALSE(Lit(*image, 49, 15));
    EXPECT_FALSE(Lit(*image, 51, 15));
    // On the slanted segment from (30, 30.4) to (50.2, 5), the centre of column 40 is x = 40.5,
    // where y = 30.4 - 25.4 * 10.5 / 20.2, about 17.2: row 17.
    EXPECT_TRUE(Lit(*image, 40, 17));

    // The calls that must draw nothing share this bitmap and are judged together by one isBlank
    // check. Stroke and fill are both white, so a call that did draw would show.
    auto blank = GraphicsContext::createBitmap({40, 40}, 1);
    CoreGraphicsRenderer b(ChartFont(10), blank);
    b.SetColour(-1);
    b.SetFillColour(-1);
    // The bytes ff and fe cannot occur in UTF-8. The whole string is dropped, including the
    // readable part after them.
    b.DrawString("\xff\xfe bad", 2, 20);
    b.DrawLine(0, 0, 30, kNaN);
    b.DrawLine(kNaN, 5, 30, 5);
    // Left and right are both 10, so there is no width to fill.
    b.FillRectangle(Rectangle(10, 20, 10, 29));
    // Paths and fills of another back end are not this one's to draw.
    struct ForeignPath : Path {
        void LineTo(float, float) override {}
        void Close() override {}
    };
    auto foreign = std::make_shared<ForeignPath>();
    auto own = b.BeginPath(0, 0);
    own->LineTo(39, 39);
    own->LineTo(0, 39);
    b.DrawPath(foreign);
    b.DrawPath(foreign, 3);
    b.FillPath(foreign);
    b.FillPath(foreign, b.CreateGradientFill(-1, -1, 0, 0, 39, 39));
    // Here the path is the renderer's own and the fill is the stranger: a plain Fill that
    // CreateGradientFill did not make. The triangle covers about half the bitmap, so painting it
    // could not be missed.
    b.FillPath(own, std::make_shared<Fill>());
    b.GradientFillPath(foreign, -1, -1, 0, 0, 39, 39);
    auto path = b.BeginPath(1, 1);
    path->LineTo(5, std::numeric_limits<float>::infinity());
    // The infinite point is not stored, so the path still holds just its starting point.
    EXPECT_EQ(std::dynamic_pointer_cast<CoreGraphicsPath>(path)->Xs().size(), 1u);
    EXPECT_TRUE(blank->makeImage()->isBlank());
    // The right and bottom edges count as inside: 10 to 19 lights ten columns, and column 20 stays
    // dark.
    b.FillRectangle(Rectangle(10, 20, 19, 29));
    auto filled = blank->makeImage();
    EXPECT_TRUE(Lit(*filled, 10, 20));
    EXPECT_TRUE(Lit(*filled, 19, 29));
    EXPECT_FALSE(Lit(*filled, 20, 29));
    // c0 80 is an overlong encoding of the NUL character, which UTF-8 forbids although it has the
    // shape of a two-byte sequence. The next string is "été" in well-formed two-byte sequences.
    EXPECT_FALSE(IsValidUtf8("\xc0\x80"));
    EXPECT_TRUE(IsValidUtf8("\xc3\xa9t\xc3\xa9"));
}

TEST_F(ChartDrawingTest, FontMetricsAndColoursAsTheBackEndReadsThem) {
    // The measurer of a real font: leading is what the line keeps besides ascent and descent,
    // and the descent is negative (below the baseline).
    CoreGraphicsFontMetrics metrics(ChartFont(14));
    EXPECT_LT(metrics.GetDescent(), 0);
    EXPECT_GT(metrics.GetAscent(), 0);
    // As the descent is negative, subtracting it adds its size. With height 16, ascent 12 and
    // descent -3, the leading would be 16 - 12 + 3 = 7.
    EXPECT_FLOAT_EQ(metrics.GetLeading(), metrics.GetHeight() - metrics.GetAscent() - metrics.GetDescent());
    EXPECT_FLOAT_EQ(metrics.GetTotalHeight(), metrics.GetHeight());
    EXPECT_GT(metrics.GetAdvance(std::string("00")), metrics.GetAdvance('0'));
    EXPECT_EQ(metrics.GetAdvance(std::string("\xff\xfe")), 0) << "text that is not UTF-8 measures nothing";

    struct Case {
        unsigned argb;
        double a, r, g, b;
    };
    // Alpha 0x80 is 128/255, not exactly a half. The third case keeps green at 1 under zero alpha,
    // so the channels are not multiplied by alpha. The last has three different channels, which
    // would expose a swapped pair. Colours with the top bit set turn negative as int, and their
    // alpha must still come out as 1.
    const Case cases[] = {{0xff000000u, 1, 0, 0, 0}, {0x80ff0000u, 128 / 255.0, 1, 0, 0}, {0x0000ff00u, 0, 0, 1, 0},
                          {0xff0d85feu, 1, 13 / 255.0, 133 / 255.0, 254 / 255.0}};
    for (const auto& c : cases) {
        const auto parts = DecomposeColour(static_cast<int>(c.argb));
        EXPECT_DOUBLE_EQ(parts.alpha, c.a) << Hex(static_cast<int>(c.argb));
        EXPECT_DOUBLE_EQ(parts.red, c.r) << Hex(static_cast<int>(c.argb));
        EXPECT_DOUBLE_EQ(parts.green, c.g) << Hex(static_cast<int>(c.argb));
        EXPECT_DOUBLE_EQ(parts.blue, c.b) << Hex(static_cast<int>(c.argb));
    }
}

TEST_F(ChartDrawingTest, GradientImageIsKeptWhileItsSizeStays) {
    // Scale 2 makes this 240 by 160 pixels, so the pixel positions read below are twice the
    // drawing coordinates.
    auto context = GraphicsContext::createBitmap({120, 80}, 2);
    CoreGraphicsRenderer r(ChartFont(10), context);
    auto fill = r.CreateGradientFill(static_cast<int>(0xFF0000FFu), static_cast<int>(0xFFFF0000u), 0.5f, 10.2f, 99.5f,
                                     60.7f);
    auto path = r.BeginPath(0, 10);
    path->LineTo(100, 10);
    path->LineTo(100, 61);
    path->LineTo(0, 61);
    path->Close();
    r.FillPath(path, fill);
    auto* gradient = dynamic_cast<ImageGradientFill*>(fill.get());
    // The fill is created through the general type; the image is looked for after the first
    // FillPath and must exist by then.
    ASSERT_TRUE(gradient && gradient->image);
    // The gradient's bounds are widened to whole points: 0.5 to 99.5 becomes 0 to 100, and 10.2 to
    // 60.7 becomes 10 to 61, giving 100 by 51.
    EXPECT_EQ(gradient->image->size().width, 100);
    EXPECT_EQ(gradient->image->size().height, 51);
    const auto* first = gradient->image.get();
    r.FillPath(path, fill);
    // Comparing addresses shows that the second fill used the same image object and did not
    // replace it.
    EXPECT_EQ(gradient->image.get(), first);
    auto image = context->makeImage();
    // Halved, these are (50, 11) and (50, 59): just inside the top and bottom of the path, which
    // runs from y = 10 to 61. Colour 1 is blue and colour 2 red.
    const auto top = image->pixel(100, 22), bottom = image->pixel(100, 118);
    EXPECT_GT(top.red, top.blue) << "colour 2 at the top";
    EXPECT_GT(bottom.blue, bottom.red) << "colour 1 at the bottom";
}

TEST_F(ChartDrawingTest, DecimatedLineLooksLikeTheFullOne) {
    auto values = std::make_shared<Timeseries>();
    // A fixed seed repeats the same walk from run to run. Both drawings use the same values, so
    // the comparison does not depend on which walk it is.
    std::mt19937 random(5);
    std::normal_distribution<double> move(0, 1);
    double v = 100;
    for (int i = 0; i < 100000; ++i) values->Add(v += move(random));
    Line line(-1, values, values->GetMinimum(), values->GetMaximum());
    line.SetArea(Rectangle(0, 0, 1023, 399));
    line.SetView(Rectangle(0, 0, 1023, 399));
    const auto font = ChartFont(10);
    // 100000 values over 2048 pixel columns is about 49 to a column, dense enough for decimation
    // to matter. The last argument is the one difference between the two drawings.
    auto fast = Draw(line, {1024, 400}, 2, font, true);
    auto full = Draw(line, {1024, 400}, 2, font, false);
    EXPECT_LE(DifferingShare(*fast, *full), 0.005);
    WritePicture(*fast, "decimated-100000");
}

// One picture to make: type and study go to PictureSettings, pad chooses the idiom, font size and
// canvas, and name labels both the failure message and the written picture.
struct Picture {
    const char* name;
    int type, study;
    bool pad;
};

TEST_F(ChartDrawingTest, PicturesOfBuiltCharts) {
    const Picture pictures[] = {
        {"line-sma-volume-rsi-phone", 0, 4, false}, {"line-sma-volume-rsi-pad", 0, 4, true},
        {"candles-macd-pad", 1, 1, true},           {"candles-macd-phone", 1, 1, false},
        {"bars-dmi-phone", 2, 2, false},            {"bollinger-pad", 0, 3, true},
        {"bollinger-phone", 1, 3, false},
    };
    for (const auto& p : pictures) {
        // Set before the font, metrics and chart are made, so that whatever reads the device while
        // building sees the idiom this picture is for.
        platform::Device::current().setIdiom(p.pad ? platform::Device::Idiom::Pad : platform::Device::Idiom::Phone);
        const auto font = ChartFont(p.pad ? 12 : 10);
        auto multi = BuildPicture(PictureSettings(p.type, p.study), std::make_shared<CoreGraphicsFontMetrics>(font));
        const platform::ui::Size size = p.pad ? platform::ui::Size{1024, 500} : platform::ui::Size{568, 300};
        multi->SetView(Rectangle(0, 0, static_cast<float>(size.width), static_cast<float>(size.height)));
        auto image = Draw(*multi, size, 2, font);
        // The check is just that something was drawn; how it looks is left to the person opening
        // the picture.
        EXPECT_FALSE(image->isBlank()) << p.name;
        WritePicture(*image, p.name);
    }
}

TEST_F(ChartDrawingTest, OverlaysTrackingAndZoom) {
    // Each picture must differ from the chart as built: what the step shows is drawn.
    auto changed = [](const platform::ui::Image& a, const platform::ui::Image& b) { return DifferingShare(a, b) > 0.001; };
    for (bool pad : {true, false}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        platform::Device::current().setIdiom(pad ? platform::Device::Idiom::Pad : platform::Device::Idiom::Phone);
        const auto font = ChartFont(pad ? 12 : 10);
        const platform::ui::Size size = pad ? platform::ui::Size{1024, 500} : platform::ui::Size{568, 300};
        const Rectangle view(0, 0, static_cast<float>(size.width), static_cast<float>(size.height));
        const std::string idiom = pad ? "-pad" : "-phone";
        auto metrics = std::make_shared<CoreGraphicsFontMetrics>(font);
        auto multi = BuildPicture(PictureSettings(1, 0), metrics);
        multi->SetView(view);
        // Drawn before the overlays are shown, because the same chart object is then changed and
        // drawn again.
        const auto plain = Draw(*multi, size, 2, font);
        auto price = multi->GetChart("PRICE");
        price->ShowPlot("FIBONACCI");
        price->ShowPlot("ICHIMOKU");
        const auto overlays = Draw(*multi, size, 2, font);
        EXPECT_TRUE(changed(*plain, *overlays)) << "the overlays draw once shown";
        WritePicture(*overlays, "fibonacci-ichimoku" + idiom);
        // The phone pass ends here; tracking and zooming are drawn for the pad alone.
        if (!pad) continue;

        // A fresh chart, so the overlays shown above do not appear in the tracking pictures.
        auto tracked = BuildPicture(PictureSettings(0, 0), metrics);
        tracked->SetView(view);
        const auto untracked = Draw(*tracked, size, 2, font);
        tracked->ShowTrackingA({300, 100});
        tracked->ShowTrackingB({700, 100});
        auto selections = tracked->GetChart("PRICE")->GetSelections();
        // A is placed left of B, at 300 against 700, so its selected index must be the lower one.
        EXPECT_LT(selections->GetSelectedIndexA(), selections->GetSelectedIndexB());
        const auto bubble = Draw(*tracked, size, 2, font);
        EXPECT_TRUE(changed(*untracked, *bubble)) << "two tracking lines and the change bubble";
        WritePicture(*bubble, "tracking-change-bubble-pad");
        tracked->ShowTrackingA({15, 100});
        tracked->ShowTrackingB({60, 100});
        const auto edge = Draw(*tracked, size, 2, font);
        // Compared with the previous tracking picture and not with the untracked chart, since
        // lines that had stayed where they were would still differ from the latter.
        EXPECT_TRUE(changed(*bubble, *edge)) << "the lines follow the fingers to the left edge";
        WritePicture(*edge, "tracking-left-edge-pad");

        auto zoomed = BuildPicture(PictureSettings(1, 4), metrics);
        zoomed->SetView(view);
        const auto whole = Draw(*zoomed, size, 2, font);
        zoomed->SetZoom(3);
        // Read after SetZoom, so that the comparison below measures the pan alone and not a shift
        // that zooming might bring.
        const float pan = zoomed->GetPan();
        zoomed->Pan(-600, 0);
        zoomed->AutoFitHeightForWidth();
        // Neither panning nor refitting the height may disturb the zoom. The drag is negative, yet
        // GetPan must grow.
        EXPECT_FLOAT_EQ(zoomed->GetZoom(), 3);
        EXPECT_GT(zoomed->GetPan(), pan) << "panned towards the older bars";
        const auto close = Draw(*zoomed, size, 2, font);
        EXPECT_TRUE(changed(*whole, *close));
        WritePicture(*close, "zoomed-panned-pad");
    }
}

TEST_F(ChartDrawingTest, GoldenPhoneLineChart) {
    platform::Device::current().setIdiom(platform::Device::Idiom::Phone);
    // The builder takes the date labels' locale from the user's, not from the machine's LANG.
    platform::text::Locale::setCurrent(platform::text::Locale("en_US"));
    const auto font = ChartFont(10);
    auto multi = BuildPicture(PictureSettings(0, 4), std::make_shared<CoreGraphicsFontMetrics>(font));
    multi->SetView(Rectangle(0, 0, 568, 300));
    auto image = Draw(*multi, {568, 300}, 2, font);
    // Handed over before the skip and the comparison, so a run without a golden picture, or one
    // that fails against it, has already passed on its candidate.
    WritePicture(*image, "golden-candidate-phone");
    const char* resources = std::getenv("KXA_RESOURCES");
    // GTEST_SKIP returns from the test, so without the variable the run is reported as skipped and
    // not as passed.
    if (!resources) GTEST_SKIP() << "KXA_RESOURCES is not set";
    // The golden picture lies beside the resources directory, not in it: with KXA_RESOURCES at
    // /work/res the path starts at /work/tests. The value must not end in a slash, as parent_path
    // would then strip just the slash.
    const auto golden = std::filesystem::path(resources).parent_path() / "tests/chart/ui/golden/chart-line-phone.png";
    auto expected = platform::ui::Image::fromFile(golden);
    // Stops before the dereference below and names the path that could not be loaded.
    ASSERT_TRUE(expected) << golden;
    EXPECT_LE(DifferingShare(*image, *expected), 0.005);
}

}  // namespace
}  // namespace chart_test
