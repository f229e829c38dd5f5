// Scrolling a 10,000-row themed table (both proxies in front of the data source, themed cells
// attached on every appearance) against the same data source on a bare platform table in the
// same run. Goal: the themed table at most 1.25 × the bare one per scroll step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

void scrollBenchRun(benchmark::State& state, platform::ui::TableView& table) {
    table.reloadData();
    table.layoutIfNeeded();
    double y = 0;
    double end = table.contentSize().height - table.bounds().height();
    for (auto _ : state) {
        y += kScrollBenchStep;
        if (y > end) y = 0;
        table.setContentOffset({0, y});
        table.layoutIfNeeded();
        benchmark::DoNotOptimize(table.visibleCells().size());
    }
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

BENCHMARK(BM_TablesScroll_BarePlatformTable);
BENCHMARK(BM_TablesScroll_ThemedTable);
