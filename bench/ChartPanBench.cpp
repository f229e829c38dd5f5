// A pan step (Pan, AutoFitHeightForWidth, render into a 1024 × 768 bitmap at scale 2) of the
// standard chart (candles, three SMAs, volume, RSI) showing 500 bars around bar 90,000 of
// 100,000, against the same step on 1,000 bars showing 500 ("ratio_to_1000", goal ≤ 1.2), and
// against drawing the same visible candles, volume bars, lines and label texts straight with
// cairo and pango ("ratio_to_bare", goal ≤ 2).
#include <vector>

#include "bench/ChartBenchSupport.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "src/chart/builder/F2ChartBuilder.h"
#include "src/chart/charts/MultiChart.h"
#include "src/chart/charts/Plots.h"
#include "src/chart/series/TimeseriesTransform.h"
#include "src/chart/settings/F2ChartSettings.h"
#include "src/chart/settings/MovingAverage.h"
#include "src/chart/ui/CoreGraphicsFontMetrics.h"
#include "src/chart/ui/CoreGraphicsRenderer.h"

namespace {

using namespace Kestrolan::Mobile::UI;

// One font, made on first use, serves the chart's metrics, its renderer and the bare labels, so
// both sides draw text at the same size.
const platform::ui::Font& ChartFont() {
    static const platform::ui::Font font = platform::ui::Font::systemFont(12);
    return font;
}

// One chart with the series it was built from and the bitmap it draws into. Bare reads the same
// bars and draws into the same bitmap, so neither side gains from different data or a different
// surface.
struct Standard {
    chart_bench::Bars bars;
    std::shared_ptr<MultiChart> chart;
    std::shared_ptr<platform::ui::GraphicsContext> context;
    float direction = 1;
};

// Builds a chart of n bars, zoomed and panned so that 500 of them, starting 250 before `around`,
// are in view.
std::unique_ptr<Standard> Make(int n, int around) {
    auto s = std::make_unique<Standard>();
    s->bars = chart_bench::SeededBars(n, false, 3);
    auto settings = F2ChartSettings::create("ABC US Equity");
    settings->chartType = 1;
    settings->study = 4;
    settings->showVolume = settings->showGridlines = true;
    settings->movingAverages = 1;
    settings->setSimpleMovingAverages({MovingAverage::create(5), MovingAverage::create(15), MovingAverage::create(45)});
    settings->rsiPeriod = 14;
    settings->rsiOverBought = 70;
    settings->rsiOverSold = 30;
    F2ChartBuilder builder(settings, std::make_shared<CoreGraphicsFontMetrics>(ChartFont()));
    const auto& b = s->bars;
    s->chart = builder.buildWithOpens(b.opens, b.highs, b.lows, b.closes, b.volumes, b.times, 2, 2);
    s->chart->SetView(Rectangle(0, 0, 1024, 768));
    // The zoom is the whole length over the 500 bars to show: 200 for 100,000 bars, 2 for 1,000.
    s->chart->SetZoom(static_cast<float>(n) / 500.0f);
    const auto price = s->chart->GetChart("PRICE");
    // The plot area spans all n bars, so this is the width of one bar. It is read after the zoom
    // is set, and the pan below counts in it: for bar 90,000 the offset is 89,750 bars.
    const float step = price->GetPlots()->GetArea().Width() / static_cast<float>(n);
    s->chart->SetPan(price->GetPlots()->GetView().left - step * static_cast<float>(around - 250));
    s->context = platform::ui::GraphicsContext::createBitmap({1024, 768}, 2);
    return s;
}

// One timed pan step. The fit follows the pan so that it works on the view as moved, and the
// bitmap, reused from step to step, is cleared before drawing.
void Step(Standard& s) {
    s.direction = -s.direction;  // back and forth, so the view stays around the same bars
    s.chart->Pan(4 * s.direction, 0);
    s.chart->AutoFitHeightForWidth();
    s.context->clearRect({0, 0, 1024, 768});
    CoreGraphicsRenderer renderer(ChartFont(), s.context);
    s.chart->Render(renderer);
}

// The same visible content drawn straight: candles, volume bars, three average lines, the RSI
// line and about forty label texts.
void Bare(Standard& s, int first, int last) {
    // Both `first` and `last` are drawn and must be valid indices of every series, with `first`
    // not above `last`; nothing here checks them.
    auto& ctx = *s.context;
    ctx.clearRect({0, 0, 1024, 768});
    const auto& o = s.bars.opens->Values();
    const auto& h = s.bars.highs->Values();
    const auto& l = s.bars.lows->Values();
    const auto& c = s.bars.closes->Values();
    const auto& v = s.bars.volumes->Values();
    double lo = 1e300, hi = -1e300, vmax = 0;
    for (int i = first; i <= last; ++i) {
        lo = std::min(lo, l[i]);
        hi = std::max(hi, h[i]);
        vmax = std::max(vmax, v[i]);
    }
    const double step = 960.0 / (last - first + 1);
    // Maps the highest visible price to 20 and the lowest to 400, since y grows downward.
    auto y = [&](double value) { return 20 + (hi - value) / (hi - lo) * 380; };
    ctx.setStrokeColor(platform::ui::Color::whiteColor());
    ctx.setFillColor(platform::ui::Color::rgb(0.05, 0.5, 1));
    for (int i = first; i <= last; ++i) {
        // With 500 bars a slot is 1.92 points wide: the wick stands at its middle, and the body
        // and volume bar fill its middle half. The tallest volume bar reaches from 600 up to 450.
        const double x = (i - first) * step;
        ctx.strokeLine({x + step / 2, y(h[i])}, {x + step / 2, y(l[i])});
        ctx.fillRect({x + step / 4, std::min(y(o[i]), y(c[i])), step / 2, std::fabs(y(o[i]) - y(c[i]))});
        ctx.fillRect({x + step / 4, 600 - v[i] / vmax * 150, step / 2, v[i] / vmax * 150});
    }
    for (int period : {5, 15, 45, 14}) {
        ctx.beginPath();
        for (int i = first; i <= last; ++i) {
            double sum = 0;
            // Sums the closes afresh for each point, reaching back before `first` where earlier
            // bars exist. The 14 line is the same kind of mean, drawn up from 700 at one point per
            // unit of price instead of through y.
            for (int k = 0; k < period && i - k >= 0; ++k) sum += c[i - k];
            const double value = sum / period;
            const platform::ui::Point p{(i - first) * step + step / 2, period == 14 ? 700 - (value - lo) : y(value)};
            if (i == first) ctx.moveTo(p);
            else ctx.lineTo(p);
        }
        ctx.strokePath();
    }
    for (int t = 0; t < 40; ++t)
        ctx.drawText("Label " + std::to_string(t), {static_cast<double>(t * 25), 740}, ChartFont(),
                     platform::ui::Color::whiteColor());
}

void BM_ChartPanStep(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the
    // iteration count: the charts are built once, before the timed loop, and keep their pan
    // position between calls.
    static auto big = Make(100000, 90000);
    static auto small = Make(1000, 500);
    std::chrono::nanoseconds ours{0}, thousand{0}, bare{0};
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // All three pieces run in every iteration, so a slow spell of the machine is less likely
        // to fall on one side only. Both charts show 500 bars, so the first ratio exposes cost
        // that grows with the bars out of view.
        Step(*small);
        const auto t1 = std::chrono::steady_clock::now();
        // These are the 500 bars that Make(100000, 90000) brings into view, 90,000 - 250 up to
        // 90,000 + 249.
        Bare(*big, 89750, 90249);
        const auto t2 = std::chrono::steady_clock::now();
        Step(*big);
        const auto t3 = std::chrono::steady_clock::now();
        thousand += t1 - t0;
        bare += t2 - t1;
        ours += t3 - t2;
    }
    state.counters["ratio_to_1000"] = static_cast<double>(ours.count()) / static_cast<double>(thousand.count());
    state.counters["ratio_to_bare"] = static_cast<double>(ours.count()) / static_cast<double>(bare.count());
}
BENCHMARK(BM_ChartPanStep)->Unit(benchmark::kMillisecond);

}  // namespace
