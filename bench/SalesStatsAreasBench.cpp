// A 1,000-row areas page of the sales statistics laid out for its grid: every cell's text (header,
// rows, totals) measured in its font for the column widths, as a reply makes the screen do,
// against measuring the same texts in the same fonts with a bare pango layout (one per font, its
// text set anew for each), both in every iteration. Goal: ≤ 2 × the bare measuring.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/BarePangoText.h"
#include "bench/BenchSupport.h"
#include "bench/PairedTimes.h"
#include "src/salesstats/Model/F2ZI21Data.h"
#include "src/salesstats/ui/ViewControllers/F2ZI21ViewController.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/uihelpers/KXTableGrid/KXTableGridCell.h"

namespace {

const std::vector<std::string> kColumns = {"GlobalRegionCode", "NewCount",     "NewCancelCount", "AddCount",        "AddCancelCount", "RemoveCount",
                                           "RemoveCancelCount", "ReloAddCount", "ReloRemoveCount", "NetCount", "NetPercent",      "GrossCount"};

const F2ZI21TableData& page() {
    static const F2ZI21TableData* const table = [] {
        auto data = new F2ZI21TableData;
        data->summary = false;
        data->dateType = "MONTH";
        data->columns = kColumns;
        const int rows = bench_support::scaled(1000, 20);
        for (int r = 0; r < rows; ++r) {
            auto row = std::make_shared<F2ZI21RegionData>();
            row->dataPairs["GlobalRegionCode"] = "AREA-" + std::to_string(r);
            for (std::size_t c = 1; c < kColumns.size(); ++c)
                row->dataPairs[kColumns[c]] = std::to_string((r * 7919 + static_cast<int>(c) * 104729) % 20000 - 5000);
            row->dataPairs["NetPercent"] = std::to_string((r * 31) % 1000 / 10.0).substr(0, 4);
            data->regionData.push_back(row);
        }
        data->totalsData = std::make_shared<F2ZI21TotalData>();
        for (std::size_t c = 1; c < kColumns.size(); ++c) data->totalsData->dataPairs[kColumns[c]] = "123456";
        return data;
    }();
    return *table;
}

// The same texts in the same fonts, measured and compared with nothing around them.
class BareMeasure {
public:
    explicit BareMeasure(const F2ZI21TableData& table)
        : texts_(table.columns.size()), headers_(headerFont()), values_(KXTableGridCell::defaultLabelFont()) {
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            for (std::size_t r = 0; r < table.regionData.size() + 2; ++r) texts_[c].push_back(F2ZI21ViewController::textForCell(table, r, c, false));
    }

    std::vector<double> columnWidths() {
        std::vector<double> widths;
        for (std::size_t c = 0; c < texts_.size(); ++c) {
            double widest = 0;
            for (std::size_t r = 0; r < texts_[c].size(); ++r)
                widest = std::max(widest, (r == 0 || c == 0 ? headers_ : values_).size(texts_[c][r]).width);
            widths.push_back(widest);
        }
        return widths;
    }

private:
    static platform::ui::Font headerFont() {
        const auto theme = KXTheme::theme();
        return theme && theme->fontForCellStyleSecurity() ? *theme->fontForCellStyleSecurity() : platform::ui::Font::boldSystemFont(14);
    }

    std::vector<std::vector<std::string>> texts_;
    bench_support::BarePangoMeasure headers_;
    bench_support::BarePangoMeasure values_;
};

// Both sides in every iteration (bench/PairedTimes.h): the page's column widths and the bare
// measuring of the same texts.
void BM_SalesStatsAreasPaired(benchmark::State& state) {
    bench_support::useBundle();
    const auto& table = page();
    BareMeasure bare(table);
    bench_support::PairedTimes times("ours_ms", "bare_ms", "ratio");
    for (auto _ : state)
        times.time(
            state, [&] { benchmark::DoNotOptimize(F2ZI21ViewController::columnWidths(table)); },
            [&] { benchmark::DoNotOptimize(bare.columnWidths()); });
    times.report(state);
}

BENCHMARK(BM_SalesStatsAreasPaired)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
