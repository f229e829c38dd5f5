/*
 * Turns sample settings and a generated price series into a MultiChart through F2ChartBuilder,
 * then draws a widget into a bitmap that can be saved as a PNG or compared pixel by pixel. The
 * font metrics given to the builder and the font given to the renderer are separate arguments, so
 * a caller has to keep the two in step.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Device.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "src/chart/builder/F2ChartBuilder.h"
#include "src/chart/charts/MultiChart.h"
#include "src/chart/settings/F2ChartSettings.h"
#include "src/chart/settings/MovingAverage.h"
#include "src/chart/ui/CoreGraphicsFontMetrics.h"
#include "src/chart/ui/CoreGraphicsRenderer.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "testing/support/TestOutput.h"
#include "tests/chart/ChartTestSupport.h"

namespace chart_test {

// The system font is the fallback for when F2avenirHeavy returns no font; value_or builds its
// argument on either path.
inline platform::ui::Font ChartFont(double size) {
    return UIFontF2Theme::F2avenirHeavy(size).value_or(platform::ui::Font::systemFont(size));
}

// Fills in the MACD, DMI, Bollinger and RSI parameters whichever study is selected, so a test can
// vary the study number alone and still get a configured chart.
inline std::shared_ptr<F2ChartSettings> PictureSettings(int type, int study) {
    auto s = F2ChartSettings::create("ABC US Equity");
    s->chartType = type;
    s->study = study;
    s->range = 7;
    s->showVolume = s->showGridlines = true;
    s->movingAverages = 1;
    s->setSimpleMovingAverages({MovingAverage::create(5), MovingAverage::create(15), MovingAverage::create(45)});
    s->macdFastPeriod = 12;
    s->macdSlowPeriod = 26;
    s->macdSignalPeriod = 9;
    s->dmiPeriod = 14;
    s->dmiShowADX = s->dmiShowADXR = true;
    s->bollingerBandPeriod = 20;
    s->bollingerBandUpperBandMultiplier = s->bollingerBandLowerBandMultiplier = 2;
    s->bollingerBandShowBandwidth = s->bollingerBandShowPercentB = s->bollingerBandShowShading = true;
    s->rsiPeriod = 14;
    s->rsiOverBought = 70;
    s->rsiOverSold = 30;
    return s;
}

inline std::shared_ptr<MultiChart> BuildPicture(const std::shared_ptr<F2ChartSettings>& settings,
                                                const std::shared_ptr<FontMetrics>& font, int bars = 250) {
    const BarSeries b = SeededBars(bars, 11, false, 1.6e9, 86400);
    F2ChartBuilder builder(settings, font);
    return builder.buildWithOpens(b.opens, b.highs, b.lows, b.closes, b.volumes, b.times, 2, 2);
}

// Draws the widget on black into a bitmap of `size` points at `scale`.
inline std::shared_ptr<platform::ui::Image> Draw(Widget& widget, platform::ui::Size size, double scale,
                                                 const platform::ui::Font& font, bool decimate = true) {
    auto context = platform::ui::GraphicsContext::createBitmap(size, scale);
    context->setFillColor(platform::ui::Color::black());
    context->fillRect({0, 0, size.width, size.height});
    CoreGraphicsRenderer renderer(font, context);
    // Decimation has to be chosen before Render, because the drawing happens inside that call.
    renderer.SetDecimation(decimate);
    widget.Render(renderer);
    return context->makeImage();
}

inline std::filesystem::path WritePicture(const platform::ui::Image& image, const std::string& name) {
    const auto path = testing_support::testOutputFolder() / ("chart-" + name + ".png");
    image.writePng(path);
    return path;
}

// Pixels whose channels differ by more than a quarter of full scale, as a share of all pixels.
inline double DifferingShare(const platform::ui::Image& a, const platform::ui::Image& b) {
    // Pictures of unequal size count as wholly different, which also keeps the loops below from
    // reading b outside its bounds.
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) return 1;
    std::size_t differing = 0;
    for (int y = 0; y < a.pixelHeight(); ++y)
        for (int x = 0; x < a.pixelWidth(); ++x) {
            const std::uint32_t p = a.rawPixel(x, y), q = b.rawPixel(x, y);
            // Compares the four 8-bit channels in turn. A gap of 64 still passes and 65 counts;
            // the break keeps a pixel with several differing channels from being counted twice.
            for (int shift = 0; shift < 32; shift += 8) {
                const int d = static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff);
                if (d > 64 || d < -64) {
                    ++differing;
                    break;
                }
            }
        }
    return static_cast<double>(differing) / (static_cast<double>(a.pixelWidth()) * a.pixelHeight());
}

}  // namespace chart_test
