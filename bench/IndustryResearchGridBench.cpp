// Every cell of a 1,000 × 20 industry-research grid read through the grid view data and its grid
// face (text with indentation, number, type, font and raw size: what the data grid asks on every
// scroll step), against a bare JsonCpp walk that reads the same members of the same reply, both
// in every iteration, after a first pass that measured the texts. Goal: ≤ 3 × the bare walk.
#include <benchmark/benchmark.h>

#include <json/value.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/PairedTimes.h"
#include "platform/foundation/JsonSerialization.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/industryresearch/Model/F2QJViewData.h"
#include "src/industryresearch/ui/F2QJGridViewData.h"

namespace {

constexpr int kColumns = 20;

Json::Value reply(int rows) {
    std::string out = R"({"viewData":{"rows":[{"cells":[)";
    for (int c = 0; c < kColumns; ++c)
        out += std::string(c ? "," : "") + R"({"text":"Column )" + std::to_string(c) + R"(","properties":[{"key":"type","valueText":"heading"}]})";
    out += "]}";
    char buffer[200];
    const char* types[] = {"chg_up", "chg_down", "summary_val", "other"};
    for (int r = 0; r < rows; ++r) {
        std::snprintf(buffer, sizeof buffer,
                      R"(,{"cells":[{"text":"Company %d","properties":[{"key":"type","valueText":"security"},{"key":"indent","valueNumber":%d}]})",
                      r, r % 3);
        out += buffer;
        for (int c = 1; c < kColumns; ++c) {
            const double value = ((r * 7919 + c * 104729) % 20000) / 100.0 - 100.0;
            std::snprintf(buffer, sizeof buffer, R"(,{"text":"%.2f","number":%.2f,"properties":[{"key":"type","valueText":"%s"}]})",
                          value, value, types[(r + c) % 4]);
            out += buffer;
        }
        out += "]}";
    }
    out += "]}}";
    return *platform::JsonSerialization::tryParseJsonCpp(out);
}

const Json::Value& replyJson() {
    static const Json::Value* const json = new Json::Value(reply(bench_support::scaled(1000, 20)));
    return *json;
}

// The same members read straight from the reply: text, the indent and type properties, number.
double bareWalk(const Json::Value& rows) {
    double sum = 0;
    for (Json::ArrayIndex r = 1; r < rows.size(); ++r)
        for (const Json::Value& cell : rows[r]["cells"]) {
            std::string text = cell["text"].asString();
            for (const Json::Value& property : cell["properties"]) {
                const char* key = property["key"].asCString();
                if (std::strcmp(key, "indent") == 0) text.insert(0, 4 * property["valueNumber"].asUInt(), ' ');
                if (std::strcmp(key, "type") == 0) sum += static_cast<double>(std::strlen(property["valueText"].asCString()));
            }
            sum += cell["number"].asDouble() + static_cast<double>(text.size());
        }
    return sum;
}

// Both sides in every iteration (bench/PairedTimes.h): every cell through the grid face, and the
// bare walk.
void BM_IndustryResearchGridPaired(benchmark::State& state) {
    bench_support::useBundle();
    auto face = F2QJGridViewData::create(F2QJViewData::initWithJsonValue(replyJson()));
    const auto readAll = [&face] {
        double sum = 0;
        for (int r = 0; r < face->dataRows(); ++r)
            for (int c = 0; c < face->dataColumns(); ++c) {
                const auto cell = face->dataForDataCellAtRow(r, c);
                sum += cell->rawSize.width + cell->numberValue.value_or(0) + cell->type;
            }
        return sum;
    };
    const Json::Value& rows = replyJson()["viewData"]["rows"];
    // The first pass measures every text once (as the grid's first layout does); the scroll steps
    // after it are what is timed.
    benchmark::DoNotOptimize(readAll());
    bench_support::PairedTimes times("ours_ms", "bare_ms", "ratio");
    for (auto _ : state)
        times.time(state, [&] { benchmark::DoNotOptimize(readAll()); }, [&] { benchmark::DoNotOptimize(bareWalk(rows)); });
    times.report(state);
}

}  // namespace

BENCHMARK(BM_IndustryResearchGridPaired)->UseManualTime()->Unit(benchmark::kMillisecond);
