// The news grid's layout while it scrolls: the attributes of one screen-wide rectangle over 50
// sections of 40 headlines (each scroll step asks for them), against one full preparation of the
// same layout in the same run (goal: at most 0.05x; BM_GridPaired times both sides in every
// iteration: the goal's figure).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "src/news/ui/UI/F2CollectionViewGridLayoutDelegate.h"
#include "src/news/ui/UI/F2CollectionViewPagingGridLayout.h"

namespace {

using platform::ui::CollectionView;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::Size;

// The pad's news grid: four rows of 66-point headlines 240 wide, a 32-point header per section.
constexpr double kWidth = 728, kHeight = 4 * 66 + 32;

class GridBenchModel : public platform::ui::CollectionViewDataSource, public F2CollectionViewGridLayoutDelegate {
public:
    std::size_t sections = 50, items = 40;
    std::size_t numberOfSections(CollectionView&) override { return sections; }
    std::size_t numberOfItems(CollectionView&, std::size_t) override { return items; }
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(CollectionView& view, const IndexPath& path) override {
        return view.dequeueReusableCell("cell", path);
    }
    Size sizeOfCellAtIndexPath(CollectionView&, F2CollectionViewGridLayout&, const IndexPath&) override { return {240, 66}; }
    bool respondsToHeightForSectionHeader() const override { return true; }
    double heightForSectionHeaderAtIndex(CollectionView&, F2CollectionViewGridLayout&, std::size_t) override { return 32; }
};

struct GridBenchSetup {
    std::shared_ptr<F2CollectionViewPagingGridLayout> layout = F2CollectionViewPagingGridLayout::create();
    std::shared_ptr<GridBenchModel> model = std::make_shared<GridBenchModel>();
    std::shared_ptr<CollectionView> view;
    GridBenchSetup() {
        if (bench_support::smoke()) model->sections = 5;
        view = CollectionView::create(Rect(0, 0, kWidth, kHeight), layout);
        view->registerCellClass("cell", [](const std::string&) { return platform::ui::CollectionViewCell::create(); });
        view->setDataSource(model);
        view->setDelegate(model);
        layout->prepareLayout();
    }
};

void BM_GridPrepareLayout(benchmark::State& state) {
    GridBenchSetup setup;
    for (auto _ : state) {
        setup.layout->invalidateLayout();
        setup.layout->prepareLayout();
        benchmark::DoNotOptimize(setup.layout->collectionViewContentSize());
    }
}
BENCHMARK(BM_GridPrepareLayout);

void BM_GridRectQuery(benchmark::State& state) {
    GridBenchSetup setup;
    const double content = setup.layout->collectionViewContentSize().width;
    double x = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        // A scroll step of a third of a screen, over and over the whole width.
        const auto attributes = setup.layout->layoutAttributesForElementsInRect(Rect(x, 0, kWidth, kHeight));
        found = attributes.size();
        benchmark::DoNotOptimize(found);
        x += kWidth / 3;
        if (x + kWidth > content) x = 0;
    }
    if (found == 0) state.SkipWithError("the rectangle found nothing");
}
BENCHMARK(BM_GridRectQuery);

// One full preparation and a run of rectangle queries (BM_GridPrepareLayout's and BM_GridRectQuery's
// bodies, each on a layout of its own as there) in every iteration, which goes first alternating.
// Timed seconds apart, the two benchmarks above moved apart with the machine's moment: on a loaded
// machine each ran in spells about 1.7 times slower than others, a few seconds long, on one side at a
// time. Counters: "query_ns" (per query), "prepare_ns" and "ratio" = query / prepare.
void BM_GridPaired(benchmark::State& state) {
    constexpr int kQueries = 256;  // about as long as one preparation
    GridBenchSetup prepared;
    GridBenchSetup queried;
    const double content = queried.layout->collectionViewContentSize().width;
    double x = 0;
    std::size_t found = 0;
    std::chrono::nanoseconds preparing{0};
    std::chrono::nanoseconds querying{0};
    const auto prepare = [&] {
        const auto t0 = std::chrono::steady_clock::now();
        prepared.layout->invalidateLayout();
        prepared.layout->prepareLayout();
        benchmark::DoNotOptimize(prepared.layout->collectionViewContentSize());
        const std::chrono::nanoseconds took = std::chrono::steady_clock::now() - t0;
        preparing += took;
        return took;
    };
    const auto query = [&] {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kQueries; ++i) {
            const auto attributes = queried.layout->layoutAttributesForElementsInRect(Rect(x, 0, kWidth, kHeight));
            found = attributes.size();
            benchmark::DoNotOptimize(found);
            x += kWidth / 3;
            if (x + kWidth > content) x = 0;
        }
        const std::chrono::nanoseconds took = std::chrono::steady_clock::now() - t0;
        querying += took;
        return took;
    };
    bool prepareFirst = true;
    for (auto _ : state) {
        const auto a = prepareFirst ? prepare() : query();
        const auto b = prepareFirst ? query() : prepare();
        prepareFirst = !prepareFirst;
        state.SetIterationTime(std::chrono::duration<double>(a + b).count());
    }
    if (found == 0) state.SkipWithError("the rectangle found nothing");
    const double n = static_cast<double>(state.iterations());
    const double perQuery = std::chrono::duration<double, std::nano>(querying).count() / (n * kQueries);
    const double perPrepare = std::chrono::duration<double, std::nano>(preparing).count() / n;
    state.counters["query_ns"] = perQuery;
    state.counters["prepare_ns"] = perPrepare;
    state.counters["ratio"] = perPrepare > 0 ? perQuery / perPrepare : 0;
}
BENCHMARK(BM_GridPaired)->UseManualTime();

}  // namespace
