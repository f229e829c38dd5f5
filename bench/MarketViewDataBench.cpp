// A monitor-service grid-details reply of 2,000 rows × 10 columns: parsed, built into the JSON
// grid model, wrapped in its sortable form and sorted by a numeric column, and one screen of
// cells (30 × 10) built, against parsing the same bytes alone, in the same run. Goal: the whole
// path with the server's widest-cell hints ≤ 2 × the parse. The path without hints (every cell
// measured) is reported without a goal. BM_MarketViewData_Paired times the path with hints and the
// parse side by side in every iteration (the goal's figure).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/PairedTimes.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Value.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/marketview/F2ExtendedMarketViewData.h"
#include "src/datagrid/marketview/F2MarketViewData.h"

namespace {

std::string reply(int rows, bool hints) {
    std::string out = R"({"gridDetailsResponse":{"gridDetails":[{"gridId":"G","gridData":{"viewData":{"sections":[)"
                      R"({"columns":[{"type":"TITLE","span":10}],"rows":[{"cells":[{"t":"Bonds"}]}]},{"columns":[)";
    const char* types[] = {"HEADER", "DEFAULT", "CHANGE", "CHANGE", "DEFAULT", "TEXT", "DEFAULT", "CHANGE_INV", "TIME", "DEFAULT"};
    for (int c = 0; c < 10; ++c) {
        out += std::string(c ? "," : "") + R"({"type":")" + types[c] + "\"" + (hints ? R"(,"widestCell":)" + std::to_string((c * 37) % rows) : "") + "}";
    }
    out += R"(],"rows":[)";
    char buffer[160];
    for (int r = 0; r < rows; ++r) {
        out += r ? ",{" : "{";
        out += R"("path":[-1],"cells":[)";
        std::snprintf(buffer, sizeof buffer, R"({"t":"SECURITY %d CORP","p":{"i":[{"y":"parsekey","t":"S%d Corp"}]}})", r, r);
        out += buffer;
        for (int c = 1; c < 10; ++c) {
            const double value = ((r * 7919 + c * 104729) % 20000) / 100.0 - 100.0;
            std::snprintf(buffer, sizeof buffer, R"(,{"t":"%.2f","n":%.2f%s})", value, value,
                          c == 2 ? R"(,"p":{"i":[{"y":"fg_color","t":"green"}]})" : "");
            out += buffer;
        }
        out += "]}";
    }
    out += "]}]}}}]}}";
    return out;
}

const std::string& replyText(bool hints) {
    static const std::string withHints = reply(bench_support::scaled(2000, 40), true);
    static const std::string without = reply(bench_support::scaled(2000, 40), false);
    return hints ? withHints : without;
}

// The whole path once: parsed, modelled, sorted, one screen of cells built.
void showGridOnce(benchmark::State& state, const std::string& text) {
    auto parsed = std::make_shared<const platform::Value>(platform::JsonSerialization::parse(text));
    const platform::Value& grid = (*parsed)["gridDetailsResponse"]["gridDetails"][0]["gridData"]["viewData"];
    auto model = F2MarketViewData::createWithViewData(std::shared_ptr<const platform::Value>(parsed, &grid));
    auto sortable = F2ExtendedMarketViewData::create(model);
    sortable->sortWithSortOptions(GridSortOptions{3, GridSortOptionAllRows, GridSortTypeRelativeDescending});
    for (int r = 0; r < 30 && r < sortable->dataRows(); ++r) {
        for (int c = 0; c < 10; ++c) benchmark::DoNotOptimize(sortable->dataForDataCellAtRow(r, c));
    }
    if (model->dataRows() == 0) state.SkipWithError("empty model");
}

void showGrid(benchmark::State& state, bool hints) {
    bench_support::useBundle();
    const std::string& text = replyText(hints);
    for (auto _ : state) showGridOnce(state, text);
}

void BM_MarketViewData_ShowGridWithHints(benchmark::State& state) { showGrid(state, true); }
void BM_MarketViewData_ShowGridWithoutHints(benchmark::State& state) { showGrid(state, false); }

void BM_MarketViewData_ParseBaseline(benchmark::State& state) {
    const std::string& text = replyText(true);
    for (auto _ : state) benchmark::DoNotOptimize(platform::JsonSerialization::parse(text));
}

// Both with hints, in every iteration, the one going first alternating; the goal's figure.
// Counters: "grid_ms", "parse_ms" and "ratio" = grid / parse.
void BM_MarketViewData_Paired(benchmark::State& state) {
    bench_support::useBundle();
    const std::string& text = replyText(true);
    bench_support::PairedTimes times("grid_ms", "parse_ms", "ratio");
    for (auto _ : state) {
        times.time(state, [&] { showGridOnce(state, text); },
                   [&] { benchmark::DoNotOptimize(platform::JsonSerialization::parse(text)); });
    }
    times.report(state);
}

}  // namespace

BENCHMARK(BM_MarketViewData_ShowGridWithHints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarketViewData_ShowGridWithoutHints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarketViewData_ParseBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarketViewData_Paired)->UseManualTime()->Unit(benchmark::kMillisecond);
