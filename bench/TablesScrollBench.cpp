// Scrolling a 10,000-row themed table (both proxies in front of the data source, themed cells
// attached on every appearance) against the same data source on a bare platform table in the
// same run. Goal: the themed table at most 1.25 × the bare one per scroll step.
//
// BM_TablesScroll takes both sides in every iteration, kTablesScrollSteps steps of one then of
// the other (which goes first alternates), so that a shared machine's load falls on both alike;
// counters "themed_us" and "bare_us" (per step) and "ratio" = themed / bare. The two
// benchmarks after it time each side alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

namespace {

constexpr std::size_t kScrollBenchRows = 10000;
constexpr double kScrollBenchStep = 37;  // points per step: rows keep coming and going

class ScrollBenchSource : public platform::ui::TableViewDataSource, public F2TableViewDelegate {
public:
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return kScrollBenchRows; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table, const platform::ui::IndexPath& ip) override {
        auto cell = std::dynamic_pointer_cast<F2TableViewCell>(table.dequeueReusableCell("row"));
        if (!cell) cell = F2TableViewCell::create(platform::ui::TableViewCellStyle::Value1, "row");
        cell->textLabel()->setText(names_[ip.row() % 4]);
        return cell;
    }

private:
    const std::string names_[4] = {"ACME Corp", "Globex", "Initech", "Umbrella"};
};

// One table scrolled step by step, from where it was left.
class ScrollBenchScroller {
public:
    explicit ScrollBenchScroller(platform::ui::TableView& table) : table_(table) {
        table_.reloadData();
        table_.layoutIfNeeded();
        end_ = table_.contentSize().height - table_.bounds().height();
    }
    void step() {
        y_ += kScrollBenchStep;
        if (y_ > end_) y_ = 0;
        table_.setContentOffset({0, y_});
        table_.layoutIfNeeded();
        benchmark::DoNotOptimize(table_.visibleCells().size());
    }

private:
    platform::ui::TableView& table_;
    double y_ = 0;
    double end_ = 0;
};

void scrollBenchRun(benchmark::State& state, platform::ui::TableView& table) {
    ScrollBenchScroller scroller(table);
    for (auto _ : state) scroller.step();
}

const int kTablesScrollSteps = bench_support::scaled(200, 10);

void BM_TablesScroll(benchmark::State& state) {
    auto source = std::make_shared<ScrollBenchSource>();
    auto bareTable = platform::ui::TableView::create({0, 0, 320, 568});
    bareTable->setDataSource(source);
    bareTable->setDelegate(source);
    auto themedTable = F2TableView::create({0, 0, 320, 568});
    themedTable->setDataSource(source);
    themedTable->setDelegate(source);
    ScrollBenchScroller bare(*bareTable);
    ScrollBenchScroller themed(*themedTable);
    std::chrono::duration<double> bareTime{0}, themedTime{0};
    const auto timed = [](ScrollBenchScroller& scroller, std::chrono::duration<double>& total) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kTablesScrollSteps; ++i) scroller.step();
        total += std::chrono::steady_clock::now() - start;
    };
    bool bareFirst = true;
    for (auto _ : state) {
        if (bareFirst) {
            timed(bare, bareTime);
            timed(themed, themedTime);
        } else {
            timed(themed, themedTime);
            timed(bare, bareTime);
        }
        bareFirst = !bareFirst;
    }
    const double steps = static_cast<double>(state.iterations()) * kTablesScrollSteps;
    state.counters["themed_us"] = themedTime.count() / steps * 1e6;
    state.counters["bare_us"] = bareTime.count() / steps * 1e6;
    state.counters["ratio"] = bareTime.count() > 0 ? themedTime.count() / bareTime.count() : 0;
}

void BM_TablesScroll_BarePlatformTable(benchmark::State& state) {
    auto source = std::make_shared<ScrollBenchSource>();
    auto table = platform::ui::TableView::create({0, 0, 320, 568});
    table->setDataSource(source);
    table->setDelegate(source);
    scrollBenchRun(state, *table);
}

void BM_TablesScroll_ThemedTable(benchmark::State& state) {
    auto source = std::make_shared<ScrollBenchSource>();
    auto table = F2TableView::create({0, 0, 320, 568});
    table->setDataSource(source);
    table->setDelegate(source);
    scrollBenchRun(state, *table);
}

}  // namespace

BENCHMARK(BM_TablesScroll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablesScroll_BarePlatformTable);
BENCHMARK(BM_TablesScroll_ThemedTable);
