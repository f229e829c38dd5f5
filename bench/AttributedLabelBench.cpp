// The attributed label's two costs against their limits, in the same run:
// - BM_AttributedLabelLayout: laying out a 200,000-character body at 320 points as a context
//   (one layout of the whole text, cut into frames) against one text layout of the same text;
//   counter "ratio", goal <= 1.3.
// - BM_AttributedLabelSelectionRedraw: a selection change redrawing what the screen shows of a
//   long tiled text (the one tile it touches drawn again, the others kept) against drawing every
//   tile of the whole text the same way; counter "ratio", goal <= 0.1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "bench/BenchSupport.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelContext.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelLayer.h"

namespace {

// A message body of about `characters` characters in paragraphs of a few sentences.
std::string attributedLabelBenchBody(std::size_t characters) {
    static const char* const sentences[] = {
        "Rates held steady overnight while the currency drifted lower against the basket. ",
        "We expect volatility to stay muted until the policy statement on Thursday. ",
        "The full research note is on the desk portal with the revised targets. ",
        "Reply here with any questions on positioning or the call recording. ",
    };
    std::string body;
    for (std::size_t n = 0; body.size() < characters; ++n) {
        body += sentences[n % 4];
        if (n % 5 == 4) body += "\n\n";
    }
    body.resize(characters);
    return body;
}

using BenchClock = std::chrono::steady_clock;

void BM_AttributedLabelLayout(benchmark::State& state) {
    const std::string body = attributedLabelBenchBody(bench_support::scaled(200000, 20000));
    BenchClock::duration single{0}, context{0};
    for (auto _ : state) {
        const auto t0 = BenchClock::now();
        platform::ui::TextLayout layout(body);
        layout.setMaxWidth(320);
        auto lines = layout.lines();
        benchmark::DoNotOptimize(lines.data());
        const auto t1 = BenchClock::now();
        auto labelContext = F2AttributedLabelContext::create(platform::ui::AttributedString(body), 320);
        benchmark::DoNotOptimize(labelContext->frames().data());
        const auto t2 = BenchClock::now();
        single += t1 - t0;
        context += t2 - t1;
    }
    state.counters["ratio"] = single.count() > 0 ? static_cast<double>(context.count()) / static_cast<double>(single.count()) : 0;
}
BENCHMARK(BM_AttributedLabelLayout)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(3));

void BM_AttributedLabelSelectionRedraw(benchmark::State& state) {
    auto label = F2AttributedLabel::create({0, 0, 320, 100}, true);
    label->setAttributedString(platform::ui::AttributedString(attributedLabelBenchBody(40000)));
    label->setFrame({0, 0, 320, label->textSize().height});
    auto layer = label->tiledLayer();
    const double scale = layer->contentsScale();
    // What the screen shows: 568 points around the middle of the text, where the selection is.
    const double middle = std::floor(label->textSize().height / 2);
    auto screen = platform::ui::GraphicsContext::createBitmap({320, 568}, scale);
    screen->translate(0, -(middle - 284));
    screen->clipToRect({0, middle - 284, 320, 568});
    layer->drawInContext(*screen);
    const auto at = label->labelContext()->indexForPoint({160, middle});
    auto tile = platform::ui::GraphicsContext::createBitmap({320, 512}, scale);

    // Every tile of the text, drawn afresh and shown.
    const auto drawEveryTile = [&] {
        layer->setNeedsDisplayAllTiles();
        for (double y = 0; y < label->textSize().height; y += 512) {
            tile->save();
            tile->translate(0, -y);
            tile->clipToRect({0, y, 320, 512});
            layer->drawInContext(*tile);
            tile->restore();
        }
    };
    int32_t toggle = 0;
    const auto redrawSelection = [&] {
        toggle = 1 - toggle;
        label->setSelectedCFRange({at, 3 + toggle});
        layer->drawInContext(*screen);
    };
    // Once untimed: the process's first pass over every tile is slower than the next ones (what it
    // fills on first use: the font's glyphs, the tiles' surfaces), and the first repetition alone
    // paid it (its iteration 0.156 s against 0.084 s in the next ones).
    drawEveryTile();
    redrawSelection();

    BenchClock::duration whole{0}, redraw{0};
    for (auto _ : state) {
        const auto t0 = BenchClock::now();
        drawEveryTile();
        const auto t1 = BenchClock::now();
        redrawSelection();
        const auto t2 = BenchClock::now();
        whole += t1 - t0;
        redraw += t2 - t1;
    }
    state.counters["ratio"] = whole.count() > 0 ? static_cast<double>(redraw.count()) / static_cast<double>(whole.count()) : 0;
    state.counters["tiles"] = std::ceil(label->textSize().height / 512);
}
BENCHMARK(BM_AttributedLabelSelectionRedraw)->Unit(benchmark::kMillisecond)->Iterations(bench_support::iterations(3));

}  // namespace
