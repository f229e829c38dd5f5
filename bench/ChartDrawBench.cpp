// A 100,000-point line in a 1024 × 400-point plots view at scale 2, drawn through the chart
// back end into a bitmap (and written as PNG), against the same points decimated to the
// first, lowest, highest and last of each device-pixel column and stroked as one cairo polyline
// into a bitmap of that size (and written as PNG). Counters "ratio": ours ÷ bare (goals: ≤ 1.5
// up to the bitmap, ≤ 1.2 with the PNG).
#include <cairo.h>

#include <vector>

#include "bench/ChartBenchSupport.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "src/chart/plots/Line.h"
#include "src/chart/ui/CoreGraphicsRenderer.h"

namespace {

using namespace Kestrolan::Mobile::UI;
using chart_bench::Timeseries;

constexpr double kWidth = 1024, kHeight = 400, kScale = 2;

std::shared_ptr<Timeseries> Points() {
    static const auto points = chart_bench::SeededBars(100000, false, 5).closes;
    return points;
}

std::vector<std::uint8_t> Ours(bool png) {
    Line line(-1, Points(), Points()->GetMinimum(), Points()->GetMaximum());
    line.SetArea(Rectangle(0, 0, 1023, 399));
    line.SetView(Rectangle(0, 0, 1023, 399));
    auto context = platform::ui::GraphicsContext::createBitmap({kWidth, kHeight}, kScale);
    CoreGraphicsRenderer renderer(platform::ui::Font::systemFont(10), context);
    line.Render(renderer);
    if (!png) return {};
    return context->makeImage()->pngData();
}

cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

std::vector<std::uint8_t> Bare(bool png) {
    const auto& values = Points()->Values();
    const double lo = Points()->GetMinimum(), hi = Points()->GetMaximum();
    const double step = kWidth / static_cast<double>(values.size());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(kWidth * kScale),
                                                          static_cast<int>(kHeight * kScale));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, kScale, kScale);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, 1);
    bool first = true;
    std::size_t i = 0;
    auto y = [&](double v) { return kHeight - (v - lo) / (hi - lo) * kHeight; };
    auto x = [&](std::size_t k) { return step * static_cast<double>(k) + step * 0.5; };
    while (i < values.size()) {
        const double column = std::floor(x(i) * kScale);
        std::size_t j = i + 1, low = i, high = i;
        while (j < values.size() && std::floor(x(j) * kScale) == column) {
            if (values[j] < values[low]) low = j;
            if (values[j] > values[high]) high = j;
            ++j;
        }
        for (std::size_t k : {i, std::min(low, high), std::max(low, high), j - 1}) {
            if (first) cairo_move_to(cr, x(k), y(values[k]));
            else cairo_line_to(cr, x(k), y(values[k]));
            first = false;
        }
        i = j;
    }
    cairo_stroke(cr);
    std::vector<std::uint8_t> out;
    if (png) cairo_surface_write_to_png_stream(surface, Collect, &out);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return out;
}

void BM_ChartLineToBitmap(benchmark::State& state) {
    chart_bench::RatioLoop(state, [] { benchmark::DoNotOptimize(Ours(false)); },
                           [] { benchmark::DoNotOptimize(Bare(false)); });
}
void BM_ChartLineToPng(benchmark::State& state) {
    chart_bench::RatioLoop(state, [] { benchmark::DoNotOptimize(Ours(true)); },
                           [] { benchmark::DoNotOptimize(Bare(true)); });
}
BENCHMARK(BM_ChartLineToBitmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartLineToPng)->Unit(benchmark::kMillisecond);

}  // namespace
