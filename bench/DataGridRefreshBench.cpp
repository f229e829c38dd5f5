// A live refresh of the market data grid that changes 400 cells on screen (the values changed,
// reloadDataForCells, each changed cell flashing, the window redrawn to an in-memory cairo
// surface of its size; a 1366 × 1024 window, the smallest common one that shows 400 cells beside
// the pinned name column) against redrawing those 400 cells directly (fill, border lines, one pango text
// each), in the same run. Goal: the refresh ≤ 2 × the direct redraw (BM_DataGrid_RefreshPaired
// times both in every iteration: the goal's figure).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/DataGridBenchSupport.h"
#include "bench/PairedTimes.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"

namespace {

using datagrid_bench::LargeGrid;
constexpr std::size_t kChangedCells = 400;

LargeGrid& largeGrid() {
    static auto grid = std::make_unique<LargeGrid>(platform::ui::Size{1366, 1024});
    return *grid;
}

// The first 400 cells on screen outside the pinned name column, with the two values each takes
// in turns.
struct Changes {
    std::vector<platform::ui::IndexPath> paths;
    std::vector<std::shared_ptr<DataCell>> cells;
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::pair<double, double>> values;
};

Changes changesOnScreen(LargeGrid& g) {
    Changes changes;
    for (const auto& path : g.grid->indexPathsForVisibleCells()) {
        if (changes.paths.size() == kChangedCells) break;
        const std::size_t section = path.indexAt(0), row = path.indexAt(1), column = path.indexAt(2);
        if (column == 0) continue;
        const auto& rowData = g.source->rows()[section][row];
        if (static_cast<int>(column) >= rowData->dataCellCount()) continue;
        auto cell = rowData->dataCellAt(static_cast<int>(column));
        const double value = cell->numericValue();
        char up[64];
        std::snprintf(up, sizeof up, "%.2f", value + 0.25);
        changes.paths.push_back(path);
        changes.cells.push_back(cell);
        changes.texts.emplace_back(cell->displayString(), up);
        changes.values.emplace_back(value, value + 0.25);
    }
    return changes;
}

void BM_DataGrid_Refresh400Cells(benchmark::State& state) {
    auto& g = largeGrid();
    g.scrollTo(0);
    auto changes = changesOnScreen(g);
    if (changes.paths.size() < kChangedCells) {
        state.SkipWithError("fewer than 400 cells on screen");
        return;
    }
    bool up = false;
    for (auto _ : state) {
        state.PauseTiming();
        // The previous flashes end and the next values arrive, as between two replies.
        datagrid_bench::BenchEnvironment::advance(1.0);
        up = !up;
        for (std::size_t i = 0; i < changes.cells.size(); ++i) {
            changes.cells[i]->setDisplayString(up ? changes.texts[i].second : changes.texts[i].first);
            changes.cells[i]->setNumericValue(up ? changes.values[i].second : changes.values[i].first);
        }
        state.ResumeTiming();
        g.grid->reloadDataForCells(changes.paths);
        g.render();
    }
}

void BM_DataGrid_Redraw400CellsBaseline(benchmark::State& state) {
    auto& g = largeGrid();
    g.scrollTo(0);
    auto changes = changesOnScreen(g);
    const auto cells = g.plainCells(changes.paths);
    if (cells.size() < kChangedCells) {
        state.SkipWithError("fewer than 400 cells on screen");
        return;
    }
    auto surface = platform::ui::GraphicsContext::createBitmap(g.root->bounds().size, 1);
    for (auto _ : state) datagrid_bench::drawPlainCells(*surface, cells);
}

// The refresh and the direct redraw of its 400 cells in every iteration, which goes first
// alternating, so that a busy machine's moment falls on both sides of the ratio alike (the two
// benchmarks above run seconds apart in random order, and under load their repetitions moved apart
// by up to a half). Each side's body is that of its own benchmark; the values' change before the
// refresh is not timed, as there (bench/PairedTimes.h). Counters: "refresh_ms", "redraw_ms" and "ratio".
void BM_DataGrid_RefreshPaired(benchmark::State& state) {
    auto& g = largeGrid();
    g.scrollTo(0);
    auto changes = changesOnScreen(g);
    const auto cells = g.plainCells(changes.paths);
    if (changes.paths.size() < kChangedCells || cells.size() < kChangedCells) {
        state.SkipWithError("fewer than 400 cells on screen");
        return;
    }
    auto surface = platform::ui::GraphicsContext::createBitmap(g.root->bounds().size, 1);
    bench_support::PairedTimes times("refresh_ms", "redraw_ms", "ratio");
    bool up = false;
    for (auto _ : state) {
        datagrid_bench::BenchEnvironment::advance(1.0);
        up = !up;
        for (std::size_t i = 0; i < changes.cells.size(); ++i) {
            changes.cells[i]->setDisplayString(up ? changes.texts[i].second : changes.texts[i].first);
            changes.cells[i]->setNumericValue(up ? changes.values[i].second : changes.values[i].first);
        }
        times.time(
            state,
            [&] {
                g.grid->reloadDataForCells(changes.paths);
                g.render();
            },
            [&] { datagrid_bench::drawPlainCells(*surface, cells); });
    }
    times.report(state);
}

}  // namespace

BENCHMARK(BM_DataGrid_Redraw400CellsBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataGrid_Refresh400Cells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataGrid_RefreshPaired)->UseManualTime()->Unit(benchmark::kMicrosecond);
