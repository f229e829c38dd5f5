// One scroll step of the market data grid (a screen height down or back up, the layout pass,
// the window rendered to an in-memory 1024 × 768 cairo surface) on the 10,000 × 20 "GRID_10K"
// view, against drawing the same visible cells straight onto a surface of that size (fill,
// border lines, one pango text each), in the same run. Goals: a step ≤ 2.5 × the plain drawing
// (BM_DataGrid_ScrollStepAgainstPlain times both in every iteration: the goal's figure), and a
// step at row 9,000 within 1.2 × of one at row 0 (BM_DataGrid_ScrollStepPaired, likewise).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/DataGridBenchSupport.h"
#include "bench/PairedTimes.h"

namespace {

using datagrid_bench::LargeGrid;

LargeGrid& largeGrid() {
    static auto grid = std::make_unique<LargeGrid>();
    return *grid;
}

// The screen starting at the row and the one below it, taken in turns.
struct TwoScreens {
    double top;
    double below;
};

TwoScreens screensAt(LargeGrid& g, std::size_t row) {
    const double page = g.grid->visibleCellBounds().height();
    return {g.offsetOfRow(row), g.offsetOfRow(row) + page};
}

void BM_DataGrid_ScrollStep(benchmark::State& state) {
    auto& g = largeGrid();
    const auto screens = screensAt(g, static_cast<std::size_t>(state.range(0)));
    g.scrollTo(screens.top);
    bool down = false;
    std::size_t cells = 0;
    for (auto _ : state) {
        down = !down;
        g.scrollTo(down ? screens.below : screens.top);
        g.render();
        cells += g.grid->indexPathsForVisibleCells().size();
    }
    state.counters["cells"] = benchmark::Counter(static_cast<double>(cells) / static_cast<double>(state.iterations()));
    g.scrollTo(0);
}

// A step at row 0 and one at the given row in every iteration, which goes first alternating, so
// that a busy machine's moment falls on both sides of the ratio alike (the two ScrollStep
// benchmarks run seconds apart in random order). Each step scrolls to the other screen of its
// place, so every step shows a screen of cells it did not show before, as a ScrollStep does.
// Counters: "row0_us", "far_us" (per step) and "ratio" = far / row 0.
void BM_DataGrid_ScrollStepPaired(benchmark::State& state) {
    auto& g = largeGrid();
    const TwoScreens places[2] = {screensAt(g, 0), screensAt(g, static_cast<std::size_t>(state.range(0)))};
    bool below[2] = {false, false};
    std::chrono::nanoseconds spent[2] = {};
    bool nearFirst = true;
    const auto step = [&](int place) {
        below[place] = !below[place];
        const auto t0 = std::chrono::steady_clock::now();
        g.scrollTo(below[place] ? places[place].below : places[place].top);
        g.render();
        const std::chrono::nanoseconds took = std::chrono::steady_clock::now() - t0;
        spent[place] += took;
        return took;
    };
    g.scrollTo(places[0].top);
    for (auto _ : state) {
        const int first = nearFirst ? 0 : 1;
        const auto a = step(first);
        const auto b = step(1 - first);
        nearFirst = !nearFirst;
        state.SetIterationTime(std::chrono::duration<double>(a + b).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["row0_us"] = std::chrono::duration<double, std::micro>(spent[0]).count() / n;
    state.counters["far_us"] = std::chrono::duration<double, std::micro>(spent[1]).count() / n;
    state.counters["ratio"] =
        spent[0].count() > 0 ? static_cast<double>(spent[1].count()) / static_cast<double>(spent[0].count()) : 0;
    g.scrollTo(0);
}

// The cells of the screens at the argument's row and one step below it, and a surface to draw them
// plainly on, the grid scrolled to `then` afterwards.
struct PlainScreens {
    std::vector<datagrid_bench::PlainCell> top;
    std::vector<datagrid_bench::PlainCell> below;
    std::shared_ptr<platform::ui::GraphicsContext> surface =
        platform::ui::GraphicsContext::createBitmap({datagrid_bench::kWindowWidth, datagrid_bench::kWindowHeight}, 1);

    PlainScreens(LargeGrid& g, const TwoScreens& screens, double then) {
        g.scrollTo(screens.top);
        top = g.plainCells(g.grid->indexPathsForVisibleCells());
        g.scrollTo(screens.below);
        below = g.plainCells(g.grid->indexPathsForVisibleCells());
        g.scrollTo(then);
    }
    void draw(bool down) {
        surface->setFillColor(platform::ui::Color::black());
        surface->fillRect({0, 0, datagrid_bench::kWindowWidth, datagrid_bench::kWindowHeight});
        datagrid_bench::drawPlainCells(*surface, down ? below : top);
    }
};

void BM_DataGrid_PlainCellsBaseline(benchmark::State& state) {
    auto& g = largeGrid();
    PlainScreens plain(g, screensAt(g, static_cast<std::size_t>(state.range(0))), 0);
    bool down = false;
    for (auto _ : state) {
        down = !down;
        plain.draw(down);
    }
    state.counters["cells"] = benchmark::Counter(static_cast<double>(plain.top.size() + plain.below.size()) / 2);
}

// A scroll step and the plain drawing of the screen it shows in every iteration, which goes first
// alternating, so that a busy machine's moment falls on both sides of the ratio alike (the
// ScrollStep and PlainCellsBaseline benchmarks run seconds apart in random order, and under load
// their repetitions moved apart by up to two times). Each side's body is that of its own
// benchmark (bench/PairedTimes.h). Counters: "ours_ms", "plain_ms" (per step) and "ratio".
void BM_DataGrid_ScrollStepAgainstPlain(benchmark::State& state) {
    auto& g = largeGrid();
    const auto screens = screensAt(g, static_cast<std::size_t>(state.range(0)));
    PlainScreens plain(g, screens, screens.top);
    bool down = false;
    std::size_t cells = 0;
    bench_support::PairedTimes times("ours_ms", "plain_ms", "ratio");
    for (auto _ : state) {
        down = !down;
        times.time(
            state,
            [&] {
                g.scrollTo(down ? screens.below : screens.top);
                g.render();
                cells += g.grid->indexPathsForVisibleCells().size();
            },
            [&] { plain.draw(down); });
    }
    times.report(state);
    state.counters["cells"] = benchmark::Counter(static_cast<double>(cells) / static_cast<double>(state.iterations()));
    g.scrollTo(0);
}

}  // namespace

BENCHMARK(BM_DataGrid_PlainCellsBaseline)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataGrid_ScrollStep)->Arg(0)->Arg(9000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataGrid_ScrollStepPaired)->Arg(9000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataGrid_ScrollStepAgainstPlain)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);
