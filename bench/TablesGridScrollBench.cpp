// One scroll step of the collection grid (the light layout pass a bounds change starts, then the
// rectangle query of the new visible area) against a full layout pass of the same grid, on 40
// columns × 2,000 rows with a sticky first column, two header rows and sticky headers, in the
// same run. Goal: a scroll step at most 0.05 × a full pass (BM_TablesGrid_Paired times both sides
// in every iteration: the goal's figure).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "platform/ui/CollectionView.h"
#include "src/tables/G2Grid/G2GridView.h"
#include "src/tables/G2Grid/G2GridViewCell.h"
#include "src/tables/G2Grid/G2GridViewDataSource.h"
#include "src/tables/G2Grid/G2GridViewDelegate.h"
#include "src/tables/G2Grid/G2GridViewLayout.h"

namespace {

constexpr std::uint32_t kGridBenchColumns = 40;
constexpr std::uint32_t kGridBenchRows = 2000;
constexpr double kGridBenchStep = 23;  // points per step, down and a little to the right

class GridBenchSource : public G2GridViewDataSource, public G2GridViewDelegate {
public:
    std::uint32_t numberOfSubRowsForRow(G2GridView&, const platform::ui::IndexPath& row, std::uint32_t) override {
        return row.empty() ? kGridBenchRows : 0;
    }
    std::shared_ptr<G2GridViewCell> cellForItemAtGridViewIndexPath(G2GridView&, const G2GridViewIndexPath&) override {
        return std::make_shared<G2GridViewCell>();
    }
    std::optional<std::uint32_t> numberOfColumnsForBaseGridView(G2GridView&) override { return kGridBenchColumns; }
    std::optional<double> widthForColumn(G2GridView&, std::uint32_t column) override { return column == 0 ? 120 : 70; }
    std::optional<double> heightForRow(G2GridView&, const platform::ui::IndexPath&, std::uint32_t) override { return 34; }
    std::optional<std::uint32_t> numberOfHeaderRowsInGridView(G2GridView&) override { return 2; }
    std::optional<std::uint32_t> numberOfColumnsInHeaderRow(G2GridView&, std::uint32_t row) override {
        return row == 0 ? kGridBenchColumns / 4 : kGridBenchColumns;
    }
    std::optional<std::uint32_t> spansNumberOfColumnsForCellIndex(G2GridView&, std::uint32_t, std::uint32_t row) override {
        return row == 0 ? 4 : 1;
    }
    std::optional<double> heightOfGridHeaderRow(G2GridView&, std::uint32_t) override { return 24; }
    std::optional<std::uint32_t> numberOfStickyColumnsForGridView(G2GridView&) override { return 1; }
    std::optional<bool> columnHeadersStickyForGridView(G2GridView&) override { return true; }
};

struct GridBench {
    std::shared_ptr<GridBenchSource> source = std::make_shared<GridBenchSource>();
    std::shared_ptr<G2GridView> view = G2GridView::create({0, 0, 768, 1024});

    GridBench() {
        view->setDataSource(source);
        view->setDelegate(source);
        view->collectionView()->layoutIfNeeded();
    }
    G2GridViewLayout& layout() const { return *view->collectionViewLayout(); }
};

void BM_TablesGrid_FullLayoutPass(benchmark::State& state) {
    GridBench bench;
    for (auto _ : state) {
        bench.layout().invalidateLayout();
        bench.layout().prepareLayout();
        benchmark::DoNotOptimize(bench.layout().contentHeight());
    }
    state.SetItemsProcessed(state.iterations() * kGridBenchColumns * kGridBenchRows);
}

// Scroll steps over one grid, down and a point right each time, back to the top at the end.
class GridBenchScroll {
public:
    explicit GridBenchScroll(GridBench& bench) : bench_(bench), collection_(*bench.view->collectionView()) {
        const platform::ui::Size content = bench.layout().collectionViewContentSize();
        endY_ = content.height - collection_.bounds().height();
        endX_ = content.width - collection_.bounds().width();
    }
    void step() {
        y_ = y_ + kGridBenchStep > endY_ ? 0 : y_ + kGridBenchStep;
        x_ = x_ + 1 > endX_ ? 0 : x_ + 1;
        collection_.setContentOffset({x_, y_});  // a bounds change: the layout asks for a light pass
        benchmark::DoNotOptimize(collection_.layoutAttributesForItem({0, 0}));  // which the collection view runs
        auto visible = bench_.layout().layoutAttributesForElementsInRect(collection_.bounds());
        benchmark::DoNotOptimize(visible.data());
    }

private:
    GridBench& bench_;
    platform::ui::CollectionView& collection_;
    double endY_ = 0;
    double endX_ = 0;
    double y_ = 0;
    double x_ = 0;
};

void BM_TablesGrid_ScrollStep(benchmark::State& state) {
    GridBench bench;
    GridBenchScroll scroll(bench);
    for (auto _ : state) scroll.step();
}


// A full pass and a run of scroll steps (the two benchmarks' bodies above, each on a grid of its
// own as there) in every iteration, which goes first alternating, so that a busy machine's moment
// falls on both sides alike: timed seconds apart, each side's repetitions moved apart with the load
// by a quarter to a half while the other's held. Counters: "step_us" (per step), "pass_us" and
// "ratio" = step / pass.
void BM_TablesGrid_Paired(benchmark::State& state) {
    constexpr int kSteps = 64;  // about as long as one full pass
    GridBench passes;
    GridBench steps;
    GridBenchScroll scroll(steps);
    std::chrono::nanoseconds passing{0};
    std::chrono::nanoseconds stepping{0};
    const auto pass = [&] {
        const auto t0 = std::chrono::steady_clock::now();
        passes.layout().invalidateLayout();
        passes.layout().prepareLayout();
        benchmark::DoNotOptimize(passes.layout().contentHeight());
        const std::chrono::nanoseconds took = std::chrono::steady_clock::now() - t0;
        passing += took;
        return took;
    };
    const auto step = [&] {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) scroll.step();
        const std::chrono::nanoseconds took = std::chrono::steady_clock::now() - t0;
        stepping += took;
        return took;
    };
    bool passFirst = true;
    for (auto _ : state) {
        const auto a = passFirst ? pass() : step();
        const auto b = passFirst ? step() : pass();
        passFirst = !passFirst;
        state.SetIterationTime(std::chrono::duration<double>(a + b).count());
    }
    const double n = static_cast<double>(state.iterations());
    const double perStep = std::chrono::duration<double, std::micro>(stepping).count() / (n * kSteps);
    const double perPass = std::chrono::duration<double, std::micro>(passing).count() / n;
    state.counters["step_us"] = perStep;
    state.counters["pass_us"] = perPass;
    state.counters["ratio"] = perPass > 0 ? perStep / perPass : 0;
}

}  // namespace

BENCHMARK(BM_TablesGrid_FullLayoutPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TablesGrid_ScrollStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TablesGrid_Paired)->UseManualTime()->Unit(benchmark::kMicrosecond);
